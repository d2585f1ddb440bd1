#pragma once
// The loop that moves or sizes a window while the mouse drags its caption or
// its frame.

#include <windows.h>

namespace win {
namespace detail {

// `edge` is 0 for a move, else a WMSZ_ value. Runs a nested message loop on
// the calling thread until the button is released (or Escape puts the
// window back).
void moveSizeLoop(HWND hwnd, int edge);

}  // namespace detail
}  // namespace win
