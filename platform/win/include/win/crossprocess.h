#pragma once
// Windows that other processes of the user can find by class and post
// registered messages to, as helper programs and the client do with each
// other. A published window listens on a socket in the user's runtime folder
// named after its class; FindWindowW, finding no window of that class here,
// answers a stand-in handle for it, and PostMessageW on that handle sends the
// message there by its registered name, where it is posted to the window.

#include <win/window.h>

namespace win {

// False when the window is not live, its class is already published in this
// process, or the socket cannot be made. The publication ends with
// UnpublishWindow or when the process ends.
bool PublishWindowAcrossProcesses(HWND hwnd);
void UnpublishWindow(HWND hwnd);

namespace detail {
// The stand-in of a window of `className` that another process published,
// or null when none listens.
HWND findRemoteWindow(LPCWSTR className);
bool isRemoteWindow(HWND hwnd);
// Only registered messages (and no pointers) travel.
BOOL postRemote(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace detail

}  // namespace win
