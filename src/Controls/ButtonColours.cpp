#include "Controls/ButtonColours.h"

#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

ButtonColours::ButtonColours()
    : background_(GetSysColor(COLOR_BTNFACE)), text_(GetSysColor(COLOR_BTNTEXT)), transparent_(false) {
  brush_.CreateSolidBrush(background_);
}

bool ButtonColours::setProperty(CWnd& button, const std::wstring& name, const std::wstring& value) {
  // The handlers reach the button the colours are for beside the colours.
  struct Target {
    ButtonColours& colours;
    CWnd& button;
  };
  static const PropertyTable<Target> table{
      {L"bgcolor",
       [](Target& t, PropertyValue, PropertyValue value) { t.colours.setBackground(t.button, readColour(value)); }},
      {L"textcolor",
       [](Target& t, PropertyValue, PropertyValue value) {
         t.colours.text_ = readColour(value);
         t.colours.repaint(t.button);
       }},
      {L"transparent",
       [](Target& t, PropertyValue, PropertyValue value) { t.colours.transparent_ = readBoolean(value); }},
  };
  Target target{*this, button};
  return table.dispatch(target, name, value);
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
  if (button.m_hWnd != nullptr && ::IsWindow(button.m_hWnd)) button.Invalidate(TRUE);
}

HBRUSH ButtonColours::ctlColor(CDC* dc) const {
  dc->SetTextColor(text_);
  dc->SetBkColor(background_);
  if (!transparent_) return static_cast<HBRUSH>(brush_.GetSafeHandle());
  dc->SetBkMode(TRANSPARENT);
  return nullptr;
}

}  // namespace UI
}  // namespace VRQ
