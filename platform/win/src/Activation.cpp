// Activation, focus and capture, with the messages Windows sends for them.

#include <win/focus.h>
#include <win/modal.h>

#include "Activation.h"
#include "Hooks.h"
#include "MessageQueue.h"
#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

namespace {

QueuePtr existingQueue() {
  Lock lock(user().lock);
  return findQueueLocked(GetCurrentThreadId());
}

// The modal box (dialog or message box) of the calling thread that is the
// active window, or null.
HWND activeModalBox(HWND active) {
  for (win::ModalLoop* loop = win::ModalLoop::innermost(); loop != nullptr; loop = loop->outer()) {
    if (loop->kind() != win::ModalKind::Dialog && loop->kind() != win::ModalKind::MessageBox) continue;
    return loop->window() != nullptr && GetAncestor(loop->window(), GA_ROOT) == active ? active : nullptr;
  }
  return nullptr;
}

// The desktop's foreground window becomes `hwnd`; the screen hears of the
// change on both windows, to hand the keyboard on.
void setForegroundLocked(HWND hwnd) {
  const HWND old = user().foreground;
  if (old == hwnd) return;
  user().foreground = hwnd;
  if (auto w = old ? findWindowLocked(old) : nullptr) markDisplayLocked(*w);
  if (auto w = hwnd ? findWindowLocked(hwnd) : nullptr) markDisplayLocked(*w);
}

// The foreground window went (closed, hidden, deactivated): under a lock,
// the window that asked for the foreground meanwhile has it now, if it is
// still its thread's active window.
void foregroundLeftLocked() {
  if (user().foregroundLockThread == 0) return;
  const HWND asked = user().foregroundAsked;
  endForegroundLockLocked();
  auto w = findWindowLocked(asked);
  if (!w || !(w->style & WS_VISIBLE)) return;
  auto q = w->queue.lock();
  if (q && q->active == asked) setForegroundLocked(asked);
}

}  // namespace

