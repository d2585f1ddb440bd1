#pragma once
// Thread identity and time.

#include <win/base.h>

// The kernel thread id (gettid), as trace lines show it.
DWORD GetCurrentThreadId();
// Milliseconds since an arbitrary start; tests may put the clock under their control.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);
