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

  // The image of an SS_BITMAP or SS_ICON static; each answers the previous
  // image (none when the static is of the other kind). The static does not
  // own them.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HCURSOR SetCursor(HCURSOR hCursor);
  HCURSOR GetCursor() const;

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
