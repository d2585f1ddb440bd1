#pragma once
// The placement every child component answers and keeps: its window
// rectangle in the parent's client coordinates.

class CWnd;

namespace VRQ {
namespace UI {

// Relative to the top-left corner of the parent's client area; a window
// without a parent (only before it is created as a child) is reported as a
// failed check and answers its screen position.
void getChildBounds(CWnd& window, int& x, int& y, int& width, int& height);
// Moves the window, repainting, only when its rectangle differs.
void moveChildIfChanged(CWnd& window, int x, int y, int width, int height);

}  // namespace UI
}  // namespace VRQ
