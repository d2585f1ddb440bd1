#pragma once
// The font list and combo boxes draw with: the one WM_SETFONT gave them, or
// the system font.

#include <windows.h>

namespace controls {
namespace detail {

HFONT controlFont(HFONT font);
// The height of a line of text in that font.
int fontHeight(HWND hwnd, HFONT font);

}  // namespace detail
}  // namespace controls
