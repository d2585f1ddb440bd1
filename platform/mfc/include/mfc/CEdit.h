#pragma once
// Object of an "EDIT" control.

#include <mfc/CWnd.h>

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
};
