// The look as one place: what a style sets is what the system colours, the
// metrics, the non-client record and the stock body fonts answer, and the
// flat look's frame controls draw from it.
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// Installs a style for the length of a test and asks the ordinary Windows calls what they now
// answer. The first two tests compare colours, metrics and fonts under a changed flat style and
// under the classic one. The last draws frame controls on a Canvas and checks one pixel for each
// state against the palette. The ScopedVisualStyle has to be created before anything is asked or
// drawn, and has to live until the checks are done.
std::wstring face(const LOGFONTW& font) { return font.lfFaceName; }

TEST(VisualStyleTest, AThemesStyleIsWhatColoursMetricsAndFontsAnswer) {
  gdi::VisualStyle themed = gdi::VisualStyle::flatDefault();
  // The values changed here are what the checks below look for, so an answer that bypassed the
  // installed style would show up as a mismatch.
  themed.sysColors[COLOR_HIGHLIGHT] = RGB(0, 128, 96);
  themed.metrics.scrollWidth = 12;
  themed.metrics.captionHeight = 26;
  std::wcsncpy(themed.bodyFont.lfFaceName, L"DejaVu Serif", LF_FACESIZE - 1);
  themed.bodyFont.lfHeight = -13;
  gdi::ScopedVisualStyle style(themed);

  EXPECT_EQ(RGB(0, 128, 96), GetSysColor(COLOR_HIGHLIGHT));
  LOGBRUSH brush{};
  // The brush is a separate object from the colour value, so its colour is read back to show that
  // it follows the style as well.
  ASSERT_NE(0, GetObjectW(GetSysColorBrush(COLOR_HIGHLIGHT), sizeof brush, &brush));
  EXPECT_EQ(RGB(0, 128, 96), brush.lbColor);
  EXPECT_EQ(12, GetSystemMetrics(SM_CXVSCROLL));
  // The single scrollWidth of 12 answers both for the width of a vertical bar and for the height
  // of a horizontal one.
  EXPECT_EQ(12, GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(26, GetSystemMetrics(SM_CYCAPTION));

  NONCLIENTMETRICSW metrics{};
  // SystemParametersInfoW tells the structure's version by this size, so it must be set before the
  // call.
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  EXPECT_EQ(12, metrics.iScrollWidth);
  EXPECT_EQ(L"DejaVu Serif", face(metrics.lfMessageFont));
  EXPECT_EQ(L"DejaVu Serif", face(metrics.lfMenuFont));

  // A DC's own font, and the dialogs' default, are the body font too.
  for (int stock : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
    LOGFONTW font{};
    ASSERT_NE(0, GetObjectW(GetStockObject(stock), sizeof font, &font));
    EXPECT_EQ(L"DejaVu Serif", face(font)) << stock;
    // A negative height asks for the character height, without internal leading, and must come
    // back with its sign. The weight of 400 was not set above; it is the flat style's own.
    EXPECT_EQ(-13, font.lfHeight) << stock;
    EXPECT_EQ(400, font.lfWeight) << stock;
  }
}

TEST(VisualStyleTest, TheClassicLookKeepsItsBoldSystemFontAndItsGreys) {
  gdi::ScopedVisualStyle style(gdi::VisualStyle::classic());
  LOGFONTW font{};
  ASSERT_NE(0, GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font));
  EXPECT_EQ(700, font.lfWeight);
  EXPECT_EQ(RGB(212, 208, 200), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(16, GetSystemMetrics(SM_CXVSCROLL));
}

// Drawn on a memory bitmap: the pixels a state gives, without a window.
struct Canvas {
  // Selects a colour bitmap of 40 by 40 and fills it with magenta, so that a pixel a control
  // leaves alone can be told from one it painted.
  Canvas() : dc(CreateCompatibleDC(nullptr)) {
    // In colour: a memory DC's own bitmap is monochrome.
    HDC screen = GetDC(nullptr);
    bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 40};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while a DC holds it, so the former one goes back in first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST(VisualStyleTest, FlatFrameControlsDrawTheirStatesInThePalettesColours) {
  gdi::ScopedVisualStyle style(gdi::VisualStyle::flatDefault());
  // Taken after the style is installed, so the expected colours belong to the look being drawn.
  const gdi::StylePalette palette = gdi::stylePalette();
  struct Case {
    const char* what;
    UINT type, state;
    // A point inside the 20 by 20 control: {0, 10} lies on the left outline, {10, 10} in the
    // middle of the face. The caption button is probed at its corner, where the magenta must still
    // show.
    POINT probe;
    COLORREF expected;
  } cases[] = {
      {"a button's outline", DFC_BUTTON, DFCS_BUTTONPUSH, {0, 10}, palette.border},
      {"a button's face", DFC_BUTTON, DFCS_BUTTONPUSH, {10, 10}, GetSysColor(COLOR_BTNHIGHLIGHT)},
      {"a hovered button's outline", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_HOT, {0, 10}, palette.hotBorder},
      {"a hovered button's face", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_HOT, {10, 10}, palette.hotFace},
      {"a pressed button's face", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, {10, 10}, palette.pressedFace},
      {"a disabled button's face", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_INACTIVE, {10, 10}, palette.disabledFace},
      {"a ticked box is the accent", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, {1, 1}, palette.accent},
      {"an empty box is white inside", DFC_BUTTON, DFCS_BUTTONCHECK, {5, 5}, GetSysColor(COLOR_WINDOW)},
      {"a caption button lies on its caption", DFC_CAPTION, DFCS_CAPTIONCLOSE, {0, 0}, RGB(255, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new canvas for each case, so that no pixel is left over from the state drawn before.
    Canvas canvas;
    RECT r{0, 0, 20, 20};
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, c.type, c.state));
    EXPECT_EQ(c.expected, GetPixel(canvas.dc, c.probe.x, c.probe.y));
  }
}

}  // namespace
