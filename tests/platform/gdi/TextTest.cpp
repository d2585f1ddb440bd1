#include <gdi/DrawnText.h>
#include <gdi/FontCache.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "PixelCanvas.h"

using gditest::kInk;
using gditest::PixelCanvas;

namespace {

HFONT testFont(int height, int width = 0, bool underline = false) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfUnderline = underline;
  std::wcscpy(lf.lfFaceName, gdi::kTestFontFace);
  return CreateFontIndirectW(&lf);
}

// Selects a font into a DC for the length of a scope and deletes it after.
class UseFont {
 public:
  UseFont(HDC dc, HFONT font) : dc_(dc), font_(font), old_(SelectObject(dc, font)) {}
  ~UseFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

SIZE extent(HDC dc, const wchar_t* text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
  return size;
}

RECT calc(HDC dc, const wchar_t* text, int width, UINT format) {
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text, -1, &r, format | DT_CALCRECT);
  return r;
}

std::wstring shown(HDC dc, const wchar_t* text, int width, UINT format) {
  wchar_t buffer[128];
  std::wcsncpy(buffer, text, 127);
  buffer[127] = 0;
  RECT r{0, 0, width, 100};
  DrawTextW(dc, buffer, -1, &r, format | DT_MODIFYSTRING | DT_NOPREFIX | DT_SINGLELINE);
  return buffer;
}

}  // namespace

TEST(Text, TestFontHasFixedMetrics) {
  PixelCanvas canvas(10, 10);
  UseFont font(canvas.dc(), testFont(-16));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
  EXPECT_EQ(16, tm.tmHeight);
  EXPECT_EQ(12, tm.tmAscent);
  EXPECT_EQ(4, tm.tmDescent);
  EXPECT_EQ(0, tm.tmInternalLeading);
  EXPECT_EQ(8, tm.tmAveCharWidth);
  SIZE size = extent(canvas.dc(), L"Hello, world");
  EXPECT_EQ(96, size.cx);
  EXPECT_EQ(16, size.cy);
  SetTextCharacterExtra(canvas.dc(), 2);
  EXPECT_EQ(120, extent(canvas.dc(), L"Hello, world").cx);

  // lfWidth sets the width of every character; a positive height is the cell.
  UseFont narrow(canvas.dc(), testFont(10, 3));
  SetTextCharacterExtra(canvas.dc(), 0);
  EXPECT_EQ(9, extent(canvas.dc(), L"abc").cx);
  EXPECT_EQ(10, extent(canvas.dc(), L"abc").cy);
  int fit = 0;
  SIZE size2{};
  GetTextExtentExPointW(canvas.dc(), L"abcdef", 6, 10, &fit, nullptr, &size2);
  EXPECT_EQ(3, fit);
}

TEST(Text, TextOutDrawsBlocksWithTheTextColourAndBackgroundMode) {
  PixelCanvas canvas(9, 6, 0x00808080);
  UseFont font(canvas.dc(), testFont(4, 3));  // cells 3 wide, 4 high, baseline under row 3
  const std::map<std::uint32_t, char> legend = {{0, '#'}, {0xFFFFFF, '.'}, {0x808080, 'g'}};
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 1, 1, L"a b", 3);
  EXPECT_EQ(
      "ggggggggg\n"
      "ggggggggg\n"
      "g##gggg##\n"
      "g##gggg##\n"
      "ggggggggg\n"
      "ggggggggg\n",
      canvas.art(legend));
  canvas.fill(0x00808080);
  SetBkMode(canvas.dc(), OPAQUE);
  SetTextAlign(canvas.dc(), TA_RIGHT | TA_BASELINE);
  TextOutW(canvas.dc(), 9, 4, L"x", 1);  // right edge at 9, baseline at 4
  EXPECT_EQ(
      "ggggggggg\n"
      "gggggg...\n"
      "gggggg##.\n"
      "gggggg##.\n"
      "gggggg...\n"
      "ggggggggg\n",
      canvas.art(legend));
}

