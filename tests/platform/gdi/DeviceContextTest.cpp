/*
 * Exercises device contexts and the objects selected into them: saved state, handle lifetime,
 * object records, bitmap formats, surfaces and clipping. Most tests build a small canvas or memory
 * DC, draw or select through the GDI calls, then read state or pixels back. Selection order
 * matters throughout, because an object still selected in a DC refuses deletion. The surface tests
 * go below the GDI handles and check the pixel memory directly.
 */
#include <gdi/Surface.h>
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include <memory>
#include <vector>

#include "PixelCanvas.h"

using gditest::PixelCanvas;

TEST(DeviceContext, SaveAndRestoreBringBackStateObjectsAndClip) {
  PixelCanvas canvas(20, 20);
  HDC dc = canvas.dc();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SetTextColor(dc, RGB(1, 2, 3));
  SetViewportOrgEx(dc, 5, 6, nullptr);
  // Level 1 holds the first text colour, the (5, 6) origin, the original pen and no clip.
  // Everything changed below must be undone by restoring it.
  int level = SaveDC(dc);
  EXPECT_EQ(1, level);

  HGDIOBJ oldPen = SelectObject(dc, red);
  SetTextColor(dc, RGB(9, 9, 9));
  SetBkMode(dc, TRANSPARENT);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  IntersectClipRect(dc, 0, 0, 2, 2);
  // Saved with nothing changed afterwards, so the relative restore that follows must leave the red
  // pen and the 2-pixel clip in place while removing this level from the stack.
  EXPECT_EQ(2, SaveDC(dc));

  EXPECT_TRUE(RestoreDC(dc, -1));  // back to level 2's state: still red and clipped
  EXPECT_EQ(red, GetCurrentObject(dc, OBJ_PEN));
  RECT box;
  EXPECT_EQ(SIMPLEREGION, GetClipBox(dc, &box));
  EXPECT_EQ(2, box.right);

  // A positive argument names an absolute level. Restoring level 1 also discards it, which is why
  // a second restore of level 1 fails below.
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(oldPen, GetCurrentObject(dc, OBJ_PEN));
  EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc));
  EXPECT_EQ(OPAQUE, GetBkMode(dc));
  POINT org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(5, org.x);
  EXPECT_EQ(6, org.y);
  EXPECT_EQ(SIMPLEREGION, GetClipBox(dc, &box));
  // The clip box is in logical units: device 0 to 20 minus the viewport origin 5 gives -5 to 15.
  EXPECT_EQ(-5, box.left);  // the whole bitmap, seen through the viewport origin
  EXPECT_EQ(15, box.right);
  EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
  // Not selected any more, so it can go.
  EXPECT_TRUE(DeleteObject(red));
}

TEST(DeviceContext, SelectingReturnsThePreviousObjectAndSelectedObjectsStay) {
  PixelCanvas canvas(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  HGDIOBJ previous = SelectObject(canvas.dc(), brush);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), previous);
  // A selected brush refuses deletion and keeps its type. Selecting the previous brush back
  // returns this one, showing it was still current, and only then does deletion succeed.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brush));
  EXPECT_EQ(brush, SelectObject(canvas.dc(), previous));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(0u, GetObjectType(brush));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock objects survive
  EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(GetStockObject(BLACK_PEN)));
}

