#pragma once
// A skinned native control whose window style is settled before its window
// is made (a password edit, a list box keeping its insertion order): the
// style is adjusted first, then the window made with it, optionally with a
// sunken edge.

#include <afxwin.h>

#include "Controls/SkinLeafControl.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

template <class Wnd>
class SkinStyledControl : public SkinLeafControl<Wnd> {
 public:
  using SkinLeafControl<Wnd>::m_hWnd;

  // Before the window is made only.
  void changeStyle(DWORD remove, DWORD add) {
    VRQ_ASSERT(IsWindow(m_hWnd) == FALSE);
    style_ = (style_ & ~remove) | add;
  }
  DWORD getStyle() const { return style_; }

 protected:
  SkinStyledControl(DWORD style, bool sunken) : style_(style), sunken_(sunken) {}

  // False without a parent or when the window cannot be made.
  bool createStyled(CWnd* parent, int id) {
    return parent != nullptr && this->Create(style_, CRect(0, 0, 0, 0), parent, static_cast<UINT>(id));
  }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    if (sunken_) cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return Wnd::PreCreateWindow(cs);
  }

  DWORD style_;

 private:
  bool sunken_;
};

}  // namespace UI
}  // namespace VRQ
