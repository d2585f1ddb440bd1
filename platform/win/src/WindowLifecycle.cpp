// Creating and destroying windows, with the messages Windows sends on the way.

#include <win/childontop.h>
#include <win/metrics.h>

#include <algorithm>

#include "Hooks.h"
#include "MenuStore.h"
#include "MessageQueue.h"
#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// The calling thread's innermost request for a child made on top.
thread_local win::ChildMadeOnTop* t_onTop = nullptr;

}  // namespace

namespace win {

ChildMadeOnTop::ChildMadeOnTop(HWND parent) : parent_(parent), outer_(t_onTop) { t_onTop = this; }

ChildMadeOnTop::~ChildMadeOnTop() { t_onTop = outer_; }

struct ChildMadeOnTopAccess {
  // Whether the window `hwnd` being made in `parent` answers the thread's
  // request for a child on top; the request is then used up.
  static bool take(HWND parent, HWND hwnd) {
    ChildMadeOnTop* request = t_onTop;
    if (request == nullptr || request->parent_ == nullptr || request->parent_ != parent) return false;
    request->parent_ = nullptr;
    request->placed_ = hwnd;
    return true;
  }
};

}  // namespace win

namespace {

bool noticeGoesOnPast(const Window& w) { return (w.style & WS_CHILD) && !(w.exStyle & WS_EX_NOPARENTNOTIFY); }

// Who hears a parent notice: the parent and the id of the window under it.
struct Hearer {
  HWND parent;
  LONG_PTR id;
};

// Moves the hearer `h` (the window `p`) up past the parents that asked to be
// passed over (win::PassOverParentNotices) and would still only answer the
// notice, which goes on past them; a null parent when no one is left to hear
// it. Out of line: the walk at every other window stays as it was.
[[gnu::noinline]] Hearer passOverLocked(const Window* p, Hearer h) {
  const DWORD thread = GetCurrentThreadId();
  while (p->noticesPassedOverWith && p->noticesPassedOverWith == p->proc && p->threadId == thread &&
         noticeGoesOnPast(*p)) {
    h = Hearer{p->parent, p->id};
    p = peekWindowLocked(h.parent);
    if (!p || h.parent == user().desktop) return Hearer{nullptr, 0};
  }
  return h;
}

// Sends WM_PARENTNOTIFY up the chain of parents, as far as child windows
// without WS_EX_NOPARENTNOTIFY reach.
void notifyParents(HWND child, UINT event) {
  UserState& state = user();
  HWND cur = child;
  for (;;) {
    HWND parent;
    LONG_PTR id;
    {
      Lock lock(state.lock);
      Window* w = peekWindowLocked(cur);
      if (!w || !noticeGoesOnPast(*w)) return;
      parent = w->parent;
      id = w->id;
      const Window* p = peekWindowLocked(parent);
      if (!p || parent == state.desktop) return;
      if (p->noticesPassedOverWith) {
        const Hearer next = passOverLocked(p, Hearer{parent, id});
        if (!next.parent) return;
        parent = next.parent;
        id = next.id;
      }
    }
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, id), reinterpret_cast<LPARAM>(child));
    cur = parent;
  }
}

HWND failCreation(HWND hwnd, DWORD error) {
  {
    Lock lock(user().lock);
    discardTreeLocked(hwnd);
  }
  SetLastError(error);
  return nullptr;
}

std::vector<HWND> childrenOf(HWND hwnd) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  return w ? w->children : std::vector<HWND>{};
}

// WM_DESTROY goes to the window first and then down through its children.
void sendDestroy(HWND hwnd) {
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w || w->destroySent) return;
    w->destroySent = true;
    w->life = WindowLife::Destroying;
  }
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  for (HWND c : childrenOf(hwnd)) sendDestroy(c);
}

