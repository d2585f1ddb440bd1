#pragma once
// Object of a "BUTTON" control.

#include <mfc/CWnd.h>

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  virtual BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  // Paints an owner-drawn button (BS_OWNERDRAW).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
