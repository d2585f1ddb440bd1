#pragma once
// Object of a "SCROLLBAR" control.

#include <mfc/CWnd.h>

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
};
