// BeginPaint and EndPaint, window DCs, and scrolling a window's pixels.

#include <gdi/Surface.h>

#include <algorithm>

#include "Caret.h"
#include "Painting.h"
#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

// Brackets painting and drawing between acquiring and releasing a DC, and moves a window's pixels
// when it scrolls. BeginPaint takes over the pending update that the invalidation code has
// gathered, then has frame and background drawn; EndPaint gives the DC back. The caret is told
// before and after drawing, so each path that calls caretBeforeDrawing must reach
// caretAfterDrawing. ScrollWindowEx moves pixels, then the update region, then children, and
// invalidates the uncovered part last.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) return nullptr;
  HRGN area = CreateRectRgn(0, 0, 0, 0);
  bool erase, frame;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) {
      DeleteObject(area);
      return nullptr;
    }
    if (w->update) CombineRgn(area, w->update, nullptr, RGN_COPY);
    erase = w->erasePending;
    frame = w->framePending;
    // BeginPaint takes the whole update: the window is valid from here on.
    clearUpdateLocked(*w);
    w->paintBegun = true;
  }
  caretBeforeDrawing(hwnd);
  if (frame) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
  *paint = PAINTSTRUCT{};
  GetRgnBox(area, &paint->rcPaint);
  paint->hdc = acquireDC(hwnd, DCArea::Client, area);
  DeleteObject(area);
  if (!paint->hdc) {
    caretAfterDrawing(hwnd);
    return nullptr;
  }
  paint->fErase = TRUE;
  if (erase) paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // The DC goes back before the caret is told that drawing is over, the reverse of the order in
  // BeginPaint.
  releaseDC(hwnd, paint->hdc);
  caretAfterDrawing(hwnd);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) return CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  return acquireDC(hwnd, DCArea::Client, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  return acquireDC(hwnd, DCArea::Window, nullptr);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  if (!hdc) return 0;
  // For a null window GetDC and GetWindowDC create a new display DC, so giving it back means
  // deleting it; DC and window must be paired as they were acquired.
  if (!hwnd) return DeleteDC(hdc);
  releaseDC(hwnd, hdc);
  return 1;
}

namespace {

RECT intersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Any empty result becomes all zeros, so callers can test one side alone, as the child loop in
  // ScrollWindowEx does with right > left.
  if (r.right <= r.left || r.bottom <= r.top) r = RECT{};
  return r;
}

RECT shifted(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Copies the pixels of `from` by (dx, dy) within the DC, through a scratch
// bitmap so that overlapping areas come out right.
void movePixels(HDC hdc, const RECT& from, int dx, int dy) {
  int w = from.right - from.left, h = from.bottom - from.top;
  if (w <= 0 || h <= 0) return;
  HDC scratch = CreateCompatibleDC(hdc);
  HBITMAP bits = CreateCompatibleBitmap(hdc, w, h);
  HGDIOBJ old = SelectObject(scratch, bits);
  BitBlt(scratch, 0, 0, w, h, hdc, from.left, from.top, SRCCOPY);
  BitBlt(hdc, from.left + dx, from.top + dy, w, h, scratch, 0, 0, SRCCOPY);
  // The old bitmap is selected back first, because GDI does not delete a bitmap that is still
  // selected into a DC.
  SelectObject(scratch, old);
  DeleteObject(bits);
  DeleteDC(scratch);
}

}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect,
                   UINT flags) {
  RECT client;
  if (!GetClientRect(hwnd, &client)) return ERROR;
  RECT area = scroll ? intersectRects(*scroll, client) : client;
  RECT limit = clip ? intersectRects(*clip, client) : client;
  // Pixels are taken only from inside the clip and land only inside it. For a client area of
  // (0,0,100,100) and dy = -10, source is the whole area, dest is (0,0,100,90), and the strip
  // (0,90,100,100) is uncovered.
  RECT source = intersectRects(area, limit);
  RECT dest = intersectRects(shifted(source, dx, dy), limit);

  caretBeforeDrawing(hwnd);
  if (HDC hdc = acquireDC(hwnd, DCArea::Client, nullptr)) {
    // movePixels copies the whole source, so this clip keeps pixels moved past the limit from
    // being drawn.
    IntersectClipRect(hdc, dest.left, dest.top, dest.right, dest.bottom);
    movePixels(hdc, source, dx, dy);
    releaseDC(hwnd, hdc);
  }
  caretAfterDrawing(hwnd);

  // What the move uncovered, and what was waiting to be painted moves along.
  HRGN uncovered = CreateRectRgnIndirect(&source);
  HRGN covered = CreateRectRgnIndirect(&dest);
  CombineRgn(uncovered, uncovered, covered, RGN_DIFF);
  DeleteObject(covered);
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (w && w->update) {
      // Cuts the pending part out of the source, shifts it and adds it back within the limit. With
      // dy = -10, a pending (0,50,100,60) becomes (0,40,100,50), following the stale pixels that
      // the copy has moved. Invalid areas outside the source stay where they are. This must come
      // before the uncovered strip is invalidated below, or that strip would be shifted as well.
      HRGN inArea = CreateRectRgnIndirect(&source);
      CombineRgn(inArea, inArea, w->update, RGN_AND);
      CombineRgn(w->update, w->update, inArea, RGN_DIFF);
      OffsetRgn(inArea, dx, dy);
      HRGN bound = CreateRectRgnIndirect(&limit);
      CombineRgn(inArea, inArea, bound, RGN_AND);
      CombineRgn(w->update, w->update, inArea, RGN_OR);
      DeleteObject(bound);
      DeleteObject(inArea);
    }
  }
  if (flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> children;
    {
      Lock lock(user().lock);
      auto w = findWindowLocked(hwnd);
      if (w) {
        for (HWND h : w->children) {
          auto c = findWindowLocked(h);
          RECT r = c ? intersectRects(c->rect, area) : RECT{};
          // Without a scroll rectangle all children move, even those outside the client area; with
          // one, only those that overlap it.
          if (!scroll || r.right > r.left) children.push_back(h);
        }
      }
    }
    // Moved after the lock is released, since SetWindowPos sends messages. It expects the parent's
    // client coordinates, hence the conversion from the screen rectangle.
    for (HWND h : children) {
      RECT r;
      GetWindowRect(h, &r);
      POINT p{r.left, r.top};
      ScreenToClient(hwnd, &p);
      SetWindowPos(h, nullptr, p.x + dx, p.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
  RECT box{};
  int kind = GetRgnBox(uncovered, &box);
  // The uncovered area is reported through `update` and `updateRect` whether or not SW_INVALIDATE
  // also marks it for painting. The return value is its region type, so NULLREGION means that
  // nothing was uncovered.
  if (update) CombineRgn(update, uncovered, nullptr, RGN_COPY);
  if (updateRect) *updateRect = box;
  if (flags & SW_INVALIDATE) InvalidateRgn(hwnd, uncovered, (flags & SW_ERASE) ? TRUE : FALSE);
  DeleteObject(uncovered);
  return kind;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  // Children move along only when the whole client area scrolls; a caller naming a rectangle has
  // to move them itself.
  UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
