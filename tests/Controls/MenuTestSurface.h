#pragma once
// An in-memory picture to draw menu entries into, with the fixed-metric test
// font (5 by 11 pixels a character) selected, as the menu loop would select
// the menu font; and the draw record of one entry on it.

#include <windows.h>
#include <win/ownerdraw.h>

namespace VRQTest {

class MenuTestSurface {
 public:
  MenuTestSurface(int width, int height);
  ~MenuTestSurface();
  MenuTestSurface(const MenuTestSurface&) = delete;
  MenuTestSurface& operator=(const MenuTestSurface&) = delete;

  HDC dc() const { return dc_; }
  COLORREF pixel(int x, int y) const { return GetPixel(dc_, x, y); }
  // The record of an entry covering the whole picture.
  DRAWITEMSTRUCT entry(ULONG_PTR itemData, UINT state, UINT action = ODA_DRAWENTIRE) const;

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ oldBitmap_;
  HFONT font_;
  HGDIOBJ oldFont_;
};

}  // namespace VRQTest
