// Posting, taking messages from the queue, and dispatching them.
//
// A thread's queue answers in this order: messages sent from other threads
// (run at once, never returned), posted messages, input, the quit request,
// then WM_PAINT and WM_TIMER, which are made only when nothing else waits.

#include <win/crossprocess.h>
#include <win/testing.h>

#include <algorithm>

#include "Hooks.h"
#include "Input.h"
#include "Keyboard.h"
#include "MessageQueue.h"
#include "Painting.h"
#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// Time and packed cursor position of the last message this thread removed. peek writes both when
// it removes a message and leaves them alone when it only looks. Each thread has its own pair, so
// no lock is needed, and both read 0 until the first removal.
thread_local DWORD t_lastTime = 0;
thread_local DWORD t_lastPos = 0;

// Two zero limits mean no filter. Otherwise both ends are included, so equal limits pick out a
// single message, and a low above high matches nothing.
bool inRange(UINT message, UINT low, UINT high) {
  if (low == 0 && high == 0) return true;
  return message >= low && message <= high;
}

// A null filter takes everything, and the handle value -1 takes only messages without a window,
// such as those PostThreadMessageW queues. Any other handle must match exactly: messages for its
// child windows are left in the queue.
bool forWindow(HWND filter, HWND hwnd) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
  return hwnd == filter;
}

bool isKeyboard(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }
bool isMouse(UINT m) { return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK); }

// The time is that of the call: the moment of posting for queued messages, but the moment of
// retrieval for WM_PAINT, WM_TIMER and WM_QUIT, which are made on demand. The point stays zero
// unless the caller fills it in, as TranslateMessage does.
MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  return m;
}

// Scans from the front, so the oldest match wins, and messages the filter rejects keep their place
// and order. The caller must hold the user lock, since the erase changes a list that other threads
// push to.
bool takeFrom(std::deque<MSG>& list, MSG& out, HWND filter, UINT low, UINT high, bool remove) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (forWindow(filter, it->hwnd) && inRange(it->message, low, high)) {
      out = *it;
      if (remove) list.erase(it);
      return true;
    }
  }
  return false;
}

// The first window of the thread with something to paint whose ancestors
// have nothing left to paint, so parents paint before their children.
bool takePaint(MessageQueue& q, MSG& out, HWND filter) {
  auto& pending = q.paintPending;
  for (size_t i = 0; i < pending.size();) {
    auto w = findWindowLocked(pending[i]);
    // Stale entries, for windows that are gone or have nothing left to paint, are dropped during
    // the scan. The index does not advance here because the erase moves the next entry into this
    // slot.
    if (!w || !needsPaintLocked(*w)) {
      pending.erase(pending.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
    // A hidden or filtered-out window is passed over but stays in the list, so it can still be
    // painted later.
    if (!forWindow(filter, w->handle) || !isVisibleLocked(*w)) continue;
    bool ancestorPending = false;
    for (auto p = findWindowLocked(w->parent); p; p = findWindowLocked(p->parent)) {
      // Only visible ancestors of the same thread hold a child back. A hidden one gets no WM_PAINT
      // from this function and another thread's is not served by this queue, so waiting for either
      // could block the child without end.
      if (needsPaintLocked(*p) && p->threadId == w->threadId && isVisibleLocked(*p)) {
        ancestorPending = true;
        break;
      }
      if (p->handle == user().desktop) break;
    }
    if (ancestorPending) continue;
    // The entry is not removed, whatever the caller asked for. WM_PAINT keeps coming until
    // needsPaintLocked turns false for the window, through painting or through the clearing in
    // DispatchMessageW.
    out = makeMessage(w->handle, WM_PAINT, 0, 0);
    return true;
  }
  return false;
}

// Takes the timer that has been due longest, so a fast timer cannot starve the others. With now at
// 120 and timers due at 90 and 100, the first is taken; if its period is 10 it is set to 130, and
// the one due at 100 comes next.
bool takeTimer(MessageQueue& q, MSG& out, HWND filter, bool remove) {
  ULONGLONG now = GetTickCount64();
  Timer* best = nullptr;
  for (auto& t : q.timers) {
    if (t.due <= now && forWindow(filter, t.hwnd) && (!best || t.due < best->due)) best = &t;
  }
  if (!best) return false;
  out = makeMessage(best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc));
  // The next due time counts from now, not from the old due time, so periods missed while the
  // thread was busy collapse into one message: due at 100 with a period of 10 and taken at 155, it
  // is next due at 165.
  if (remove) best->due = now + best->elapse;
  return true;
}

// Passes input through the keyboard and mouse hooks; true when a hook
// swallowed it.
bool swallowedByHooks(MSG& m, bool removed) {
  int code = removed ? HC_ACTION : HC_NOREMOVE;
  if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_SYSKEYDOWN || m.message == WM_SYSKEYUP) {
    // The hook's answer counts only when the message was removed. A message that stays in the
    // queue would be found again by peek's next round, and skipping it there would loop forever.
    return callHooks(WH_KEYBOARD, code, m.wParam, m.lParam) != 0 && removed;
  }
  if (isMouse(m.message)) {
    MOUSEHOOKSTRUCT mh{m.pt, m.hwnd, 0, 0};
    return callHooks(WH_MOUSE, code, m.message, reinterpret_cast<LPARAM>(&mh)) != 0 && removed;
  }
  return false;
}

