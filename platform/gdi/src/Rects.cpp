// Rectangle helpers.
#include <gdi/colors.h>

#include <algorithm>

// Only a null pointer makes this fail. Edges are stored as given, so an inverted rectangle is kept
// inverted and later counts as empty.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dest, const RECT* src) {
  if (!dest || !src) return FALSE;
  *dest = *src;
  return TRUE;
}

// Null counts as empty, and so does an inverted rectangle, because the edges are compared instead
// of tested for zero size.
BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// Right and bottom are exclusive: {0,0,10,10} holds (9,9) but not (10,10).
BOOL PtInRect(const RECT* rect, POINT point) {
  if (!rect) return FALSE;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

// Negative amounts shrink, and may turn the edges round: {0,0,4,4} by -3 becomes {3,3,1,1}, which
// IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // The result is built in a local first, so dest may be the same rectangle as a or b. Rectangles
  // that merely touch give a zero-sized r and end as FALSE.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dest = {0, 0, 0, 0};
    return FALSE;
  }
  *dest = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // An empty input must not stretch the union, whatever its coordinates, so emptiness is settled
  // before any edges are compared.
  bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
  if (emptyA && emptyB) {
    *dest = {0, 0, 0, 0};
    return FALSE;
  }
  if (emptyA) {
    *dest = *b;
  } else if (emptyB) {
    *dest = *a;
  } else {
    *dest = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
             std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  if (IsRectEmpty(a)) {
    *dest = {0, 0, 0, 0};
    return FALSE;
  }
  // Starts from all of a: with a {0,0,10,10}, b {0,0,10,4} leaves {0,4,10,10}, while b {0,3,10,6}
  // would leave two pieces, so a is returned whole. When b covers a, the cut moves top down to
  // bottom and the result is empty.
  RECT result = *a;
  RECT overlap;
  if (IntersectRect(&overlap, a, b)) {
    // Only a cut that leaves a rectangle changes it: b must span a fully in one direction.
    if (overlap.left == a->left && overlap.right == a->right) {
      if (overlap.top == a->top) {
        result.top = overlap.bottom;
      } else if (overlap.bottom == a->bottom) {
        result.bottom = overlap.top;
      }
    } else if (overlap.top == a->top && overlap.bottom == a->bottom) {
      if (overlap.left == a->left) {
        result.left = overlap.right;
      } else if (overlap.right == a->right) {
        result.right = overlap.left;
      }
    }
  }
  if (IsRectEmpty(&result)) {
    *dest = {0, 0, 0, 0};
    return FALSE;
  }
  *dest = result;
  return TRUE;
}
