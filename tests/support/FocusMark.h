#pragma once
// Reading a focus rectangle's dots off the screen: how far they stand out
// from what they are drawn on, by lightness, since a mark that keeps the
// lightness of its row cannot be seen whatever its hue.

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace VRQTest {

inline int lightness(COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; }

// How far the dotted mark at (x, y), on a horizontal edge, stands out from
// `fill`: every other pixel is a dot, so of two beside each other one is.
// `pixelAt(x, y)` reads the window's pixel. 0 where there is no mark.
template <class PixelAt>
int focusDotContrast(PixelAt pixelAt, int x, int y, COLORREF fill) {
  int most = 0;
  for (int dx : {0, 1}) most = std::max(most, std::abs(lightness(pixelAt(x + dx, y)) - lightness(fill)));
  return most;
}

}  // namespace VRQTest
