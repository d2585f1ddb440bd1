// Geometry: SetWindowPos with the messages Windows sends around it, and the
// coordinate helpers.

#include <win/metrics.h>

#include <algorithm>

#include "Activation.h"
#include "FirstPlacement.h"
#include "Input.h"
#include "MessageQueue.h"
#include "NonClient.h"
#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// Moves, sizes, shows, hides and orders windows, converts between client and screen coordinates,
// and finds the window at a point. SetWindowPos is the centre: MoveWindow, BringWindowToTop and
// SetWindowRgn go through it. It works in short locked steps with messages sent between them, and
// looks the window up again after each message, because a handler may have destroyed it. A
// window's rect is kept in its parent's client coordinates and its client rectangle relative to
// that rect. A parent's child list runs from front to back, and both placing and hit testing rely
// on that order.
bool sameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

RECT offsetRect(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

// Puts `hwnd` into its parent's child list after `after` (or at the top or
// bottom), keeping topmost windows in front of the others.
void win::detail::placeLocked(Window& w, HWND after) {
  Window* parent = peekWindowLocked(w.parent);
  if (!parent) return;
  auto& list = parent->children;
  // A window is in its parent's list once; a new one is at its end.
  auto self = std::find(list.rbegin(), list.rend(), w.handle);
  // base() of a reverse iterator points one element further on, so std::next steps back onto the
  // found one. In {A, B, C} with C found first from the end, this erases C.
  if (self != list.rend()) list.erase(std::next(self).base());
  // The style bit changes before the place is chosen, since the steps below read it to decide
  // which group the window belongs to.
  if (after == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
  // Brought to the front while another thread's window keeps the keyboard
  // first: it stands just behind that window.
  if (after == HWND_TOP || after == HWND_TOPMOST) {
    const Window* holder = w.parent == user().desktop ? foregroundHolderLocked(w.threadId) : nullptr;
    // The holder must be a sibling. A topmost window may still pass a holder that is not topmost;
    // otherwise the request becomes "insert after the holder" and takes the last branch below.
    if (holder != nullptr && holder != &w && holder->parent == w.parent &&
        ((holder->exStyle & WS_EX_TOPMOST) || !(w.exStyle & WS_EX_TOPMOST)))
      after = holder->handle;
  }
  auto isTopmost = [](HWND h) {
    Window* o = peekWindowLocked(h);
    return o && (o->exStyle & WS_EX_TOPMOST);
  };
  // The window itself is already out of the list, so this iterator marks the border between the
  // topmost group and the rest as the others stand. It stays valid until the insert.
  auto firstNonTopmost = std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h); });
  bool topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
  std::vector<HWND>::iterator at;
  if (after == HWND_BOTTOM) {
    at = list.end();
    // Sent to the bottom, a window loses its topmost state, as it now stands behind windows that
    // are not topmost.
    w.exStyle &= ~WS_EX_TOPMOST;
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    at = topmost ? list.begin() : firstNonTopmost;
  } else {
    at = std::find(list.begin(), list.end(), after);
    // An `after` that is not in the list counts as the front.
    at = at == list.end() ? list.begin() : at + 1;
    // A window that is not topmost cannot land among topmost ones. In {T1, T2, N1}, inserting
    // after T1 gives index 1, which is raised to 2, so it stands in front of N1.
    if (!topmost && at < firstNonTopmost) at = firstNonTopmost;
  }
  list.insert(at, w.handle);
}

namespace {

// Owned windows stay in front of their owner when it comes forward.
void liftOwnedLocked(const Window& owner) {
  auto desktop = findWindowLocked(owner.parent);
  if (!desktop || owner.parent != user().desktop) return;
  // Collected first, because placeLocked changes the child list that is being walked.
  std::vector<HWND> owned;
  for (HWND h : desktop->children) {
    auto o = findWindowLocked(h);
    if (o && o->owner == owner.handle) owned.push_back(h);
  }
  // Lifted from back to front, so their order among themselves survives: with A before B, B is
  // lifted first and then A, leaving A in front again.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    auto o = findWindowLocked(*it);
    placeLocked(*o, HWND_TOP);
  }
}

