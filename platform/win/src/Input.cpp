// Input routing. A delivered mouse event goes to the capture window, or else
// to the deepest enabled visible window under the point (asking each one
// WM_NCHITTEST, so that HTTRANSPARENT passes it on); a click on an inactive
// window activates it (WM_MOUSEACTIVATE); keys go to the focus window.

#include <win/hotkeys.h>
#include <win/input.h>
#include <win/metrics.h>
#include <win/scrollbarengine.h>
#include <win/shownpointer.h>
#include <win/testing.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "Activation.h"
#include "Input.h"
#include "MessageQueue.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// Guarded by user().lock.
POINT g_cursor{0, 0};
BYTE g_async[256];
HCURSOR g_currentCursor = nullptr;
// While a button is held, the mouse stays with the thread that got the press,
// even when it leaves that thread's windows before they caught up.
std::weak_ptr<MessageQueue> g_pressQueue;
int g_cursorCount = 0;
// Counts the shows, hides, moves and restackings of windows, so that a
// mouse at rest learns when what lies under it may have changed.
std::atomic<unsigned long> g_arrangement{1};

const UINT kNonClientOffset = WM_NCMOUSEMOVE - WM_MOUSEMOVE;

bool isButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN;
}

WPARAM mouseKeys() {
  WPARAM k = 0;
  if (g_async[VK_LBUTTON] & 0x80) k |= MK_LBUTTON;
  if (g_async[VK_RBUTTON] & 0x80) k |= MK_RBUTTON;
  if (g_async[VK_MBUTTON] & 0x80) k |= MK_MBUTTON;
  if (g_async[VK_SHIFT] & 0x80) k |= MK_SHIFT;
  if (g_async[VK_CONTROL] & 0x80) k |= MK_CONTROL;
  return k;
}

bool containsLocked(const Window& w, POINT p) {
  RECT r = screenRectLocked(w);
  if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return false;
  return !w.windowRegion || PtInRegion(w.windowRegion, p.x - r.left, p.y - r.top);
}

void deliver(QueuePtr q, const RawInput& event) {
  if (!q) return;
  {
    Lock lock(user().lock);
    if (!q->alive) return;
    q->raw.push_back(event);
  }
  q->wake();
}

// The top-level window the screen says it shows at `p`, while it still
// stands there; null to go by the windows' own order.
WindowPtr shownTopLocked(HWND shownAt, POINT p) {
  if (!shownAt) return nullptr;
  auto w = findWindowLocked(shownAt);
  if (!w || !(w->style & WS_VISIBLE) || !isTopLevelLocked(*w) || !containsLocked(*w, p)) return nullptr;
  return w;
}

// The thread that gets mouse input at a point: the one holding the capture,
// else the owner of the top-level window shown there.
QueuePtr mouseTargetLocked(POINT p, HWND shownAt) {
  bool held = (g_async[VK_LBUTTON] | g_async[VK_RBUTTON] | g_async[VK_MBUTTON]) & 0x80;
  if (auto pressed = g_pressQueue.lock()) {
    if (held && pressed->alive) return pressed;
  }
  for (auto& entry : user().queues) {
    if (entry.second->capture && findWindowLocked(entry.second->capture)) return entry.second;
  }
  if (auto shown = shownTopLocked(shownAt, p)) return shown->queue.lock();
  for (HWND h : findWindowLocked(user().desktop)->children) {
    auto w = findWindowLocked(h);
    if (w && (w->style & WS_VISIBLE) && containsLocked(*w, p)) return w->queue.lock();
  }
  return nullptr;
}

QueuePtr keyboardTargetLocked() {
  auto w = findWindowLocked(user().foreground);
  return w ? w->queue.lock() : nullptr;
}

void setAsync(UINT vk, bool down) {
  vk &= 0xFF;
  if (down && !(g_async[vk] & 0x80)) g_async[vk] ^= 0x01;
  g_async[vk] = static_cast<BYTE>(down ? (g_async[vk] | 0x80) : (g_async[vk] & ~0x80));
  auto generic = [](UINT a, UINT b, UINT g) {
    bool any = (g_async[a] & 0x80) || (g_async[b] & 0x80);
    g_async[g] = static_cast<BYTE>(any ? (g_async[g] | 0x80) : (g_async[g] & ~0x80));
  };
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) generic(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) generic(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) generic(VK_LMENU, VK_RMENU, VK_MENU);
}

