/*
 * Tests image lists, icons and DrawState by drawing onto small PixelCanvas bitmaps and comparing
 * the pixels, mostly as rows of letters made by PixelCanvas::art. Each test builds its own GDI
 * objects, draws, checks the picture and then checks or performs the release. Canvas pixels are
 * 0xRRGGBB while RGB() puts red in the low byte; the key colour and white used here read the same
 * in both orders.
 */
#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include <cwchar>

#include "PixelCanvas.h"

namespace imagelisttest {
namespace {

using gditest::PixelCanvas;

// No expected picture contains 'M', so the letter shows up in a failure when the key colour was
// drawn instead of masked.
const std::map<std::uint32_t, char> kColors = {{0x000000, '#'}, {0xFFFFFF, '.'}, {0xFF0000, 'R'}, {0x0000FF, 'B'},
                                               {0x808080, 'g'}, {0xFF00FF, 'M'}, {0x7F0080, 'h'}};

TEST(ImageList, AddMaskedCutsAStripAndDrawsThroughTheMask) {
  HIMAGELIST list = ImageList_Create(3, 1, ILC_COLOR32 | ILC_MASK, 4, 4);
  ASSERT_NE(nullptr, list);
  PixelCanvas strip(6, 1);
  const std::uint32_t pixels[] = {0xFF0000, 0xFF00FF, 0xFF0000, 0x0000FF, 0x0000FF, 0xFF00FF};
  for (int x = 0; x < 6; ++x) strip.set(x, 0, pixels[x]);
  // Six pixels at three per image make two images, R M R and B B M; the result is the index of the
  // first one added.
  EXPECT_EQ(0, ImageList_AddMasked(list, strip.bitmap(), RGB(255, 0, 255)));
  EXPECT_EQ(2, ImageList_GetImageCount(list));
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  EXPECT_EQ(3, cx);

  PixelCanvas canvas(6, 1, 0x808080);
  ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  ImageList_Draw(list, 1, canvas.dc(), 3, 0, ILD_TRANSPARENT);
  // Both magenta pixels let the gray canvas through: "RgR" from image 0, "BBg" from image 1.
  EXPECT_EQ("RgRBBg\n", canvas.art(kColors));
  // With a background colour the masked pixels take it; the mask itself is black where opaque.
  ImageList_SetBkColor(list, RGB(255, 255, 255));
  ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_NORMAL);
  ImageList_Draw(list, 1, canvas.dc(), 3, 0, ILD_MASK);
  EXPECT_EQ("R.R##.\n", canvas.art(kColors));

  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(1, ImageList_GetImageCount(list));
  EXPECT_TRUE(ImageList_RemoveAll(list));
  EXPECT_EQ(0, ImageList_GetImageCount(list));
  // A missing bitmap yields -1 rather than an index, even with an empty list.
  EXPECT_EQ(-1, ImageList_AddMasked(list, nullptr, 0));
  EXPECT_TRUE(ImageList_Destroy(list));
  // The handle is stale by now, and asking it for a count must give zero.
  EXPECT_EQ(0, ImageList_GetImageCount(list));
}

TEST(ImageList, ThirtyTwoBitImagesBlendByTheirAlpha) {
  HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR32 | ILC_MASK, 1, 1);
  PixelCanvas picture(2, 1);
  picture.set(0, 0, 0xFFFF0000);  // opaque red
  picture.set(1, 0, 0x800000FF);  // half blue (straight alpha)
  EXPECT_EQ(0, ImageList_Add(list, picture.bitmap(), nullptr));
  PixelCanvas canvas(2, 1, 0x00FF0000);
  ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  // at() returns the top byte too, so these checks also require the canvas alpha to stay zero.
  EXPECT_EQ(0x00FF0000u, canvas.at(0, 0));
  // Alpha 0x80 is 128: blue becomes 255 * 128 / 255 = 0x80, and the red beneath keeps 255 * 127 /
  // 255 = 0x7F.
  EXPECT_EQ(0x007F0080u, canvas.at(1, 0));

  HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
  ASSERT_NE(nullptr, icon);
  // Index -1 appends instead of replacing, so the icon lands at index 1.
  EXPECT_EQ(1, ImageList_ReplaceIcon(list, -1, icon));
  EXPECT_EQ(2, ImageList_GetImageCount(list));
  DestroyIcon(icon);
  ImageList_Destroy(list);
}

TEST(Icons, MaskAndColourBitmapsMakeAnIcon) {
  // Mask: left pixel transparent. Colour: blue on the right.
  const BYTE maskBits[] = {0x80, 0x00};
  // Monochrome rows are padded to 16 bits, so one row takes two bytes; the top bit of 0x80 is the
  // left pixel.
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, maskBits);
  PixelCanvas colour(2, 1, 0);
  colour.set(1, 0, 0x0000FF);
  HGDIOBJ selected = SelectObject(colour.dc(), GetStockObject(BLACK_PEN));  // colour stays selected: a copy is taken
  ICONINFO info{TRUE, 0, 0, mask, colour.bitmap()};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(nullptr, icon);
  (void)selected;
  // An icon is not a GDI object: it has no object type, DeleteObject refuses it, and DestroyIcon
  // is what frees it.
  EXPECT_EQ(0u, GetObjectType(icon));
  EXPECT_FALSE(DeleteObject(icon));

  PixelCanvas canvas(4, 2, 0x808080);
  EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 4, 2, 0, nullptr, DI_NORMAL));
  // Drawing 2x1 at 4x2 doubles each pixel both ways; the masked left half leaves the gray canvas.
  EXPECT_EQ("ggBB\nggBB\n", canvas.art(kColors));

  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(icon, &back));
  BITMAP bm{};
  GetObjectW(back.hbmMask, sizeof bm, &bm);
  EXPECT_EQ(1, bm.bmBitsPixel);
  GetObjectW(back.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(2, bm.bmWidth);
  // GetIconInfo hands out new bitmaps that the caller has to delete, separately from the icon.
  DeleteObject(back.hbmMask);
  DeleteObject(back.hbmColor);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  DeleteObject(mask);
}

TEST(DrawState, DisabledTextIsEmbossedInTheThreeDColours) {
  PixelCanvas canvas(6, 5, 0);
  LOGFONTW lf{};
  lf.lfHeight = 4;
  lf.lfWidth = 3;
  std::wcscpy(lf.lfFaceName, gdi::kTestFontFace);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  const wchar_t* text = L"&ab";
  // Length and size of zero make DrawState measure the null-terminated text itself; '&' is not
  // drawn but underlines the next letter.
  EXPECT_TRUE(DrawStateW(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 0, 0, 0, 0,
                         DST_PREFIXTEXT | DSS_DISABLED));
  // Legend keys are pixel values, so the system colours are converted first. Where the two shapes
  // overlap, as at (1, 2), the shadow colour must win.
  const std::map<std::uint32_t, char> legend = {{0, '#'},
                                                {gdi::pixelFromColor(GetSysColor(COLOR_3DHILIGHT)), 'h'},
                                                {gdi::pixelFromColor(GetSysColor(COLOR_3DSHADOW)), 's'}};
  // Blocks for "ab" and the mnemonic underline under 'a' in the shadow colour,
  // the same shape in the highlight colour one pixel down and right.
  EXPECT_EQ(
      "######\n"
      "ss#ss#\n"
      "sshssh\n"
      "sss#hh\n"
      "#hhh##\n",
      canvas.art(legend));
  // The font has to leave the DC before it can be deleted.
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
}

}  // namespace
}  // namespace imagelisttest
