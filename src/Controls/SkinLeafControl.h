#pragma once
// What a skinned control that places no children answers alike, whatever
// window class it is (`Wnd`: CButton, CEdit, CWnd, ...): it refuses layout
// properties, keeps its rectangle in its parent's client coordinates and is
// known by the control id it was created with. It reads back no look
// property and stands on the window colour, as edits, lists and trees do.
// A control overrides any of these it answers otherwise.

#include <afxwin.h>

#include <string>

#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Misc/VRQException.h"
#include "Skin/ISkinWindow.h"

namespace VRQ {
namespace UI {

template <class Wnd>
class SkinLeafControl : public Wnd, public Skin::ISkinWindow {
 public:
  // `value` stays as passed.
  void getProperty(const std::wstring&, std::wstring&) override {}
  COLORREF getBackgroundColor() override { return ::GetSysColor(COLOR_WINDOW); }
  void setLayoutProperty(const std::wstring&, const std::wstring&, int) override {
    VRQ_THROW(NotAContainerException("Only containers implement setLayoutProperty."));
  }
  void getBounds(int& x, int& y, int& width, int& height) override { getChildBounds(*this, x, y, width, height); }
  int getID() override { return this->GetDlgCtrlID(); }
};

}  // namespace UI
}  // namespace VRQ
