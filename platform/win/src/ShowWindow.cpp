// Showing, minimising, maximising, restoring, placement and enabling.

#include <win/metrics.h>
#include <win/modal.h>

#include <algorithm>

#include "Activation.h"
#include "FirstPlacement.h"
#include "Hooks.h"
#include "MessageQueue.h"
#include "NonClient.h"
#include "UserState.h"

using namespace win::detail;

namespace {

bool isMinimizeCommand(int cmd) {
  return cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE || cmd == SW_FORCEMINIMIZE;
}

// WM_GETMINMAXINFO with the defaults of a window of this style: maximised,
// the frame lies just outside the work area.
MINMAXINFO minMaxInfo(HWND hwnd) {
  // The defaults are filled in first, so a program that ignores WM_GETMINMAXINFO gets them
  // unchanged.
  MINMAXINFO mmi{};
  RECT work = win::VirtualWorkArea();
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    // The caption bit is dropped because just the border width is wanted. With a border of 8 and a
    // work area of 1920 by 1040 at 0,0, the position is -8,-8 and the size 1936 by 1056.
    RECT in = w ? frameInsets(w->style & ~WS_CAPTION, w->exStyle, false) : RECT{};
    LONG b = in.left;
    mmi.ptMaxPosition = POINT{work.left - b, work.top - b};
    mmi.ptMaxSize = POINT{work.right - work.left + 2 * b, work.bottom - work.top + 2 * b};
  }
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  // Sent outside the lock, as the window procedure runs program code.
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

// The program's answer is capped by its own largest tracking size: a maximised width of 1936 with
// a limit of 1000 gives 1000. The position is taken as it is.
RECT maximizedRect(HWND hwnd) {
  MINMAXINFO mmi = minMaxInfo(hwnd);
  LONG cx = std::min(mmi.ptMaxSize.x, mmi.ptMaxTrackSize.x);
  LONG cy = std::min(mmi.ptMaxSize.y, mmi.ptMaxTrackSize.y);
  return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + cx, mmi.ptMaxPosition.y + cy};
}

// Changes the window's minimised and maximised bits ahead of the move, as
// Windows does, so that WM_NCCALCSIZE and WM_SIZE see the new state. Returns
// false when nothing is to be moved.
bool changeState(HWND hwnd, int cmd, RECT& target) {
  // A nonzero hook result vetoes the change before a style bit is touched.
  if (callHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(hwnd), cmd)) return false;
  DWORD style;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return false;
    style = w->style;
  }
  if (isMinimizeCommand(cmd)) {
    // Already minimised, so restoreToMaximized must not be overwritten: WS_MAXIMIZE is clear by
    // now and would wrongly record false.
    if (style & WS_MINIMIZE) return false;
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return false;
    w->restoreToMaximized = (w->style & WS_MAXIMIZE) != 0;
    w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    POINT at = w->minPos;
    // A minimum position of -1,-1 counts as not set, and the window is parked far off the screen.
    if (at.x == -1 && at.y == -1) at = POINT{-32000, -32000};
    target = RECT{at.x, at.y, at.x + GetSystemMetrics(SM_CXMINIMIZED), at.y + GetSystemMetrics(SM_CYMINIMIZED)};
    return true;
  }
  bool toMaximized = cmd == SW_SHOWMAXIMIZED;
  if (style & WS_MINIMIZE) {
    // The program may refuse to be opened by answering 0; the window then stays minimised.
    if (!SendMessageW(hwnd, WM_QUERYOPEN, 0, 0)) return false;
    Lock lock(user().lock);
    // Looked up again because the message may have destroyed the window.
    auto w = findWindowLocked(hwnd);
    if (!w) return false;
    w->style &= ~WS_MINIMIZE;
    // A window minimised from the maximised state goes back there first: one SW_RESTORE maximises
    // it, and a second one gives its normal rectangle.
    if (!toMaximized && w->restoreToMaximized) toMaximized = true;
  } else if (toMaximized == ((style & WS_MAXIMIZE) != 0)) {
    return false;
  }
  if (toMaximized) {
    // Worked out before the lock is taken, since it sends WM_GETMINMAXINFO.
    RECT r = maximizedRect(hwnd);
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return false;
    w->style |= WS_MAXIMIZE;
    target = r;
    return true;
  }
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  if (!w) return false;
  w->style &= ~WS_MAXIMIZE;
  w->restoreToMaximized = false;
  target = w->normal;
  return true;
}

