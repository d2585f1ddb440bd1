#pragma once
// Activation and focus inside the layer.

#include <windows.h>

namespace win {
namespace detail {

// Makes a top-level window of the calling thread the active one, with the
// messages Windows sends; `state` is WA_ACTIVE or WA_CLICKACTIVE. Null
// deactivates. Returns false when a hook refused.
bool activate(HWND hwnd, int state);
// True when a modal box (dialog or message box) of the calling thread is
// the active window and `hwnd` is a window of its own (no owner): such a
// window that opens behind the box, or asks for the foreground, does not
// take the keyboard from it, and calls for attention instead. (The person's own
// turn to another window, a click or SetActiveWindow, is not refused.)
bool keptByModalBox(HWND hwnd);
// Activates the next visible, enabled top-level window of the thread after
// `leaving` (which is being hidden, minimised or destroyed).
void activateNext(HWND leaving);
// Clears focus, capture and activation that point at a window that goes away.
void forgetInputWindowLocked(HWND hwnd);

}  // namespace detail
}  // namespace win
