#pragma once
// A memory DC over a 32-bit top-down DIB section, for tests that check pixels.

#include <gdi/gdi.h>
#include <kernel/errors.h>

#include <cstdint>
#include <map>
#include <string>

namespace gditest {

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, std::uint32_t fill = 0x00FFFFFF);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t at(int x, int y) const { return bits_[y * width_ + x]; }
  void set(int x, int y, std::uint32_t v) { bits_[y * width_ + x] = v; }
  void fill(std::uint32_t v);

  // The picture as text, one line per row, each pixel (alpha ignored) by
  // its letter in `legend`; unknown colours show as '?'.
  std::string art(const std::map<std::uint32_t, char>& legend) const;
  std::string art(const std::map<std::uint32_t, char>& legend, const RECT& area) const;

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_;
};

// Black '#' on white '.', the legend most pictures need.
extern const std::map<std::uint32_t, char> kInk;

}  // namespace gditest
