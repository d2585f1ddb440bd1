/*
 * Does set arithmetic on pixel areas by cutting them into horizontal bands. Curved shapes and
 * polygons are first turned into rectangles one row high; fromRects then passes them through
 * sweep, which merges them into the ordered list the class keeps. combine uses the same sweep on
 * two regions when its shortcuts give no answer. Inside sweep, one BandWalker per operand supplies
 * the x intervals of a band and combineIntervals joins the two sets. Searching and comparing rely
 * on the order sweep leaves, and code that changes rects_ must call updateBox afterwards, because
 * combine and contains read box_ first.
 */
#include "Region.h"

#include <gdi/types.h>

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// A half-open run of columns: x0 is covered, x1 is not.
struct Interval {
  int x0;
  int x1;
  bool operator==(const Interval& o) const { return x0 == o.x0 && x1 == o.x1; }
};
typedef std::vector<Interval> Intervals;

// Decides for one elementary cell whether it belongs to the result. Every mode gives false when
// both inputs are false, so gaps outside both operands are never filled.
bool applyMode(int mode, bool inA, bool inB) {
  switch (mode) {
    case RGN_AND:
      return inA && inB;
    case RGN_OR:
      return inA || inB;
    case RGN_XOR:
      return inA != inB;
    case RGN_DIFF:
      return inA && !inB;
    default:
      return inA;
  }
}

// Union of the x ranges of the active rectangles, as sorted disjoint intervals.
void mergeActive(std::vector<const RECT*>& active, Intervals& out) {
  out.clear();
  // Sorting by left edge lets one pass do the merging, since a later rectangle can then only
  // extend the last interval or start a new one.
  std::sort(active.begin(), active.end(), [](const RECT* a, const RECT* b) { return a->left < b->left; });
  for (const RECT* r : active) {
    // Touching counts as overlapping here: [0,4) and [4,9) become [0,9). Without that, equal areas
    // could end up with different rectangle lists.
    if (!out.empty() && r->left <= out.back().x1) {
      out.back().x1 = std::max(out.back().x1, r->right);
    } else {
      out.push_back({r->left, r->right});
    }
  }
}

// Cuts the line at every interval end of both inputs, so that membership is constant within each
// piece. With a = [0,10), b = [4,6) and RGN_DIFF the cuts are 0, 4, 6, 10 and the result is [0,4)
// and [6,10). Both inputs must be sorted and disjoint, because the cursors ia and ib only move
// forward.
void combineIntervals(const Intervals& a, const Intervals& b, int mode, Intervals& out) {
  out.clear();
  std::vector<int> xs;
  xs.reserve((a.size() + b.size()) * 2);
  for (const Interval& i : a) {
    xs.push_back(i.x0);
    xs.push_back(i.x1);
  }
  for (const Interval& i : b) {
    xs.push_back(i.x0);
    xs.push_back(i.x1);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  size_t ia = 0, ib = 0;
  for (size_t k = 0; k + 1 < xs.size(); ++k) {
    int x = xs[k];
    while (ia < a.size() && a[ia].x1 <= x) ++ia;
    while (ib < b.size() && b[ib].x1 <= x) ++ib;
    bool inA = ia < a.size() && a[ia].x0 <= x;
    bool inB = ib < b.size() && b[ib].x0 <= x;
    if (!applyMode(mode, inA, inB)) continue;
    // Joins a piece to the one before it when they meet, so cuts that did not change the answer
    // leave no trace.
    if (!out.empty() && out.back().x1 == x) {
      out.back().x1 = xs[k + 1];
    } else {
      out.push_back({x, xs[k + 1]});
    }
  }
}

// Walks the horizontal bands of a set of rectangles: for every band between
// two consecutive edges it yields the covered x intervals.
class BandWalker {
 public:
  // Keeps pointers into the caller's vector, which must therefore stay alive and unchanged while
  // the walker is used. Empty and inverted rectangles are dropped here, so they add no edges.
  explicit BandWalker(const std::vector<RECT>& rects) {
    for (const RECT& r : rects) {
      if (r.left < r.right && r.top < r.bottom) byTop_.push_back(&r);
    }
    std::sort(byTop_.begin(), byTop_.end(), [](const RECT* a, const RECT* b) { return a->top < b->top; });
  }
  void addEdges(std::vector<int>& ys) const {
    for (const RECT* r : byTop_) {
      ys.push_back(r->top);
      ys.push_back(r->bottom);
    }
  }
  // Bands must be asked for in increasing order.
  const Intervals& band(int y0) {
    while (next_ < byTop_.size() && byTop_[next_]->top <= y0) active_.push_back(byTop_[next_++]);
    // A rectangle ending at y0 is already over, as bottoms are exclusive. Those left reach over
    // the whole band, because their own bottoms are among the edges that separate bands.
    active_.erase(std::remove_if(active_.begin(), active_.end(), [y0](const RECT* r) { return r->bottom <= y0; }),
                  active_.end());
    mergeActive(active_, intervals_);
    // The reference points at a buffer that the next call overwrites.
    return intervals_;
  }

 private:
  std::vector<const RECT*> byTop_;
  std::vector<const RECT*> active_;
  size_t next_ = 0;
  Intervals intervals_;
};

// Takes the edges of both operands as band limits and solves each band as a one-dimensional
// problem. The union of {0,0,10,10} and {5,5,15,15} has the edges 0, 5, 10, 15 and gives the spans
// [0,10), [0,15) and [5,15), one rectangle each.
std::vector<RECT> sweep(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode) {
  BandWalker wa(a), wb(b);
  std::vector<int> ys;
  wa.addEdges(ys);
  wb.addEdges(ys);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<RECT> out;
  Intervals result, previous;
  // Index in out of the first rectangle of the latest band, so that the whole band can be
  // lengthened later.
  size_t previousStart = 0;
  int previousBottom = 0;
  bool havePrevious = false;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    int y0 = ys[k], y1 = ys[k + 1];
    combineIntervals(wa.band(y0), wb.band(y0), mode, result);
    if (result.empty()) {
      havePrevious = false;
      continue;
    }
    // A band with the same intervals as the one above is absorbed by moving that band's bottom
    // down. {0,0,4,2} over {0,2,4,5} thus becomes the single {0,0,4,5}.
    if (havePrevious && previousBottom == y0 && result == previous) {
      for (size_t i = previousStart; i < out.size(); ++i) out[i].bottom = y1;
    } else {
      previousStart = out.size();
      for (const Interval& i : result) out.push_back({i.x0, y0, i.x1, y1});
      previous = result;
      havePrevious = true;
    }
    previousBottom = y1;
  }
  return out;
}

}  // namespace

