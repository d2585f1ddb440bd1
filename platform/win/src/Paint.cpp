// Invalidation. What is left to paint is kept per window as a bounding
// rectangle in client coordinates; the queue makes WM_PAINT from it once
// nothing else waits.

#include <algorithm>

#include "MessageQueue.h"
#include "UserState.h"

using namespace win::detail;

namespace {

bool emptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT clientArea(const Window& w) {
  return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (emptyRect(r)) r = RECT{};
  return r;
}

bool contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  QueuePtr q;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return FALSE;
    if (w->threadId == 0) return TRUE;
    RECT area = rect ? intersect(*rect, clientArea(*w)) : clientArea(*w);
    if (emptyRect(area)) return TRUE;
    if (w->updatePending) {
      RECT& u = w->update;
      u = RECT{std::min(u.left, area.left), std::min(u.top, area.top), std::max(u.right, area.right),
               std::max(u.bottom, area.bottom)};
    } else {
      w->update = area;
      w->updatePending = true;
    }
    if (erase) w->erasePending = true;
    q = w->queue.lock();
    if (!q) return TRUE;
    if (std::find(q->paintPending.begin(), q->paintPending.end(), hwnd) == q->paintPending.end())
      q->paintPending.push_back(hwnd);
  }
  q->wake();
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w) return FALSE;
  if (!rect || contains(*rect, w->update)) {
    w->updatePending = false;
    w->erasePending = false;
    w->update = RECT{};
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->updatePending ? w->update : RECT{};
  return w->updatePending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return FALSE;
    if (!w->updatePending || !isVisibleLocked(*w)) return TRUE;
  }
  SendMessageW(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}
