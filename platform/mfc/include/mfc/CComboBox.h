#pragma once
// Object of a "COMBOBOX" control.

#include <mfc/COwnerDrawList.h>

class CComboBox : public COwnerDrawList {
  DECLARE_DYNAMIC(CComboBox)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
};
