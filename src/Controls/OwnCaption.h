#pragma once
// A caption of the window's own, for a captioned frame on a screen that
// gives it none (a bare X screen): a strip across the top of the frame's
// client area showing the frame's title, dragged to move the frame, with a
// close cross that closes it. Where a window manager frames the window the
// strip is never made and takes no room.

#include <afxwin.h>

namespace VRQ {
namespace UI {

class OwnCaption : public CWnd {
 public:
  static constexpr int kHeight = 20;

  // Made across the top of `frame` when the screen frames no captions;
  // otherwise nothing is made. Whether it was made.
  bool create(CWnd* frame);
  // The room it takes at the top of the frame's client area (0 unmade).
  int height() const { return ::IsWindow(m_hWnd) ? kHeight : 0; }
  // Laid across a client area that wide.
  void place(int width);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* other);
  DECLARE_MESSAGE_MAP()

 private:
  CRect crossRect() const;
  CWnd* frame() const { return GetParent(); }

  // A press on the cross closes the frame when let go over it; a press
  // elsewhere drags the frame by the point it was taken at.
  enum class Held { Nothing, Cross, Caption };
  Held held_ = Held::Nothing;
  CPoint grabbed_;
};

}  // namespace UI
}  // namespace VRQ
