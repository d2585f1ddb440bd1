/*
 * Combines paints with surface pixels through raster operations, inside a Canvas's clip. A brush
 * first becomes a Paint, in colours already fitted to the target. The fill functions then cut
 * their shape to the visible pieces, and paintRun writes each piece row by row through applyRop2;
 * plot does the same for one pixel. applyRop3 stands apart, mixing source, pattern and destination
 * for its callers.
 */
#include "Raster.h"

#include "Objects.h"

#include <algorithm>

namespace gdi {

namespace {
const std::uint32_t kColorBits = 0x00FFFFFFu;
}

std::uint32_t applyRop2(int rop2, std::uint32_t d, std::uint32_t p) {
  switch (rop2) {
    case R2_COPYPEN:
      return p & kColorBits;
    case R2_BLACK:
      return 0;
    case R2_WHITE:
      return kColorBits;
    // The destination comes back whole, top byte included; the other operations clear that byte.
    case R2_NOP:
      return d;
    case R2_NOT:
      return ~d & kColorBits;
    case R2_XORPEN:
      return (d ^ p) & kColorBits;
    case R2_NOTXORPEN:
      return ~(d ^ p) & kColorBits;
    default: {
      // The low four bits of rop2 - 1 form a truth table. R2_MERGEPEN is 15, so the table is 14:
      // the last three terms add up to p | d.
      unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
      std::uint32_t r = 0;
      if (table & 1) r |= ~p & ~d;
      if (table & 2) r |= ~p & d;
      if (table & 4) r |= p & ~d;
      if (table & 8) r |= p & d;
      return r & kColorBits;
    }
  }
}

std::uint32_t applyRop3(std::uint8_t code, std::uint32_t d, std::uint32_t s, std::uint32_t p) {
  switch (code) {
    case 0xCC:
      return s;
    case 0x88:
      return (s & d) & kColorBits;
    case 0xEE:
      return (s | d) & kColorBits;
    case 0x66:
      return (s ^ d) & kColorBits;
    case 0xF0:
      return p & kColorBits;
    case 0x5A:
      return (p ^ d) & kColorBits;
    case 0x55:
      return ~d & kColorBits;
    case 0x00:
      return 0;
    case 0xFF:
      return kColorBits;
    case 0xAA:
      return d;
    default: {
      std::uint32_t r = 0;
      // Each set bit of the code adds the one combination of p, s and d that its index spells.
      // 0xB8 has bits 3, 4, 5 and 7 set, which gives d where s is 1 and p where s is 0.
      for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
      }
      return r & kColorBits;
    }
  }
}

Paint Paint::solid(std::uint32_t pixel) {
  Paint p;
  p.kind_ = Kind::Solid;
  p.color_ = pixel & kColorBits;
  return p;
}

Paint Paint::fromBrush(const BrushObject& brush, const DeviceContext& dc, bool monoTarget) {
  const DcState& st = dc.state();
  auto asTarget = [monoTarget](COLORREF c) {
    std::uint32_t p = pixelFromColor(c);
    return monoTarget ? monoFromPixel(p) : p;
  };
  switch (brush.brush.lbStyle) {
    case BS_NULL:
      return none();
    case BS_SOLID:
      return solid(asTarget(brush.isDcBrush ? st.dcBrushColor : brush.brush.lbColor));
    default:
      break;
  }
  // Paint::at takes remainders by the pattern's width and height, so an absent or empty pattern
  // must not get that far.
  if (!brush.pattern || brush.pattern->width() <= 0 || brush.pattern->height() <= 0) {
    return solid(asTarget(brush.brush.lbColor));
  }
  Paint p;
  p.kind_ = Kind::Pattern;
  p.pattern_ = brush.pattern;
  // Paint::at takes surface coordinates, so the DC's origin is added to the brush origin. With 3
  // and 10 the pattern starts at x = 13, and x = 15 samples its column 2.
  p.originX_ = st.brushOrg.x + dc.origin().x;
  p.originY_ = st.brushOrg.y + dc.origin().y;
  p.monoTarget_ = monoTarget;
  p.monoPattern_ = brush.pattern->isMonochrome();
  // These two colours matter only for a monochrome pattern, where zero bits take the foreground
  // and the others the background.
  if (brush.brush.lbStyle == BS_HATCHED) {
    p.foreground_ = asTarget(brush.brush.lbColor);
    p.background_ = asTarget(st.bkColor);
  } else {
    p.foreground_ = asTarget(st.textColor);
    p.background_ = asTarget(st.bkColor);
  }
  return p;
}

Paint Canvas::brushPaint() const {
  const DcState& st = dc_.state();
  return st.brush ? Paint::fromBrush(*st.brush, dc_, mono()) : Paint::none();
}

namespace {

// Does no clipping: y and x0 to x1 must already lie within the surface. A solid colour has its top
// byte cleared by Paint::solid, so the plain fill matches what applyRop2 gives for R2_COPYPEN.
void paintRun(Surface& surface, int y, int x0, int x1, const Paint& paint, int rop2) {
  std::uint32_t* row = surface.row(y);
  if (paint.isSolid()) {
    std::uint32_t c = paint.color();
    if (rop2 == R2_COPYPEN) {
      std::fill(row + x0, row + x1, c);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = applyRop2(rop2, row[x], c);
    }
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = applyRop2(rop2, row[x], paint.at(x, y));
}

}  // namespace

void fillSpan(Canvas& canvas, int y, int x0, int x1, const Paint& paint, int rop2) {
  // drawable() has to come before surface(), which dereferences a pointer that may be null.
  if (paint.isNone() || !canvas.drawable() || rop2 == R2_NOP) return;
  Surface& s = canvas.surface();
  canvas.spans(y, x0, x1, [&](int a, int b) { paintRun(s, y, a, b, paint, rop2); });
}

void fillRect(Canvas& canvas, const RECT& rect, const Paint& paint, int rop2) {
  if (paint.isNone() || !canvas.drawable() || rop2 == R2_NOP) return;
  Surface& s = canvas.surface();
  canvas.rects(rect, [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; ++y) paintRun(s, y, part.left, part.right, paint, rop2);
  });
}

void fillRegion(Canvas& canvas, const Region& region, const Paint& paint, int rop2) {
  // Each rectangle is painted separately, so pixels shared by two of them would be combined twice,
  // and R2_XORPEN would cancel itself there.
  for (const RECT& r : region.rects()) fillRect(canvas, r, paint, rop2);
}

void plot(Canvas& canvas, int x, int y, const Paint& paint, int rop2) {
  if (paint.isNone() || !canvas.drawable() || !canvas.clip().contains(x, y)) return;
  std::uint32_t& d = canvas.surface().row(y)[x];
  d = applyRop2(rop2, d, paint.at(x, y));
}

}  // namespace gdi
