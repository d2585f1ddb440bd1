#pragma once
// The framework's tooltip: the pump hands it every mouse message first.

#include <windows.h>

namespace mfc {

// Finds the window with tooltips enabled that the message is for, asks its
// OnToolHitTest which tool is under the mouse, keeps the thread's tooltip
// holding that one tool, and relays the message to it.
void filterToolTipMessage(const MSG& msg);

}  // namespace mfc
