/*
 * Holds a button's background, text colour and transparency, set from skin properties or from the
 * system colours, and applies them to a device context in ctlColor. The brush is rebuilt with each
 * background change, so it matches the colour given to SetBkColor.
 */
#include "UI/Components/ButtonColours.h"

#include "UI/Components/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

ButtonColours::ButtonColours()
    : background_(GetSysColor(COLOR_BTNFACE)), text_(GetSysColor(COLOR_BTNTEXT)), transparent_(false) {
  brush_.CreateSolidBrush(background_);
}

bool ButtonColours::setProperty(CWnd& button, const std::wstring& name, const std::wstring& value) {
  if (name == L"bgcolor") {
    setBackground(button, readColour(value));
  } else if (name == L"textcolor") {
    text_ = readColour(value);
    repaint(button);
  } else if (name == L"transparent") {
    transparent_ = readBoolean(value);
  } else {
    return false;
  }
  return true;
}

void ButtonColours::reset(CWnd& button) {
  setBackground(button, GetSysColor(COLOR_BTNFACE));
  text_ = GetSysColor(COLOR_BTNTEXT);
  repaint(button);
  transparent_ = false;
}

void ButtonColours::setBackground(CWnd& button, COLORREF colour) {
  background_ = colour;
  brush_.DeleteObject();
  brush_.CreateSolidBrush(colour);
  repaint(button);
}

void ButtonColours::repaint(CWnd& button) {
  // Properties may come before the window exists; the values are then just kept, as there is
  // nothing to repaint.
  if (button.m_hWnd != nullptr && ::IsWindow(button.m_hWnd)) button.Invalidate(TRUE);
}

HBRUSH ButtonColours::ctlColor(CDC* dc) const {
  dc->SetTextColor(text_);
  dc->SetBkColor(background_);
  // The brush stays owned by this object, so the receiver must not delete it. In transparent mode
  // the result is null.
  if (!transparent_) return static_cast<HBRUSH>(brush_.GetSafeHandle());
  dc->SetBkMode(TRANSPARENT);
  return nullptr;
}

}  // namespace UI
}  // namespace VRQ
