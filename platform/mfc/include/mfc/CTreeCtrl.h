/*
 * Items are named by HTREEITEM handles that insertion returns and that the walking, selection and
 * geometry members take or give back. A handle is good only until its item is deleted, so stored
 * ones must be dropped then. The members need a live window behind the object, made by Create or
 * attached through CWnd.
 */
#pragma once
// Object of a tree view ("SysTreeView32"): its messages as members.

#include <commctrl.h>
#include <mfc/CWnd.h>

#include <string>

class CImageList;

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  // Items
  HTREEITEM InsertItem(LPTVINSERTSTRUCTW lpInsertStruct);
  HTREEITEM InsertItem(LPCWSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCWSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  // nMask (TVIF_ bits) tells which of the other values count; a value whose bit is missing is
  // ignored.
  HTREEITEM InsertItem(UINT nMask, LPCWSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // Takes the item's whole subtree with it, so handles of its descendants go stale too.
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems();
  UINT GetCount() const;
  // The caller fills in hItem and mask first, and for TVIF_TEXT also a buffer in pszText with its
  // size in cchTextMax.
  BOOL GetItem(TVITEMW* pItem) const;
  BOOL SetItem(TVITEMW* pItem);
  std::wstring GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCWSTR lpszItem);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  // Changes only the bits in nStateMask: TVIS_BOLD in both sets bold, while nState 0 with mask
  // TVIS_BOLD clears it.
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  BOOL ItemHasChildren(HTREEITEM hItem) const;
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  BOOL SortChildren(HTREEITEM hItem);
  // Sorts one level, the children of pSort->hParent; the callback receives the items' lParam
  // values, not their handles.
  BOOL SortChildrenCB(LPTVSORTCB pSort);

  // Walking the tree
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetLastVisibleItem() const;
  HTREEITEM GetSelectedItem() const;
  HTREEITEM GetDropHilightItem() const;

  // The caret and the drop target
  BOOL Select(HTREEITEM hItem, UINT nCode);
  BOOL SelectItem(HTREEITEM hItem);
  BOOL SelectDropTarget(HTREEITEM hItem);
  BOOL SelectSetFirstVisible(HTREEITEM hItem);

  // Geometry
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
  // pt is in client coordinates, so a screen position such as GetCursorPos gives needs
  // ScreenToClient first.
  HTREEITEM HitTest(POINT pt, UINT* pFlags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
  BOOL EnsureVisible(HTREEITEM hItem);
  UINT GetVisibleCount() const;
  SHORT SetItemHeight(SHORT cyHeight);
  SHORT GetItemHeight() const;
  UINT GetIndent() const;
  void SetIndent(UINT nIndent);

  // Looks
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  // The control does not own its image lists; whoever set one must keep it alive while the tree
  // uses it.
  CImageList* GetImageList(int nImageListType) const;
  COLORREF SetBkColor(COLORREF clr);
  COLORREF SetTextColor(COLORREF clr);
};
