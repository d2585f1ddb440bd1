#include "MenuPlacement.h"

#include <algorithm>

#include <win/metrics.h>

#include "MenuDraw.h"

namespace win {
namespace detail {

namespace {

bool overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT at(LONG left, LONG top, SIZE size) { return RECT{left, top, left + size.cx, top + size.cy}; }

// Slides a rectangle back inside `area`, its top-left corner winning when it
// is larger than the area.
RECT keepInside(RECT r, const RECT& area) {
  LONG dx = 0, dy = 0;
  if (r.right > area.right) dx = area.right - r.right;
  if (r.left + dx < area.left) dx = area.left - r.left;
  if (r.bottom > area.bottom) dy = area.bottom - r.bottom;
  if (r.top + dy < area.top) dy = area.top - r.top;
  OffsetRect(&r, dx, dy);
  return r;
}

}  // namespace

RECT placePopup(SIZE size, POINT p, UINT flags, const RECT* exclude) {
  RECT work = VirtualWorkArea();
  LONG left = p.x, top = p.y;
  if (flags & TPM_RIGHTALIGN)
    left = p.x - size.cx;
  else if (flags & TPM_CENTERALIGN)
    left = p.x - size.cx / 2;
  if (flags & TPM_BOTTOMALIGN)
    top = p.y - size.cy;
  else if (flags & TPM_VCENTERALIGN)
    top = p.y - size.cy / 2;
  // Not fitting on the side it was aligned to, the popup opens on the other
  // side of the point.
  if (left + size.cx > work.right && !(flags & (TPM_RIGHTALIGN | TPM_CENTERALIGN))) left = p.x - size.cx;
  if (left < work.left && (flags & TPM_RIGHTALIGN)) left = p.x;
  if (top + size.cy > work.bottom && !(flags & (TPM_BOTTOMALIGN | TPM_VCENTERALIGN))) top = p.y - size.cy;
  if (top < work.top && (flags & TPM_BOTTOMALIGN)) top = p.y;
  RECT r = keepInside(at(left, top, size), work);
  if (!exclude || !overlaps(r, *exclude)) return r;
  // Off the exclusion rectangle: below or above it with TPM_VERTICAL, else
  // right or left of it, whichever fits first.
  RECT first, second;
  if (flags & TPM_VERTICAL) {
    first = at(r.left, exclude->bottom, size);
    second = at(r.left, exclude->top - size.cy, size);
    if (first.bottom <= work.bottom) return keepInside(first, work);
    if (second.top >= work.top) return keepInside(second, work);
  } else {
    first = at(exclude->right, r.top, size);
    second = at(exclude->left - size.cx, r.top, size);
    if (first.right <= work.right) return keepInside(first, work);
    if (second.left >= work.left) return keepInside(second, work);
  }
  return r;
}

RECT placeSubMenu(SIZE size, const RECT& item) {
  RECT work = VirtualWorkArea();
  int border = popupBorder();
  LONG top = item.top - border;
  LONG left = item.right + border;
  if (left + size.cx > work.right) left = item.left - border - size.cx;
  if (top + size.cy > work.bottom) top = item.bottom + border - size.cy;
  return keepInside(at(left, top, size), work);
}

}  // namespace detail
}  // namespace win