// The windows of the calling thread inside `hwnd` that hold the capture or
// run a menu, move or scroll-bar tracking loop: each is told to give it up.
std::vector<HWND> trackingWindowsIn(HWND hwnd, HWND capture) {
  // The capture window comes first, then the loops from the innermost outwards. A window that has
  // both is listed once, so it is told to cancel once.
  std::vector<HWND> windows;
  auto inside = [hwnd](HWND h) { return h && (h == hwnd || IsChild(hwnd, h)); };
  if (inside(capture)) windows.push_back(capture);
  for (auto* loop = win::ModalLoop::innermost(); loop; loop = loop->outer()) {
    const auto kind = loop->kind();
    const bool tracking =
        kind == win::ModalKind::Menu || kind == win::ModalKind::MoveSize || kind == win::ModalKind::ScrollBar;
    if (tracking && !loop->hasEnded() && inside(loop->window()) &&
        std::find(windows.begin(), windows.end(), loop->window()) == windows.end())
      windows.push_back(loop->window());
  }
  return windows;
}

// True when this thread's focus is in the window or below it.
bool holdsFocus(HWND hwnd) {
  Lock lock(user().lock);
  auto q = findQueueLocked(GetCurrentThreadId());
  return q && q->focus && isSelfOrDescendantLocked(hwnd, q->focus);
}

}  // namespace