int timerTimeout(MessageQueue& q, HWND filter, UINT low, UINT high);

// The common core of PeekMessageW, GetMessageW and WaitMessage. It does not sleep: each round runs
// sent messages, turns raw input into queued messages and tries the sources in order, and FALSE
// means nothing matched. A round starts over when a hook swallowed the message or when leave or
// hover handling did some work.
BOOL peek(MSG* out, HWND filter, UINT low, UINT high, UINT flags) {
  MessageQueue& q = currentQueue();
  bool remove = (flags & PM_REMOVE) != 0;
  for (;;) {
    processSentMessages(q);
    // Cooking stops once q.input holds something or cookInput has no more to do, so later raw
    // input stays raw until the earlier message is dealt with. A call that yields no message just
    // leads to the next one.
    while (cookInput(q)) {
      Lock lock(user().lock);
      if (!q.input.empty()) break;
    }
    MSG m{};
    bool found = false;
    {
      Lock lock(user().lock);
      // A source is asked only when those before it had no match, so a steady stream of posted
      // messages holds back input, quit, paint and timers.
      found = takeFrom(q.posted, m, filter, low, high, remove);
      if (!found) found = takeFrom(q.input, m, filter, low, high, remove);
      if (!found && q.quit) {
        // WM_QUIT passes every filter.
        m = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
        // Only a removing call clears the flag, so a peek with PM_NOREMOVE reports WM_QUIT again
        // and again, while a removing one gets it once.
        if (remove) q.quit = false;
        found = true;
      }
      if (!found && inRange(WM_PAINT, low, high)) found = takePaint(q, m, filter);
      if (!found && inRange(WM_TIMER, low, high)) found = takeTimer(q, m, filter, remove);
    }
    if (!found) {
      // Windows shown, hidden or moved under a mouse at rest: the window it
      // was over hears that it left, as after a move.
      if (recheckLeave(q)) continue;
      bool hovered;
      // Only the flag matters here; the returned time is what waitTimeout uses. When a hover was
      // served, the sources are looked at once more before giving up.
      serveHover(q, hovered);
      if (hovered) continue;
      // The queue is idle: time to show what was painted.
      flushDisplay();
      return FALSE;
    }
    if (isKeyboard(m.message) || isMouse(m.message)) {
      // The key state changes before the hook runs, so it counts the event even when the hook
      // swallows it. A mere look must not change it, or the same key would be counted twice.
      if (remove) updateKeyState(m);
      if (swallowedByHooks(m, remove)) continue;
    }
    if (remove) {
      t_lastTime = m.time;
      t_lastPos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
    }
    // The hook gets a pointer to the local copy, so its changes reach the caller. The time and
    // position were recorded before, so they keep the original values.
    callHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&m));
    if (out) *out = m;
    return TRUE;
  }
}

// How long the thread may sleep before a timer of the filter (or a mouse
// hover) falls due.
int waitTimeout(MessageQueue& q, HWND filter, UINT low, UINT high) {
  bool hovered;
  int hover = serveHover(q, hovered);
  if (hovered) return 0;
  int timers = timerTimeout(q, filter, low, high);
  // A negative value means no limit. A hover in 400 ms with no timer gives 400, with a timer in 50
  // ms it gives 50, and with neither the result is -1.
  if (hover < 0) return timers;
  if (timers < 0) return hover;
  return std::min(hover, timers);
}