struct Hit {
  HWND hwnd = nullptr;
  LRESULT code = HTNOWHERE;
};

// The deepest window under `p` below `hwnd` (which contains it), asking each
// candidate WM_NCHITTEST; null when everything there is transparent.
Hit descend(HWND hwnd, POINT p) {
  std::vector<std::pair<HWND, bool>> children;  // visible children at p, front first, and enabled
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return Hit{};
    POINT o = clientOriginLocked(*w);
    bool inClient = p.x >= o.x && p.y >= o.y && p.x < o.x + (w->client.right - w->client.left) &&
                    p.y < o.y + (w->client.bottom - w->client.top);
    if (inClient) {
      for (HWND h : w->children) {
        auto c = findWindowLocked(h);
        if (c && (c->style & WS_VISIBLE) && containsLocked(*c, p)) children.emplace_back(h, !(c->style & WS_DISABLED));
      }
    }
  }
  for (auto& c : children) {
    // A disabled child leaves the point to its parent.
    if (!c.second) break;
    Hit hit = descend(c.first, p);
    if (hit.hwnd) return hit;
  }
  LRESULT code = SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  if (code == HTTRANSPARENT) return Hit{};
  return Hit{hwnd, code};
}

// The window of this thread that mouse input at `p` is for; a disabled
// top-level window swallows it.
Hit hitWindow(POINT p, HWND shownAt) {
  std::vector<std::pair<HWND, bool>> tops;
  {
    Lock lock(user().lock);
    DWORD tid = GetCurrentThreadId();
    // A frame the screen leaves to a window manager that is not there is
    // not on the screen: windows in front of the one shown at the point
    // are passed over, and the person's click is the shown window's.
    auto shown = shownTopLocked(shownAt, p);
    bool reached = !shown;
    for (HWND h : findWindowLocked(user().desktop)->children) {
      reached = reached || h == shown->handle;
      if (!reached) continue;
      auto w = findWindowLocked(h);
      if (!w || !(w->style & WS_VISIBLE) || !containsLocked(*w, p)) continue;
      if (w->threadId != tid) break;
      tops.emplace_back(h, !(w->style & WS_DISABLED));
    }
  }
  for (auto& t : tops) {
    if (!t.second) return Hit{};
    Hit hit = descend(t.first, p);
    if (hit.hwnd) return hit;
  }
  return Hit{};
}

void postLeave(HWND hwnd) { PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0); }

// Ends the leave (and hover) tracking of every queue whose tracked window
// `gone(queue, window)` says the mouse has left; the windows to post the
// leave to once the lock is let go.
template <class Gone>
std::vector<HWND> endLeaveTrackingLocked(Gone gone) {
  std::vector<HWND> left;
  for (auto& entry : user().queues) {
    MessageQueue& q = *entry.second;
    if (!q.trackLeave || !gone(entry.second, q.trackLeave)) continue;
    left.push_back(q.trackLeave);
    q.trackLeave = nullptr;
    q.trackHover = nullptr;
  }
  return left;
}

// A window's own scroll bars follow the mouse here, where its hit test is
// known, as the frame's other non-client parts are the system's business.
void followHotBar(MessageQueue& q, const Hit& hit, POINT pt) {
  const bool overBar = hit.hwnd && (hit.code == HTVSCROLL || hit.code == HTHSCROLL);
  const int bar = hit.code == HTVSCROLL ? SB_VERT : SB_HORZ;
  HWND left = nullptr;
  int leftBar = 0;
  {
    Lock lock(user().lock);
    if (q.hotBarWindow && (!overBar || q.hotBarWindow != hit.hwnd || q.hotBar != bar)) {
      left = findWindowLocked(q.hotBarWindow) ? q.hotBarWindow : nullptr;
      leftBar = q.hotBar;
    }
    q.hotBarWindow = overBar ? hit.hwnd : nullptr;
    q.hotBar = overBar ? bar : 0;
  }
  if (left) win::hoverScrollBar(left, leftBar, pt, false);
  if (overBar) win::hoverScrollBar(hit.hwnd, bar, pt, true);
}

