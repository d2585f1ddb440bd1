#pragma once
// The colours of native check boxes and radio buttons as the skin gives
// them: a background (with its shared brush), a text colour and
// transparency, answered to the control's reflected WM_CTLCOLOR.

#include <afxwin.h>

#include <string>

#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

class ButtonColours {
 public:
  // The system's button face and text colours.
  ButtonColours();

  // "bgcolor", "textcolor" and "transparent"; false, with nothing changed,
  // for any other name. A colour repaints the button when it has a window.
  bool setProperty(CWnd& button, const std::wstring& name, const std::wstring& value);
  // Back to the system's colours, not transparent.
  void reset(CWnd& button);
  // The answer to the reflected WM_CTLCOLOR: the colours set on the context
  // and the background brush, or no brush while transparent (the parent's
  // own colour handling then paints behind the button).
  HBRUSH ctlColor(CDC* dc) const;

  // 0xFFFFFFFF while transparent.
  COLORREF backgroundColor() const { return transparent_ ? 0xFFFFFFFF : background_; }
  COLORREF background() const { return background_; }
  COLORREF text() const { return text_; }
  bool transparent() const { return transparent_; }

 private:
  void setBackground(CWnd& button, COLORREF colour);
  static void repaint(CWnd& button);

  VRQ::Skin::ManagedBrush brush_;
  COLORREF background_;
  COLORREF text_;
  bool transparent_;
};

}  // namespace UI
}  // namespace VRQ