TEST(DeviceContext, HandlesStayValidWhileLiveAndUnknownOnceDeleted) {
  // Enough objects to span several blocks of the handle table, deleted in an
  // order that empties whole blocks while others keep live objects.
  std::vector<HBRUSH> brushes;
  // The red byte carries the low byte of the index, so a surviving handle can be matched to its
  // own record: brush 700 must read back red 188, since 700 & 0xFF is 188.
  for (int i = 0; i < 1500; ++i) brushes.push_back(CreateSolidBrush(RGB(i & 0xFF, 0, 0)));
  for (size_t i = 0; i < brushes.size(); ++i) {
    // Only brushes 0, 700 and 1400 survive; the other 1497 are deleted.
    if (i % 700 != 0) {
      ASSERT_TRUE(DeleteObject(brushes[i]));
    }
  }
  for (size_t i = 0; i < brushes.size(); ++i) {
    // Cleared on each pass so that the error checked below can only come from the lookup of this
    // handle, not from an earlier one.
    SetLastError(0);
    LOGBRUSH lb{};
    if (i % 700 == 0) {
      EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brushes[i]));
      EXPECT_EQ(static_cast<int>(sizeof lb), GetObjectW(brushes[i], sizeof lb, &lb));
      EXPECT_EQ(RGB(i & 0xFF, 0, 0), lb.lbColor);
    } else {
      EXPECT_EQ(0u, GetObjectType(brushes[i]));
      EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
      EXPECT_EQ(0, GetObjectW(brushes[i], sizeof lb, &lb));
      EXPECT_FALSE(DeleteObject(brushes[i]));
    }
  }
  // Handles that were never given out, between and beyond the real ones.
  for (HGDIOBJ stranger : {reinterpret_cast<HGDIOBJ>(reinterpret_cast<UINT_PTR>(brushes[0]) + 1),
                           reinterpret_cast<HGDIOBJ>(reinterpret_cast<UINT_PTR>(brushes.back()) + 0x100000),
                           reinterpret_cast<HGDIOBJ>(UINT_PTR{8}), static_cast<HGDIOBJ>(nullptr)}) {
    SetLastError(0);
    EXPECT_EQ(0u, GetObjectType(stranger));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
    SetLastError(0);
    EXPECT_FALSE(DeleteObject(stranger));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  }
  for (size_t i = 0; i < brushes.size(); i += 700) EXPECT_TRUE(DeleteObject(brushes[i]));
  // A device context is not deleted through DeleteObject, and says nothing.
  HDC memory = CreateCompatibleDC(nullptr);
  // Cleared first, so the 0 read afterwards shows that the refused call left the last error alone.
  SetLastError(0);
  EXPECT_FALSE(DeleteObject(memory));
  EXPECT_EQ(0u, GetLastError());
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(memory));
  EXPECT_TRUE(DeleteDC(memory));
}

TEST(DeviceContext, NewSurfacesAreBlackEvenWhereTheirMemoryServedBefore) {
  // Sizes below and above the size whose memory is kept for the next surface.
  for (int side : {16, 200, 600}) {
    // Each round's surface is destroyed at the end of the iteration after being filled with a
    // pattern. If the next round receives the same memory without clearing, the old 0xFF123456
    // shows up in the zero check. Alternating the row order covers both layouts.
    for (int round = 0; round < 3; ++round) {
      gdi::Surface surface(side, side + 1, false, round % 2 ? gdi::Surface::Order::BottomUp : gdi::Surface::Order::TopDown);
      const std::uint32_t* bits = surface.bits();
      // Reads the raw memory in sequence, so the check does not depend on row order. The assertion
      // stops at the first dirty pixel rather than reporting up to 600 * 601 of them.
      for (int i = 0; i < side * (side + 1); ++i) ASSERT_EQ(0u, bits[i]) << side << " pixel " << i;
      surface.fill(0xFF123456u);
      // The last column of the last row, since the height is side + 1. Being off the square, it
      // would expose a copy that confused width with height.
      surface.setPixel(side - 1, side, 0x00ABCDEFu);
      gdi::Surface copy(surface);
      EXPECT_EQ(0x00ABCDEFu, copy.pixel(side - 1, side));
      EXPECT_EQ(0xFF123456u, copy.pixel(0, 0));
      EXPECT_EQ(surface.order(), copy.order());
    }
    // Kept memory given back between sizes: new surfaces are made afresh,
    // and the surfaces still there keep theirs.
    gdi::Surface alive(side, side, false);
    alive.fill(0xFF654321u);
    // Called twice in a row with no surface destroyed in between, so the second call must cope
    // with having nothing new to give back.
    gdi::releaseKeptPixels();
    gdi::releaseKeptPixels();
    gdi::Surface after(side, side, false);
    EXPECT_EQ(0u, after.pixel(side - 1, side - 1));
    EXPECT_EQ(0xFF654321u, alive.pixel(side - 1, side - 1));
  }
  // A zero dimension makes an empty surface that still remembers both sizes, and copying it must
  // work without any pixels.
  gdi::Surface empty(0, 5);
  EXPECT_EQ(0, empty.width());
  gdi::Surface emptyCopy(empty);
  EXPECT_EQ(5, emptyCopy.height());
}

