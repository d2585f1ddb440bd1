// Creating and destroying windows, with the messages Windows sends on the way.

#include "Hooks.h"
#include "MessageQueue.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// Sends WM_PARENTNOTIFY up the chain of parents, as far as child windows
// without WS_EX_NOPARENTNOTIFY reach.
void notifyParents(HWND child, UINT event) {
  HWND cur = child;
  for (;;) {
    HWND parent;
    LONG_PTR id;
    {
      Lock lock(user().lock);
      auto w = findWindowLocked(cur);
      if (!w || !(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
      parent = w->parent;
      id = w->id;
      if (!findWindowLocked(parent) || parent == user().desktop) return;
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
  Lock lock(user().lock);
  discardTreeLocked(hwnd);
}

std::vector<HWND> ownedBy(HWND owner) {
  Lock lock(user().lock);
  std::vector<HWND> owned;
  for (auto& entry : user().windows) {
    if (entry.second->owner == owner && entry.second->life != WindowLife::Gone) owned.push_back(entry.first);
  }
  return owned;
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  QueuePtr queue = currentQueuePtr();
  HWND hwnd;
  {
    Lock lock(user().lock);
    auto cls = findClassLocked(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    auto w = std::make_shared<Window>();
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
        w->owner = p ? p->handle : nullptr;
      }
      w->menu = menu;
    }
    if (!(style & WS_CHILD)) {
      if (x == CW_USEDEFAULT) x = y = 0;
      if (width == CW_USEDEFAULT) {
        width = 0;
        height = 0;
      }
    } else {
      if (x == CW_USEDEFAULT) x = y = 0;
      if (width == CW_USEDEFAULT) width = height = 0;
    }
    hwnd = allocHandleLocked();
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->proc;
    w->threadId = queue->threadId();
    w->queue = queue;
    w->style = style;
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->client = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    ++cls->windowCount;
    user().windows[hwnd] = w;
    auto p = findWindowLocked(w->parent);
    // Children line up behind their older siblings, as dialog controls do in
    // tab order; a new top-level window comes to the front.
    if (style & WS_CHILD)
      p->children.push_back(hwnd);
    else
      p->children.insert(p->children.begin(), hwnd);
  }

  CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  CBT_CREATEWNDW cbt{&cs, HWND_TOP};
  if (win::detail::callHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)))
    return failCreation(hwnd, ERROR_SUCCESS);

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

  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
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
  if (style & WS_VISIBLE) InvalidateRect(hwnd, nullptr, TRUE);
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
  for (HWND owned : ownedBy(hwnd)) DestroyWindow(owned);
  sendDestroy(hwnd);
  finishDestroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  Lock lock(user().lock);
  return findWindowLocked(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowUnicode(HWND hwnd) { return IsWindow(hwnd); }
