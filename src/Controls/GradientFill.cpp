/*
 * Paints a gradient as one-pixel strips, each in a colour interpolated separately for red, green
 * and blue. A width or height of zero or less paints nothing.
 */
#include "Controls/GradientFill.h"

#include <afxwin.h>

namespace VRQ {
namespace UI {

namespace {

// The cast drops the fraction: halfway from 0 to 255 is 127.
int channelAt(int from, int to, double t) { return static_cast<int>(from + (to - from) * t); }

}  // namespace

COLORREF GradientFill::colourAt(COLORREF first, COLORREF last, int step, int steps) {
  // From 0 to 200 in 4 steps a channel takes 0, 50, 100 and 150; zero steps yields `first` instead
  // of a division by zero.
  const double t = steps > 0 ? static_cast<double>(step) / steps : 0.0;
  return RGB(channelAt(GetRValue(first), GetRValue(last), t), channelAt(GetGValue(first), GetGValue(last), t),
             channelAt(GetBValue(first), GetBValue(last), t));
}

void GradientFill::fill(CDC* dc, int style, COLORREF first, COLORREF last, int width, int height) {
  if (style == Vertical) {
    for (int y = 0; y < height; ++y) dc->FillSolidRect(0, y, width, 1, colourAt(first, last, y, height));
  } else if (style == Horizontal) {
    for (int x = 0; x < width; ++x) dc->FillSolidRect(x, 0, 1, height, colourAt(first, last, x, width));
  }
}

}  // namespace UI
}  // namespace VRQ
