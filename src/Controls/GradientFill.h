#pragma once
// The two-colour background of a layout container, one row or column of a
// solid colour at a time.

#include <kernel/base.h>

class CDC;

namespace VRQ {
namespace UI {

class GradientFill {
 public:
  enum Style { NoGradient = 0, Horizontal = 1, Vertical = 2 };

  // The colour at `step` of `steps` from `first` towards `last`; only the low
  // byte of each channel counts, and the last step stops short of `last`.
  static COLORREF colourAt(COLORREF first, COLORREF last, int step, int steps);
  // Fills (0, 0, width, height) of `dc`: rows from `first` (top) to `last`
  // for Vertical, columns from `first` (left) for Horizontal; other styles
  // paint nothing.
  static void fill(CDC* dc, int style, COLORREF first, COLORREF last, int width, int height);
};

}  // namespace UI
}  // namespace VRQ