TEST(Text, ExtTextOutFillsAndClipsToItsRectangle) {
  PixelCanvas canvas(8, 4, 0x00808080);
  UseFont font(canvas.dc(), testFont(4, 3));
  SetBkColor(canvas.dc(), RGB(255, 255, 255));
  RECT r{0, 0, 4, 4};
  ExtTextOutW(canvas.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, L"ab", 2, nullptr);
  const std::map<std::uint32_t, char> legend = {{0, '#'}, {0xFFFFFF, '.'}, {0x808080, 'g'}};
  EXPECT_EQ(
      "....gggg\n"
      "##.#gggg\n"
      "##.#gggg\n"
      "....gggg\n",
      canvas.art(legend));
}

TEST(Text, DrawTextMeasuresAndWrapsWithTheTestFont) {
  PixelCanvas canvas(10, 10);
  UseFont font(canvas.dc(), testFont(-10, 5));  // 5 pixels a character, lines 10 high
  HDC dc = canvas.dc();
  struct Case {
    const wchar_t* text;
    int width;
    UINT format;
    int right;
    int bottom;
  } cases[] = {
      {L"hello", 0, DT_SINGLELINE, 25, 10},
      {L"one two three", 40, DT_WORDBREAK, 35, 20},           // "one two" / "three"
      {L"one two three", 30, DT_WORDBREAK, 25, 30},           // "one" / "two" / "three"
      {L"one two three", 100, DT_WORDBREAK, 65, 10},
      {L"one\ntwo\r\nthree", 100, 0, 25, 30},                  // explicit breaks
      {L"one\ntwo", 100, DT_SINGLELINE, 30, 10},               // no breaks in one line
      {L"abcdefghij klm", 20, DT_WORDBREAK, 50, 20},           // a long word overflows...
      {L"abcdefghij klm", 20, DT_WORDBREAK | DT_EDITCONTROL, 20, 40},  // ...or an edit control breaks it
      {L"&File", 0, DT_SINGLELINE, 20, 10},                    // the prefix takes no room
      {L"&File", 0, DT_SINGLELINE | DT_NOPREFIX, 25, 10},
      {L"a&&b", 0, DT_SINGLELINE, 15, 10},
      {L"a\tb", 0, DT_SINGLELINE | DT_EXPANDTABS, 45, 10},     // tab stops every 8 average widths
      {L"", 0, DT_SINGLELINE, 0, 0},
  };
  for (const Case& c : cases) {
    RECT r = calc(dc, c.text, c.width, c.format);
    EXPECT_EQ(c.right, r.right) << std::wstring(c.text).c_str() << " width " << c.width;
    EXPECT_EQ(c.bottom, r.bottom) << std::wstring(c.text).c_str() << " width " << c.width;
  }
}

