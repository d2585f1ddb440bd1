#pragma once
// Where the elements of an owner-drawn control lie, for accessibility
// clients, which ask and are answered in screen coordinates.

#include <windows.h>

class CWnd;

namespace VRQ {
namespace UI {

// A rectangle in the window's client coordinates, made screen coordinates.
void clientToScreen(const CWnd& window, RECT& rect);
// The screen point (x, y) in the window's client coordinates; false when it
// lies outside the client area.
bool clientPointOf(const CWnd& window, int x, int y, POINT& client);

}  // namespace UI
}  // namespace VRQ