// Turns the command into SetWindowPos flags, with changeState setting the style bits and target
// rectangle beforehand. The result is whether the window was visible before, not whether the call
// worked.
BOOL ShowWindow(HWND hwnd, int cmd) {
  if (cmd != SW_HIDE) placeOnFirstShow(hwnd);
  bool wasVisible, child, active;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w || isDesktopLocked(hwnd)) return FALSE;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = (w->style & WS_CHILD) != 0;
    auto q = w->queue.lock();
    active = q && q->active == hwnd;
  }
  UINT swp = 0;
  RECT target{};
  bool show = true;
  switch (cmd) {
    case SW_HIDE:
      // Hiding a hidden window ends here, without messages.
      if (!wasVisible) return FALSE;
      show = false;
      swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      // Hiding a window that is not active must not disturb the activation or the window order.
      if (!active) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
      swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      [[fallthrough]];
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
      swp |= SWP_SHOWWINDOW;
      // When this returns false the target is still empty, so size and position must be left out
      // or the window would shrink to nothing at 0,0. When it returns true, the frame is worked
      // out again for the new style.
      if (changeState(hwnd, cmd, target))
        swp |= SWP_FRAMECHANGED;
      else
        swp |= SWP_NOSIZE | SWP_NOMOVE;
      break;
    case SW_SHOWNA:
      swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOW:
      swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      break;
    case SW_SHOWNOACTIVATE:
      swp = SWP_NOACTIVATE | SWP_NOZORDER;
      [[fallthrough]];
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    default:
      swp |= SWP_SHOWWINDOW;
      // SW_RESTORE stands for all commands that land here, unknown ones included, so they share
      // the way back from minimised or maximised.
      if (changeState(hwnd, SW_RESTORE, target))
        swp |= SWP_FRAMECHANGED;
      else
        swp |= SWP_NOSIZE | SWP_NOMOVE;
      break;
  }
  // Children are shown and hidden without activation or a change of order, whatever the command.
  if (child) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
  // Sent on a real change of visibility, ahead of the SetWindowPos call that carries it out.
  if (show != wasVisible) SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  // The focus leaves before the window is hidden, while a child's parent can still be asked for.
  if (!show && holdsFocus(hwnd)) SetFocus(child ? GetParent(hwnd) : nullptr);
  SetWindowPos(hwnd, HWND_TOP, target.left, target.top, target.right - target.left, target.bottom - target.top, swp);
  if (isMinimizeCommand(cmd) && !child) {
    if (holdsFocus(hwnd)) SetFocus(nullptr);
    // SW_SHOWMINIMIZED leaves the activation alone; the other minimise commands pass it on if this
    // window had it.
    if (cmd != SW_SHOWMINIMIZED && active) activateNext(hwnd);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  bool visible = false;
  // Tries the read without the lock first. The value counts just when readUnlocked reports
  // success; otherwise the locked path below decides.
  if (readUnlocked([&] { return isVisibleUnlocked(hwnd, visible); })) return visible ? TRUE : FALSE;
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  return w && isVisibleLocked(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, so FALSE can mean either an enabled
// window or a bad handle.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  HWND focus = nullptr;
  HWND capture = nullptr;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // No change means no messages: disabling a disabled window returns TRUE here.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
    if (auto q = w->queue.lock()) {
      focus = q->focus;
      capture = q->capture;
    }
    // What is left in focus and capture after these two lines is what has to be taken away:
    // nothing when enabling, or when the holder lies outside this window.
    if (enable || !focus || !isSelfOrDescendantLocked(hwnd, focus)) focus = nullptr;
    if (enable || !capture || !isSelfOrDescendantLocked(hwnd, capture)) capture = nullptr;
  }
  // A disabled window keeps neither the focus nor the mouse, and drags and
  // menu loops inside it end (WM_CANCELMODE) before it hears WM_ENABLE.
  if (!enable && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    // The list is complete before the first send. Handling one cancel may destroy a window further
    // on, hence the IsWindow test.
    for (HWND h : trackingWindowsIn(hwnd, GetCapture()))
      if (IsWindow(h)) SendMessageW(h, WM_CANCELMODE, 0, 0);
    // The cancel handlers may have released or moved the capture, so the value read earlier is out
    // of date.
    Lock lock(user().lock);
    if (auto w = findWindowLocked(hwnd)) {
      if (auto q = w->queue.lock()) capture = q->capture;
    }
    if (!capture || !isSelfOrDescendantLocked(hwnd, capture)) capture = nullptr;
  }
  if (focus) SetFocus(nullptr);
  if (capture) ReleaseCapture();
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Fills the record from the stored state. While the window is minimised or maximised, its present
// corner is reported for that state in place of the stored position.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p) {
  RECT work = win::VirtualWorkArea();
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w || !p) return FALSE;
  // Placement rectangles of top-level windows are in work-area coordinates.
  bool workspace = isTopLevelLocked(*w) && !(w->exStyle & WS_EX_TOOLWINDOW);
  // With a work area starting at y 40, a normal top of 100 is reported as 60. SetWindowPlacement
  // adds the 40 back, so a saved record restores the same place. Tool windows and children are not
  // shifted.
  LONG dx = workspace ? work.left : 0, dy = workspace ? work.top : 0;
  p->length = sizeof(WINDOWPLACEMENT);
  p->flags = (w->style & WS_MINIMIZE) && w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
  p->showCmd = (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  p->ptMinPosition = (w->style & WS_MINIMIZE) ? POINT{w->rect.left, w->rect.top} : w->minPos;
  p->ptMaxPosition = (w->style & WS_MAXIMIZE) ? POINT{w->rect.left, w->rect.top} : w->maxPos;
  RECT n = w->normal;
  p->rcNormalPosition = RECT{n.left - dx, n.top - dy, n.right - dx, n.bottom - dy};
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p) {
  if (!p || p->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT work = win::VirtualWorkArea();
  bool normalState;
  RECT n;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return FALSE;
    bool workspace = isTopLevelLocked(*w) && !(w->exStyle & WS_EX_TOOLWINDOW);
    LONG dx = workspace ? work.left : 0, dy = workspace ? work.top : 0;
    n = RECT{p->rcNormalPosition.left + dx, p->rcNormalPosition.top + dy, p->rcNormalPosition.right + dx,
             p->rcNormalPosition.bottom + dy};
    // Stored before ShowWindow runs, because restoring takes its target from here.
    w->normal = n;
    w->placedByDefault = false;
    // The minimum position needs its flag, while the maximum position is taken over without one.
    if (p->flags & WPF_SETMINPOSITION) w->minPos = p->ptMinPosition;
    w->maxPos = p->ptMaxPosition;
    // A minimised or maximised window is not moved now; the new normal rectangle waits until it is
    // restored.
    normalState = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
    if (w->style & WS_MINIMIZE) w->restoreToMaximized = (p->flags & WPF_RESTORETOMAXIMIZED) != 0;
  }
  if (normalState)
    SetWindowPos(hwnd, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, static_cast<int>(p->showCmd));
  // Minimising in ShowWindow records whether the window was maximised at that moment, so the
  // caller's flag is written again afterwards. A normal window given SW_SHOWMINIMIZED with
  // WPF_RESTORETOMAXIMIZED gets false there and true here, and its next restore maximises it.
  if (p->showCmd == SW_SHOWMINIMIZED || p->showCmd == SW_MINIMIZE || p->showCmd == SW_SHOWMINNOACTIVE) {
    Lock lock(user().lock);
    if (auto w = findWindowLocked(hwnd)) w->restoreToMaximized = (p->flags & WPF_RESTORETOMAXIMIZED) != 0;
  }
  return TRUE;
}