TEST(DeviceContext, ABitmapLivesInOneMemoryDcAtATime) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(a, 2, 2);
  HGDIOBJ defaultBitmap = SelectObject(a, bitmap);
  ASSERT_NE(nullptr, defaultBitmap);
  // The bitmap is still selected in a, so b refuses it with null and deletion fails too. Both
  // become possible once a takes its default bitmap back.
  EXPECT_EQ(nullptr, SelectObject(b, bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  SelectObject(a, defaultBitmap);
  EXPECT_NE(nullptr, SelectObject(b, bitmap));
  DeleteDC(b);  // deselects everything
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(a);
}

TEST(DeviceContext, ObjectTypesAndRecords) {
  HDC screen = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, screen);
  // Only the display can be opened by name here; a printer request yields null.
  EXPECT_EQ(nullptr, CreateDCW(L"PRINTER", nullptr, nullptr, nullptr));
  HDC memory = CreateCompatibleDC(screen);
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  HBITMAP ddb = CreateCompatibleBitmap(screen, 3, 2);
  LOGFONTW lf{};
  lf.lfHeight = -12;
  HFONT font = CreateFontIndirectW(&lf);

  struct Case {
    HGDIOBJ object;
    DWORD type;
  } cases[] = {{screen, OBJ_DC}, {memory, OBJ_MEMDC}, {pen, OBJ_PEN},   {brush, OBJ_BRUSH},
               {region, OBJ_REGION}, {ddb, OBJ_BITMAP}, {font, OBJ_FONT}};
  for (const Case& c : cases) EXPECT_EQ(c.type, GetObjectType(c.object));

  LOGPEN lp{};
  EXPECT_EQ(static_cast<int>(sizeof lp), GetObjectW(pen, sizeof lp, &lp));
  EXPECT_EQ(static_cast<UINT>(PS_DASH), lp.lopnStyle);
  EXPECT_EQ(3, lp.lopnWidth.x);
  EXPECT_EQ(RGB(1, 2, 3), lp.lopnColor);
  LOGBRUSH lb{};
  EXPECT_EQ(static_cast<int>(sizeof lb), GetObjectW(brush, sizeof lb, &lb));
  EXPECT_EQ(static_cast<UINT>(BS_HATCHED), lb.lbStyle);
  EXPECT_EQ(static_cast<ULONG_PTR>(HS_CROSS), lb.lbHatch);
  // A device-dependent bitmap has no DIBSECTION, only its BITMAP.
  DIBSECTION ds{};
  // The buffer has room for a DIBSECTION, but the return value is only the size of the BITMAP that
  // was filled in. That structure is the first member of DIBSECTION, so its fields are read
  // through dsBm.
  EXPECT_EQ(static_cast<int>(sizeof(BITMAP)), GetObjectW(ddb, sizeof ds, &ds));
  EXPECT_EQ(3, ds.dsBm.bmWidth);
  EXPECT_EQ(32, ds.dsBm.bmBitsPixel);
  EXPECT_EQ(nullptr, ds.dsBm.bmBits);
  LOGFONTW back{};
  EXPECT_EQ(static_cast<int>(sizeof back), GetObjectW(font, sizeof back, &back));
  EXPECT_EQ(-12, back.lfHeight);
  // A buffer one byte short of the record yields 0 instead of a truncated LOGPEN.
  EXPECT_EQ(0, GetObjectW(pen, sizeof lp - 1, &lp));

  EXPECT_EQ(96, GetDeviceCaps(screen, LOGPIXELSY));
  EXPECT_EQ(96, GetDeviceCaps(memory, LOGPIXELSX));
  EXPECT_EQ(32, GetDeviceCaps(screen, BITSPIXEL));

  for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(region),
                    static_cast<HGDIOBJ>(ddb), static_cast<HGDIOBJ>(font)}) {
    EXPECT_TRUE(DeleteObject(o));
  }
  DeleteDC(memory);
  DeleteDC(screen);
}

