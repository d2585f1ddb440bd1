/*
 * Does the rectangle arithmetic of CRect. Each combining method builds its answer in a local and
 * assigns it last, so an argument may be the very rectangle being written. An empty answer is
 * stored as all zeros, and the return value tells whether anything is left.
 */
#include <mfc/Types.h>

#include <algorithm>
#include <utility>

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) {
  // Rectangles that do not meet give crossed edges: 0 to 10 and 20 to 30 give left 20 and right
  // 10, which counts as empty.
  CRect result(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom));
  if (result.IsRectEmpty()) result.SetRectEmpty();
  *this = result;
  return !IsRectEmpty();
}

BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
  const CRect ra(a), rb(b);
  CRect result;
  // An empty rectangle adds nothing, so its position must not stretch the union.
  if (ra.IsRectEmpty())
    result = rb;
  else if (rb.IsRectEmpty())
    result = ra;
  else
    result.SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                   std::max(ra.bottom, rb.bottom));
  if (result.IsRectEmpty()) result.SetRectEmpty();
  *this = result;
  return !IsRectEmpty();
}

BOOL CRect::SubtractRect(LPCRECT from, LPCRECT remove) {
  // Only a cut that removes a whole side leaves a rectangle; anything else
  // keeps the first rectangle whole, as the platform's SubtractRect does.
  CRect result(from);
  CRect cut;
  if (!result.IsRectEmpty() && cut.IntersectRect(from, remove)) {
    // The cut spans the full width, so a top or bottom strip goes: taking 0,0,10,4 from 0,0,10,10
    // leaves 0,4,10,10. A band through the middle changes nothing.
    if (cut.left <= result.left && cut.right >= result.right) {
      if (cut.top <= result.top && cut.bottom >= result.bottom)
        result.SetRectEmpty();
      else if (cut.top <= result.top)
        result.top = cut.bottom;
      else if (cut.bottom >= result.bottom)
        result.bottom = cut.top;
    } else if (cut.top <= result.top && cut.bottom >= result.bottom) {
      if (cut.left <= result.left)
        result.left = cut.right;
      else if (cut.right >= result.right)
        result.right = cut.left;
    }
  }
  if (result.IsRectEmpty()) result.SetRectEmpty();
  *this = result;
  return !IsRectEmpty();
}
