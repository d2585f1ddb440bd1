#pragma once
// A window's children read at once. Not part of <windows.h>: only its few
// users include it.
#include <windows.h>

#include <vector>

namespace win {
// The direct children of `parent`, topmost first, as a walk by GetWindow
// (GW_CHILD, then GW_HWNDNEXT) finds them, under one hold of the lock: that
// walk takes it for each child and looks each up among its siblings. Empty
// for a handle that names no window.
std::vector<HWND> ChildWindows(HWND parent);
}  // namespace win
