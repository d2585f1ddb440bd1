/*
 * Presents a list box as an object whose items, selection and scroll position are addressed by
 * zero-based index. Painting, measuring, comparing and deleting of owner-drawn items come from the
 * COwnerDrawList base through its virtual methods.
 */
#pragma once
// Object of a "LISTBOX" control.

#include <mfc/COwnerDrawList.h>

class CListBox : public COwnerDrawList {
  DECLARE_DYNAMIC(CListBox)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  // Items
  int GetCount() const;
  int AddString(LPCWSTR lpszItem);
  int InsertString(int nIndex, LPCWSTR lpszItem);
  // Later items move down by one, so delete several indexes from the highest to the lowest.
  int DeleteString(UINT nIndex);
  void ResetContent();
  int InitStorage(int nItems, UINT nBytes);
  int GetText(int nIndex, LPWSTR lpszBuffer) const;
  int GetTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  // Searches ignore case; FindString matches a prefix.
  int FindString(int nStartAfter, LPCWSTR lpszItem) const;
  // The search begins after nIndexStart and wraps round to the top; -1 searches from the first
  // item.
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCWSTR lpszItem);

  // Selection
  int GetCurSel() const;
  // For single-selection lists; -1 clears the selection. Multiple-selection lists use SetSel,
  // where index -1 applies to the whole list.
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, int* rgIndex) const;
  int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
  void SetAnchorIndex(int nIndex);
  int GetAnchorIndex() const;
  int GetCaretIndex() const;
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);

  // Geometry and scrolling
  int GetItemRect(int nIndex, LPRECT lpRect) const;
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int cxExtent);
  // The nearest item; bOutside is set when the point is not over an item.
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
};
