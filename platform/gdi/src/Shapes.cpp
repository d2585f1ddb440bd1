// Filled shapes, rectangle fills and region painting.
#include <gdi/colors.h>
#include <gdi/drawing.h>
#include <kernel/errors.h>

#include "Lines.h"
#include "Objects.h"
#include "Raster.h"

#include <algorithm>
#include <vector>

using namespace gdi;

namespace {

// The corners are sorted before conversion, so the shape functions take them in any order.
RECT normalizedSurfaceRect(DeviceContext& dc, int left, int top, int right, int bottom) {
  RECT r = dc.toSurface(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return r;
}

// A brush handle, or a system colour index plus one, as FillRect accepts.
std::shared_ptr<BrushObject> brushFromHandle(HBRUSH brush) {
  // Small values cannot be real handles here: 1 up to COLOR_MENUBAR + 1 mean colour indexes from
  // 0, so the value 6 asks for system colour 5. Zero falls through to the ordinary lookup.
  std::uintptr_t value = reinterpret_cast<std::uintptr_t>(brush);
  if (value > 0 && value <= COLOR_MENUBAR + 1) return findBrush(GetSysColorBrush(static_cast<int>(value) - 1));
  return findBrush(brush);
}

// Works on a copy, moved by the surface position of the logical origin, so the region behind the
// handle keeps its logical coordinates.
Region surfaceRegion(DeviceContext& dc, const Region& logical) {
  Region r = logical;
  POINT o = dc.toSurface(0, 0);
  r.offset(o.x, o.y);
  return r;
}

// Outline and inside of a shape given row by row: `outer` gives the shape's
// span of a row, `inner` the span left inside a pen of the given width.
template <class OuterFn, class InnerFn>
void paintRows(Canvas& canvas, int top, int bottom, OuterFn outer, InnerFn inner, bool outline) {
  // The paints are made once, before the rows. Splitting a row into ink, fill and ink lets each
  // part meet the raster operation once; filling first and drawing the outline on top would apply
  // an inverting operation twice along the edge.
  const DcState& st = canvas.dc().state();
  Paint fill = canvas.brushPaint();
  Paint ink = outline ? canvas.solidPaint(st.pen->isDcPen ? st.dcPenColor : st.pen->pen.lopnColor) : Paint::none();
  for (int y = top; y < bottom; ++y) {
    int ox0, ox1;
    if (!outer(y, ox0, ox1)) continue;
    int ix0, ix1;
    if (!outline) {
      fillSpan(canvas, y, ox0, ox1, fill, st.rop2);
    } else if (inner(y, ix0, ix1)) {
      fillSpan(canvas, y, ox0, ix0, ink, st.rop2);
      fillSpan(canvas, y, ix0, ix1, fill, st.rop2);
      fillSpan(canvas, y, ix1, ox1, ink, st.rop2);
    } else {
      // No inside is left in this row, as at the top and bottom edges or where the pen is thicker
      // than the shape, so the pen takes all of it.
      fillSpan(canvas, y, ox0, ox1, ink, st.rop2);
    }
  }
}

// Shared by rectangles, rounded rectangles and ellipses, which differ only in corner size. With a
// pen of width 1, a rectangle 0..10 gets ink in columns 0 and 9 and brush in 1 to 8; without a pen
// the brush covers 0 to 8.
BOOL roundShape(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight, bool ellipse) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return FALSE;
  Canvas canvas(*dc);
  // Having nothing to draw on counts as success, unlike an unknown device context.
  if (!canvas.drawable()) return TRUE;
  RECT bounds = normalizedSurfaceRect(*dc, left, top, right, bottom);
  int width = penWidth(canvas);
  if (!width) {
    // Without a pen the shape is one pixel smaller at the right and bottom.
    bounds.right -= 1;
    bounds.bottom -= 1;
  }
  // An ellipse takes its corner size from the bounds, so this has to follow the adjustment for a
  // missing pen.
  int ew = ellipse ? bounds.right - bounds.left : ellipseWidth;
  int eh = ellipse ? bounds.bottom - bounds.top : ellipseHeight;
  RECT inside{bounds.left + width, bounds.top + width, bounds.right - width, bounds.bottom - width};
  // The inner corner loses the pen width on both sides. The floor of 0 matters because
  // roundRectRowSpan drops the sign: size 4 with pen width 3 would give -2 and be rounded as 2
  // instead of staying square.
  int iw = ellipse ? inside.right - inside.left : std::max(ellipseWidth - 2 * width, 0);
  int ih = ellipse ? inside.bottom - inside.top : std::max(ellipseHeight - 2 * width, 0);
  paintRows(
      canvas, bounds.top, bounds.bottom,
      [&](int y, int& x0, int& x1) { return roundRectRowSpan(bounds, ew, eh, y, x0, x1); },
      [&](int y, int& x0, int& x1) { return roundRectRowSpan(inside, iw, ih, y, x0, x1); }, width > 0);
  return TRUE;
}

}  // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return roundShape(hdc, left, top, right, bottom, 0, 0, false);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  return roundShape(hdc, left, top, right, bottom, ellipseWidth, ellipseHeight, false);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return roundShape(hdc, left, top, right, bottom, 0, 0, true);
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  // Two points are enough: the fill is then empty, since Region::polygon needs three, but the
  // outline is still stroked.
  if (!dc || !points || count < 2) return FALSE;
  std::vector<POINT> pts(count);
  for (int i = 0; i < count; ++i) pts[i] = dc->toSurface(points[i].x, points[i].y);
  Canvas canvas(*dc);
  // The fill comes before the outline, so that the pen stays visible on the border.
  fillRegion(canvas, Region::polygon(pts.data(), count, dc->state().polyFillMode), canvas.brushPaint(),
             dc->state().rop2);
  strokePolyline(canvas, pts.data(), count, true);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<BrushObject> b = brushFromHandle(brush);
  if (!dc || !rect || !b) return 0;
  Canvas canvas(*dc);
  // Uses R2_COPYPEN in place of the context's own raster operation, so the brush simply replaces
  // what was there.
  fillRect(canvas, dc->toSurface(*rect), Paint::fromBrush(*b, *dc, canvas.mono()), R2_COPYPEN);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<BrushObject> b = brushFromHandle(brush);
  if (!dc || !rect || !b) return 0;
  // An empty or inverted rectangle is a success with nothing painted.
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  Canvas canvas(*dc);
  Paint paint = Paint::fromBrush(*b, *dc, canvas.mono());
  RECT r = dc->toSurface(*rect);
  fillRect(canvas, {r.left, r.top, r.right, r.top + 1}, paint, R2_COPYPEN);
  fillRect(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, paint, R2_COPYPEN);
  // The side strips leave out the top and bottom rows, which the first two fills already cover.
  fillRect(canvas, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, paint, R2_COPYPEN);
  fillRect(canvas, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, paint, R2_COPYPEN);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !rect) return FALSE;
  Canvas canvas(*dc);
  // R2_NOT inverts the destination and ignores the source, so the colour given here has no effect.
  fillRect(canvas, dc->toSurface(*rect), Paint::solid(0), R2_NOT);
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  std::shared_ptr<BrushObject> b = brushFromHandle(brush);
  if (!dc || !rgn || !b) return FALSE;
  Canvas canvas(*dc);
  fillRegion(canvas, surfaceRegion(*dc, rgn->region), Paint::fromBrush(*b, *dc, canvas.mono()), R2_COPYPEN);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!dc || !rgn) return FALSE;
  Canvas canvas(*dc);
  // Follows the context's selected brush and raster operation, whereas FillRgn takes its brush
  // from the caller and always copies.
  fillRegion(canvas, surfaceRegion(*dc, rgn->region), canvas.brushPaint(), dc->state().rop2);
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!dc || !rgn) return FALSE;
  Canvas canvas(*dc);
  fillRegion(canvas, surfaceRegion(*dc, rgn->region), Paint::solid(0), R2_NOT);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  std::shared_ptr<BrushObject> b = brushFromHandle(brush);
  if (!dc || !rgn || !b || width < 0 || height < 0) return FALSE;
  // The frame is what the region loses when it shrinks by the frame's size.
  Region inside = rgn->region;
  // A pixel survives in inside only if the pixels width to its left and right and height above and
  // below it are in the region too. For {0,0,10,10} with width 2 and height 1 that leaves
  // {2,1,8,9}, and the frame is the remaining border. With both sizes 0 nothing is lost and the
  // frame is empty.
  const POINT shifts[4] = {{width, 0}, {-width, 0}, {0, height}, {0, -height}};
  for (const POINT& s : shifts) {
    Region moved = rgn->region;
    moved.offset(s.x, s.y);
    inside = Region::combine(inside, moved, RGN_AND);
  }
  Region frame = Region::combine(rgn->region, inside, RGN_DIFF);
  Canvas canvas(*dc);
  fillRegion(canvas, surfaceRegion(*dc, frame), Paint::fromBrush(*b, *dc, canvas.mono()), R2_COPYPEN);
  return TRUE;
}
