#pragma once
// TTF_SUBCLASS: a tooltip watching a tool window's mouse messages itself.

#include <windows.h>

namespace controls {
namespace detail {

// Relays the mouse messages of `window` to `tip` (TTM_RELAYEVENT) ahead of
// the window's own procedure. Several tooltips may watch one window.
void watchToolWindow(HWND window, HWND tip);
// Stops relaying to `tip`; the window gets its procedure back when no
// tooltip watches it any more and nobody subclassed it after us.
void unwatchToolWindow(HWND window, HWND tip);

}  // namespace detail
}  // namespace controls
