#pragma once
// A set of pixels as bands of rectangles: sorted by top, then left; the
// rectangles of a band share top and bottom and do not touch; bands do not
// overlap, and equal neighbouring bands are merged. Two equal sets therefore
// always have the same rectangles.

#include <kernel/base.h>

#include <vector>

namespace gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  // Any rectangles, overlapping or empty ones included.
  static Region fromRects(const RECT* rects, size_t count);
  static Region ellipse(const RECT& bounds);
  static Region roundRect(const RECT& bounds, int ellipseWidth, int ellipseHeight);
  static Region polygon(const POINT* points, int count, int fillMode);
  // mode: RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY (a).
  static Region combine(const Region& a, const Region& b, int mode);

  bool empty() const { return rects_.empty(); }
  const RECT& box() const { return box_; }
  const std::vector<RECT>& rects() const { return rects_; }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int complexity() const;
  bool contains(int x, int y) const;
  bool intersects(const RECT& rect) const;
  void offset(int dx, int dy);
  bool operator==(const Region& other) const;

 private:
  void updateBox();
  std::vector<RECT> rects_;
  RECT box_{0, 0, 0, 0};
};

// The pixels [x0, x1) of row y covered by a rounded rectangle (an ellipse when
// the corner size is the whole rectangle). False when the row is outside.
bool roundRectRowSpan(const RECT& bounds, int ellipseWidth, int ellipseHeight, int y, int& x0, int& x1);

}  // namespace gdi
