#pragma once
// The calling thread's keyboard state and the US key layout behind
// TranslateMessage.

#include <windows.h>

namespace win {
namespace detail {

// Follows a keyboard or mouse message as the thread takes it from its queue.
void updateKeyState(const MSG& msg);
// The character a key makes with the thread's current shift state; 0 for none.
WCHAR characterForKey(UINT virtualKey, LPARAM keyData);
// True while the Alt last pressed has had no other key or mouse button
// pressed with it: its release opens the menu bar from the keyboard.
bool altPressedAlone();

}  // namespace detail
}  // namespace win
