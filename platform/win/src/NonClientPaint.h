#pragma once
// What DefWindowProc draws: the frame, the background, and printing a window
// into a given DC.

#include <windows.h>

namespace win {
namespace detail {

// Draws the frame into `hdc` (window coordinates) or, when null, into the
// window's own pixels.
void drawFrame(HWND hwnd, HDC hdc);
LRESULT eraseBackground(HWND hwnd, HDC hdc);
LRESULT printWindow(HWND hwnd, HDC hdc, LPARAM flags);

}  // namespace detail
}  // namespace win