namespace win {
namespace detail {

Window* foregroundHolderLocked(DWORD thread) {
  const DWORD locking = user().foregroundLockThread;
  if (locking == 0 || locking == thread) return nullptr;
  Window* w = peekWindowLocked(user().foreground);
  return w && w->threadId == locking && (w->style & WS_VISIBLE) ? w : nullptr;
}

void endForegroundLockLocked() {
  user().foregroundLockThread = 0;
  user().foregroundAsked = nullptr;
}

bool activate(HWND hwnd, int state) {
  QueuePtr q = currentQueuePtr();
  HWND old;
  // Another thread's window keeps the keyboard first: this one becomes the
  // thread's active window behind it, and has the foreground once it goes.
  // The person's click ends that.
  bool held = false;
  {
    Lock lock(user().lock);
    if (hwnd) {
      auto w = rootLocked(findWindowLocked(hwnd));
      if (!w || w->threadId != q->threadId()) return false;
      hwnd = w->handle;
      if (foregroundHolderLocked(q->threadId()) != nullptr) {
        if (state == WA_CLICKACTIVE)
          endForegroundLockLocked();
        else
          held = true;
      }
    }
    old = q->active;
  }
  if (old == hwnd) {
    // The thread's active window while another thread's window had the
    // foreground (a box of its own thread that opened behind it): a click
    // on it takes the keyboard back, as on any desktop.
    if (hwnd && state == WA_CLICKACTIVE) {
      Lock lock(user().lock);
      setForegroundLocked(hwnd);
    }
    if (hwnd && held) {
      Lock lock(user().lock);
      user().foregroundAsked = hwnd;
    }
    return true;
  }
  if (hwnd) {
    CBTACTIVATESTRUCT info{state == WA_CLICKACTIVE, old};
    if (callHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&info))) return false;
  }
  HWND lostFocus = nullptr;
  {
    Lock lock(user().lock);
    q->active = hwnd;
    if (auto w = hwnd ? findWindowLocked(hwnd) : nullptr) {
      // In front: the call for attention is answered.
      if (w->urgent) {
        w->urgent = false;
        markDisplayLocked(*w);
      }
    }
    if (hwnd && held) {
      user().foregroundAsked = hwnd;
    } else if (hwnd) {
      setForegroundLocked(hwnd);
    } else if (user().foreground == old) {
      setForegroundLocked(nullptr);
      foregroundLeftLocked();
    }
  }
  if (old && IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    Lock lock(user().lock);
    if (q->focus && isSelfOrDescendantLocked(old, q->focus)) {
      lostFocus = q->focus;
      q->focus = nullptr;
    }
  }
  if (lostFocus) SendMessageW(lostFocus, WM_KILLFOCUS, 0, 0);
  if (hwnd) {
    if (!held) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(state, IsIconic(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(old));
  }
  return true;
}

bool keptByModalBox(HWND hwnd) {
  const HWND active = GetActiveWindow();
  const HWND box = active ? activeModalBox(active) : nullptr;
  if (box == nullptr || hwnd == nullptr) return false;
  // A window the box owns (or a box over the box) belongs to what the person
  // does, and so does one owned by a window the box leaves enabled. A window
  // of its own, or one owned by a window the box disables (the parked-call
  // list over the main window), opened behind the box: it is kept out.
  const HWND root = GetAncestor(hwnd, GA_ROOT);
  if (root == box) return false;
  const HWND owner = GetWindow(root, GW_OWNER);
  for (HWND h = owner; h != nullptr; h = GetWindow(h, GW_OWNER))
    if (h == box) return false;
  if (owner != nullptr && IsWindowEnabled(owner)) return false;
  return true;
}

HWND modalBoxKeeping(HWND hwnd) { return keptByModalBox(hwnd) ? activeModalBox(GetActiveWindow()) : nullptr; }

bool keptBehindModalBox(HWND hwnd) {
  if (!keptByModalBox(hwnd)) return false;
  // It calls for attention instead, and it goes behind the box, whose
  // question would otherwise be hidden under it.
  FlashWindow(hwnd, TRUE);
  SetWindowPos(GetAncestor(hwnd, GA_ROOT), activeModalBox(GetActiveWindow()), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

void activateNext(HWND leaving) {
  HWND next = nullptr;
  {
    Lock lock(user().lock);
    DWORD tid = GetCurrentThreadId();
    auto usable = [&](const WindowPtr& w) {
      return w && w->handle != leaving && w->threadId == tid && (w->style & WS_VISIBLE) &&
             !(w->style & (WS_DISABLED | WS_MINIMIZE)) && isTopLevelLocked(*w);
    };
    auto leavingWindow = findWindowLocked(leaving);
    // The owner comes back first, as after a dialog closes.
    if (leavingWindow && usable(findWindowLocked(leavingWindow->owner))) {
      next = leavingWindow->owner;
    } else {
      for (HWND h : findWindowLocked(user().desktop)->children) {
        if (usable(findWindowLocked(h))) {
          next = h;
          break;
        }
      }
    }
  }
  activate(next, WA_ACTIVE);
}

void forgetInputWindowLocked(HWND hwnd) {
  for (auto& entry : user().queues) {
    auto& q = *entry.second;
    if (q.active == hwnd) q.active = nullptr;
    if (q.focus == hwnd) q.focus = nullptr;
    if (q.capture == hwnd) q.capture = nullptr;
  }
  if (user().foregroundAsked == hwnd) user().foregroundAsked = nullptr;
  if (user().foreground == hwnd) {
    user().foreground = nullptr;
    foregroundLeftLocked();
  }
}

}  // namespace detail
}  // namespace win

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return activate(hwnd, WA_ACTIVE) ? old : nullptr;
}