// The wheel scrolls the window under the pointer, as the desktop does for
// inactive windows too. While a gesture holds the mouse (a capture), or a
// focused combo box shows its list, the turns stay with the keyboard's
// window: the one the person is working in.
Hit wheelTarget(HWND capture, POINT pt, HWND shownAt) {
  HWND focus = GetFocus() ? GetFocus() : GetActiveWindow();
  if (capture || (focus && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)) return Hit{focus, HTCLIENT};
  return hitWindow(pt, shownAt);
}

bool cookMouse(MessageQueue& q, const RawInput& e) {
  UINT message = e.message;
  HWND capture;
  {
    Lock lock(user().lock);
    capture = findWindowLocked(q.capture) ? q.capture : nullptr;
  }
  Hit hit;
  if (message == WM_MOUSEWHEEL) {
    hit = wheelTarget(capture, e.pt, e.shownAt);
  } else if (capture) {
    hit = Hit{capture, HTCLIENT};
  } else {
    hit = hitWindow(e.pt, e.shownAt);
  }
  // Leaving the tracked window (or its client area) ends the tracking.
  HWND leave = nullptr;
  {
    Lock lock(user().lock);
    if (message != WM_MOUSEWHEEL) {
      q.lastShownAt = e.shownAt;
      if (!capture) q.leaveCheckedAt = g_arrangement.load();
    }
    if (q.trackLeave && (q.trackLeave != hit.hwnd || hit.code != HTCLIENT)) {
      leave = q.trackLeave;
      q.trackLeave = nullptr;
    }
    if (q.trackHover && q.trackHover != hit.hwnd) q.trackHover = nullptr;
    if (q.trackHover && (std::abs(e.pt.x - q.hoverPoint.x) > 2 || std::abs(e.pt.y - q.hoverPoint.y) > 2)) {
      q.hoverStart = GetTickCount64();
      q.hoverPoint = e.pt;
    }
  }
  if (leave) postLeave(leave);
  if (message == WM_MOUSEMOVE && !capture) followHotBar(q, hit, e.pt);
  if (!hit.hwnd) return true;

  if (isButtonDown(message) && !capture) {
    HWND top = GetAncestor(hit.hwnd, GA_ROOT);
    if (top && (top != GetActiveWindow() || top != GetForegroundWindow())) {
      LRESULT answer = SendMessageW(hit.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                    MAKELPARAM(hit.code, message));
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) activate(top, WA_CLICKACTIVE);
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return true;
    }
  }
  if (message != WM_MOUSEWHEEL)
    SendMessageW(hit.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hit.hwnd), MAKELPARAM(hit.code, message));
  if (!IsWindow(hit.hwnd)) return true;

  MSG m{};
  m.hwnd = hit.hwnd;
  m.time = e.time;
  m.pt = e.pt;
  m.wParam = e.wParam;
  bool client = hit.code == HTCLIENT;
  if (isButtonDown(message)) {
    // Two presses of a button close together in time and place make a double click.
    Lock lock(user().lock);
    int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Measured between the presses as the person made them, where the screen
    // tells when that was: the thread may read the second one long after.
    const DWORD pressed = e.pressTimed ? e.pressTime : e.time;
    bool twice = q.lastClickWindow == hit.hwnd && q.lastClickMessage == message &&
                 q.lastClickTimed == e.pressTimed && pressed - q.lastClickTime <= GetDoubleClickTime() &&
                 std::abs(e.pt.x - q.lastClickPoint.x) <= dx && std::abs(e.pt.y - q.lastClickPoint.y) <= dy;
    auto w = findWindowLocked(hit.hwnd);
    bool wantsDouble = !client || (w && (w->cls->style & CS_DBLCLKS));
    if (twice && wantsDouble) {
      message += 2;  // WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK
      q.lastClickWindow = nullptr;
    } else {
      q.lastClickWindow = hit.hwnd;
      q.lastClickMessage = e.message;
      q.lastClickTime = pressed;
      q.lastClickTimed = e.pressTimed;
      q.lastClickPoint = e.pt;
    }
  }
  if (message == WM_MOUSEWHEEL) {
    m.message = message;
    m.lParam = MAKELPARAM(e.pt.x, e.pt.y);
  } else if (client) {
    POINT c = e.pt;
    ScreenToClient(hit.hwnd, &c);
    m.message = message;
    m.lParam = MAKELPARAM(c.x, c.y);
  } else {
    m.message = message + kNonClientOffset;
    m.wParam = static_cast<WPARAM>(hit.code);
    m.lParam = MAKELPARAM(e.pt.x, e.pt.y);
  }
  Lock lock(user().lock);
  q.input.push_back(m);
  return true;
}

