/*
 * Presents a list view as an object: rows and columns are addressed by index, and cells by row
 * plus subitem. Calls that take an LVITEMW or LVCOLUMNW use its mask to tell which fields count,
 * while the overloads with separate arguments spare the caller filling the structure.
 * Notifications for the control arrive at its parent, and OnChildNotify is where the reflected
 * ones come back to this object, with DrawItem as the hook for subclasses.
 */
#pragma once
// Object of a list view ("SysListView32"): its messages as members, and
// owner drawing through DrawItem (WM_DRAWITEM reflected from the parent).

#include <commctrl.h>
#include <mfc/CWnd.h>

#include <string>

class CEdit;
class CHeaderCtrl;
class CImageList;

// Walks the selected rows: GetFirstSelectedItemPosition, then
// GetNextSelectedItem until the position is null.
struct __POSITION {};
// An opaque token: __POSITION has no members, so the pointer is only to be compared with null and
// handed back, never dereferenced.
typedef __POSITION* POSITION;

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  using CWnd::CreateEx;

  // Items
  int GetItemCount() const;
  BOOL SetItemCount(int nItems);
  // Meant for LVS_OWNERDATA lists, which store no rows and ask the parent for their contents; the
  // default flag avoids repainting the rows that are unaffected by the new count.
  BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL);
  int InsertItem(const LVITEMW* pItem);
  int InsertItem(int nItem, LPCWSTR lpszItem);
  int InsertItem(int nItem, LPCWSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEMW* pItem) const;
  BOOL SetItem(const LVITEMW* pItem);
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
               LPARAM lParam);
  std::wstring GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  int FindItem(LVFINDINFOW* pFindInfo, int nStart = -1) const;
  // The callback receives the lParam values of the two rows, not their indexes, so rows need
  // distinct item data before sorting. Indexes saved earlier may name other rows afterwards.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

  // States and selection
  UINT GetItemState(int nItem, UINT nMask) const;
  // Only the bits in nMask change: nState 0 with nMask LVIS_SELECTED deselects the row and leaves
  // its focus alone. Index -1 applies the change to the whole list.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  BOOL SetItemState(int nItem, LVITEMW* pItem);
  // The search excludes nItem itself, so -1 starts at the first row and passing the last result
  // continues the walk.
  int GetNextItem(int nItem, int nFlags) const;
  UINT GetSelectedCount() const;
  int GetSelectionMark() const;
  int SetSelectionMark(int iIndex);
  POSITION GetFirstSelectedItemPosition() const;
  // Returns the current row and moves pos on to the next one. Call it only while pos is not null.
  int GetNextSelectedItem(POSITION& pos) const;

  // Geometry and scrolling
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, RECT& ref) const;
  int HitTest(POINT pt, UINT* pFlags = nullptr) const;
  int HitTest(LVHITTESTINFO* pHitTestInfo) const;
  int SubItemHitTest(LVHITTESTINFO* pInfo);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  BOOL Scroll(SIZE size);
  BOOL RedrawItems(int nFirst, int nLast);
  BOOL Update(int nItem);
  int GetStringWidth(LPCWSTR lpsz) const;

  // Columns
  int InsertColumn(int nCol, const LVCOLUMNW* pColumn);
  // The -1 defaults mean that the width or subitem is not given.
  int InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  BOOL GetColumn(int nCol, LVCOLUMNW* pColumn) const;
  BOOL SetColumn(int nCol, const LVCOLUMNW* pColumn);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1) const;
  BOOL SetColumnOrderArray(int iCount, LPINT piArray);
  CHeaderCtrl* GetHeaderCtrl() const;

  // Styles, colours, images
  DWORD GetExtendedStyle() const;
  // Replaces the whole set of extended styles and returns the former one; to add a style, combine
  // it with GetExtendedStyle first.
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  COLORREF GetBkColor() const;
  BOOL SetBkColor(COLORREF cr);
  COLORREF GetTextColor() const;
  BOOL SetTextColor(COLORREF cr);
  COLORREF GetTextBkColor() const;
  BOOL SetTextBkColor(COLORREF cr);
  CImageList* GetImageList(int nImageList) const;
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);

  // Label editing
  CEdit* EditLabel(int nItem);
  // The edit control exists only while a label is being edited, so don't keep the pointer.
  CEdit* GetEditControl() const;
  void CancelEditLabel();

  // Owner drawing (LVS_OWNERDRAWFIXED): one call per row.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
