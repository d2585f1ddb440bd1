// Lines, polylines and the pen styles.
#include "Lines.h"

#include <gdi/drawing.h>

#include "Objects.h"
#include "Raster.h"

#include <cstdlib>
#include <vector>

namespace gdi {

namespace {

// On and off lengths of the styled one-pixel pens.
const int kDash[] = {18, 6};
const int kDot[] = {3, 3};
const int kDashDot[] = {9, 6, 3, 6};
const int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

// Walks an on/off pattern pixel by pixel; even entries draw and odd ones are gaps. Without
// lengths, step does nothing and on stays true, which gives a solid line.
struct Dashes {
  const int* lengths = nullptr;
  int count = 0;
  int index = 0;
  int left = 0;
  bool on() const { return (index & 1) == 0; }
  void step() {
    if (!lengths) return;
    // For kDot, left starts at 3 and reaches 0 after the third pixel; index then becomes 1 and the
    // next three pixels are a gap.
    if (--left <= 0) {
      index = (index + 1) % count;
      left = lengths[index];
    }
  }
};

Dashes dashesFor(UINT style) {
  Dashes d;
  switch (style & PS_STYLE_MASK) {
    case PS_DASH:
      d.lengths = kDash, d.count = 2;
      break;
    case PS_DOT:
      d.lengths = kDot, d.count = 2;
      break;
    case PS_DASHDOT:
      d.lengths = kDashDot, d.count = 4;
      break;
    case PS_DASHDOTDOT:
      d.lengths = kDashDotDot, d.count = 6;
      break;
    // Remaining styles, PS_INSIDEFRAME among them, draw solid. PS_NULL does not get here, since
    // strokePolyline stops at width 0.
    default:
      break;
  }
  if (d.lengths) d.left = d.lengths[0];
  return d;
}

// Calls fn for the points from a up to, but not including, b, and not at all if they are equal.
// err balances both axes, so one loop serves all directions. From (0,0) to (3,1) it starts at 3 -
// 1 = 2 and visits (0,0), (1,0) and (2,1).
template <class Fn>
void bresenham(POINT a, POINT b, Fn fn) {
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  while (x != b.x || y != b.y) {
    fn(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

int penWidth(Canvas& canvas) {
  const DcState& st = canvas.dc().state();
  if (!st.pen || (st.pen->pen.lopnStyle & PS_STYLE_MASK) == PS_NULL) return 0;
  // Widths of 0 and below also give a one-pixel line.
  return st.pen->pen.lopnWidth.x > 1 ? st.pen->pen.lopnWidth.x : 1;
}

void strokePolyline(Canvas& canvas, const POINT* points, int count, bool closed) {
  int width = penWidth(canvas);
  if (!width || count < 2 || !canvas.drawable()) return;
  const DcState& st = canvas.dc().state();
  Paint ink = canvas.solidPaint(st.pen->isDcPen ? st.dcPenColor : st.pen->pen.lopnColor);
  int segments = closed ? count : count - 1;
  if (width == 1) {
    // Shared by all segments, so the pattern runs on around corners instead of starting again at
    // each point.
    Dashes dashes = dashesFor(st.pen->pen.lopnStyle);
    Paint gap = st.bkMode == OPAQUE ? canvas.solidPaint(st.bkColor) : Paint::none();
    for (int i = 0; i < segments; ++i) {
      bresenham(points[i], points[(i + 1) % count], [&](int x, int y) {
        plot(canvas, x, y, dashes.on() ? ink : gap, st.rop2);
        dashes.step();
      });
    }
    return;
  }
  // Wide pens: a round dab of the pen's width at every point of the line,
  // gathered into one region so that each pixel is painted once.
  std::vector<RECT> spans;
  // Centred on the point: width 3 covers -1 to 1, and width 4 covers -2 to 1, with the extra pixel
  // to the left and above.
  RECT dab{-(width / 2), -(width / 2), width - width / 2, width - width / 2};
  std::vector<std::pair<int, int>> rows;
  for (int y = dab.top; y < dab.bottom; ++y) {
    int x0, x1;
    // Rows without pixels are kept as empty pairs, so that index k still means row dab.top + k;
    // stamp skips them.
    if (roundRectRowSpan(dab, width, width, y, x0, x1)) rows.push_back({x0, x1});
    else rows.push_back({0, 0});
  }
  auto stamp = [&](int x, int y) {
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
      if (rows[k].first < rows[k].second) spans.push_back({x + rows[k].first, y + dab.top + k, x + rows[k].second, y + dab.top + k + 1});
    }
  };
  for (int i = 0; i < segments; ++i) bresenham(points[i], points[(i + 1) % count], stamp);
  // bresenham leaves out the end point, so an open line needs this last dab. In a closed line that
  // point begins the closing segment.
  if (!closed) stamp(points[count - 1].x, points[count - 1].y);
  // Painting the dabs one by one would let a mode such as R2_XORPEN undo itself where they
  // overlap.
  fillRegion(canvas, Region::fromRects(spans.data(), spans.size()), ink, st.rop2);
}

}  // namespace gdi

using namespace gdi;

namespace {

std::vector<POINT> toSurface(DeviceContext& dc, const POINT* points, int count) {
  std::vector<POINT> out(count);
  for (int i = 0; i < count; ++i) out[i] = dc.toSurface(points[i].x, points[i].y);
  return out;
}

}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return FALSE;
  POINT from = dc->state().position;
  POINT line[2] = {dc->toSurface(from.x, from.y), dc->toSurface(x, y)};
  Canvas canvas(*dc);
  strokePolyline(canvas, line, 2, false);
  // The position is kept in logical coordinates and moves even if a null pen drew nothing.
  dc->state().position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !points || count < 2) return FALSE;
  std::vector<POINT> pts = toSurface(*dc, points, count);
  Canvas canvas(*dc);
  strokePolyline(canvas, pts.data(), count, false);
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !points) return FALSE;
  // The current position goes first, so count points make count segments. With count 0 only one
  // point is left, strokePolyline draws nothing and the position stays.
  std::vector<POINT> all(1, dc->state().position);
  all.insert(all.end(), points, points + count);
  std::vector<POINT> pts = toSurface(*dc, all.data(), static_cast<int>(all.size()));
  Canvas canvas(*dc);
  strokePolyline(canvas, pts.data(), static_cast<int>(pts.size()), false);
  if (count) dc->state().position = points[count - 1];
  return TRUE;
}