// WM_NCDESTROY goes to the children first; each window leaves the table
// right after its own WM_NCDESTROY. Children made during WM_DESTROY are
// destroyed too.
void finishDestroy(HWND hwnd) {
  for (HWND c : childrenOf(hwnd)) {
    sendDestroy(c);
    finishDestroy(c);
  }
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  destroyWindowMenus(hwnd);
  releaseHotKeys(hwnd);
  bool topLevel;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    topLevel = w && isTopLevelLocked(*w) && !w->messageOnly;
    discardTreeLocked(hwnd);
  }
  if (topLevel) displayDestroyed(hwnd);
}

std::vector<HWND> ownedBy(HWND owner) {
  Lock lock(user().lock);
  std::vector<HWND> owned;
  auto w = findWindowLocked(owner);
  if (!w) return owned;
  for (HWND h : w->owned) {
    auto o = findWindowLocked(h);
    if (o && o->owner == owner && o->life != WindowLife::Gone) owned.push_back(h);
  }
  return owned;
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  QueuePtr queue = currentQueuePtr();
  HWND hwnd;
  bool madeOnTop = false;
  {
    Lock lock(user().lock);
    auto cls = findClassLocked(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    auto w = newWindowLocked();
    if (parent == HWND_MESSAGE) {
      w->parent = user().messageRoot;
      w->messageOnly = true;
    } else if (style & WS_CHILD) {
      if (!parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
      }
      if (!findWindowLocked(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      w->parent = parent;
      w->id = reinterpret_cast<LONG_PTR>(menu);
    } else {
      w->parent = user().desktop;
      if (parent) {
        auto p = findWindowLocked(parent);
        if (!p) {
          SetLastError(ERROR_INVALID_WINDOW_HANDLE);
          return nullptr;
        }
        // The owner of a top-level window is always a top-level window.
        while (p && (p->style & WS_CHILD) && p->parent != user().desktop) p = findWindowLocked(p->parent);
        // Recorded in the owner's list once the window has its handle.
        w->owner = p ? p->handle : nullptr;
      }
      w->menu = menu;
    }
    if (!(style & (WS_CHILD | WS_POPUP))) {
      // Overlapped windows always have a caption; they cascade from the
      // work area's corner and take three quarters of it by default.
      style |= WS_CLIPSIBLINGS | WS_CAPTION;
      exStyle |= WS_EX_WINDOWEDGE;
      RECT work = win::VirtualWorkArea();
      static int cascade = 0;
      if (x == CW_USEDEFAULT) {
        int step = 26 * (cascade++ % 8);
        x = work.left + step;
        y = work.top + step;
        w->placedByDefault = true;
      }
      if (width == CW_USEDEFAULT) {
        width = (work.right - work.left) * 3 / 4;
        height = (work.bottom - work.top) * 3 / 4;
      }
    } else {
      // A top-level pop-up made at the default place starts at the corner,
      // as in the system, but is placed as an overlapped window when it
      // first shows: nothing of ours is meant to open over the main
      // window's menu bar.
      if (x == CW_USEDEFAULT && !(style & WS_CHILD)) w->placedByDefault = true;
      if (x == CW_USEDEFAULT) x = y = 0;
      if (width == CW_USEDEFAULT) width = height = 0;
    }
    hwnd = allocHandleLocked();
    if (!hwnd) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->proc;
    w->threadId = queue->threadId();
    w->queue = queue;
    // The window becomes visible (and minimised or maximised) once it is
    // made, through ShowWindow, as on Windows.
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->client = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    w->normal = w->rect;
    ++cls->windowCount;
    user().windows[hwnd] = w;
    indexWindowLocked(w);
    if (auto o = findWindowLocked(w->owner)) o->owned.push_back(hwnd);
    auto p = findWindowLocked(w->parent);
    // Children line up behind their older siblings, as dialog controls do in
    // tab order; a new top-level window comes to the front, and so does a
    // child asked for on top.
    madeOnTop = (style & WS_CHILD) && win::ChildMadeOnTopAccess::take(w->parent, hwnd);
    if ((style & WS_CHILD) && !madeOnTop)
      p->children.push_back(hwnd);
    else
      p->children.insert(p->children.begin(), hwnd);
  }

  CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    cs.cx = w->rect.right - w->rect.left;
    cs.cy = w->rect.bottom - w->rect.top;
  }
  // The hook is told where the window stands among its siblings and may put
  // it elsewhere before its first message.
  const HWND placed = (style & WS_CHILD) && !madeOnTop ? HWND_BOTTOM : HWND_TOP;
  CBT_CREATEWNDW cbt{&cs, placed};
  if (win::detail::callHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)))
    return failCreation(hwnd, ERROR_SUCCESS);
  if (cbt.hwndInsertAfter != placed) {
    Lock lock(user().lock);
    if (Window* w = peekWindowLocked(hwnd)) placeLocked(*w, cbt.hwndInsertAfter);
  }

  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    MINMAXINFO mmi{};
    RECT work = win::VirtualWorkArea();
    mmi.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    cs.cx = std::min<int>(std::max<int>(cs.cx, mmi.ptMinTrackSize.x), mmi.ptMaxTrackSize.x);
    cs.cy = std::min<int>(std::max<int>(cs.cy, mmi.ptMinTrackSize.y), mmi.ptMaxTrackSize.y);
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return nullptr;
    w->rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    w->client = RECT{0, 0, cs.cx, cs.cy};
    w->normal = w->rect;
  }

  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    return failCreation(hwnd, ERROR_SUCCESS);
  }

  RECT rc;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return nullptr;
    rc = w->rect;
  }
  SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return nullptr;
    w->client = RECT{rc.left - w->rect.left, rc.top - w->rect.top, rc.right - w->rect.left, rc.bottom - w->rect.top};
    if (w->client.right < w->client.left) w->client.right = w->client.left;
    if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
  }

  LRESULT created = 0;
  try {
    created = SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  } catch (...) {
    // A handler that threw gets no half-made window left behind.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    throw;
  }
  if (created == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_SUCCESS);
    return nullptr;
  }

  RECT client, rect;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return nullptr;  // destroyed by its own WM_CREATE
    w->life = WindowLife::Alive;
    client = w->client;
    rect = w->rect;
  }
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left + client.left, rect.top + client.top));
  notifyParents(hwnd, WM_CREATE);
  if (!IsWindow(hwnd)) return nullptr;
  if (style & WS_VISIBLE) {
    int show = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
    ShowWindow(hwnd, show);
  } else if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
    ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_MAXIMIZE : SW_MINIMIZE);
    ShowWindow(hwnd, SW_HIDE);
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w || w->threadId == 0) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // Already on its way out (DestroyWindow from its own WM_DESTROY).
    if (w->life == WindowLife::Destroying) return TRUE;
  }
  if (win::detail::callHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0)) return FALSE;
  notifyParents(hwnd, WM_DESTROY);
  if (IsWindowVisible(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE))
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND owned : ownedBy(hwnd)) DestroyWindow(owned);
  sendDestroy(hwnd);
  finishDestroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  // A window that is there needs no lock to say so; the rest ask under it.
  if (readWindowUnlocked(hwnd, [](const Window&) { return true; })) return TRUE;
  Lock lock(user().lock);
  return peekWindowLocked(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowUnicode(HWND hwnd) { return IsWindow(hwnd); }

BOOL win::PassOverParentNotices(HWND hwnd, WNDPROC proc) {
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return FALSE;
  w->noticesPassedOverWith = proc;
  return TRUE;
}

BOOL win::IsEnding(HWND hwnd) {
  bool ending = false;
  if (readWindowUnlocked(hwnd, [&](const Window& w) {
        ending = readField(w.life) == WindowLife::Destroying;
        return true;
      }))
    return ending ? TRUE : FALSE;
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  return w && w->life == WindowLife::Destroying ? TRUE : FALSE;
}
