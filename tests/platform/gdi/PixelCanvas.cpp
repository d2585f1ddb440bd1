/*
 * Keeps a 32-bit DIB section selected into its own memory DC, so that GDI calls on the DC and
 * direct access through bits_ work on the same pixels.
 */
#include "PixelCanvas.h"

namespace gditest {

const std::map<std::uint32_t, char> kInk = {{0x000000, '#'}, {0xFFFFFF, '.'}};

PixelCanvas::PixelCanvas(int width, int height, std::uint32_t fill) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, which the y * width_ + x indexing relies on; 32-bit
  // rows need no padding.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<std::uint32_t*>(bits);
  old_ = SelectObject(dc_, bitmap_);
  this->fill(fill);
}

PixelCanvas::~PixelCanvas() {
  // A bitmap cannot be deleted properly while selected, so the DC's original one goes back first.
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void PixelCanvas::fill(std::uint32_t v) {
  for (int i = 0; i < width_ * height_; ++i) bits_[i] = v;
}

std::string PixelCanvas::art(const std::map<std::uint32_t, char>& legend) const {
  return art(legend, RECT{0, 0, width_, height_});
}

std::string PixelCanvas::art(const std::map<std::uint32_t, char>& legend, const RECT& area) const {
  std::string out;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // The top byte is masked off, so a legend key with a nonzero top byte never matches.
      auto it = legend.find(at(x, y) & 0x00FFFFFF);
      out += it == legend.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

}  // namespace gditest
