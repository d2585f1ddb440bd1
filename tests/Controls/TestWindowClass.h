#pragma once
// Window classes of the tests, each registered once with its procedure.

#include <windows.h>

namespace uitest {

// Registers `name` with `proc` the first time and returns the name.
LPCWSTR testWindowClass(LPCWSTR name, WNDPROC proc);

}  // namespace uitest
