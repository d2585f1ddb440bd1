#pragma once
// The pixel work under every drawing call: where a DC may draw (a Canvas,
// in surface coordinates), what it paints with (a Paint), and the raster
// operations that combine the two with what is there.

#include <gdi/Surface.h>

#include "DeviceContext.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace gdi {

class BrushObject;

// Black or white for a colour drawn on a monochrome surface.
inline std::uint32_t monoFromPixel(std::uint32_t pixel) {
  unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum > 3 * 127 ? 0x00FFFFFFu : 0u;
}

// A pixel with straight (not premultiplied) alpha over another; the result
// has alpha 0, as everything GDI paints.
inline std::uint32_t blendStraight(std::uint32_t d, std::uint32_t s) {
  std::uint32_t a = s >> 24;
  if (a == 255) return s & 0x00FFFFFFu;
  if (a == 0) return d & 0x00FFFFFFu;
  std::uint32_t out = 0;
  for (int c = 0; c < 24; c += 8) {
    int dv = (d >> c) & 0xFF, sv = (s >> c) & 0xFF;
    out |= static_cast<std::uint32_t>(dv + ((sv - dv) * static_cast<int>(a) + (sv > dv ? 127 : -127)) / 255) << c;
  }
  return out;
}

// Binary raster operation (R2_*): bit (p << 1 | d) of (rop2 - 1) gives each result bit.
std::uint32_t applyRop2(int rop2, std::uint32_t d, std::uint32_t p);
// Ternary raster operation by its index byte (bits 16-23 of the ROP code):
// bit (p << 2 | s << 1 | d) gives each result bit.
std::uint32_t applyRop3(std::uint8_t code, std::uint32_t d, std::uint32_t s, std::uint32_t p);

class Paint {
 public:
  static Paint none() { return Paint(); }
  static Paint solid(std::uint32_t pixel);
  // The brush as it paints on this DC: its colour, or its pattern aligned to
  // the DC's brush origin, a monochrome pattern in the text and background
  // colours.
  static Paint fromBrush(const BrushObject& brush, const DeviceContext& dc, bool monoTarget);

  bool isNone() const { return kind_ == Kind::None; }
  bool isSolid() const { return kind_ == Kind::Solid; }
  std::uint32_t color() const { return color_; }
  // The paint at a surface position.
  std::uint32_t at(int x, int y) const {
    if (kind_ != Kind::Pattern) return color_;
    int w = pattern_->width(), h = pattern_->height();
    int px = (x - originX_) % w;
    int py = (y - originY_) % h;
    if (px < 0) px += w;
    if (py < 0) py += h;
    std::uint32_t v = pattern_->pixel(px, py);
    if (monoPattern_) return v ? background_ : foreground_;
    return monoTarget_ ? monoFromPixel(v) : (v & 0x00FFFFFFu);
  }

 private:
  enum class Kind { None, Solid, Pattern };
  Kind kind_ = Kind::None;
  std::uint32_t color_ = 0;
  std::shared_ptr<Surface> pattern_;
  int originX_ = 0;
  int originY_ = 0;
  bool monoPattern_ = false;
  bool monoTarget_ = false;
  std::uint32_t foreground_ = 0;
  std::uint32_t background_ = 0;
};

class Canvas {
 public:
  explicit Canvas(DeviceContext& dc) : dc_(dc), surface_(dc.surface()), clip_(&dc.effectiveClip()) {}

  bool drawable() const { return surface_ && !clip_->empty(); }
  DeviceContext& dc() { return dc_; }
  Surface& surface() { return *surface_; }
  bool mono() const { return surface_ && surface_->isMonochrome(); }
  const Region& clip() const { return *clip_; }
  // A colour as a pixel of this surface.
  std::uint32_t pixel(COLORREF color) const {
    std::uint32_t p = pixelFromColor(color);
    return mono() ? monoFromPixel(p) : p;
  }
  Paint brushPaint() const;
  Paint solidPaint(COLORREF color) const { return Paint::solid(pixel(color)); }

  // fn(x0, x1) for every visible piece of row y between x0 and x1.
  template <class Fn>
  void spans(int y, int x0, int x1, Fn fn) const {
    const std::vector<RECT>& rects = clip_->rects();
    auto it = std::lower_bound(rects.begin(), rects.end(), y, [](const RECT& r, int yy) { return r.bottom <= yy; });
    for (; it != rects.end() && it->top <= y; ++it) {
      int a = std::max<int>(x0, it->left);
      int b = std::min<int>(x1, it->right);
      if (a < b) fn(a, b);
    }
  }
  // fn(part) for every visible part of a rectangle.
  template <class Fn>
  void rects(const RECT& r, Fn fn) const {
    if (r.left >= r.right || r.top >= r.bottom) return;
    for (const RECT& c : clip_->rects()) {
      if (c.top >= r.bottom) break;
      RECT part{std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
                std::min(r.bottom, c.bottom)};
      if (part.left < part.right && part.top < part.bottom) fn(part);
    }
  }

 private:
  DeviceContext& dc_;
  Surface* surface_;
  const Region* clip_;
};

// Painting with a binary raster operation, clipped; coordinates are surface ones.
void fillSpan(Canvas& canvas, int y, int x0, int x1, const Paint& paint, int rop2);
void fillRect(Canvas& canvas, const RECT& rect, const Paint& paint, int rop2);
void fillRegion(Canvas& canvas, const Region& region, const Paint& paint, int rop2);
void plot(Canvas& canvas, int x, int y, const Paint& paint, int rop2);

// The pixels of a focus rectangle's dotted outline: every other pixel of its
// edge, counted from `origin` (where the DC's logical 0,0 lands in `r`'s
// coordinates), so the same rectangle always dots the same pixels.
template <class Dot>
void forEachFocusDot(const RECT& r, POINT origin, Dot dot) {
  auto on = [&](int x, int y) {
    if (((x - origin.x + y - origin.y) & 1) == 0) dot(x, y);
  };
  for (int x = r.left; x < r.right; ++x) {
    on(x, r.top);
    if (r.bottom - 1 > r.top) on(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    on(r.left, y);
    if (r.right - 1 > r.left) on(r.right - 1, y);
  }
}

}  // namespace gdi
