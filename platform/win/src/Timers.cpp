// Window and thread timers. A timer only records when it falls due; the
// queue makes WM_TIMER from it when nothing else is waiting.

#include <algorithm>

#include "MessageQueue.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// The bounds are inclusive: an elapse of 0 becomes USER_TIMER_MINIMUM, so no timer is due at once.
UINT clampElapse(UINT elapse) {
  if (elapse < USER_TIMER_MINIMUM) return USER_TIMER_MINIMUM;
  if (elapse > USER_TIMER_MAXIMUM) return USER_TIMER_MAXIMUM;
  return elapse;
}

}  // namespace

// Hwnd and id together name a timer: a second call with the same pair overwrites the entry and
// starts its period afresh. A window's timer goes in that window's queue, and only its own thread
// may set it.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  QueuePtr q;
  UINT_PTR result;
  {
    Lock lock(user().lock);
    if (hwnd) {
      auto w = findWindowLocked(hwnd);
      if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
      if (w->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
      }
      q = w->queue.lock();
    } else {
      // Nothing has been read under the lock yet, so giving it up here loses nothing.
      lock.unlock();
      q = currentQueuePtr();
      lock.lock();
    }
    if (!q) return 0;
    auto& timers = q->timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (!hwnd && it == timers.end()) {
      // A thread timer gets an id of its own unless it replaces one.
      static UINT_PTR nextThreadTimer = 0x7FFE0000;
      id = nextThreadTimer++;
    }
    Timer t{hwnd, id, clampElapse(elapse), proc, GetTickCount64() + clampElapse(elapse)};
    if (it != timers.end())
      *it = t;
    else
      timers.push_back(t);
    // Zero means failure to the caller, so a window timer with id 0 reports 1, though it stays
    // stored under 0.
    result = hwnd ? (id ? id : 1) : id;
  }
  q->wake();
  return result;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  Lock lock(user().lock);
  QueuePtr q;
  if (hwnd) {
    auto w = findWindowLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    q = w->queue.lock();
  } else {
    // Only looks the queue up: a thread without one has no timers to kill.
    q = findQueueLocked(GetCurrentThreadId());
  }
  if (!q) return FALSE;
  auto& timers = q->timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