TEST(Text, EllipsesShortenTheLineToFit) {
  PixelCanvas canvas(10, 10);
  UseFont font(canvas.dc(), testFont(-10, 5));
  HDC dc = canvas.dc();
  struct Case {
    const wchar_t* text;
    int width;
    UINT format;
    const wchar_t* expected;
  } cases[] = {
      {L"hello world", 55, DT_END_ELLIPSIS, L"hello world"},  // fits: unchanged
      {L"hello world", 50, DT_END_ELLIPSIS, L"hello w..."},
      {L"hello world", 50, DT_WORD_ELLIPSIS, L"hello..."},
      {L"helloworld", 30, DT_WORD_ELLIPSIS, L"hel..."},  // one word: cut inside it
      {L"c:\\folder\\file.txt", 75, DT_PATH_ELLIPSIS, L"c:\\...\\file.txt"},
      {L"sip:someone@example.com", 60, DT_PATH_ELLIPSIS, L"sip:someo..."},  // no folders: the end goes
      {L"abc", 10, DT_END_ELLIPSIS, L"..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::wstring(c.expected), shown(dc, c.text, c.width, c.format)) << std::wstring(c.text).c_str();
  }
}

TEST(Text, EditControlLayoutEndsTheLastWholeLineWithAnEllipsis) {
  PixelCanvas canvas(30, 25);
  UseFont font(canvas.dc(), testFont(-10, 5));
  // Room for two lines of six characters: "aaa bbb ccc ddd" needs three.
  RECT r{0, 0, 30, 25};
  int height = DrawTextW(canvas.dc(), L"aaa bbb ccc ddd", -1, &r, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
  EXPECT_EQ(20, height);
  // Second line "ccc" became "ccc..." (6 blocks); no third line below it.
  EXPECT_EQ("####.####.####.####.####.####.\n", canvas.art(kInk, RECT{0, 17, 30, 18}));
  EXPECT_EQ(std::string(30, '.') + "\n", canvas.art(kInk, RECT{0, 22, 30, 23}));
}

TEST(Text, DrawTextAlignsCentresAndUnderlinesMnemonics) {
  PixelCanvas canvas(12, 6);
  UseFont font(canvas.dc(), testFont(6, 2));  // 2 wide, 6 high: ascent 5, underline one row under the baseline
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT r{0, 0, 12, 6};
  int result = DrawTextW(canvas.dc(), L"a&bc", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  EXPECT_EQ(6, result);
  EXPECT_EQ(
      "............\n"
      "...#.#.#....\n"
      "...#.#.#....\n"
      "...#.#.#....\n"
      "...#.#.#....\n"
      ".....##.....\n",
      canvas.art(kInk));
  canvas.fill(0x00FFFFFF);
  DrawTextW(canvas.dc(), L"ab", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  EXPECT_EQ("........#.#.\n", canvas.art(kInk, RECT{0, 1, 12, 2}));
}

TEST(Text, InstalledFontsStandInForTheSkinFaces) {
  PixelCanvas canvas(60, 20);
  LOGFONTW lf{};
  lf.lfHeight = -11;
  std::wcscpy(lf.lfFaceName, L"Tahoma");
  HFONT tahoma = CreateFontIndirectW(&lf);
  lf.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(canvas.dc(), tahoma);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(canvas.dc(), LF_FACESIZE, face);
  EXPECT_EQ(std::wstring(L"DejaVu Sans"), face);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc(), &tm);
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_LE(tm.tmHeight, 14);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  SIZE normal = extent(canvas.dc(), L"Hello");
  EXPECT_GT(normal.cx, 20);
  EXPECT_LT(normal.cx, 40);
  SelectObject(canvas.dc(), bold);
  EXPECT_GT(extent(canvas.dc(), L"Hello").cx, normal.cx);
  TextOutW(canvas.dc(), 2, 2, L"Hello", 5);
  // Ink lands inside the text cell only.
  int inside = 0, outside = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      if ((canvas.at(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
      bool inCell = x >= 2 && x < 2 + normal.cx + 4 && y >= 2 && y < 2 + tm.tmHeight;
      (inCell ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(0, outside);

  {
    gdi::ScopedTestFontEverywhere everywhere;
    EXPECT_EQ(5 * 5, extent(canvas.dc(), L"Hello").cx);  // bold or not: 11 / 2 = 5 a character
  }
  EXPECT_GT(extent(canvas.dc(), L"Hello").cx, 25);
  SelectObject(canvas.dc(), old);
  DeleteObject(tahoma);
  DeleteObject(bold);
}

namespace {
std::vector<std::wstring>* g_drawn = nullptr;
void keepDrawn(const wchar_t* text, int count) { g_drawn->emplace_back(text, static_cast<size_t>(count)); }
}  // namespace

// What a person reads on screen: each line as drawn (after wrapping and
// prefixes), and nothing that was only measured.
TEST(Text, TheRecorderSeesEveryRunDrawnAndNothingMeasured) {
  PixelCanvas canvas(60, 40);
  UseFont font(canvas.dc(), testFont(-10, 5));
  std::vector<std::wstring> drawn;
  g_drawn = &drawn;
  gdi::setDrawnTextRecorder(&keepDrawn);
  RECT r{0, 0, 40, 40};
  DrawTextW(canvas.dc(), L"one &two three", -1, &r, DT_WORDBREAK);
  calc(canvas.dc(), L"measured only", 100, DT_SINGLELINE);
  extent(canvas.dc(), L"measured too");
  TextOutW(canvas.dc(), 0, 30, L"out", 3);
  ExtTextOutW(canvas.dc(), 0, 30, 0, nullptr, L"ext", 3, nullptr);
  gdi::setDrawnTextRecorder(nullptr);
  TextOutW(canvas.dc(), 0, 30, L"after", 5);
  g_drawn = nullptr;
  EXPECT_EQ((std::vector<std::wstring>{L"one two", L"three", L"out", L"ext"}), drawn);
}

namespace {

// Sets the font cache's limits for a scope.
class CacheLimits {
 public:
  explicit CacheLimits(const gdi::FontCacheLimits& limits) : previous_(gdi::fontCacheLimits()) {
    gdi::setFontCacheLimits(limits);
  }
  ~CacheLimits() { gdi::setFontCacheLimits(previous_); }

 private:
  gdi::FontCacheLimits previous_;
};

std::string drawn(PixelCanvas& canvas, const wchar_t* text) {
  canvas.fill(0x00FFFFFF);
  TextOutW(canvas.dc(), 1, 1, text, static_cast<int>(std::wcslen(text)));
  return canvas.art(kInk);
}

}  // namespace

// A document of many font sizes: the cache stays within its limits, a font a
// DC draws with is kept and draws as before, and a font that no DC draws
// with realises again and draws the same.
TEST(Text, TheFontCacheStaysWithinItsLimitsAndKeepsTheFontsInUse) {
  struct Case {
    const char* name;
    gdi::FontCacheLimits limits;
    int firstSize, lastSize, step;
    int width;  // apart from the other case's faces
  };
  const Case cases[] = {
      {"many small sizes against the count of faces", {8, std::size_t(1) << 30}, 7, 201, 2, 3},
      {"large sizes against the glyphs' bytes", {10000, std::size_t(4) << 20}, 20, 1500, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CacheLimits limits(c.limits);
    PixelCanvas inUse(30, 20), idle(30, 20), flood(40, 40);
    UseFont kept(inUse.dc(), testFont(-12));
    const std::string keptPicture = drawn(inUse, L"Hi");
    HFONT idleFont = testFont(-14);
    HGDIOBJ old = SelectObject(idle.dc(), idleFont);
    const std::string idlePicture = drawn(idle, L"Ok");
    SelectObject(idle.dc(), old);
    ASSERT_NE(keptPicture, idlePicture);

    const unsigned long realizedBefore = gdi::fontCacheUsage().realized;
    std::size_t mostFaces = 0, mostBytes = 0;
    int sizes = 0;
    for (int size = c.firstSize; size <= c.lastSize; size += c.step, ++sizes) {
      UseFont font(flood.dc(), testFont(-size, c.width));
      TextOutW(flood.dc(), 0, 0, L"Wg", 2);
      gdi::FontCacheUsage usage = gdi::fontCacheUsage();
      mostFaces = std::max(mostFaces, usage.faces);
      mostBytes = std::max(mostBytes, usage.glyphBytes);
    }
    EXPECT_GE(gdi::fontCacheUsage().realized - realizedBefore, static_cast<unsigned long>(sizes));
    // The newest face comes in before its glyphs are drawn, and the one in use
    // stays: each may add to the limit until the next face comes in.
    EXPECT_LE(mostFaces, c.limits.faces + 1);
    EXPECT_LE(mostBytes, c.limits.glyphBytes + (std::size_t(2) << 20));

    const unsigned long realizedAfter = gdi::fontCacheUsage().realized;
    EXPECT_EQ(keptPicture, drawn(inUse, L"Hi"));
    EXPECT_EQ(realizedAfter, gdi::fontCacheUsage().realized) << "the face in use was let go";
    old = SelectObject(idle.dc(), idleFont);
    EXPECT_EQ(idlePicture, drawn(idle, L"Ok"));
    SelectObject(idle.dc(), old);
    EXPECT_EQ(realizedAfter + 1, gdi::fontCacheUsage().realized) << "the idle face was kept";
    DeleteObject(idleFont);
  }
}
