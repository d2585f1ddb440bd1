#pragma once
// Object of a "STATIC" control.

#include <mfc/CWnd.h>

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  virtual BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  using CWnd::Create;
  // Paints an owner-drawn static (SS_OWNERDRAW).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