// Brings flags and numbers into agreement, so that later steps can trust either. Unused
// coordinates are filled with the current ones, and a move or size that changes nothing gets its
// SWP_NO flag. It runs again after WM_WINDOWPOSCHANGING, because the handler may edit the
// structure; a new x or y takes effect only if SWP_NOMOVE is clear, as it is otherwise overwritten
// here.
void normalizeLocked(WINDOWPOS& wp, const Window& w) {
  if (wp.flags & SWP_NOMOVE) {
    wp.x = w.rect.left;
    wp.y = w.rect.top;
  }
  if (wp.flags & SWP_NOSIZE) {
    wp.cx = w.rect.right - w.rect.left;
    wp.cy = w.rect.bottom - w.rect.top;
  }
  // A negative size is treated as zero, so the window rectangle is never inverted.
  wp.cx = std::max(wp.cx, 0);
  wp.cy = std::max(wp.cy, 0);
  if (wp.x == w.rect.left && wp.y == w.rect.top) wp.flags |= SWP_NOMOVE;
  if (wp.cx == w.rect.right - w.rect.left && wp.cy == w.rect.bottom - w.rect.top) wp.flags |= SWP_NOSIZE;
  bool visible = (w.style & WS_VISIBLE) != 0;
  // Showing a visible window or hiding a hidden one is no change, so the flag is dropped and no
  // redraw or activation follows from it.
  if (visible) wp.flags &= ~SWP_SHOWWINDOW;
  if (!visible) wp.flags &= ~SWP_HIDEWINDOW;
  if (wp.hwndInsertAfter == w.handle) wp.flags |= SWP_NOZORDER;
}

