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

  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; setting it notifies no one.
  int GetCheck() const;
  void SetCheck(int nCheck);
  // The check state with BST_PUSHED and BST_FOCUS.
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  // The low byte of the window style: the kind and its text and image bits.
  UINT GetButtonStyle() const;
  // Changes the kind (BS_PUSHBUTTON, BS_DEFPUSHBUTTON...); other style bits stay.
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  // The image shown by a BS_BITMAP or BS_ICON button; each answers the
  // previous image. The button does not own them.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  // Clicks the button as the mouse would (BM_CLICK).
  void Click();

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
