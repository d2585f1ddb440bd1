/*
 * Builds the bitmap and its memory DC, lends the DC to the CDC wrapper, and undoes this in reverse
 * order.
 */
#include "Surface.h"

namespace VRQTest {

Surface::Surface(int width, int height, DWORD fill) : width_(width), height_(height), bits_(nullptr) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height makes the DIB bottom-up, so bits_ starts with the lowest row and readers
  // must flip y.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(NULL);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  bits_ = static_cast<DWORD*>(bits);
  previous_ = SelectObject(dc_, bitmap_);
  for (int i = 0; i < width * height; ++i) bits_[i] = fill;
  cdc_.Attach(dc_);
}

Surface::~Surface() {
  // Without this, the CDC member's destructor would delete the DC a second time.
  cdc_.Detach();
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

std::vector<DWORD> Surface::rows() const {
  std::vector<DWORD> out;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.push_back(bits_[(height_ - 1 - y) * width_ + x]);
  return out;
}

}  // namespace VRQTest
