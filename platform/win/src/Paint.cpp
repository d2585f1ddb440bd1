// Invalidation. What is left to paint is kept per window as a region in
// client coordinates; the queue makes WM_PAINT from it once nothing else
// waits, parents before their children.

#include <algorithm>
#include <vector>

#include "MessageQueue.h"
#include "NonClient.h"
#include "Painting.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// Turns invalidate and validate calls into per-window paint state, and sends WM_PAINT at once when
// asked to. RedrawWindow is the entry that changes this state here; the Invalidate, Validate and
// UpdateWindow functions just choose flags for it. Under user().lock it builds an area, which
// redrawLocked or redrawRectLocked clips to the window, applies there, and passes on to visible
// children in their own coordinates. Queues to wake and windows to paint are gathered on the way
// and dealt with after the lock is released.
RECT clientArea(const Window& w) { return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top}; }

bool emptyRegion(HRGN r) {
  RECT box;
  return GetRgnBox(r, &box) == NULLREGION;
}

// RDW_ALLCHILDREN wins over everything. Without either child flag the parent's style decides: a
// parent with WS_CLIPCHILDREN keeps the redraw to itself, one without it passes the redraw down.
bool childrenTakePart(const Window& w, UINT flags) {
  if (flags & RDW_ALLCHILDREN) return true;
  return !(flags & RDW_NOCHILDREN) && !(w.style & WS_CLIPCHILDREN);
}

// The handle is listed at most once per queue, but `wake` may hold the same queue several times,
// once for each window marked. A window whose queue is already gone is left out.
void markPendingLocked(Window& w, std::vector<QueuePtr>& wake) {
  auto q = w.queue.lock();
  if (!q) return;
  if (std::find(q->paintPending.begin(), q->paintPending.end(), w.handle) == q->paintPending.end())
    q->paintPending.push_back(w.handle);
  wake.push_back(q);
}

