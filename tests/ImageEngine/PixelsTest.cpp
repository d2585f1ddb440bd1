/*
 * Checks the pixel arithmetic against results worked out separately from it. Blending is compared
 * with referenceMix, a slow floating-point formula applied channel by channel, and with edge
 * values worked by hand. Grey, highlight, fade and mix are held to fixed results. The
 * processPixels test then builds its expectations from those same functions, so it shows which of
 * them a style selects, while their own values rest on the earlier tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ImageEngine/BlendPixel.h"
#include "ImageEngine/Pixels.h"
#include "support/CaptureLogger.h"

using namespace VRQ::ImageEngine;

namespace {

// Nothing is masked: r, g and b must be at most 255, or they spill into the channel above.
DWORD pixel(DWORD a, DWORD r, DWORD g, DWORD b) { return a << 24 | r << 16 | g << 8 | b; }

// Channel by channel: d + floor((s - d) * k / 256), the floor taken also
// below zero.
DWORD referenceMix(DWORD d, DWORD s, int k) {
  // The loop leaves out shift 24, so the top byte stays 0 whatever alpha d and s carry.
  DWORD out = 0;
  for (int shift : {0, 8, 16}) {
    const int dc = (d >> shift) & 0xFF;
    const int sc = (s >> shift) & 0xFF;
    // Integer division would round toward zero. With dc = 255, sc = 0 and k = 1, -255 / 256 floors
    // to -1 and gives 254; truncation would leave 255. For k from 0 to 256, v stays between dc and
    // sc, so it fits its byte.
    const int v = dc + static_cast<int>(std::floor((sc - dc) * k / 256.0));
    out |= static_cast<DWORD>(v) << shift;
  }
  return out;
}

}  // namespace

TEST(Pixels, BlendMatchesTheChannelFormulaForEveryAlpha) {
  const DWORD channels[] = {0, 1, 2, 17, 127, 128, 200, 254, 255};
  // 255 is a multiple of 5, so the steps reach both the transparent and the opaque end.
  for (DWORD alpha = 0; alpha < 256; alpha += 5) {
    for (DWORD sc : channels) {
      for (DWORD dc : channels) {
        // Different values in each channel, so a borrow between lanes shows.
        const DWORD s = pixel(alpha, sc, 255 - sc, sc / 2);
        // The nonzero alpha shows whether the blend clears the destination's top byte, as the
        // reference does.
        const DWORD d0 = pixel(0x5A, dc, dc / 3, 255 - dc);
        DWORD d = d0;
        VRQ::blendPixel(&d, s);
        // The weight is alpha + 1, from 1 to 256, so an opaque source replaces the destination
        // exactly.
        ASSERT_EQ(d, referenceMix(d0, s, static_cast<int>(alpha) + 1))
            << std::hex << "s=" << s << " d=" << d0;
      }
    }
  }
}

TEST(Pixels, BlendEdgeCases) {
  const struct {
    DWORD d, s, expected;
  } cases[] = {
      {0xFF123456, 0xFFABCDEF, 0x00ABCDEF},  // opaque: the source, alpha 0
      {0x00000000, 0x00FFFFFF, 0x00000000},  // transparent white over black: weight 1
      {0x00FFFFFF, 0x00000000, 0x00FEFEFE},  // transparent black over white: one step down
      {0x00808080, 0x7F000000, 0x00404040},  // half over grey
  };
  for (const auto& c : cases) {
    DWORD d = c.d;
    VRQ::blendPixel(&d, c.s);
    EXPECT_EQ(d, c.expected) << std::hex << c.d << " " << c.s;
  }
}

TEST(Pixels, GreyHighlightFadeAndMix) {
  const struct {
    const char* what;
    DWORD got, expected;
  } cases[] = {
      {"grey red", grayPixel(pixel(0xFF, 255, 0, 0)), pixel(0xFF, 76, 76, 76)},
      {"grey green", grayPixel(pixel(0x80, 0, 255, 0)), pixel(0x80, 153, 153, 153)},
      {"grey blue", grayPixel(pixel(0x00, 0, 0, 255)), pixel(0x00, 24, 24, 24)},
      {"highlight black", highlightPixel(pixel(0xFF, 0, 0, 0)), pixel(0xFF, 51, 51, 51)},
      {"highlight white", highlightPixel(pixel(0x10, 255, 255, 255)), pixel(0x10, 255, 255, 255)},
      {"highlight red keeps its hue", highlightPixel(pixel(0xFF, 255, 0, 0)), pixel(0xFF, 255, 51, 51)},
      {"highlight blue keeps its hue", highlightPixel(pixel(0x40, 0, 0, 255)), pixel(0x40, 51, 51, 255)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what << std::hex << " got " << c.got;

  DWORD d = 0;
  mixPixel(&d, 0x00FFFFFF, 80);  // weight 81, alpha ignored
  // 255 * 81 / 256 is 80.68, floored to 80.
  EXPECT_EQ(d, pixel(0, 80, 80, 80));
  d = 0;
  fadePixel(&d, 0xFFFFFFFF, 80);  // weight (256 * 80) >> 8 = 80
  EXPECT_EQ(d, pixel(0, 79, 79, 79));
  d = 0;
  fadePixel(&d, 0x7FFFFFFF, 80);  // weight (128 * 80) >> 8 = 40
  EXPECT_EQ(d, pixel(0, 39, 39, 39));
}

TEST(Pixels, ProcessPixelsCombinesByStyle) {
  const DWORD background = pixel(0x00, 10, 100, 200);
  const DWORD src[2] = {pixel(0x80, 250, 40, 90), pixel(0xFF, 0, 0, 0)};
  const auto bright = [](DWORD p) { return highlightPixel(p); };
  const auto grey = [](DWORD p) { return grayPixel(p); };
  // Grey is taken from the highlighted channels: pure red reaches grayPixel as 255, 51, 51.
  const auto both = [](DWORD p) { return grayPixel(highlightPixel(p)); };
  const auto same = [](DWORD p) { return p; };
  const auto blend = [](DWORD d, DWORD s) { VRQ::blendPixel(&d, s); return d; };
  const auto copy = [](DWORD, DWORD s) { return s; };
  const auto fade = [](DWORD d, DWORD s) { fadePixel(&d, s, 80); return d; };
  const auto mix = [](DWORD d, DWORD s) { mixPixel(&d, s, 80); return d; };
  typedef DWORD (*Prep)(DWORD);
  typedef DWORD (*Comb)(DWORD, DWORD);
  const Prep preps[4] = {same, grey, bright, both};
  const Comb combs[4] = {blend, copy, fade, mix};
  // Entries pair with combs by index. The loop's p supplies the low two bits: 1 greys, 2
  // highlights, 3 does both.
  const int combStyle[4] = {0, 4, 0x40, 0x44};
  for (int c = 0; c < 4; ++c) {
    for (int p = 0; p < 4; ++p) {
      // Bits that belong to placement change nothing here.
      for (int placementBits : {0, 8 | 16 | 32 | 0x80}) {
        const int style = combStyle[c] | p | placementBits;
        // Filled afresh for each style, because blend, fade and mix read the destination they
        // overwrite.
        DWORD row[2] = {background, background};
        processPixels(row, src, 2, style);
        for (int i = 0; i < 2; ++i)
          EXPECT_EQ(row[i], combs[c](background, preps[p](src[i]))) << "style 0x" << std::hex << style << " pixel " << i;
      }
    }
  }
}

TEST(Pixels, ProcessPixelsReportsBadRowsAndTouchesNothing) {
  VRQTest::ScopedCapture capture("ERROR");
  DWORD row[1] = {0x01020304};
  const DWORD src[1] = {0xFFFFFFFF};
  processPixels(nullptr, src, 1, 0);
  processPixels(row, nullptr, 1, 0);
  processPixels(row, src, 0, 0);
  EXPECT_EQ(row[0], 0x01020304u);
  // Either null pointer trips the same assertion, hence two lines; the zero width has its own.
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"destPixels != NULL && srcPixels != NULL").size(), 2u);
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"srcWidth > 0").size(), 1u);
}
