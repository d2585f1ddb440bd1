/*
 * Checks the block transfer calls of the GDI layer by drawing between small in-memory canvases and
 * comparing the pixels that result. Each test prepares a source and a destination, sets device
 * context state such as colours, clip or brush origin, and makes one or more transfers. Results
 * are read back as 32-bit values with at() or as a text picture with art(). The last two tests
 * sweep many alphas and widths against a formula worked out in the test itself; the others use
 * results worked by hand.
 */
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include "PixelCanvas.h"

using gditest::PixelCanvas;

namespace {

const std::map<std::uint32_t, char> kColors = {
    {0x000000, '#'}, {0xFFFFFF, '.'}, {0xFF0000, 'R'}, {0x00FF00, 'G'}, {0x0000FF, 'B'}, {0x808080, 'g'}};

}  // namespace

TEST(Blit, RasterOperationsCombineSourceAndDestination) {
  // Pixels are compared with their top byte. The inverting codes must leave that byte clear:
  // NOTSRCCOPY of 0x00FF0000 gives 0x0000FFFF, not 0xFF00FFFF.
  struct Case {
    DWORD rop;
    std::uint32_t dest;
    std::uint32_t source;
    std::uint32_t expected;
  } cases[] = {
      {SRCCOPY, 0x00123456, 0x80ABCDEF, 0x80ABCDEF},  // a plain copy keeps alpha
      {SRCAND, 0x00F0F0F0, 0x00FF0F00, 0x00F00000},
      {SRCPAINT, 0x00F00000, 0x000F0F00, 0x00FF0F00},
      {SRCINVERT, 0x00FF00FF, 0x00FFFF00, 0x0000FFFF},
      {NOTSRCCOPY, 0x00000000, 0x00FF0000, 0x0000FFFF},
      {SRCERASE, 0x00FF0000, 0x00FFFF00, 0x0000FF00},  // source AND NOT destination
      {DSTINVERT, 0x00FF0000, 0x00123456, 0x0000FFFF},
      {BLACKNESS, 0x00FFFFFF, 0x00123456, 0x00000000},
      {WHITENESS, 0x00000000, 0x00123456, 0x00FFFFFF},
      {0x00AA0029, 0x00123456, 0x00654321, 0x00123456},  // destination unchanged
  };
  for (const Case& c : cases) {
    PixelCanvas source(3, 2, c.source);
    PixelCanvas dest(3, 2, c.dest);
    EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 3, 2, source.dc(), 0, 0, c.rop));
    // The last pixel of the 3 x 2 area, so a transfer that stops short of the far corner is
    // noticed.
    EXPECT_EQ(c.expected, dest.at(2, 1)) << std::hex << "rop " << c.rop;
  }
}

