/*
 * Pins exact results for colour conversion, scaled integer division, rectangle arithmetic and
 * system colours, mostly from tables of inputs and expected values. The tests share no fixture and
 * need no device context. The last one changes a system colour, state that outlives the test, so
 * it puts the old value back before it ends.
 */
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

TEST(Colors, HlsConversionOfKnownColours) {
  // Greys have no hue of their own: saturation is 0 and the hue comes back as 160.
  struct Case {
    COLORREF color;
    WORD h, l, s;
  } cases[] = {
      {RGB(255, 0, 0), 0, 120, 240},   {RGB(0, 255, 0), 80, 120, 240}, {RGB(0, 0, 255), 160, 120, 240},
      {RGB(255, 255, 255), 160, 240, 0}, {RGB(0, 0, 0), 160, 0, 0},    {RGB(128, 128, 128), 160, 120, 0},
  };
  for (const Case& c : cases) {
    WORD h, l, s;
    ColorRGBToHLS(c.color, &h, &l, &s);
    EXPECT_EQ(c.h, h) << std::hex << c.color;
    EXPECT_EQ(c.l, l) << std::hex << c.color;
    EXPECT_EQ(c.s, s) << std::hex << c.color;
    EXPECT_EQ(c.color, ColorHLSToRGB(h, l, s));
  }
}

TEST(Colors, AdjustLumaBrightensTowardsWhite) {
  // Scaled: 200 thousandths of the way from the luminance to white.
  EXPECT_EQ(RGB(255, 255, 255), ColorAdjustLuma(RGB(255, 255, 255), 200, TRUE));
  EXPECT_EQ(RGB(51, 51, 51), ColorAdjustLuma(RGB(0, 0, 0), 200, TRUE));
  // Red has luminance 120 of 240; a fifth of the remaining 120 gives 144, which at full saturation
  // is (255, 51, 51).
  EXPECT_EQ(RGB(255, 51, 51), ColorAdjustLuma(RGB(255, 0, 0), 200, TRUE));
  EXPECT_EQ(RGB(102, 102, 102), ColorAdjustLuma(RGB(128, 128, 128), -200, TRUE));
  // The high byte of a pixel value passed as a colour does not disturb it.
  EXPECT_EQ(RGB(51, 51, 51), ColorAdjustLuma(0xFF000000, 200, TRUE));
}

TEST(Colors, MulDivRoundsAndReportsOverflow) {
  // Halves round away from zero: 5*1/2 gives 3 and -5*1/2 gives -3. A zero divisor or a result
  // beyond 32 bits gives -1, but 0x40000000*4/4 succeeds because only the intermediate product is
  // too wide.
  struct Case {
    int a, b, c, expected;
  } cases[] = {{9, 96, 72, 12}, {10, 1, 3, 3}, {10, 2, 3, 7}, {-10, 2, 3, -7}, {5, 1, 2, 3},
               {-5, 1, 2, -3}, {1, 1, 0, -1}, {0x7FFFFFFF, 2, 1, -1}, {0x40000000, 4, 4, 0x40000000}};
  for (const Case& c : cases) EXPECT_EQ(c.expected, MulDiv(c.a, c.b, c.c)) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Colors, RectangleHelpers) {
  RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(5, out.left);
  EXPECT_EQ(10, out.bottom);
  RECT far{20, 20, 30, 30};
  EXPECT_FALSE(IntersectRect(&out, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &far));
  EXPECT_EQ(30, out.right);
  RECT empty{3, 3, 3, 8};
  EXPECT_TRUE(UnionRect(&out, &empty, &a));
  EXPECT_TRUE(EqualRect(&out, &a));

  // The difference must itself be a rectangle, so a cut takes effect only where it spans the full
  // width or height of a.
  struct Cut {
    RECT b;
    RECT expected;
  } cuts[] = {
      {{0, 0, 10, 4}, {0, 4, 10, 10}},    // top band removed
      {{0, 6, 10, 12}, {0, 0, 10, 6}},    // bottom band removed
      {{-1, -1, 3, 11}, {3, 0, 10, 10}},  // left band removed
      {{2, 2, 4, 4}, {0, 0, 10, 10}},     // a hole leaves the rectangle as it was
  };
  for (const Cut& c : cuts) {
    EXPECT_TRUE(SubtractRect(&out, &a, &c.b));
    EXPECT_TRUE(EqualRect(&out, &c.expected)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
  EXPECT_FALSE(SubtractRect(&out, &a, &a));

  RECT r{0, 0, 4, 4};
  InflateRect(&r, 1, 2);
  OffsetRect(&r, 10, 0);
  EXPECT_TRUE(EqualRect(&r, &(const RECT&)RECT{9, -2, 15, 6}));
  EXPECT_TRUE(PtInRect(&r, POINT{9, -2}));
  EXPECT_FALSE(PtInRect(&r, POINT{15, 0}));
}

TEST(Colors, SystemColoursCanBeChangedAndTheirBrushesFollow) {
  COLORREF saved = GetSysColor(COLOR_BTNFACE);
  // Fetched before the change, so reading pink through this same handle shows that the existing
  // brush follows the colour.
  HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
  const INT index = COLOR_BTNFACE;
  const COLORREF pink = RGB(255, 192, 203);
  EXPECT_TRUE(SetSysColors(1, &index, &pink));
  EXPECT_EQ(pink, GetSysColor(COLOR_BTNFACE));
  LOGBRUSH lb{};
  GetObjectW(brush, sizeof lb, &lb);
  EXPECT_EQ(pink, lb.lbColor);
  EXPECT_TRUE(DeleteObject(brush));  // a system brush cannot really be deleted
  EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brush));
  SetSysColors(1, &index, &saved);
}