// Milliseconds until the next timer the filter admits: 0 when one is already due, -1 when there is
// none. Timers the filter rejects are left out, since waking for them would find no message to
// return.
int timerTimeout(MessageQueue& q, HWND filter, UINT low, UINT high) {
  if (!inRange(WM_TIMER, low, high)) return -1;
  Lock lock(user().lock);
  ULONGLONG now = GetTickCount64();
  bool any = false;
  ULONGLONG next = 0;
  for (auto& t : q.timers) {
    if (!forWindow(filter, t.hwnd)) continue;
    if (!any || t.due < next) next = t.due;
    any = true;
  }
  if (!any) return -1;
  if (next <= now) return 0;
  // Under the manual clock only AdvanceClock makes a timer due, and it wakes us.
  if (win::IsManualClock()) return -1;
  ULONGLONG wait = next - now;
  // A longer wait is cut to the largest int. The callers wait in a loop, so after such an early
  // wake-up they work out the rest.
  return wait > 0x7fffffff ? 0x7fffffff : static_cast<int>(wait);
}

// The message is in the list before the wake, so the woken thread finds it, and the lock is
// released first so that thread need not wait for it. The alive flag is tested under the same lock
// as the push.
bool post(const QueuePtr& q, const MSG& m) {
  {
    Lock lock(user().lock);
    if (!q->alive) return false;
    q->posted.push_back(m);
  }
  q->wake();
  return true;
}

}  // namespace

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
  if (win::detail::isRemoteWindow(hwnd)) return win::detail::postRemote(hwnd, message, wParam, lParam);
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> top;
    {
      Lock lock(user().lock);
      // The handles are copied so that no lock is held while posting. A window destroyed meanwhile
      // fails only its own post, and the broadcast still answers TRUE.
      top = findWindowLocked(user().desktop)->children;
    }
    for (HWND h : top) PostMessageW(h, message, wParam, lParam);
    return TRUE;
  }
  QueuePtr q;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    // The window does not own its queue, so this yields null once the queue is gone. That ends in
    // the same error as an unknown window.
    if (w) q = w->queue.lock();
  }
  if (!q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!post(q, makeMessage(hwnd, message, wParam, lParam))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// The message carries no window, so DispatchMessageW hands it to no window procedure; the thread's
// own loop has to look for it.
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  QueuePtr q;
  if (threadId == GetCurrentThreadId()) {
    q = currentQueuePtr();
  } else {
    Lock lock(user().lock);
    q = findQueueLocked(threadId);
  }
  if (!q || !post(q, makeMessage(nullptr, message, wParam, lParam))) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

// Sets a flag instead of queueing a message, so whatever is already posted comes out before
// WM_QUIT. A second call before retrieval only replaces the exit code.
void PostQuitMessage(int exitCode) {
  MessageQueue& q = currentQueue();
  {
    Lock lock(user().lock);
    q.quit = true;
    q.quitCode = exitCode;
  }
  q.wake();
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return peek(msg, hwnd, filterMin, filterMax, removeFlags);
}

// Has three results: -1 for a bad window, FALSE for WM_QUIT and TRUE otherwise. Since -1 is also
// non-zero, a loop that tests only for truth would carry on after the error.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  MessageQueue& q = currentQueue();
  MSG m{};
  for (;;) {
    // Cleared before the look, not after it: a message posted between the look and the wait sets
    // the wake again, and the wait returns at once. The other order would lose that wake-up and
    // sleep with a message waiting.
    q.clearWake();
    if (peek(&m, hwnd, filterMin, filterMax, PM_REMOVE)) break;
    q.wait(waitTimeout(q, hwnd, filterMin, filterMax));
  }
  if (msg) *msg = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
  MessageQueue& q = currentQueue();
  for (;;) {
    q.clearWake();
    // The message is only looked at, so it stays for the caller's next retrieval.
    if (peek(nullptr, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
    q.wait(waitTimeout(q, nullptr, 0, 0));
  }
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a callback this thread registered for that timer is called, so a
    // posted WM_TIMER cannot make the thread jump to an arbitrary address.
    TIMERPROC proc = nullptr;
    {
      Lock lock(user().lock);
      for (auto& t : currentQueue().timers) {
        if (t.hwnd == msg->hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam) proc = t.proc;
      }
    }
    // Called after the lock is released, as the callback may run for long or use windows itself.
    // If the timer was killed after its message was taken, no match was found and the message is
    // dropped.
    if (proc) proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(msg->hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
      return 0;
    }
    proc = w->proc;
    // Reset before the procedure runs and read after it: if it is still false then, the procedure
    // never began painting. The procedure pointer is copied so that the call is made without the
    // lock.
    if (msg->message == WM_PAINT) w->paintBegun = false;
  }
  LRESULT result = CallWindowProcW(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    // A procedure that painted nothing would otherwise get WM_PAINT forever;
    // one that painted keeps what it invalidated meanwhile for the next paint.
    // A frame marked meanwhile alone (a scroll bar set again) is drawn at
    // once, as Windows draws such a bar, and asks for no further paint.
    bool frameNow = false;
    {
      Lock lock(user().lock);
      // Looked up afresh, since the procedure may have destroyed the window.
      auto w = findWindowLocked(msg->hwnd);
      if (w && !w->paintBegun && needsPaintLocked(*w)) {
        clearUpdateLocked(*w);
      } else if (w && w->framePending && !w->update && !w->internalPaint) {
        w->framePending = false;
        frameNow = true;
      }
    }
    if (frameNow) SendMessageW(msg->hwnd, WM_NCPAINT, 1, 0);
  }
  return result;
}

// Answers TRUE for the four key messages even when no character results, so the return value does
// not tell whether one was queued.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WCHAR c = characterForKey(static_cast<UINT>(msg->wParam), msg->lParam);
      if (c) {
        UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        QueuePtr q = currentQueuePtr();
        MSG m = makeMessage(msg->hwnd, charMessage, c, msg->lParam);
        m.pt = msg->pt;
        // The character comes next, ahead of anything posted meanwhile.
        {
          Lock lock(user().lock);
          q->posted.push_front(m);
        }
        q->wake();
      }
      return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
    default:
      return FALSE;
  }
}


