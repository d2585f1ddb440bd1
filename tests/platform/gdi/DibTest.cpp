/*
 * Checks how device-independent bitmaps lay out their pixels and how rows convert between 32-bit
 * canvases and 32, 16, 8 and 1-bit formats. Expected values are written as raw words, so row
 * order, channel order and padding are all pinned down. A BITMAPINFO both describes the caller's
 * buffer and receives results, so its header is set anew before each change of format.
 */
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include <cstring>
#include <vector>

#include "PixelCanvas.h"

using gditest::PixelCanvas;

namespace {

// BITMAPINFO declares a single colour entry. This layout reserves the 256 that an 8-bit table can
// need, and the same space receives the three masks of a bit-field format.
struct InfoWithTable {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// A positive height means bottom-up rows. Fields not set here stay zero, including the image size
// and the colour count.
BITMAPINFOHEADER header(int width, int height, int bits, DWORD compression = BI_RGB) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bits);
  h.biCompression = compression;
  return h;
}

}  // namespace

TEST(Dib, BottomUpDibSectionKeepsTheBottomRowFirst) {
  BITMAPINFO info{};
  info.bmiHeader = header(2, 3, 32);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, bitmap);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));  // top row
  SetPixel(dc, 0, 2, RGB(0x44, 0x55, 0x66));  // bottom row
  const std::uint32_t* pixels = static_cast<const std::uint32_t*>(bits);
  // With 2 pixels per row and 3 rows, (0, 2) is index 0 and (1, 0) is (3 - 1 - 0) * 2 + 1 = 5. Red
  // moves from the low byte of a COLORREF to bits 16 to 23 of the pixel.
  EXPECT_EQ(0x00445566u, pixels[0]);
  EXPECT_EQ(0x00112233u, pixels[5]);

  DIBSECTION ds{};
  EXPECT_EQ(static_cast<int>(sizeof ds), GetObjectW(bitmap, sizeof ds, &ds));
  EXPECT_EQ(bits, ds.dsBm.bmBits);
  EXPECT_EQ(3, ds.dsBmih.biHeight);
  EXPECT_EQ(24u, ds.dsBmih.biSizeImage);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(Dib, GetDIBitsReportsTheFormatThenReadsRowsBottomUp) {
  PixelCanvas canvas(3, 2);
  canvas.set(0, 0, 0xFF010203);
  canvas.set(2, 1, 0x00A0B0C0);
  HDC screen = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  // With a bit count of 0 and no buffer, the call only fills in the header. That same header then
  // describes the buffer for the real read, so this query must come first.
  ASSERT_NE(0, GetDIBits(screen, canvas.bitmap(), 0, 0, nullptr, &info, DIB_RGB_COLORS));
  EXPECT_EQ(3, info.bmiHeader.biWidth);
  EXPECT_EQ(2, info.bmiHeader.biHeight);
  EXPECT_EQ(32, info.bmiHeader.biBitCount);
  EXPECT_EQ(24u, info.bmiHeader.biSizeImage);

  std::vector<std::uint32_t> pixels(6);
  EXPECT_EQ(2, GetDIBits(screen, canvas.bitmap(), 0, 2, pixels.data(), &info, DIB_RGB_COLORS));
  EXPECT_EQ(0x00A0B0C0u, pixels[2]);  // bottom row comes first
  EXPECT_EQ(0xFF010203u, pixels[3]);  // alpha survives

  // And back: SetDIBits writes what GetDIBits read.
  pixels[3] = 0x00ABCDEF;
  EXPECT_EQ(2, SetDIBits(screen, canvas.bitmap(), 0, 2, pixels.data(), &info, DIB_RGB_COLORS));
  EXPECT_EQ(0x00ABCDEFu, canvas.at(0, 0));
  DeleteDC(screen);
}

TEST(Dib, SixteenAndEightBitRowsConvert) {
  PixelCanvas canvas(2, 1);
  canvas.set(0, 0, 0x00FF0000);
  canvas.set(1, 0, 0x0000FF00);
  HDC screen = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);

  // 16 bits with bit fields: red in the top 5 bits, green 6, blue 5.
  InfoWithTable info{};
  info.header = header(2, 1, 16, BI_BITFIELDS);
  WORD words[2] = {};
  EXPECT_EQ(1, GetDIBits(screen, canvas.bitmap(), 0, 1, words, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
  // Full red is 31 << 11 = 0xF800 and full green is 63 << 5 = 0x07E0. The plain format below has 5
  // green bits, so they become 31 << 10 and 31 << 5.
  EXPECT_EQ(0xF800, words[0]);
  EXPECT_EQ(0x07E0, words[1]);
  DWORD masks[3];
  std::memcpy(masks, info.colors, sizeof masks);
  EXPECT_EQ(0xF800u, masks[0]);
  // 16 bits plain: 5-5-5.
  info.header = header(2, 1, 16);
  EXPECT_EQ(1, GetDIBits(screen, canvas.bitmap(), 0, 1, words, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
  EXPECT_EQ(0x7C00, words[0]);
  EXPECT_EQ(0x03E0, words[1]);

  // 8 bits: indexes into the colour table that comes back with them.
  info.header = header(2, 1, 8);
  // Rows are padded to 4 bytes, so two 1-byte pixels still need a 4-byte buffer.
  BYTE indexes[4] = {};
  EXPECT_EQ(1, GetDIBits(screen, canvas.bitmap(), 0, 1, indexes, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
  for (int i = 0; i < 2; ++i) {
    const RGBQUAD& q = info.colors[indexes[i]];
    std::uint32_t back = (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
    EXPECT_EQ(canvas.at(i, 0), back);
  }
  // Reading a 1-bit DIB: colour table entries by bit.
  info.header = header(8, 1, 1);
  // RGBQUAD lists blue first, so entry 0 is red and entry 1 is blue.
  info.colors[0] = {0, 0, 0xFF, 0};
  info.colors[1] = {0xFF, 0, 0, 0};
  // The leftmost pixel is the highest bit of the first byte, 0x40 on a little-endian machine.
  // Pixel 0 therefore reads bit 0 and is red, and pixel 1 reads bit 1 and is blue.
  const DWORD row = 0x40;  // 0100 0000
  PixelCanvas wide(8, 1);
  EXPECT_EQ(1, SetDIBits(screen, wide.bitmap(), 0, 1, &row, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
  EXPECT_EQ(0x00FF0000u, wide.at(0, 0));
  EXPECT_EQ(0x000000FFu, wide.at(1, 0));
  DeleteDC(screen);
}

TEST(Dib, UnsupportedSectionsAndBadArgumentsFail) {
  BITMAPINFO info{};
  info.bmiHeader = header(4, 4, 24);
  // A non-null start value makes it visible that a failed call resets the pointer to null.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(nullptr, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  EXPECT_EQ(nullptr, bits);
  info.bmiHeader = header(0, 4, 32);
  EXPECT_EQ(nullptr, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // 2^20 by 2^20 pixels of 4 bytes is 2^42 bytes, which would wrap to 0 in 32-bit arithmetic.
  info.bmiHeader = header(1 << 20, 1 << 20, 32);
  EXPECT_EQ(nullptr, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  EXPECT_EQ(0, GetDIBits(nullptr, nullptr, 0, 1, nullptr, &info, DIB_RGB_COLORS));
}