bool holds(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The part of the window's update region the area adds or takes away; the
// area is in client coordinates and already clipped to the client area.
// Areas are mostly one rectangle: they are kept as rectangles, and a window
// already wholly invalid costs nothing more.
void invalidateLocked(Window& w, const RECT* rect, HRGN region) {
  // A first rectangle becomes the region directly. A first region is not adopted, since it belongs
  // to the caller: an empty region is created and the OR below copies the area into it.
  if (!w.update) {
    w.update = rect ? CreateRectRgnIndirect(rect) : CreateRectRgn(0, 0, 0, 0);
    if (rect) return;
  } else if (rect) {
    RECT have;
    // Works only while the pending region is a single rectangle, because the box of a complex
    // region also covers pixels that are not invalid. With (0,0,100,100) pending, adding
    // (10,10,20,20) returns here without creating a region.
    if (GetRgnBox(w.update, &have) == SIMPLEREGION && holds(have, *rect)) return;
  }
  HRGN added = rect ? CreateRectRgnIndirect(rect) : region;
  CombineRgn(w.update, w.update, added, RGN_OR);
  if (rect) DeleteObject(added);
}

void validateLocked(Window& w, const RECT* rect, HRGN region) {
  if (!w.update) return;
  HRGN taken = rect ? CreateRectRgnIndirect(rect) : region;
  CombineRgn(w.update, w.update, taken, RGN_DIFF);
  if (rect) DeleteObject(taken);
  // An empty region is turned back into null, because needsPaintLocked tests the pointer alone: a
  // region left with no pixels would still count as something to paint.
  if (emptyRegion(w.update)) {
    DeleteObject(w.update);
    w.update = nullptr;
  }
}

// The window's own part: its update region and flags. `empty` when the
// clipped area holds no pixel.
void redrawOwnLocked(Window& w, const RECT* rect, HRGN region, bool empty, UINT flags, std::vector<QueuePtr>& wake) {
  if (flags & RDW_INVALIDATE) {
    if (!empty) {
      invalidateLocked(w, rect, region);
      if (flags & RDW_ERASE) w.erasePending = true;
    }
    // The frame and internal-paint flags are set even when `empty` is true: the frame lies outside
    // the client area, so a window can need a WM_PAINT with no invalid client pixel.
    if (flags & RDW_FRAME) w.framePending = true;
    if (flags & RDW_INTERNALPAINT) w.internalPaint = true;
    if (needsPaintLocked(w)) markPendingLocked(w, wake);
  } else if (flags & RDW_VALIDATE) {
    validateLocked(w, rect, region);
    // Once nothing is left invalid there is nothing to erase, so the pending erase goes too. After
    // a partial validation it stays, unless RDW_NOERASE drops it.
    if (!w.update || (flags & RDW_NOERASE)) w.erasePending = false;
    if (flags & RDW_NOFRAME) w.framePending = false;
    if (flags & RDW_NOINTERNALPAINT) w.internalPaint = false;
  }
}

// A child's client rectangle in its parent's client coordinates; what of
// `part` (there too) falls outside it touches the child's frame.
RECT innerOf(const Window& c) {
  return RECT{c.rect.left + c.client.left, c.rect.top + c.client.top, c.rect.left + c.client.right,
              c.rect.top + c.client.bottom};
}

// A frame request is meant for the window it was made on and is not inherited. The child gets
// RDW_FRAME back only when an invalidated part reaches past its client area: with inner
// (12,12,108,58), a part starting at x = 10 touches the frame and one starting at x = 20 inside it
// does not.
UINT childFlagsFor(UINT flags, const RECT& partBox, const RECT& inner) {
  UINT childFlags = flags & ~RDW_FRAME;
  const bool touchesFrame = partBox.left < inner.left || partBox.top < inner.top || partBox.right > inner.right ||
                            partBox.bottom > inner.bottom;
  if ((flags & RDW_INVALIDATE) && touchesFrame) childFlags |= RDW_FRAME;
  return childFlags;
}

// `area` is in the window's client coordinates.
void redrawRectLocked(Window& w, const RECT& area, UINT flags, std::vector<QueuePtr>& wake) {
  const RECT client = clientArea(w);
  RECT clipped;
  const bool empty = !IntersectRect(&clipped, &area, &client);
  redrawOwnLocked(w, &clipped, nullptr, empty, flags, wake);
  if (empty || !childrenTakePart(w, flags)) return;
  for (HWND h : w.children) {
    auto c = findWindowLocked(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    RECT part;
    if (!IntersectRect(&part, &c->rect, &clipped)) continue;
    const RECT inner = innerOf(*c);
    const UINT childFlags = childFlagsFor(flags, part, inner);
    // Moves the part from the parent's client coordinates into the child's. It may start below
    // zero where it covers the child's frame; the recursive call clips that away.
    part = RECT{part.left - inner.left, part.top - inner.top, part.right - inner.left, part.bottom - inner.top};
    redrawRectLocked(*c, part, childFlags, wake);
  }
}

// `area` is in the window's client coordinates and is consumed.
void redrawLocked(Window& w, HRGN area, UINT flags, std::vector<QueuePtr>& wake) {
  RECT box{};
  const int kind = GetRgnBox(area, &box);
  if (kind != COMPLEXREGION) {
    DeleteObject(area);
    redrawRectLocked(w, kind == SIMPLEREGION ? box : RECT{}, flags, wake);
    return;
  }
  RECT client = clientArea(w);
  HRGN clip = CreateRectRgnIndirect(&client);
  const bool empty = CombineRgn(area, area, clip, RGN_AND) == NULLREGION;
  DeleteObject(clip);
  // The box is read again after clipping. It serves as a quick first test on the children; the
  // exact region test follows for those that meet it, since a child can lie in a gap of a complex
  // region.
  GetRgnBox(area, &box);
  redrawOwnLocked(w, nullptr, area, empty, flags, wake);
  if (!empty && childrenTakePart(w, flags)) {
    for (HWND h : w.children) {
      auto c = findWindowLocked(h);
      RECT meets;
      if (!c || !(c->style & WS_VISIBLE) || !IntersectRect(&meets, &c->rect, &box)) continue;
      HRGN part = CreateRectRgnIndirect(&c->rect);
      if (CombineRgn(part, part, area, RGN_AND) == NULLREGION) {
        DeleteObject(part);
        continue;
      }
      RECT partBox;
      GetRgnBox(part, &partBox);
      const RECT inner = innerOf(*c);
      const UINT childFlags = childFlagsFor(flags, partBox, inner);
      OffsetRgn(part, -inner.left, -inner.top);
      redrawLocked(*c, part, childFlags, wake);
    }
  }
  DeleteObject(area);
}

// Windows of the subtree with something to paint, parents first.
void collectPendingLocked(const Window& w, UINT flags, std::vector<HWND>& out) {
  if (!isVisibleLocked(w)) return;
  if (needsPaintLocked(w)) out.push_back(w.handle);
  if (!childrenTakePart(w, flags)) return;
  for (HWND h : w.children) {
    if (auto c = findWindowLocked(h)) collectPendingLocked(*c, flags, out);
  }
}

}  // namespace

namespace win {
namespace detail {

// A pending erase alone does not count: it is carried out as part of a paint that something else
// has caused.
bool needsPaintLocked(const Window& w) { return w.update || w.internalPaint || w.framePending; }

void clearUpdateLocked(Window& w) {
  if (w.update) DeleteObject(w.update);
  w.update = nullptr;
  w.erasePending = false;
  w.framePending = false;
  w.internalPaint = false;
}

}  // namespace detail
}  // namespace win

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  std::vector<QueuePtr> wake;
  std::vector<HWND> paintNow;
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd ? hwnd : user().desktop);
    if (!w) return FALSE;
    // Invalidating a window that is not visible records nothing, while validating one still works.
    // A call with neither flag, such as UpdateWindow's, passes through here without changing any
    // paint state.
    if (w->threadId != 0 && (!(flags & RDW_INVALIDATE) || isVisibleLocked(*w))) {
      HRGN area;
      if (region) {
        area = CreateRectRgn(0, 0, 0, 0);
        // Works on a copy, because redrawLocked consumes its area and the caller's region must
        // survive.
        CombineRgn(area, region, nullptr, RGN_COPY);
      } else if (rect) {
        area = CreateRectRgnIndirect(rect);
      } else {
        RECT all = clientArea(*w);
        area = CreateRectRgnIndirect(&all);
      }
      redrawLocked(*w, area, flags, wake);
    } else if (w->threadId == 0) {
      // The desktop: every top-level window.
      for (HWND h : w->children) {
        auto c = findWindowLocked(h);
        if (!c || !isVisibleLocked(*c)) continue;
        RECT all = clientArea(*c);
        // The given rectangle and region play no part here: each visible top-level window is
        // redrawn over its whole client area, with its frame.
        redrawLocked(*c, CreateRectRgnIndirect(&all), flags | RDW_FRAME, wake);
      }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) collectPendingLocked(*w, flags, paintNow);
  }
  // Waking and sending wait until the lock is released, as SendMessageW runs window procedures
  // that call back into functions taking it.
  for (auto& q : wake) q->wake();
  for (HWND h : paintNow) {
    bool still;
    {
      Lock lock(user().lock);
      Window* w = peekWindowLocked(h);
      // Checked again just before sending, since an earlier WM_PAINT in this loop may have
      // destroyed, hidden or already painted this window.
      still = w && needsPaintLocked(*w) && isVisibleLocked(*w);
    }
    if (still) SendMessageW(h, WM_PAINT, 0, 0);
  }
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// RDW_NOCHILDREN keeps the children's own update regions: a parent that has painted itself says
// nothing about them.
BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL ValidateRgn(HWND hwnd, HRGN region) { return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w) return FALSE;
  // Without an update region the caller gets a zero rectangle along with FALSE.
  RECT box{};
  if (w->update) GetRgnBox(w->update, &box);
  if (rect) *rect = box;
  return w->update ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w || !region) return ERROR;
  if (!w->update) {
    SetRectRgn(region, 0, 0, 0, 0);
    return NULLREGION;
  }
  // Hands out a copy; the window keeps its own region and stays invalid.
  return CombineRgn(region, w->update, nullptr, RGN_COPY);
}

BOOL UpdateWindow(HWND hwnd) { return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }
