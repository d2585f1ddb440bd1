// Region handles.
#include <gdi/regions.h>
#include <kernel/errors.h>

#include "Objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace gdi;

namespace {

// Accepts corners in any order, since Region would take an inverted rectangle as empty.
RECT normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

// Equal left and right, or top and bottom, make an empty region here.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return addRegion(Region(normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  return addRegion(Region::roundRect(normalized(left, top, right, bottom), ellipseWidth, ellipseHeight));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return addRegion(Region::ellipse(normalized(left, top, right, bottom)));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Fewer than three points pass this check and yield an empty region. The fill mode is checked here
// because Region::polygon treats everything other than WINDING as ALTERNATE.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  return addRegion(Region::polygon(points, count, fillMode));
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data) {
  // The size test comes first, so the header is read only once the buffer is known to hold one.
  if (!data || size < sizeof(RGNDATAHEADER) || data->rdh.dwSize < sizeof(RGNDATAHEADER) ||
      data->rdh.iType != RDH_RECTANGLES) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The rectangles must lie inside the buffer the caller says it gave us.
  unsigned long long needed =
      static_cast<unsigned long long>(data->rdh.dwSize) + static_cast<unsigned long long>(data->rdh.nCount) * sizeof(RECT);
  if (needed > size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<RECT> rects(data->rdh.nCount);
  if (!rects.empty()) {
    // The rectangles start where the header's own dwSize says, which may be beyond the standard
    // header. Copying them out also means the source need not be aligned for RECT.
    std::memcpy(rects.data(), reinterpret_cast<const char*>(data) + data->rdh.dwSize, rects.size() * sizeof(RECT));
  }
  if (transform) {
    // Scaling and translation only; a rotation has no rectangle form.
    if (transform->eM12 != 0 || transform->eM21 != 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    for (RECT& r : rects) {
      // Each edge is rounded by itself, so rectangles sharing an edge still share it afterwards:
      // at scale 1.5, 0..3 and 3..6 become 0..5 and 5..9. A negative scale swaps the edges, for
      // example 2..5 to -2..-5, and normalized puts them back in order.
      int x0 = static_cast<int>(std::lround(r.left * transform->eM11 + transform->eDx));
      int x1 = static_cast<int>(std::lround(r.right * transform->eM11 + transform->eDx));
      int y0 = static_cast<int>(std::lround(r.top * transform->eM22 + transform->eDy));
      int y1 = static_cast<int>(std::lround(r.bottom * transform->eM22 + transform->eDy));
      r = normalized(x0, y0, x1, y1);
    }
  }
  return addRegion(Region::fromRects(rects.data(), rects.size()));
}

HRGN gdi::createRegionFromRects(const std::vector<RECT>& rects) {
  return addRegion(Region::fromRects(rects.data(), rects.size()));
}

// Replaces the contents of the existing object, so the handle stays the same.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!rgn) return FALSE;
  rgn->region = Region(normalized(left, top, right, bottom));
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  std::shared_ptr<RegionObject> d = findRegion(dest);
  std::shared_ptr<RegionObject> a = findRegion(src1);
  // RGN_COPY ignores src2, which may be any value; reusing a lets the shared null check below
  // pass.
  std::shared_ptr<RegionObject> b = mode == RGN_COPY ? a : findRegion(src2);
  if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  // combine returns a separate region before dest is assigned, so dest may also be one of the
  // sources.
  d->region = Region::combine(a->region, b->region, mode);
  return d->region.complexity();
}

// An empty region is a success: it writes a zero rectangle and returns NULLREGION, which differs
// from ERROR.
int GetRgnBox(HRGN region, LPRECT rect) {
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!rgn || !rect) return ERROR;
  *rect = rgn->region.box();
  return rgn->region.complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  return rgn && rgn->region.contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!rgn || !rect) return FALSE;
  // The rectangle is put in order first, because intersects answers false for an inverted one.
  return rgn->region.intersects(normalized(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!rgn) return ERROR;
  rgn->region.offset(dx, dy);
  return rgn->region.complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  std::shared_ptr<RegionObject> ra = findRegion(a);
  std::shared_ptr<RegionObject> rb = findRegion(b);
  if (!ra || !rb) return ERROR;
  return ra->region == rb->region ? TRUE : FALSE;
}

// Call it with null data to learn the size, then again with a buffer that large. Three rectangles
// need 32 + 48 = 80 bytes, and a smaller buffer is left unwritten. The block has the layout
// ExtCreateRegion accepts, so a region can make the round trip.
DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data) {
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!rgn) return 0;
  const std::vector<RECT>& rects = rgn->region.rects();
  DWORD rectBytes = static_cast<DWORD>(rects.size() * sizeof(RECT));
  DWORD needed = sizeof(RGNDATAHEADER) + rectBytes;
  if (!data) return needed;
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = rectBytes;
  data->rdh.rcBound = rgn->region.box();
  // An empty region is just a header with a count of 0, and there is nothing to copy.
  if (rectBytes) std::memcpy(data->Buffer, rects.data(), rectBytes);
  return needed;
}
