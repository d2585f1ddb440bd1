#pragma once
// Activation and focus inside the layer.

#include <windows.h>

namespace win {
namespace detail {

struct Window;

// Makes a top-level window of the calling thread the active one, with the
// messages Windows sends; `state` is WA_ACTIVE or WA_CLICKACTIVE. Null
// deactivates. Returns false when a hook refused.
bool activate(HWND hwnd, int state);
// True when a modal box (dialog or message box) of the calling thread is
// the active window and `hwnd` belongs to none of it: a window of its own
// (no owner) or one owned by a window the box disables. Such a window that
// opens behind the box, asks for the foreground or is given the focus from
// the code does not take the keyboard from it. (The person's own turn to
// another window, a click or SetActiveWindow, is not refused.)
bool keptByModalBox(HWND hwnd);
// The same, for a window that opens or comes forward: when kept, it calls
// for attention instead and is placed just behind the box.
bool keptBehindModalBox(HWND hwnd);
// The modal box that keeps `hwnd` out (as keptByModalBox tells), or null.
HWND modalBoxKeeping(HWND hwnd);
// Activates the next visible, enabled top-level window of the thread after
// `leaving` (which is being hidden, minimised or destroyed).
void activateNext(HWND leaving);
// The window that keeps the keyboard against windows of `thread`: the
// foreground window, shown, while its own thread has locked it there
// (LockSetForegroundWindow); null otherwise.
Window* foregroundHolderLocked(DWORD thread);
// The person turned to another window: a lock of the foreground ends.
void endForegroundLockLocked();
// Clears focus, capture and activation that point at a window that goes away.
void forgetInputWindowLocked(HWND hwnd);

}  // namespace detail
}  // namespace win
