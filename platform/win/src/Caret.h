#pragma once
// The caret steps aside while its window paints or scrolls its pixels.

#include <windows.h>

namespace win {
namespace detail {

void caretBeforeDrawing(HWND hwnd);
void caretAfterDrawing(HWND hwnd);

}  // namespace detail
}  // namespace win