TEST(DeviceContext, CompatibleBitmapOfAFreshMemoryDcIsMonochrome) {
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(memory, 8, 8);
  BITMAP bm{};
  GetObjectW(mono, sizeof bm, &bm);
  EXPECT_EQ(1, bm.bmBitsPixel);
  // Eight 1-bit pixels fill one byte, and bitmap rows are padded to 16 bits, hence 2.
  EXPECT_EQ(2, bm.bmWidthBytes);

  HDC screen = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP color = CreateCompatibleBitmap(screen, 8, 8);
  // The format of a compatible bitmap follows the bitmap currently selected in the memory DC, so
  // with a 32-bit one selected the same call now yields 32 bits. The old bitmap goes back before
  // the deletions, because color cannot be deleted while selected.
  HGDIOBJ old = SelectObject(memory, color);
  HBITMAP alsoColor = CreateCompatibleBitmap(memory, 8, 8);
  GetObjectW(alsoColor, sizeof bm, &bm);
  EXPECT_EQ(32, bm.bmBitsPixel);
  SelectObject(memory, old);
  for (HBITMAP b : {mono, color, alsoColor}) DeleteObject(b);
  DeleteDC(memory);
  DeleteDC(screen);
}

TEST(DeviceContext, SurfaceDcDrawsAtItsOriginWithinItsVisibleArea) {
  auto surface = std::make_shared<gdi::Surface>(10, 6);
  surface->fill(0x00FFFFFF);
  // Device (0, 0) at surface (3, 1); only device x < 4 is visible.
  HRGN visible = CreateRectRgn(0, 0, 4, 100);
  HDC dc = gdi::createSurfaceDC(surface, POINT{3, 1}, visible);
  // The region can go at once: the clipping checked below still works, so the DC does not depend
  // on the caller's handle.
  DeleteObject(visible);
  ASSERT_NE(nullptr, dc);
  EXPECT_EQ(static_cast<DWORD>(OBJ_DC), GetObjectType(dc));
  RECT all{0, 0, 10, 10};
  // The fill asks for 10 by 10, but device x 0 to 3 lands on surface columns 3 to 6, and y starts
  // at row 1 and stops at the surface's last row, 5.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  std::string rows;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) rows += surface->pixel(x, y) ? '.' : '#';
    rows += '\n';
  }
  EXPECT_EQ(
      "..........\n"
      "...####...\n"
      "...####...\n"
      "...####...\n"
      "...####...\n"
      "...####...\n",
      rows);
  POINT org;
  GetDCOrgEx(dc, &org);
  EXPECT_EQ(3, org.x);
  EXPECT_EQ(gdi::surfaceOf(dc), surface);

  // Moving the DC (the window moved) moves later drawing.
  EXPECT_TRUE(gdi::setSurfaceDCArea(dc, POINT{0, 0}, nullptr));
  SetPixel(dc, 0, 0, RGB(0, 0, 0));
  EXPECT_EQ(0u, surface->pixel(0, 0) & 0xFFFFFF);
  DeleteDC(dc);
}

TEST(DeviceContext, ClipRegionsCombineWithTheDeviceArea) {
  PixelCanvas canvas(8, 4);
  HDC dc = canvas.dc();
  HRGN left = CreateRectRgn(0, 0, 4, 4);
  EXPECT_EQ(SIMPLEREGION, SelectClipRgn(dc, left));
  OffsetRgn(left, 100, 0);  // the DC kept a copy
  // Cutting a 2 by 2 hole out of the 4 by 4 clip leaves a ring, which no single rectangle can
  // describe, so the result is complex.
  EXPECT_EQ(COMPLEXREGION, ExcludeClipRect(dc, 1, 1, 3, 3));
  RECT all{0, 0, 8, 4};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(
      "####....\n"
      "#..#....\n"
      "#..#....\n"
      "####....\n",
      canvas.art(gditest::kInk));
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn overwrites an existing region, which is why an empty one is created first. It
  // returns 1 when a clip is set and 0 when there is none, as after the null selection below.
  EXPECT_EQ(1, GetClipRgn(dc, copy));
  EXPECT_TRUE(PtInRegion(copy, 0, 0));
  EXPECT_FALSE(PtInRegion(copy, 1, 1));
  EXPECT_FALSE(PtVisible(dc, 5, 0));
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(0, GetClipRgn(dc, copy));
  EXPECT_TRUE(PtVisible(dc, 5, 0));
  DeleteObject(copy);
  DeleteObject(left);
}
