#pragma once
// Accessibility: what accessible objects answer about themselves. The
// window-side calls (the standard object of a window, WinEvents) are the
// windowing layer's, in <win/accessibility.h>.

#include <com/accessible.h>
