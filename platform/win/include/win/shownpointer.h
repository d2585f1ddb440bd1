#pragma once
// Pointer input from a screen that knows which top-level window it shows
// under the pointer. The mouse is then that window's, even where another
// window's frame stands over the point in the windows' own order but is not
// on the screen (a frame left to a window manager that is not running).

#include <win/input.h>

namespace win {

void InjectMouseMove(POINT screen, HWND shownAt);
void InjectMouseButton(MouseButton button, bool down, POINT screen, HWND shownAt);
// As above, with the time the person pressed or let go of the button on the
// screen's own clock (milliseconds): double clicks are measured by it, so a
// press the program reads late still pairs with the one before it.
void InjectMouseButton(MouseButton button, bool down, POINT screen, HWND shownAt, DWORD pressTime);
// The pointer went off the top-level window `top` to a place the screen
// reports no moves from: the windows inside `top` that track the mouse's
// leave hear it. Nothing else is told of a move: what the pointer is over now
// hears it when the pointer moves there.
void InjectPointerLeft(HWND top, POINT screen);
// A wheel turn over the window shown at the point; over none of ours, it
// scrolls nothing.
void InjectMouseWheel(int delta, POINT screen, HWND shownAt);

}  // namespace win
