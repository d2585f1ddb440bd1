#pragma once
// Pixel surfaces and the device contexts that draw on them.
//
// A surface is a rectangle of 32-bit pixels: blue in bits 0-7, green 8-15,
// red 16-23, alpha 24-31. Bitmaps own one; a window owns one for its whole
// rectangle. A monochrome surface holds only 0 (black) and 0x00FFFFFF (white).

#include <kernel/base.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <cstddef>

namespace gdi {

class Surface {
 public:
  // BottomUp keeps the rows in memory the way a device-independent bitmap
  // with a positive height does: the bottom row first.
  enum class Order { TopDown, BottomUp };

  Surface(int width, int height, bool monochrome = false, Order order = Order::TopDown);
  Surface(const Surface& other);
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  int width() const { return width_; }
  int height() const { return height_; }
  bool isMonochrome() const { return monochrome_; }
  Order order() const { return order_; }

  // Row y counted from the top, whatever the memory order.
  std::uint32_t* row(int y) { return base_ + y * stride_; }
  const std::uint32_t* row(int y) const { return base_ + y * stride_; }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, std::uint32_t value) { row(y)[x] = value; }

  // The pixel memory as it is laid out (width * height values).
  std::uint32_t* bits() { return pixels_; }
  const std::uint32_t* bits() const { return pixels_; }

  void fill(std::uint32_t value);

 private:
  int width_;
  int height_;
  bool monochrome_;
  Order order_;
  size_t count_;
  std::uint32_t* pixels_;  // from pixelMemory(); see Surface.cpp
  std::uint32_t* base_;
  std::ptrdiff_t stride_;
};

// Pixel value of a COLORREF (red and blue change places; alpha 0) and back.
inline std::uint32_t pixelFromColor(COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline COLORREF colorFromPixel(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// A device context whose device point (0, 0) lies at `origin` of `surface`
// and which never draws outside `visible` (device coordinates; null: the
// whole surface). The region is copied. Window and client DCs are made this
// way; DeleteDC releases them.
HDC createSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, HRGN visible);
// Moves an existing surface DC (a window that moved or was clipped anew).
BOOL setSurfaceDCArea(HDC hdc, POINT origin, HRGN visible);
// The surface a DC draws on (for memory DCs, the selected bitmap's), or null.
std::shared_ptr<Surface> surfaceOf(HDC hdc);
std::shared_ptr<Surface> surfaceOf(HBITMAP bitmap);

// The size information contexts and GetDeviceCaps report for the display.
void setDisplaySize(int width, int height);
SIZE displaySize();

// What the screen shows: fills `into` (the size of `area`) with the pixels
// of `area`, in screen coordinates; false when it cannot. The window layer
// installs one, so that a copy from a display DC reads the screen; without
// one, or when it fails, such a copy reads black.
using ScreenReader = std::function<bool(const RECT& area, Surface& into)>;
void setScreenReader(ScreenReader reader);

// Surfaces' pixel memory is kept aside when they go, for the next surface
// of the same size; this gives all of it back (once start-up's surfaces,
// the splash window's, are gone).
void releaseKeptPixels();

}  // namespace gdi
