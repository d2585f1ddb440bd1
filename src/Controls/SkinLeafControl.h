#pragma once
// What a skinned control that places no children answers alike, whatever
// window class it is (`Wnd`: CButton, CEdit, CWnd, ...): it refuses layout
// properties, keeps its rectangle in its parent's client coordinates and is
// known by the control id it was created with. A control overrides any of
// these it answers otherwise.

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
  void setLayoutProperty(const std::wstring&, const std::wstring&, int) override {
    VRQ_THROW(NotAContainerException("Only containers implement setLayoutProperty."));
  }
  void getBounds(int& x, int& y, int& width, int& height) override { getChildBounds(*this, x, y, width, height); }
  int getID() override { return this->GetDlgCtrlID(); }
};

}  // namespace UI
}  // namespace VRQ