HWND GetActiveWindow() {
  auto q = existingQueue();
  Lock lock(user().lock);
  return q ? q->active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
  DWORD tid;
  {
    Lock lock(user().lock);
    auto w = rootLocked(findWindowLocked(hwnd));
    if (!w) return FALSE;
    hwnd = w->handle;
    tid = w->threadId;
    if (tid != GetCurrentThreadId()) {
      // Another thread's window: it becomes the foreground window; that thread
      // activates it the next time it is asked to.
      if (foregroundHolderLocked(tid) != nullptr) return FALSE;
      setForegroundLocked(hwnd);
      return TRUE;
    }
  }
  if (keptBehindModalBox(hwnd)) return FALSE;
  if (!activate(hwnd, WA_ACTIVE)) return FALSE;
  // Already its thread's active window while another thread's window had
  // the foreground (the screen gave it the keyboard back): its keys come to
  // it again, unless that window keeps them first.
  QueuePtr q = existingQueue();
  Lock lock(user().lock);
  if (q && foregroundHolderLocked(q->threadId()) != nullptr) return FALSE;
  if (q && q->active == hwnd) setForegroundLocked(hwnd);
  return TRUE;
}

BOOL LockSetForegroundWindow(UINT code) {
  Lock lock(user().lock);
  if (code == LSFW_LOCK) {
    user().foregroundLockThread = GetCurrentThreadId();
    user().foregroundAsked = nullptr;
    return TRUE;
  }
  if (code == LSFW_UNLOCK) {
    endForegroundLockLocked();
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

HWND GetForegroundWindow() {
  Lock lock(user().lock);
  return findWindowLocked(user().foreground) ? user().foreground : nullptr;
}

HWND SetFocus(HWND hwnd) {
  QueuePtr q = currentQueuePtr();
  HWND old;
  HWND root = nullptr;
  {
    Lock lock(user().lock);
    old = q->focus;
    if (hwnd) {
      auto w = windowOrFailLocked(hwnd);
      if (!w || w->threadId != q->threadId() || (w->style & WS_DISABLED)) return nullptr;
      root = rootLocked(w)->handle;
    }
  }
  if (hwnd) {
    if (callHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old))) return nullptr;
    // Focus moved from the code into another window while a modal box asks
    // its question would take the box's keys with it.
    if (GetActiveWindow() != root && (keptByModalBox(root) || !activate(root, WA_ACTIVE))) return nullptr;
    Lock lock(user().lock);
    old = q->focus;
  }
  if (old == hwnd) return old;
  if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  {
    Lock lock(user().lock);
    if (hwnd && !findWindowLocked(hwnd)) return old;
    q->focus = hwnd;
  }
  if (hwnd) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  auto q = existingQueue();
  Lock lock(user().lock);
  return q ? q->focus : nullptr;
}

HWND SetCapture(HWND hwnd) {
  QueuePtr q = currentQueuePtr();
  HWND old;
  {
    Lock lock(user().lock);
    if (hwnd && !windowOrFailLocked(hwnd)) return nullptr;
    old = q->capture;
    q->capture = hwnd;
  }
  if (old && old != hwnd) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  QueuePtr q = currentQueuePtr();
  HWND old;
  {
    Lock lock(user().lock);
    old = q->capture;
    q->capture = nullptr;
  }
  if (old) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  auto q = existingQueue();
  Lock lock(user().lock);
  return q ? q->capture : nullptr;
}

BOOL FlashWindowEx(PFLASHWINFO info) {
  if (!info || info->cbSize != sizeof(FLASHWINFO) || !IsWindow(info->hwnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const HWND root = GetAncestor(info->hwnd, GA_ROOT);
  const BOOL wasActive = GetActiveWindow() == root ? TRUE : FALSE;
  {
    // The window manager shows the call for attention (the urgency hint);
    // the active window needs none.
    Lock lock(user().lock);
    if (auto w = findWindowLocked(root)) {
      const bool urgent = info->dwFlags != FLASHW_STOP && !wasActive;
      if (w->urgent != urgent) {
        w->urgent = urgent;
        markDisplayLocked(*w);
      }
    }
  }
  return wasActive;
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
  FLASHWINFO info{sizeof(FLASHWINFO), hwnd, invert ? static_cast<DWORD>(FLASHW_CAPTION) : FLASHW_STOP, 1, 0};
  return FlashWindowEx(&info);
}
