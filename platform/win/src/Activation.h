#pragma once
// Activation and focus inside the layer.

#include <windows.h>

namespace win {
namespace detail {

// Makes a top-level window of the calling thread the active one, with the
// messages Windows sends; `state` is WA_ACTIVE or WA_CLICKACTIVE. Null
// deactivates. Returns false when a hook refused.
bool activate(HWND hwnd, int state);
// Activates the next visible, enabled top-level window of the thread after
// `leaving` (which is being hidden, minimised or destroyed).
void activateNext(HWND leaving);
// Clears focus, capture and activation that point at a window that goes away.
void forgetInputWindowLocked(HWND hwnd);

}  // namespace detail
}  // namespace win
