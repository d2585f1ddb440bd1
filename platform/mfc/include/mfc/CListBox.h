#pragma once
// Object of a "LISTBOX" control.

#include <mfc/COwnerDrawList.h>

class CListBox : public COwnerDrawList {
  DECLARE_DYNAMIC(CListBox)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
};