namespace {

// Tells what waits without removing it; the caller holds the user lock. Raw input counts although
// it is not cooked yet, and a pending quit counts as a posted message.
DWORD statusLocked(MessageQueue& q) {
  DWORD bits = 0;
  if (!q.sent.empty()) bits |= QS_SENDMESSAGE;
  if (!q.posted.empty() || q.quit) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  for (const RawInput& r : q.raw)
    bits |= r.message == WM_CLOSE ? QS_POSTMESSAGE | QS_ALLPOSTMESSAGE
            : isKeyboard(r.message) ? QS_KEY
            : (r.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON);
  for (const MSG& m : q.input) bits |= isKeyboard(m.message) ? QS_KEY : (m.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON);
  ULONGLONG now = GetTickCount64();
  for (const Timer& t : q.timers) {
    if (t.due <= now) bits |= QS_TIMER;
  }
  for (HWND h : q.paintPending) {
    auto w = findWindowLocked(h);
    // Hidden windows are left out as in takePaint; otherwise a waiter would wake for a paint that
    // peek does not deliver.
    if (w && needsPaintLocked(*w) && isVisibleLocked(*w)) bits |= QS_PAINT;
  }
  return bits;
}

}  // namespace

DWORD GetQueueStatus(UINT flags) {
  MessageQueue& q = currentQueue();
  Lock lock(user().lock);
  DWORD bits = statusLocked(q) & flags;
  // Both words carry the same bits: a waiting paint alone, 0x20, answers 0x00200020.
  return MAKELONG(bits, bits);
}

// Waits for messages only and refuses any handles, so count is 0 past the first test and success
// is plain WAIT_OBJECT_0.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD wakeMask) {
  if (count != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  MessageQueue& q = currentQueue();
  ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    q.clearWake();
    int timeout;
    {
      Lock lock(user().lock);
      // Tested before the deadline, so a call with zero milliseconds still reports what is already
      // waiting instead of timing out.
      if (statusLocked(q) & wakeMask) return WAIT_OBJECT_0 + count;
      if (milliseconds == INFINITE) {
        timeout = -1;
      } else {
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) return WAIT_TIMEOUT;
        timeout = static_cast<int>(std::min<ULONGLONG>(deadline - now, 0x7fffffff));
      }
    }
    // A timer is noticed only by looking at its due time, so the sleep is cut to the next one and
    // the loop then tests again. This comes after the locked block because waitTimeout takes the
    // lock itself.
    if (wakeMask & QS_TIMER) {
      int t = waitTimeout(q, nullptr, 0, 0);
      if (t >= 0 && (timeout < 0 || t < timeout)) timeout = t;
    }
    q.wait(timeout);
  }
}

LONG GetMessageTime() { return static_cast<LONG>(t_lastTime); }

DWORD GetMessagePos() { return t_lastPos; }