TEST(Blit, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours) {
  HDC maskDc = CreateCompatibleDC(nullptr);
  // Rows of 1-bit pixels, words padded to 16 bits: #..# / .##.
  const BYTE bits[] = {0x60, 0x00, 0x90, 0x00};
  HBITMAP mask = CreateBitmap(4, 2, 1, 1, bits);
  HGDIOBJ old = SelectObject(maskDc, mask);
  PixelCanvas dest(4, 2);
  SetTextColor(dest.dc(), RGB(255, 0, 0));    // 0 bits
  SetBkColor(dest.dc(), RGB(0, 0, 255));      // 1 bits
  // Row 0 holds the bits 0110, which become red, blue, blue, red.
  BitBlt(dest.dc(), 0, 0, 4, 2, maskDc, 0, 0, SRCCOPY);
  EXPECT_EQ("RBBR\nBRRB\n", dest.art(kColors));

  // The classic masked draw: AND with the mask (black where opaque) then OR.
  PixelCanvas scene(4, 2, 0x00808080);
  // With these colours a 0 bit turns into black, which ANDs the grey to black, and a 1 bit into
  // white, which leaves the grey as it was.
  SetTextColor(scene.dc(), RGB(0, 0, 0));
  SetBkColor(scene.dc(), RGB(255, 255, 255));
  BitBlt(scene.dc(), 0, 0, 4, 2, maskDc, 0, 0, SRCAND);
  EXPECT_EQ("#gg#\ng##g\n", scene.art(kColors));
  // A bitmap still selected into a device context can't be deleted, so the old one goes back
  // first.
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(Blit, ColourToMonochromeMakesTheSourceBackgroundWhite) {
  PixelCanvas picture(4, 1);
  picture.set(0, 0, 0x00FF00FF);
  picture.set(1, 0, 0x0000FF00);
  picture.set(2, 0, 0x00FF00FF);
  picture.set(3, 0, 0x00000000);
  // The background colour is read from the source context here, the reverse of the
  // monochrome-to-colour case, where the destination's colours count.
  SetBkColor(picture.dc(), RGB(255, 0, 255));  // magenta is the key
  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  BitBlt(maskDc, 0, 0, 4, 1, picture.dc(), 0, 0, SRCCOPY);
  // Rows of a device-dependent bitmap are padded to 16 bits, so four pixels take two bytes.
  BYTE bits[2] = {};
  GetBitmapBits(mask, sizeof bits, bits);
  EXPECT_EQ(0xA0, bits[0]);  // 1010: key pixels white, the rest black
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(Blit, ClippingAndViewportOriginPlaceTheCopy) {
  PixelCanvas source(2, 2, 0);
  PixelCanvas dest(6, 4);
  SetViewportOrgEx(dest.dc(), 1, 1, nullptr);
  IntersectClipRect(dest.dc(), 0, 0, 4, 1);  // logical: device (1,1)-(5,2)
  // Logical (2,0) is device (3,1). The 2 x 2 copy would cover rows 1 and 2, but the clip ends
  // before row 2, so just columns 3 and 4 of row 1 turn black.
  BitBlt(dest.dc(), 2, 0, 2, 2, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(
      "......\n"
      "...##.\n"
      "......\n"
      "......\n",
      dest.art(gditest::kInk));
  // Source rectangles reaching outside the source copy only what is there.
  SelectClipRgn(dest.dc(), nullptr);
  SetViewportOrgEx(dest.dc(), 0, 0, nullptr);
  dest.fill(0x00FFFFFF);
  // Starting at source (-1,-1) puts source pixel (0,0) at destination (1,1). The positions with no
  // source pixel behind them stay white.
  BitBlt(dest.dc(), 0, 0, 4, 4, source.dc(), -1, -1, SRCCOPY);
  EXPECT_EQ(
      "......\n"
      ".##...\n"
      ".##...\n"
      "......\n",
      dest.art(gditest::kInk));
}

TEST(Blit, OverlappingCopyWithinOneBitmapScrolls) {
  PixelCanvas canvas(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) canvas.set(x, y, static_cast<std::uint32_t>(y * 4 + x));
  // Source and destination overlap, so the order of copying matters. Going from the top left,
  // (1,1) would be overwritten with 0 before it is read, and (2,2) would get 0 instead of 5.
  BitBlt(canvas.dc(), 1, 1, 3, 3, canvas.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(0u, canvas.at(1, 1));
  EXPECT_EQ(5u, canvas.at(2, 2));
  EXPECT_EQ(10u, canvas.at(3, 3));
  // The opposite direction needs the opposite order: working from the bottom right would carry the
  // 10 of (3,3) all the way to (0,0).
  BitBlt(canvas.dc(), 0, 0, 3, 3, canvas.dc(), 1, 1, SRCCOPY);
  EXPECT_EQ(0u, canvas.at(0, 0));
  EXPECT_EQ(10u, canvas.at(2, 2));
}

TEST(Blit, StretchBltScalesByNearestNeighbourAndMirrors) {
  PixelCanvas source(2, 1);
  source.set(0, 0, 0x00FF0000);
  source.set(1, 0, 0x000000FF);
  PixelCanvas dest(4, 2);
  SetStretchBltMode(dest.dc(), COLORONCOLOR);
  EXPECT_EQ(COLORONCOLOR, GetStretchBltMode(dest.dc()));
  StretchBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ("RRBB\nRRBB\n", dest.art(kColors));
  // A negative width draws leftwards from x = 4, which mirrors the picture. The height is 1, so
  // row 1 keeps the earlier result.
  StretchBlt(dest.dc(), 4, 0, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ("BBRR\nRRBB\n", dest.art(kColors));
  // Shrinking picks every other column.
  PixelCanvas wide(4, 1);
  for (int x = 0; x < 4; ++x) wide.set(x, 0, x % 2 ? 0x000000FF : 0x00FF0000);
  PixelCanvas narrow(2, 1);
  StretchBlt(narrow.dc(), 0, 0, 2, 1, wide.dc(), 0, 0, 4, 1, SRCCOPY);
  // Each destination column samples at its centre: columns 0 and 1 read source columns 1 and 3,
  // both blue.
  EXPECT_EQ("BB\n", narrow.art(kColors));
}

TEST(Blit, PatternBrushFollowsTheBrushOrigin) {
  // A 2x2 checker: black at (0,0) and (1,1).
  const BYTE bits[] = {0x40, 0x00, 0x80, 0x00};
  HBITMAP checker = CreateBitmap(2, 2, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(checker);
  DeleteObject(checker);  // the brush keeps its own copy
  PixelCanvas canvas(4, 2);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  SetBkColor(canvas.dc(), RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(canvas.dc(), brush);
  PatBlt(canvas.dc(), 0, 0, 4, 2, PATCOPY);
  EXPECT_EQ("#.#.\n.#.#\n", canvas.art(gditest::kInk));
  // The new origin applies to the brush already selected, without selecting it again, and moves
  // the checker one pixel to the right.
  SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
  PatBlt(canvas.dc(), 0, 0, 4, 2, PATCOPY);
  EXPECT_EQ(".#.#\n#.#.\n", canvas.art(gditest::kInk));
  // The same pattern XORed over itself leaves all bits clear: black.
  PatBlt(canvas.dc(), 0, 0, 4, 2, PATINVERT);
  EXPECT_EQ("####\n####\n", canvas.art(gditest::kInk));
  SelectObject(canvas.dc(), old);
  DeleteObject(brush);
}

TEST(Blit, AlphaBlendComposesPremultipliedPixels) {
  PixelCanvas source(3, 1);
  source.set(0, 0, 0xFF102030);  // opaque
  source.set(1, 0, 0x00000000);  // transparent
  source.set(2, 0, 0x80400000);  // half: red 0x40 premultiplied
  PixelCanvas dest(3, 1, 0x00FFFFFF);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_TRUE(AlphaBlend(dest.dc(), 0, 0, 3, 1, source.dc(), 0, 0, 3, 1, blend));
  EXPECT_EQ(0xFF102030u, dest.at(0, 0));
  EXPECT_EQ(0x00FFFFFFu, dest.at(1, 0));
  // 0x40 + 255 * 127 / 255 = 0xBF for red; 0x7F for the others; alpha 0x80.
  EXPECT_EQ(0x80BF7F7Fu, dest.at(2, 0));

  // A constant alpha without per-pixel alpha mixes the two.
  PixelCanvas black(1, 1, 0);
  PixelCanvas white(1, 1, 0x00FFFFFF);
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  // Black at 128 over white leaves 255 * 127 / 255 = 127, or 0x7F, in each colour channel.
  AlphaBlend(white.dc(), 0, 0, 1, 1, black.dc(), 0, 0, 1, 1, half);
  EXPECT_EQ(0x007F7F7Fu, white.at(0, 0));
  // A source rectangle outside the source fails.
  EXPECT_FALSE(AlphaBlend(dest.dc(), 0, 0, 3, 1, source.dc(), 1, 0, 3, 1, blend));
}

TEST(Blit, TransparentBltSkipsTheKeyColour) {
  PixelCanvas source(3, 1);
  source.set(0, 0, 0x00FF00FF);
  source.set(1, 0, 0x000000FF);
  source.set(2, 0, 0xFFFF00FF);  // the key, whatever its alpha
  PixelCanvas dest(6, 1, 0x00808080);
  // Each source pixel covers two destination columns, and those of the key colour leave the grey
  // in place.
  EXPECT_TRUE(TransparentBlt(dest.dc(), 0, 0, 6, 1, source.dc(), 0, 0, 3, 1, RGB(255, 0, 255)));
  EXPECT_EQ("ggBBgg\n", dest.art(kColors));
}

namespace {

// Divides by 255 to the nearest whole number in integer arithmetic: 127 gives 509 / 510 = 0 and
// 128 gives 511 / 510 = 1.
std::uint32_t roundedDiv255(std::uint32_t x) { return (2 * x + 255) / 510; }

// Each channel as the blend's definition has it, one pixel at a time.
std::uint32_t expectedBlend(std::uint32_t d, std::uint32_t s, std::uint32_t constantAlpha, bool perPixel) {
  std::uint32_t out = 0;
  // The source alpha after scaling by the constant one; it decides how much of the destination
  // remains. Alpha 128 with constant 100 gives 50, so 205 parts of 255 remain.
  std::uint32_t sourceAlpha = roundedDiv255((s >> 24) * constantAlpha);
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF, v;
    if (perPixel) {
      // Source channels are already premultiplied, so just the constant alpha scales them. Red 64
      // at constant 100 becomes 25, and over 255 with 205 parts remaining the result is 230.
      sc = roundedDiv255(sc * constantAlpha);
      // A channel larger than its alpha could pass 255 and spill into the next channel when the
      // parts are put together, hence the limit.
      v = std::min<std::uint32_t>(255, sc + roundedDiv255(dc * (255 - sourceAlpha)));
    } else {
      // The sum is rounded once. With constant 100, source 1 and destination 2 give 410 / 255,
      // rounded to 2; rounding the two products separately would give 0 + 1.
      v = roundedDiv255(sc * constantAlpha + dc * (255 - constantAlpha));
    }
    out |= v << shift;
  }
  return out;
}

}  // namespace

// Every alpha against many channel values, at widths that leave a remainder
// after groups of pixels, 1:1 and scaled, with and without per-pixel alpha.
TEST(Blit, AlphaBlendMatchesTheFormulaForEveryAlpha) {
  // More than 256 columns, so each row runs through all alpha values; 259 leaves a remainder of 3
  // after groups of 4, 8 or 16.
  const int width = 259, height = 16;
  PixelCanvas source(width, height, 0);
  PixelCanvas original(width * 2, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t a = static_cast<std::uint32_t>(x) & 0xFF;
      // No channel exceeds the alpha, as premultiplied pixels require. The divisor a + 1 keeps the
      // remainder defined when alpha is 0.
      const std::uint32_t r = a * ((y * 37 + x) % 101) / 100, g = a * (y % 5) / 4, b = (x * 7 + y) % (a + 1);
      source.set(x, y, (a << 24) | (r << 16) | (g << 8) | b);
    }
    for (int x = 0; x < width * 2; ++x) original.set(x, y, 0x01010101u * static_cast<std::uint32_t>((x * 13 + y * 29) & 0xFF));
  }
  struct Case {
    BYTE constantAlpha;
    BYTE format;
    int destWidth;
  } cases[] = {{255, AC_SRC_ALPHA, width}, {100, AC_SRC_ALPHA, width}, {255, AC_SRC_ALPHA, width * 2},
               {77, 0, width},           {0, 0, width},            {255, 0, width},
               {200, 0, width * 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "constant " << int(c.constantAlpha) << " format " << int(c.format)
                                    << " width " << c.destWidth);
    PixelCanvas dest(c.destWidth, height, 0);
    // The blend changes its destination, so each case starts from a fresh copy of the original.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < c.destWidth; ++x) dest.set(x, y, original.at(x, y));
    BLENDFUNCTION blend{AC_SRC_OVER, 0, c.constantAlpha, c.format};
    ASSERT_TRUE(AlphaBlend(dest.dc(), 0, 0, c.destWidth, height, source.dc(), 0, 0, width, height, blend));
    // Stops after five wrong pixels, so that a broken blend doesn't flood the log.
    int wrong = 0;
    for (int y = 0; y < height && wrong < 5; ++y) {
      for (int x = 0; x < c.destWidth && wrong < 5; ++x) {
        // For equal and doubled width this picks the same column as sampling at the centre. Other
        // widths can differ, so a new case with one needs the centre formula of the next test.
        const std::uint32_t s = source.at(x * width / c.destWidth, y);
        const std::uint32_t want = expectedBlend(original.at(x, y), s, c.constantAlpha, c.format != 0);
        if (dest.at(x, y) != want) {
          ++wrong;
          ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << dest.at(x, y) << " instead of " << want;
        }
      }
    }
  }
}

// Destination column i takes source column (2i + 1) * sw / (2 * dw), for
// growing and shrinking alike, mirrored or not.
TEST(Blit, StretchBltPicksTheNearestColumnAtEverySize) {
  const int sw = 37;
  PixelCanvas source(sw, 1, 0);
  // Values differ in each column and are never 0, so a wrong column or one left undrawn shows up.
  for (int x = 0; x < sw; ++x) source.set(x, 0, 0x00010203u * static_cast<std::uint32_t>(x + 1));
  SetStretchBltMode(source.dc(), COLORONCOLOR);
  for (int dw = 1; dw <= 120; dw += 7) {
    for (bool mirror : {false, true}) {
      PixelCanvas dest(dw, 1, 0);
      SetStretchBltMode(dest.dc(), COLORONCOLOR);
      ASSERT_TRUE(StretchBlt(dest.dc(), mirror ? dw : 0, 0, mirror ? -dw : dw, 1, source.dc(), 0, 0, sw, 1, SRCCOPY));
      for (int i = 0; i < dw; ++i) {
        // Counts from the mirrored end. For width 8, column 0 reads source column 37 / 16 = 2, and
        // mirrored, with k = 7, it reads 555 / 16 = 34.
        const int k = mirror ? dw - 1 - i : i;
        const int column = static_cast<int>((2LL * k + 1) * sw / (2LL * dw));
        ASSERT_EQ(source.at(column, 0), dest.at(i, 0)) << "width " << dw << " column " << i << " mirror " << mirror;
      }
    }
  }
}