bool cookKey(MessageQueue& q, const RawInput& e) {
  HWND target;
  bool noFocus;
  {
    Lock lock(user().lock);
    target = findWindowLocked(q.focus) ? q.focus : nullptr;
    noFocus = !target;
    if (noFocus) target = findWindowLocked(q.active) ? q.active : nullptr;
  }
  if (!target) return true;
  bool system = e.systemKey || noFocus;
  MSG m{};
  m.hwnd = target;
  m.message = e.message == WM_KEYDOWN ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  m.wParam = e.wParam;
  m.lParam = e.lParam;
  m.time = e.time;
  m.pt = e.pt;
  Lock lock(user().lock);
  q.input.push_back(m);
  return true;
}

}  // namespace

namespace win {
namespace detail {

bool cookInput(MessageQueue& q) {
  RawInput e;
  {
    Lock lock(user().lock);
    if (q.raw.empty() || !q.input.empty() || !q.posted.empty()) return false;
    e = q.raw.front();
    q.raw.pop_front();
  }
  if (e.message == WM_KEYDOWN || e.message == WM_KEYUP) return cookKey(q, e);
  if (e.message == WM_CLOSE) {
    PostMessageW(e.closing, WM_CLOSE, 0, 0);
    return true;
  }
  return cookMouse(q, e);
}

int serveHover(MessageQueue& q, bool& posted) {
  posted = false;
  HWND hwnd;
  POINT at;
  {
    Lock lock(user().lock);
    if (!q.trackHover) return -1;
    ULONGLONG due = q.hoverStart + q.hoverTime;
    ULONGLONG now = GetTickCount64();
    if (now < due) return win::IsManualClock() ? -1 : static_cast<int>(due - now);
    hwnd = q.trackHover;
    q.trackHover = nullptr;
    at = g_cursor;
  }
  POINT c = at;
  ScreenToClient(hwnd, &c);
  WPARAM keys;
  {
    Lock lock(user().lock);
    keys = mouseKeys();
  }
  posted = PostMessageW(hwnd, WM_MOUSEHOVER, keys, MAKELPARAM(c.x, c.y)) != FALSE;
  return -1;
}

void windowsRearranged() { ++g_arrangement; }

bool recheckLeave(MessageQueue& q) {
  const unsigned long now = g_arrangement.load();
  HWND tracked;
  HWND shownAt;
  POINT at;
  {
    Lock lock(user().lock);
    if (!q.trackLeave || q.leaveCheckedAt == now) return false;
    // A captured mouse stays with its window; the release looks again.
    if (findWindowLocked(q.capture)) return false;
    q.leaveCheckedAt = now;
    tracked = q.trackLeave;
    shownAt = q.lastShownAt;
    at = g_cursor;
  }
  const Hit hit = hitWindow(at, shownAt);
  {
    Lock lock(user().lock);
    if (q.trackLeave != tracked || (hit.hwnd == tracked && hit.code == HTCLIENT)) return false;
    q.trackLeave = nullptr;
    if (q.trackHover && q.trackHover != hit.hwnd) q.trackHover = nullptr;
  }
  postLeave(tracked);
  return true;
}

}  // namespace detail

void InjectMouseMove(POINT screen) { InjectMouseMove(screen, nullptr); }

void InjectMouseButton(MouseButton button, bool down, POINT screen) { InjectMouseButton(button, down, screen, nullptr); }

void InjectMouseMove(POINT screen, HWND shownAt) {
  QueuePtr q;
  RawInput e{WM_MOUSEMOVE, screen, 0, 0, GetTickCount()};
  e.shownAt = shownAt;
  std::vector<HWND> left;
  {
    Lock lock(user().lock);
    g_cursor = screen;
    e.wParam = mouseKeys();
    q = mouseTargetLocked(screen, shownAt);
    // A queue sees only the moves over its own windows: the one that tracks
    // the leave of a window the mouse has gone from (to another thread's
    // window, or off every window) hears it here, or never.
    left = endLeaveTrackingLocked([&q](const QueuePtr& other, HWND) { return other != q; });
  }
  for (HWND hwnd : left) postLeave(hwnd);
  deliver(q, e);
}

void InjectPointerLeft(HWND top, POINT screen) {
  std::vector<HWND> left;
  {
    Lock lock(user().lock);
    g_cursor = screen;
    left = endLeaveTrackingLocked(
        [top](const QueuePtr&, HWND tracked) { return isSelfOrDescendantLocked(top, tracked); });
  }
  for (HWND hwnd : left) postLeave(hwnd);
}

namespace {
void injectButton(MouseButton button, bool down, POINT screen, HWND shownAt, bool timed, DWORD pressTime) {
  static const UINT downMessages[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static const UINT keys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  int i = static_cast<int>(button);
  QueuePtr q;
  RawInput e{down ? downMessages[i] : downMessages[i] + 1, screen, 0, 0, GetTickCount()};
  e.shownAt = shownAt;
  e.pressTimed = timed;
  e.pressTime = pressTime;
  {
    Lock lock(user().lock);
    g_cursor = screen;
    q = mouseTargetLocked(screen, shownAt);
    setAsync(keys[i], down);
    e.wParam = mouseKeys();
    if (down) g_pressQueue = q;
  }
  deliver(q, e);
}
}  // namespace

void InjectMouseButton(MouseButton button, bool down, POINT screen, HWND shownAt) {
  injectButton(button, down, screen, shownAt, false, 0);
}

void InjectMouseButton(MouseButton button, bool down, POINT screen, HWND shownAt, DWORD pressTime) {
  injectButton(button, down, screen, shownAt, true, pressTime);
}

void InjectMouseWheel(int delta, POINT screen) { InjectMouseWheel(delta, screen, nullptr); }

void InjectMouseWheel(int delta, POINT screen, HWND shownAt) {
  QueuePtr q;
  RawInput e{WM_MOUSEWHEEL, screen, 0, 0, GetTickCount()};
  e.shownAt = shownAt;
  {
    Lock lock(user().lock);
    g_cursor = screen;
    e.wParam = MAKEWPARAM(mouseKeys(), static_cast<WORD>(static_cast<SHORT>(delta)));
    q = mouseTargetLocked(screen, shownAt);
  }
  deliver(q, e);
}

void InjectKey(UINT vk, bool down) {
  QueuePtr q;
  RawInput e{down ? UINT(WM_KEYDOWN) : UINT(WM_KEYUP), {}, vk & 0xFF, 0, GetTickCount()};
  UINT hotKeyModifiers = 0;
  bool wasDown = false;
  {
    Lock lock(user().lock);
    wasDown = (g_async[vk & 0xFF] & 0x80) != 0;
    setAsync(vk, down);
    if (g_async[VK_MENU] & 0x80) hotKeyModifiers |= MOD_ALT;
    if (g_async[VK_CONTROL] & 0x80) hotKeyModifiers |= MOD_CONTROL;
    if (g_async[VK_SHIFT] & 0x80) hotKeyModifiers |= MOD_SHIFT;
  }
  // A registered hot key goes to its window, not to the focus.
  const UINT key = vk & 0xFF;
  const bool modifierKey = key == VK_MENU || key == VK_CONTROL || key == VK_SHIFT;
  if (down && !modifierKey && InjectHotKey(hotKeyModifiers, key)) return;
  {
    Lock lock(user().lock);
    // The context bit says Alt is down, the Alt key's own press included and
    // with Ctrl too (AltGr); Ctrl+Alt keys still come as plain key messages.
    const bool alt = (g_async[VK_MENU] & 0x80) != 0;
    const bool control = (g_async[VK_CONTROL] & 0x80) != 0;
    e.systemKey = (alt && !control) || (vk & 0xFF) == VK_F10 || (vk & 0xFF) == VK_MENU;
    LPARAM flags = 1;
    if (alt) flags |= 1LL << 29;
    if (wasDown) flags |= 1LL << 30;
    if (!down) flags |= (1LL << 31) | (1LL << 30);
    e.lParam = flags;
    e.pt = g_cursor;
    q = keyboardTargetLocked();
  }
  deliver(q, e);
}

void InjectCharacter(wchar_t character) {
  QueuePtr q;
  RawInput e{WM_KEYDOWN, {}, VK_PACKET, 1 | (static_cast<LPARAM>(character) << 32), GetTickCount()};
  {
    Lock lock(user().lock);
    e.pt = g_cursor;
    q = keyboardTargetLocked();
  }
  deliver(q, e);
  RawInput up = e;
  up.message = WM_KEYUP;
  up.lParam |= (1LL << 31) | (1LL << 30);
  deliver(q, up);
}

void InjectCloseRequest(HWND window) {
  QueuePtr q;
  RawInput e{WM_CLOSE, {}, 0, 0, GetTickCount()};
  e.closing = window;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(window);
    if (!w) return;
    q = w->queue.lock();
  }
  deliver(q, e);
}

int CurrentCursorId() {
  Lock lock(user().lock);
  auto id = reinterpret_cast<ULONG_PTR>(g_currentCursor);
  return id >= 0x7F00 && id < 0x8000 ? static_cast<int>(id) : 0;
}

}  // namespace win

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  QueuePtr q = currentQueuePtr();
  bool leaveNow = false;
  {
    Lock lock(user().lock);
    if (track->dwFlags & TME_QUERY) {
      track->dwFlags = (q->trackLeave ? TME_LEAVE : 0) | (q->trackHover ? TME_HOVER : 0);
      track->hwndTrack = q->trackLeave ? q->trackLeave : q->trackHover;
      track->dwHoverTime = q->hoverTime;
      return TRUE;
    }
    auto w = windowOrFailLocked(track->hwndTrack);
    if (!w) return FALSE;
    if (track->dwFlags & TME_CANCEL) {
      if ((track->dwFlags & TME_LEAVE) && q->trackLeave == track->hwndTrack) q->trackLeave = nullptr;
      if ((track->dwFlags & TME_HOVER) && q->trackHover == track->hwndTrack) q->trackHover = nullptr;
      return TRUE;
    }
    if (track->dwFlags & TME_LEAVE) {
      POINT o = clientOriginLocked(*w);
      RECT client{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
      POINT p = g_cursor;
      bool inside = p.x >= client.left && p.y >= client.top && p.x < client.right && p.y < client.bottom;
      if (inside) {
        q->trackLeave = track->hwndTrack;
        q->leaveCheckedAt = g_arrangement.load();
      } else
        leaveNow = true;
    }
    if (track->dwFlags & TME_HOVER) {
      q->trackHover = track->hwndTrack;
      q->hoverTime = track->dwHoverTime == HOVER_DEFAULT ? 400 : track->dwHoverTime;
      q->hoverStart = GetTickCount64();
      q->hoverPoint = g_cursor;
    }
  }
  // The mouse is not over the window: the leave comes at once.
  if (leaveNow) postLeave(track->hwndTrack);
  q->wake();
  return TRUE;
}

SHORT GetAsyncKeyState(int vk) {
  Lock lock(user().lock);
  return static_cast<SHORT>((g_async[vk & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  Lock lock(user().lock);
  *point = g_cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  win::InjectMouseMove(POINT{x, y});
  return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  auto id = reinterpret_cast<ULONG_PTR>(name);
  if (instance || !IS_INTRESOURCE(name) || id < 32512 || id > 32651) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // System cursors are known by their ids.
  return reinterpret_cast<HCURSOR>(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  Lock lock(user().lock);
  HCURSOR old = g_currentCursor;
  g_currentCursor = cursor;
  return old;
}

HCURSOR GetCursor() {
  Lock lock(user().lock);
  return g_currentCursor;
}

int ShowCursor(BOOL show) {
  Lock lock(user().lock);
  g_cursorCount += show ? 1 : -1;
  return g_cursorCount;
}

BOOL MessageBeep(UINT) { return TRUE; }
