#pragma once
// Turning delivered input into window messages, on the thread that takes it.

#include <windows.h>

namespace win {
namespace detail {

class MessageQueue;

// Makes at most one delivered event into a message (or drops it) when no
// input message is waiting and nothing is posted; true when it took one.
// Owner thread, without the lock.
bool cookInput(MessageQueue& q);
// Posts WM_MOUSEHOVER when the mouse has rested long enough (setting
// `posted`); owner thread, without the lock. Returns the milliseconds until
// a hover is due, or -1.
int serveHover(MessageQueue& q, bool& posted);
// A window was shown, hidden, moved, sized or restacked: what lies under a
// mouse at rest may have changed.
void windowsRearranged();
// Once windows were rearranged, a window that tracks the leave and is no
// longer under the mouse hears it left, as a move would have told it; true
// when a leave was posted. Owner thread, without the lock.
bool recheckLeave(MessageQueue& q);

}  // namespace detail
}  // namespace win
