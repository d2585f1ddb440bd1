#pragma once
// Invalidation: what makes a window receive WM_PAINT once its queue is idle.

#include <win/base.h>

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// The bounding rectangle of what is left to paint, in client coordinates;
// false when nothing is.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when the window has something to paint.
BOOL UpdateWindow(HWND hwnd);
