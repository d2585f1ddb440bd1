#pragma once
// Pointer input from a screen that knows which top-level window it shows
// under the pointer. The mouse is then that window's, even where another
// window's frame stands over the point in the windows' own order but is not
// on the screen (a frame left to a window manager that is not running).

#include <win/input.h>

namespace win {

void InjectMouseMove(POINT screen, HWND shownAt);
void InjectMouseButton(MouseButton button, bool down, POINT screen, HWND shownAt);

}  // namespace win
