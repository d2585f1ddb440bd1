/*
 * Declares the wrapper through which code drives a combo box: its items, its selection, its edit
 * field and its drop-down list. Items are addressed by zero-based index, and each can carry one
 * value of the caller's beside its text.
 */
#pragma once
// Object of a "COMBOBOX" control.

#include <mfc/COwnerDrawList.h>

class CComboBox : public COwnerDrawList {
  DECLARE_DYNAMIC(CComboBox)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  // Items
  int GetCount() const;
  int AddString(LPCWSTR lpszString);
  int InsertString(int nIndex, LPCWSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int InitStorage(int nItems, UINT nBytes);
  // The buffer comes without a size, so it must have room for GetLBTextLen characters and the
  // ending null.
  int GetLBText(int nIndex, LPWSTR lpszText) const;
  int GetLBTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // The same slot as GetItemData, seen as a pointer; setting one replaces the other.
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  // Searches ignore case; FindString matches a prefix.
  int FindString(int nStartAfter, LPCWSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCWSTR lpszString);

  // Selection (no notification for these)
  int GetCurSel() const;
  int SetCurSel(int nSelect);

  // The edit part
  DWORD GetEditSel() const;
  BOOL SetEditSel(int nStartChar, int nEndChar);
  BOOL LimitText(int nMaxChars);
  void Clear();
  void Copy();
  void Cut();
  void Paste();

  // The list part
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT lprect) const;
  int GetDroppedWidth() const;
  int SetDroppedWidth(UINT nWidth);
  int SetExtendedUI(BOOL bExtended = TRUE);
  BOOL GetExtendedUI() const;
  int GetItemHeight(int nIndex) const;
  // Index -1 means the selection field rather than a list item.
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  UINT GetHorizontalExtent() const;
  void SetHorizontalExtent(UINT nExtent);
  BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const;
};
