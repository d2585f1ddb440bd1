#pragma once
// Whether a window is on its way out. Not part of <windows.h>: only its few
// users include it.
#include <windows.h>

namespace win {
// True from the window's WM_DESTROY until it is gone: a WM_NCDESTROY it gets
// then is its last message, whoever sends it.
BOOL IsWindowEnding(HWND hwnd);
}  // namespace win
