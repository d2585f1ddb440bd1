#pragma once
// Calling the hook chains from inside the layer.

#include <windows.h>

namespace win {
namespace detail {

// Calls the newest hook of kind `id` that applies to the calling thread;
// 0 when there is none. Takes the lock itself.
LRESULT callHooks(int id, int code, WPARAM wParam, LPARAM lParam);
bool hasHooks(int id);
// Caller holds user().lock.
void removeThreadHooksLocked(DWORD threadId);

}  // namespace detail
}  // namespace win
