#pragma once
// Window surfaces, the device contexts that draw on them, and what the
// display is told.

#include <windows.h>

#include <vector>

namespace gdi {
class Surface;
}

namespace win {
namespace detail {

struct Window;

enum class DCArea { Client, Window };

// A device context for the window's client area or whole window, clipped to
// what of it can be seen in its top-level surface and, when given, to
// `limit` (in the same coordinates as the DC). Uses the window's own DC for
// CS_OWNDC classes. Null for windows without a top-level surface.
HDC acquireDC(HWND hwnd, DCArea area, HRGN limit);
// True when the DC is a window's own (ReleaseDC keeps it).
bool isOwnDC(HWND hwnd, HDC hdc);
// Frees what acquireDC made (keeps own DCs) and marks the drawn area for the display.
void releaseDC(HWND hwnd, HDC hdc);

// Caller holds user().lock: something about a top-level window the display
// shows changed (place, visibility, title, style).
void markDisplayLocked(const Window& w);
// The rectangles of a region (window coordinates), empty for none.
std::vector<RECT> regionRects(HRGN region);
// Blanks the surface's pixels outside the region.
void clearOutsideShape(gdi::Surface& surface, HRGN region);
// Runs the display updates of the calling thread's windows.
void flushDisplay();
// Tells the display a top-level window is gone (outside the lock).
void displayDestroyed(HWND hwnd);

}  // namespace detail
}  // namespace win
