/*
 * Keeps a memory DC with its bitmap and font selected for the object's lifetime, so that what is
 * drawn through an `entry` record can be read back by pixel.
 */
#include "MenuTestSurface.h"

#include <gdi/TestFont.h>

#include <cwchar>

namespace VRQTest {

MenuTestSurface::MenuTestSurface(int width, int height) : width_(width), height_(height) {
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  // Made from the screen DC because a new memory DC is monochrome, and so would be its bitmap.
  bitmap_ = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  oldBitmap_ = SelectObject(dc_, bitmap_);
  LOGFONTW face{};
  face.lfHeight = -11;
  std::wcsncpy(face.lfFaceName, gdi::kTestFontFace, LF_FACESIZE - 1);
  font_ = CreateFontIndirectW(&face);
  oldFont_ = SelectObject(dc_, font_);
  RECT all = {0, 0, width, height};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

MenuTestSurface::~MenuTestSurface() {
  // The original objects go back first: a font or bitmap should not be deleted while selected into
  // a DC.
  SelectObject(dc_, oldFont_);
  SelectObject(dc_, oldBitmap_);
  DeleteObject(font_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

DRAWITEMSTRUCT MenuTestSurface::entry(ULONG_PTR itemData, UINT state, UINT action) const {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = 1;
  dis.itemAction = action;
  dis.itemState = state;
  dis.hDC = dc_;
  dis.rcItem = RECT{0, 0, width_, height_};
  dis.itemData = itemData;
  return dis;
}

}  // namespace VRQTest