// A redraw decided on under the lock and carried out after it. With `whole` set, `rect` is ignored
// and RedrawWindow gets null, meaning the full client area.
struct Redraw {
  HWND hwnd;
  RECT rect;  // client coordinates of hwnd
  UINT flags;
  bool whole;
};

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if ((flags & SWP_SHOWWINDOW) && (flags & SWP_NOMOVE)) placeOnFirstShow(hwnd);
  // Brought to the top without the keyboard (a list that came by itself)
  // while a modal box asks its question: it stands just behind the box,
  // which would otherwise be hidden under it with the keyboard still its.
  if (insertAfter == HWND_TOP && (flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) &&
      GetAncestor(hwnd, GA_ROOT) == hwnd) {
    if (const HWND box = modalBoxKeeping(hwnd)) insertAfter = box;
  }
  WINDOWPOS wp{hwnd, insertAfter, x, y, width, height, flags};
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd);
    if (!w || isDesktopLocked(hwnd)) return FALSE;
    normalizeLocked(wp, *w);
    // Moved by its caller: no longer at the default place. (A frame
    // recalculation passes the place it stands at, which is no move.)
    if (!(wp.flags & SWP_NOMOVE)) w->placedByDefault = false;
  }
  if (!(wp.flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  // The handler can write to the whole structure; the handle is put back so that
  // WM_WINDOWPOSCHANGED names the right window.
  wp.hwnd = hwnd;

  RECT oldRect, oldClient, newRect;
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd);
    if (!w) return FALSE;
    normalizeLocked(wp, *w);
    oldRect = w->rect;
    // Turned into the parent's coordinates, the same ones as newRect. A rect of (100,100,300,200)
    // with a stored client of (4,24,196,96) gives (104,124,296,196).
    oldClient = offsetRect(w->client, w->rect.left, w->rect.top);
    newRect = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  }
  RECT newClient;
  // The window procedure is asked for the client area only when the size or the frame changes. A
  // plain move keeps the frame widths, so the old client rectangle is just shifted along.
  if (!sameSize(oldRect, newRect) || (wp.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{};
    // WM_NCCALCSIZE takes the new window, old window and old client rectangles in this order, and
    // the handler answers by overwriting the first with the new client rectangle.
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    params.lppos = &wp;
    SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    newClient = params.rgrc[0];
  } else {
    newClient = offsetRect(oldClient, newRect.left - oldRect.left, newRect.top - oldRect.top);
  }

  std::vector<Redraw> redraws;
  bool topLevel;
  bool nowVisible;
  bool wasActive;
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd);
    if (!w) return FALSE;
    topLevel = isTopLevelLocked(*w);
    // Read before the style changes below, since a window being hidden no longer counts as visible
    // afterwards and its parent would not be told to repaint.
    bool wasVisible = isVisibleLocked(*w);
    w->rect = newRect;
    // A window smaller than its frame could come back with an inverted client area; it is cut to
    // zero size instead.
    newClient.right = std::max(newClient.right, newClient.left);
    newClient.bottom = std::max(newClient.bottom, newClient.top);
    // Stored relative to the window again, so a later move need not touch it.
    w->client = offsetRect(newClient, -newRect.left, -newRect.top);
    if (sameSize(oldClient, newClient)) wp.flags |= SWP_NOCLIENTSIZE;
    if (oldClient.left == newClient.left && oldClient.top == newClient.top) wp.flags |= SWP_NOCLIENTMOVE;
    if (!(wp.flags & SWP_NOZORDER)) {
      placeLocked(*w, wp.hwndInsertAfter);
      if (topLevel && !(wp.flags & SWP_NOOWNERZORDER)) liftOwnedLocked(*w);
    }
    if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    // The normal place is recorded only while the window is neither minimized nor maximized, so
    // those states do not overwrite the rectangle to return to.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal = newRect;
    nowVisible = isVisibleLocked(*w);
    if (topLevel) markDisplayLocked(*w);
    // Only a top-level window's activation and a hidden window's focus need its queue.
    QueuePtr q = topLevel || (wp.flags & SWP_HIDEWINDOW) ? w->queue.lock() : nullptr;
    // Noted now, because the messages sent before the activation step can change which window is
    // active.
    wasActive = q && q->active == hwnd;
    if (wp.flags & SWP_HIDEWINDOW) {
      // Focus cannot stay in a window that is hidden.
      if (q && q->focus && isSelfOrDescendantLocked(hwnd, q->focus)) q->focus = nullptr;
    }

    bool moved = !(wp.flags & SWP_NOMOVE) || !(wp.flags & SWP_NOSIZE);
    bool shown = (wp.flags & SWP_SHOWWINDOW) && nowVisible;
    bool hidden = (wp.flags & SWP_HIDEWINDOW) && wasVisible;
    if (!(wp.flags & SWP_NOREDRAW)) {
      // Showing, resizing or a changed frame redraws the window with all its children. A plain
      // move does not invalidate the window itself.
      if (shown || (nowVisible && (!(wp.flags & SWP_NOSIZE) || (wp.flags & SWP_FRAMECHANGED))))
        redraws.push_back({hwnd, RECT{}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN, true});
      // What the window uncovered in its parent.
      if (!topLevel && (hidden || (moved && nowVisible))) {
        // oldRect is already in the parent's client coordinates. Top-level windows are left out
        // here; their change was reported through markDisplayLocked above.
        redraws.push_back({w->parent, oldRect, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN, false});
      }
    }
  }
  for (auto& r : redraws) RedrawWindow(r.hwnd, r.whole ? nullptr : &r.rect, nullptr, r.flags);
  if (!(wp.flags & SWP_NOMOVE) || !(wp.flags & SWP_NOSIZE) || !(wp.flags & SWP_NOZORDER) ||
      (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
    windowsRearranged();

  // Sent even when nothing changed, and before any activation, so the window knows its new
  // geometry by the time it is activated.
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));

  if (topLevel) {
    if ((wp.flags & SWP_HIDEWINDOW) && wasActive) {
      activateNext(hwnd);
    } else if (nowVisible && !(wp.flags & SWP_NOACTIVATE) &&
               ((wp.flags & SWP_SHOWWINDOW) || !(wp.flags & SWP_NOZORDER)) && !keptBehindModalBox(hwnd)) {
      activate(hwnd, WA_ACTIVE);
    }
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out on purpose of effect: for a visible top-level window SetWindowPos
// goes on to activate it.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w || !rect) return FALSE;
  *rect = screenRectLocked(*w);
  return TRUE;
}

// Gives the child's rectangle in its parent's client coordinates, without a trip through the
// screen. It first tries to read without the lock; when that read declines, for whatever reason,
// the locked path decides again and settles the result. `rect` is written only on success.
BOOL win::GetChildWindowRect(HWND hwnd, LPRECT rect) {
  RECT found{};
  if (rect && readWindowUnlocked(hwnd, [&](const Window& w) {
        HWND parent = readField(w.parent);
        if (!(readField(w.style) & WS_CHILD) || isDesktopLocked(parent)) return false;
        const Window* p = peekUnlocked(parent);
        if (!p || readField(p->life) == WindowLife::Gone) return false;
        found = readField(w.rect);
        return true;
      })) {
    *rect = found;
    return TRUE;
  }
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w || !rect || !(w->style & WS_CHILD) || isDesktopLocked(w->parent) || !peekWindowLocked(w->parent))
    return FALSE;
  *rect = w->rect;
  return TRUE;
}