Region::Region(const RECT& rect) {
  if (rect.left < rect.right && rect.top < rect.bottom) rects_.push_back(rect);
  updateBox();
}

Region Region::fromRects(const RECT* rects, size_t count) {
  Region r;
  if (count) r.rects_ = sweep(std::vector<RECT>(rects, rects + count), {}, RGN_OR);
  r.updateBox();
  return r;
}

Region Region::combine(const Region& a, const Region& b, int mode) {
  Region r;
  if (mode == RGN_COPY) return a;
  if (mode == RGN_OR && b.empty()) return a;
  if (mode == RGN_OR && a.empty()) return b;
  if ((mode == RGN_AND && (a.empty() || b.empty())) || (mode == RGN_DIFF && a.empty())) return r;
  // Windows clip and invalidate mostly by rectangles that miss each other
  // or hold one another: those answers need no sweep.
  if (mode == RGN_AND || mode == RGN_DIFF) {
    const RECT& ab = a.box_;
    const RECT& bb = b.box_;
    // b.empty() needs its own test because an empty region's box is {0,0,0,0}, which can seem to
    // lie inside a: no comparison here separates it from an a reaching from -5 to 5.
    const bool apart = b.empty() || ab.right <= bb.left || bb.right <= ab.left || ab.bottom <= bb.top || bb.bottom <= ab.top;
    if (apart) return mode == RGN_DIFF ? a : r;
    // Only a single-rectangle b fills its box; with more rectangles the box may have holes, and
    // containment in it would prove nothing.
    const bool bHoldsA = b.rects_.size() == 1 && bb.left <= ab.left && bb.top <= ab.top && ab.right <= bb.right &&
                         ab.bottom <= bb.bottom;
    if (bHoldsA) return mode == RGN_AND ? a : r;
    // The boxes are known to overlap by now, so this intersection cannot be empty.
    if (mode == RGN_AND && a.rects_.size() == 1 && b.rects_.size() == 1) {
      return Region(RECT{std::max(ab.left, bb.left), std::max(ab.top, bb.top), std::min(ab.right, bb.right),
                         std::min(ab.bottom, bb.bottom)});
    }
  }
  r.rects_ = sweep(a.rects_, b.rects_, mode);
  r.updateBox();
  return r;
}

void Region::updateBox() {
  if (rects_.empty()) {
    box_ = {0, 0, 0, 0};
    return;
  }
  // The list is sorted by top, so the first rectangle already has the smallest top and the loop
  // leaves that edge out.
  box_ = rects_.front();
  for (const RECT& r : rects_) {
    box_.left = std::min(box_.left, r.left);
    box_.right = std::max(box_.right, r.right);
    box_.bottom = std::max(box_.bottom, r.bottom);
  }
}

