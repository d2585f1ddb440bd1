// The mouse side of a frame's skin rectangles: cursor shapes over them, the
// drag that moves the window live or resizes it behind an outline, and
// maximising on a double click.

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Controls/SkinFrameWnd.h"

namespace VRQ {
namespace UI {

namespace {

LPCWSTR cursorOf(int kind) {
  switch (kind) {
    case HIT_TOP_LEFT:
    case HIT_BOTTOM_RIGHT:
      return IDC_SIZENWSE;
    case HIT_TOP:
    case HIT_BOTTOM:
      return IDC_SIZENS;
    case HIT_TOP_RIGHT:
    case HIT_BOTTOM_LEFT:
      return IDC_SIZENESW;
    case HIT_LEFT:
    case HIT_RIGHT:
      return IDC_SIZEWE;
    default:
      return IDC_ARROW;
  }
}

void setCursorOf(int kind) { ::SetCursor(::LoadCursor(nullptr, cursorOf(kind))); }

// A movement against the grabbed edge's grip line is dropped, so an edge
// stopped at a size limit waits until the pointer is back at its grip.
LONG alongGrip(LONG delta, LONG position, LONG grip) {
  if (delta < 0 && position > grip) return 0;
  if (delta > 0 && position < grip) return 0;
  return delta;
}

// Moves the near edge by `dNear` and then the far edge by `dFar`, keeping the
// span within [minimum, maximum].
void moveEdges(LONG& nearEdge, LONG& farEdge, LONG dNear, LONG dFar, LONG minimum, LONG maximum) {
  nearEdge += dNear;
  if (farEdge - nearEdge < minimum) {
    nearEdge = farEdge - minimum;
  } else if (farEdge - nearEdge > maximum) {
    nearEdge = farEdge - maximum;
  }
  farEdge += dFar;
  if (farEdge - nearEdge < minimum) {
    farEdge = nearEdge + minimum;
  } else if (farEdge - nearEdge > maximum) {
    farEdge = nearEdge + maximum;
  }
}

}  // namespace

void SkinFrameWnd::drawOutline(const RECT& outline) {
  HDC dc = ::CreateDC(L"DISPLAY", nullptr, nullptr, nullptr);
  if (!dc) return;
  ::SetROP2(dc, R2_NOTXORPEN);
  ::Rectangle(dc, outline.left, outline.top, outline.right, outline.bottom);
  ::DeleteDC(dc);
}

void SkinFrameWnd::OnLButtonDown(UINT, CPoint point) {
  Default();
  maxRectHit_ = false;
  CRect client;
  GetClientRect(&client);
  bool handled = false;
  for (unsigned i = 0; i < resizeRects_.size(); ++i) {
    RECT area;
    resolveRelativeRect(area, client, resizeRects_[i].rect);
    if (!::PtInRect(&area, point)) continue;
    const int kind = resizeRects_[i].kind;
    if (!handled) {
      handled = true;
      dragging_ = true;
      lastDragPoint_ = point;
      ClientToScreen(&lastDragPoint_);
      activeResizeRect_ = i;
      GetWindowRect(&dragWindowRect_);
      dragOutline_ = RECT{0, 0, 0, 0};
      HRGN region = ::CreateRectRgn(0, 0, 0, 0);
      if (GetWindowRgn(region) != ERROR) ::GetRgnBox(region, &dragOutline_);
      ::DeleteObject(region);
      ::OffsetRect(&dragOutline_, dragWindowRect_.left, dragWindowRect_.top);
      gripOffsets_[0] = lastDragPoint_.x - dragOutline_.left;
      gripOffsets_[1] = lastDragPoint_.y - dragOutline_.top;
      gripOffsets_[2] = lastDragPoint_.x - dragOutline_.right;
      gripOffsets_[3] = lastDragPoint_.y - dragOutline_.bottom;
      if (kind != HIT_MOVE) {
        // Only a move rectangle works on a window that cannot be resized.
        if (!(GetStyle() & WS_THICKFRAME) || isMaximized()) {
          dragging_ = false;
          continue;
        }
        drawOutline(dragOutline_);
      }
      setCursorOf(kind);
      SetCapture();
    }
    if (kind == HIT_MAXIMIZE) maxRectHit_ = true;
  }
}

void SkinFrameWnd::OnMouseMove(UINT, CPoint point) {
  Default();
  if (!dragging_ || isMaximized()) {
    updateCursor(point);
  } else {
    dragStep(point);
  }
}

void SkinFrameWnd::updateCursor(POINT client) {
  if (!(GetStyle() & WS_THICKFRAME) || isMaximized()) return;
  CRect clientRect;
  GetClientRect(&clientRect);
  int kind = -1;
  for (const FrameHitRect& entry : resizeRects_) {
    if (entry.kind == HIT_MOVE) continue;
    RECT area;
    resolveRelativeRect(area, clientRect, entry.rect);
    if (::PtInRect(&area, client)) {
      kind = entry.kind;
      break;
    }
  }
  setCursorOf(kind);
}

void SkinFrameWnd::dragStep(POINT client) {
  VRQ_ASSERT(activeResizeRect_ < resizeRects_.size());
  const int kind = activeResizeRect_ < resizeRects_.size() ? resizeRects_[activeResizeRect_].kind : HIT_MAXIMIZE;
  POINT q = client;
  ClientToScreen(&q);
  const LONG dx = q.x - lastDragPoint_.x;
  const LONG dy = q.y - lastDragPoint_.y;
  lastDragPoint_ = q;
  RECT r = dragWindowRect_;
  if (kind == HIT_MOVE) {
    ::OffsetRect(&r, dx, dy);
    SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
    dragWindowRect_ = r;
    return;
  }
  const LONG leftGrip = dragOutline_.left + gripOffsets_[0];
  const LONG topGrip = dragOutline_.top + gripOffsets_[1];
  const LONG rightGrip = dragOutline_.right + gripOffsets_[2];
  const LONG bottomGrip = dragOutline_.bottom + gripOffsets_[3];
  LONG dl = 0, dt = 0, dr = 0, db = 0;
  if (kind == HIT_TOP_LEFT || kind == HIT_LEFT || kind == HIT_BOTTOM_LEFT) dl = alongGrip(dx, q.x, leftGrip);
  if (kind == HIT_TOP_RIGHT || kind == HIT_RIGHT || kind == HIT_BOTTOM_RIGHT) dr = alongGrip(dx, q.x, rightGrip);
  if (kind == HIT_TOP_LEFT || kind == HIT_TOP || kind == HIT_TOP_RIGHT) dt = alongGrip(dy, q.y, topGrip);
  if (kind == HIT_BOTTOM_LEFT || kind == HIT_BOTTOM || kind == HIT_BOTTOM_RIGHT) db = alongGrip(dy, q.y, bottomGrip);
  if (kind != HIT_MAXIMIZE) {
    const MINMAXINFO limits = queryTrackingSizes();
    moveEdges(r.left, r.right, dl, dr, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    moveEdges(r.top, r.bottom, dt, db, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
  }
  drawOutline(dragOutline_);
  dragOutline_.left += r.left - dragWindowRect_.left;
  dragOutline_.top += r.top - dragWindowRect_.top;
  dragOutline_.right += r.right - dragWindowRect_.right;
  dragOutline_.bottom += r.bottom - dragWindowRect_.bottom;
  drawOutline(dragOutline_);
  dragWindowRect_ = r;
}

void SkinFrameWnd::OnLButtonUp(UINT, CPoint point) {
  Default();
  if (!dragging_) return;
  const bool moving = activeResizeRect_ < resizeRects_.size() && resizeRects_[activeResizeRect_].kind == HIT_MOVE;
  if (!moving) {
    drawOutline(dragOutline_);
    const RECT& r = dragWindowRect_;
    SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
    handleSize(SIZE_RESTORED);
  }
  dragging_ = false;
  ReleaseCapture();
  updateCursor(point);
}

void SkinFrameWnd::OnLButtonDblClk(UINT, CPoint) {
  Default();
  if (!isMaximized() && maxRectHit_) onMaximizeButton();
}

}  // namespace UI
}  // namespace VRQ
