#pragma once
// A 32-bit memory surface for drawing tests: a DIB section selected into a
// memory DC, with its pixels addressed top-down.

#include <vector>

#include <afxwin.h>

namespace VRQTest {

class Surface {
 public:
  Surface(int width, int height, DWORD fill);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  CDC* cdc() { return &cdc_; }
  // Row 0 is the top row.
  DWORD& at(int x, int y) { return bits_[(height_ - 1 - y) * width_ + x]; }
  // Rows top-down, for comparing whole surfaces.
  std::vector<DWORD> rows() const;

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  DWORD* bits_;
  CDC cdc_;
};

}  // namespace VRQTest