int Region::complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::contains(int x, int y) const {
  if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) return false;
  // Bottoms never decrease along the list, which makes the binary search valid. It lands on the
  // first rectangle of the band that may hold y; if y falls in a gap between bands, the loop's
  // test on top ends at once.
  auto it = std::lower_bound(rects_.begin(), rects_.end(), y, [](const RECT& r, int yy) { return r.bottom <= yy; });
  for (; it != rects_.end() && it->top <= y; ++it) {
    if (x >= it->left && x < it->right) return true;
  }
  return false;
}

bool Region::intersects(const RECT& rect) const {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
  for (const RECT& r : rects_) {
    // Later rectangles start no higher, so none of them can reach rect either.
    if (r.top >= rect.bottom) break;
    if (r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom) return true;
  }
  return false;
}

// Moving everything by the same amount keeps order and gaps, so no new sweep is needed.
void Region::offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  updateBox();
}

bool Region::operator==(const Region& other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT& a = rects_[i];
    const RECT& b = other.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

bool roundRectRowSpan(const RECT& bounds, int ellipseWidth, int ellipseHeight, int y, int& x0, int& x1) {
  if (y < bounds.top || y >= bounds.bottom || bounds.left >= bounds.right) return false;
  int width = bounds.right - bounds.left;
  int height = bounds.bottom - bounds.top;
  // A pixel belongs to a corner when its centre lies inside the corner's
  // ellipse, drawn a quarter pixel inside the bounds so that even small
  // corners lose their outermost pixel. The test treats both axes alike,
  // so a circle comes out symmetric every way.
  double rx = std::min(std::abs(ellipseWidth), width) / 2.0;
  double ry = std::min(std::abs(ellipseHeight), height) / 2.0;
  double ex = rx - 0.25, ey = ry - 0.25;
  x0 = bounds.left;
  x1 = bounds.right;
  if (ex <= 0 || ey <= 0) return true;
  double py = y + 0.5;
  double topCentre = bounds.top + ry;
  double bottomCentre = bounds.bottom - ry;
  double dy = py < topCentre ? topCentre - py : (py > bottomCentre ? py - bottomCentre : 0.0);
  if (dy == 0) return true;
  double t = 1.0 - (dy * dy) / (ey * ey);
  if (t < 0) return false;
  double reach = ex * std::sqrt(t);
  // Counts the columns whose centres miss the ellipse. For an 8 by 8 circle at the origin, row 0
  // has dy 3.5 and reach about 1.35, so inset is ceil(2.15) = 3 and the span is [3,5). The small
  // subtraction keeps rounding noise just above a whole number from costing an extra column.
  int inset = static_cast<int>(std::ceil(rx - reach - 0.5 - 1e-9));
  if (inset < 0) inset = 0;
  x0 = bounds.left + inset;
  x1 = bounds.right - inset;
  return x0 < x1;
}

Region Region::roundRect(const RECT& bounds, int ellipseWidth, int ellipseHeight) {
  std::vector<RECT> rows;
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    int x0, x1;
    if (roundRectRowSpan(bounds, ellipseWidth, ellipseHeight, y, x0, x1)) rows.push_back({x0, y, x1, y + 1});
  }
  return fromRects(rows.data(), rows.size());
}

Region Region::ellipse(const RECT& bounds) {
  return roundRect(bounds, bounds.right - bounds.left, bounds.bottom - bounds.top);
}

Region Region::polygon(const POINT* points, int count, int fillMode) {
  if (!points || count < 3) return Region();
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, static_cast<int>(points[i].y));
    bottom = std::max(bottom, static_cast<int>(points[i].y));
  }
  std::vector<RECT> rows;
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> crossings;
  for (int y = top; y < bottom; ++y) {
    // Rows are sampled at their centres. Vertices have whole coordinates, so the sample line never
    // passes through one and no corner is counted twice.
    double cy = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      if (p.y == q.y) continue;
      bool down = p.y < q.y;
      double ya = down ? p.y : q.y, yb = down ? q.y : p.y;
      if (cy < ya || cy >= yb) continue;
      double x = p.x + (cy - p.y) * double(q.x - p.x) / double(q.y - p.y);
      crossings.push_back({x, down ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
      winding += crossings[k].dir;
      // ALTERNATE fills between crossings 0 and 1, 2 and 3, and so on; WINDING fills wherever the
      // directions passed so far do not cancel out.
      bool inside = fillMode == WINDING ? winding != 0 : (k % 2) == 0;
      if (!inside) continue;
      // Both ends round alike, so a pixel centre exactly on an edge belongs to the span on its
      // right: an edge at 2.5 starts one span at column 2 and ends its neighbour before column 2.
      int x0 = static_cast<int>(std::ceil(crossings[k].x - 0.5));
      int x1 = static_cast<int>(std::ceil(crossings[k + 1].x - 0.5));
      if (x0 < x1) rows.push_back({x0, y, x1, y + 1});
    }
  }
  return fromRects(rows.data(), rows.size());
}

}  // namespace gdi
