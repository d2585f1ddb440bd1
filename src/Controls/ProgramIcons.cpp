#include "Controls/ProgramIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VRQ {
namespace UI {

namespace {

std::uint32_t argb(int alpha, COLORREF colour) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// Coverage of a pixel by a shape, from a signed distance (negative inside),
// so edges are smooth at any size.
int coverage(double distance) { return static_cast<int>(std::round(255.0 * std::clamp(0.5 - distance, 0.0, 1.0))); }

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The theme's navy disc with a white ring and tail: the application's mark;
// grey while the user is not signed in.
std::uint32_t applicationPixel(double x, double y, double size, COLORREF navy) {
  const double c = size / 2.0;
  const double r = size / 2.0 - 0.5;
  const double d = std::hypot(x - c, y - c);
  const int disc = coverage(d - r);
  if (disc == 0) return 0;
  const double ringRadius = size * 0.24;
  const double ringWidth = std::max(1.2, size * 0.1);
  double mark = std::abs(d - ringRadius) - ringWidth / 2.0;
  mark = std::min(mark, segmentDistance(x, y, c + size * 0.1, c + size * 0.1, c + size * 0.3, c + size * 0.3) -
                            ringWidth / 2.0);
  const int white = coverage(mark);
  const int r8 = (GetRValue(navy) * (255 - white) + 255 * white) / 255;
  const int g8 = (GetGValue(navy) * (255 - white) + 255 * white) / 255;
  const int b8 = (GetBValue(navy) * (255 - white) + 255 * white) / 255;
  return argb(disc, RGB(r8, g8, b8));
}

// A cross in the system's button-text colour.
std::uint32_t closePixel(double x, double y, double size) {
  const double inset = size * 0.25;
  const double width = std::max(1.4, size * 0.12);
  const double d = std::min(segmentDistance(x, y, inset, inset, size - inset, size - inset),
                            segmentDistance(x, y, size - inset, inset, inset, size - inset)) -
                   width / 2.0;
  const int alpha = coverage(d);
  return alpha ? argb(alpha, GetSysColor(COLOR_BTNTEXT)) : 0;
}

}  // namespace

HICON loadProgramIcon(int id, int width, int height) {
  if ((id != IDI_APPLICATION_ICON && id != IDI_DOCKBAR_CLOSE && id != IDI_SIGNED_OUT_ICON) || width <= 0 || height <= 0)
    return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  const double size = std::min(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      pixels[static_cast<size_t>(y) * width + x] =
          id == IDI_DOCKBAR_CLOSE ? closePixel(px, py, size)
                                  : applicationPixel(px, py, size, id == IDI_APPLICATION_ICON ? RGB(32, 48, 96)
                                                                                              : RGB(128, 128, 128));
    }
  }
  HBITMAP colour = CreateBitmap(width, height, 1, 32, pixels.data());
  std::vector<std::uint8_t> maskBits(static_cast<size_t>((width + 15) / 16 * 2) * height, 0);
  HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
  ICONINFO info = {};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace UI
}  // namespace VRQ
