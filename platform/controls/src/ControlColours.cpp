#include "ControlColours.h"

namespace controls {
namespace detail {

HBRUSH controlBrush(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  HBRUSH brush = nullptr;
  if (parent) brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                                            reinterpret_cast<LPARAM>(control)));
  if (!brush) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    brush = GetSysColorBrush(COLOR_BTNFACE);
  }
  return brush;
}

SelectedFont::SelectedFont(HDC dc, HFONT font)
    : dc_(dc), old_(SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT))) {}

SelectedFont::~SelectedFont() {
  if (old_) SelectObject(dc_, old_);
}

}  // namespace detail
}  // namespace controls