// Tries the read without the lock first, like GetChildWindowRect. The stored client rectangle is
// relative to the window, so it is moved to start at zero: (4,24,196,96) is returned as
// (0,0,192,72).
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  RECT client{};
  if (rect && readWindowUnlocked(hwnd, [&](const Window& w) {
        client = readField(w.client);
        return true;
      })) {
    *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
  }
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w || !point) return FALSE;
  POINT o = clientOriginLocked(*w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w || !point) return FALSE;
  POINT o = clientOriginLocked(*w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// A null handle stands for the screen, whose origin is (0,0). With origins (100,50) and (30,20)
// the shift is (70,30), so (5,5) becomes (75,35). Both handles are checked before a point is
// changed. The shift is returned with x in the low word and y in the high word, so 0 means either
// a failure or equal origins.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Lock lock(user().lock);
  POINT a{0, 0}, b{0, 0};
  if (from) {
    auto w = windowOrFailLocked(from);
    if (!w) return 0;
    a = clientOriginLocked(*w);
  }
  if (to) {
    auto w = windowOrFailLocked(to);
    if (!w) return 0;
    b = clientOriginLocked(*w);
  }
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy))));
}

namespace {

bool containsScreenPointLocked(const Window& w, POINT p) {
  RECT r = screenRectLocked(w);
  // Right and bottom edges are outside, so two windows side by side never both claim a point on
  // their shared edge.
  if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return false;
  // The window region is in window coordinates, hence the subtraction; without a region the whole
  // rectangle counts.
  return !w.windowRegion || PtInRegion(w.windowRegion, p.x - r.left, p.y - r.top);
}

}  // namespace

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  Lock lock(user().lock);
  auto p = windowOrFailLocked(parent);
  if (!p) return nullptr;
  POINT o = clientOriginLocked(*p);
  POINT screen{point.x + o.x, point.y + o.y};
  RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  // A point outside the parent's client area gives null, while one inside that hits no child gives
  // the parent itself. The desktop is exempt from the limit.
  if (!isDesktopLocked(parent) &&
      (point.x < client.left || point.y < client.top || point.x >= client.right || point.y >= client.bottom))
    return nullptr;
  // The list runs front to back, so the first child hit is the one on top. Children skipped by the
  // flags let the point through to those behind them.
  for (HWND h : p->children) {
    auto c = findWindowLocked(h);
    if (!c) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (containsScreenPointLocked(*c, screen)) return h;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

HWND WindowFromPoint(POINT point) {
  Lock lock(user().lock);
  WindowPtr found;
  auto desktop = findWindowLocked(user().desktop);
  for (HWND h : desktop->children) {
    auto w = findWindowLocked(h);
    if (w && (w->style & WS_VISIBLE) && containsScreenPointLocked(*w, point)) {
      found = w;
      break;
    }
  }
  // Down to the deepest visible child; a disabled child leaves the point
  // to its parent.
  while (found) {
    WindowPtr next;
    for (HWND h : found->children) {
      auto c = findWindowLocked(h);
      if (c && (c->style & WS_VISIBLE) && containsScreenPointLocked(*c, point)) {
        if (!(c->style & WS_DISABLED)) next = c;
        // The search stops at the first visible child under the point, even a disabled one: the
        // point then goes to the parent and not to a sibling behind that child.
        break;
      }
    }
    if (!next) break;
    found = next;
  }
  return found ? found->handle : nullptr;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  HRGN old;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return 0;
    old = w->windowRegion;
    // The window now owns the region, and the caller must not use or delete it. A null region
    // takes the shape away.
    w->windowRegion = region;
    // What lies outside the new shape was drawn before it came, and must not
    // be shown (a skin's colour key, for one): the screen cuts it out and the
    // pixels there go blank.
    if (!(w->style & WS_CHILD)) {
      if (region && w->surface) clearOutsideShape(*w->surface, region);
      markDisplayLocked(*w);
    }
  }
  if (old) DeleteObject(old);
  // Changes neither place, size nor order; SWP_FRAMECHANGED makes the client area be calculated
  // anew and, if `redraw` is set, a visible window be redrawn whole.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | (redraw ? 0 : SWP_NOREDRAW));
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w || !w->windowRegion || !region) return ERROR;
  // The caller receives a copy, so the window's own region cannot be changed through it. ERROR
  // also covers a window that has no region.
  return CombineRgn(region, w->windowRegion, nullptr, RGN_COPY);
}
