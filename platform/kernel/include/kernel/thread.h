#pragma once
// Thread identity and time.

#include <kernel/base.h>
#include <time.h>

// The kernel thread id (gettid), as trace lines show it.
DWORD GetCurrentThreadId();
// Milliseconds since an arbitrary start; tests may put the clock under their control.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);
// The C run-time's clock: seconds since 1970, as time() answers them. Under
// the manual clock it stands still and moves as the clock is advanced, from
// the time of day at which the manual clock was put in.
time_t _time64(time_t* timer);

namespace win {

// The millisecond clock behind GetTickCount and window timers. Under the
// manual clock time moves only through AdvanceClock, which wakes every
// waiting queue so that due timers fire.
void UseManualClock(ULONGLONG startTicks);
void AdvanceClock(ULONGLONG milliseconds);
void UseRealClock();
bool IsManualClock();

namespace detail {
// Called whenever the clock is switched or advanced; the windowing layer
// wakes its message queues with it. The kernel knows nothing of queues.
void setClockChangeListener(void (*listener)());
}  // namespace detail

}  // namespace win
