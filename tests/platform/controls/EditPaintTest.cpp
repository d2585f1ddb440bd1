// What an edit control paints: the colours its parent gives, the selection
// highlight, the caret on the pixels, and the cue banner.

#include "EditTestFixture.h"

namespace {

using EditTest::EditFixture;

class EditPaintTest : public EditFixture {
 protected:
  // The band under the glyphs of the test font (its blocks end at the baseline).
  RECT underGlyphs(int firstChar, int lastChar) const {
    return RECT{firstChar * kCharWidth, 13, lastChar * kCharWidth, 16};
  }
  // Pixels that make up the text: the glyph blocks of the test font.
  RECT glyphs(int firstChar, int lastChar) const { return RECT{firstChar * kCharWidth, 2, lastChar * kCharWidth - 1, 11}; }
  void repaint(HWND e) {
    InvalidateRect(e, nullptr, TRUE);
    UpdateWindow(e);
    pump();
  }
};

TEST_F(EditPaintTest, ColoursComeFromTheParentByTheEditsState) {
  struct Case {
    const char* what;
    DWORD style;
    bool disable;
    UINT request;
    int background;
  };
  const Case cases[] = {
      {"editable", ES_AUTOHSCROLL, false, WM_CTLCOLOREDIT, COLOR_WINDOW},
      {"read-only", ES_AUTOHSCROLL | ES_READONLY, false, WM_CTLCOLORSTATIC, COLOR_3DFACE},
      {"disabled", ES_AUTOHSCROLL, true, WM_CTLCOLORSTATIC, COLOR_3DFACE},
  };
  for (const Case& c : cases) {
    HWND e = makeEdit(c.style, L"ab", 100);
    if (c.disable) EnableWindow(e, FALSE);
    colourRequests().clear();
    repaint(e);
    ASSERT_FALSE(colourRequests().empty()) << c.what;
    EXPECT_EQ(c.request, colourRequests().back()) << c.what;
    EXPECT_EQ(3 * kCharWidth * 16, countColour(e, RECT{2 * kCharWidth, 0, 5 * kCharWidth, 16}, GetSysColor(c.background)))
        << c.what;
    DestroyWindow(e);
  }
}

TEST_F(EditPaintTest, TheParentsBrushAndTextColourAreUsed) {
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  answerColours(brush, RGB(250, 0, 0));
  HWND e = makeEdit(ES_AUTOHSCROLL, L"ab", 100);
  repaint(e);
  EXPECT_GT(countColour(e, RECT{40, 0, 100, 16}, RGB(10, 200, 30)), 0);
  const RECT text = glyphs(0, 2);
  EXPECT_EQ((text.right - text.left) * (text.bottom - text.top) - 9, countColour(e, text, RGB(250, 0, 0)));
  answerColours(nullptr, 0);
  DestroyWindow(e);
  DeleteObject(brush);
}

TEST_F(EditPaintTest, TheSelectionShowsWhileFocusedOrWithNoHideSel) {
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  HWND e = makeEdit(ES_AUTOHSCROLL, L"abcd", 100);
  SendMessageW(e, EM_SETSEL, 1, 3);
  repaint(e);
  EXPECT_EQ(0, countColour(e, underGlyphs(0, 4), highlight)) << "not focused";
  focus(e);
  repaint(e);
  EXPECT_EQ(2 * kCharWidth * 3, countColour(e, underGlyphs(1, 3), highlight));
  EXPECT_EQ(0, countColour(e, underGlyphs(0, 1), highlight));
  EXPECT_EQ(0, countColour(e, underGlyphs(3, 4), highlight));
  // The selected text itself is drawn in the highlight text colour.
  EXPECT_GT(countColour(e, glyphs(1, 3), GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);

  HWND keeps = makeEdit(ES_AUTOHSCROLL | ES_NOHIDESEL, L"abcd", 100);
  SetWindowPos(keeps, nullptr, 10, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(keeps, EM_SETSEL, 0, 2);
  repaint(keeps);
  EXPECT_EQ(2 * kCharWidth * 3, countColour(keeps, underGlyphs(0, 2), highlight));
}

TEST_F(EditPaintTest, TheCaretIsOnThePixelsWhereTheTextEnds) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"", 100);
  focus(e);
  type(L"abc");
  const COLORREF paper = GetSysColor(COLOR_WINDOW);
  const COLORREF inverted = paper ^ 0xFFFFFF;
  // The caret column after the third character, below the glyphs.
  EXPECT_EQ(3, countColour(e, RECT{3 * kCharWidth, 13, 3 * kCharWidth + 1, 16}, inverted));
  EXPECT_EQ(0, countColour(e, RECT{2 * kCharWidth, 13, 3 * kCharWidth, 16}, inverted));
  // A repaint leaves it right.
  repaint(e);
  EXPECT_EQ(3, countColour(e, RECT{3 * kCharWidth, 13, 3 * kCharWidth + 1, 16}, inverted));
  // Losing the focus takes it away.
  SetFocus(top);
  pump();
  EXPECT_EQ(0, countColour(e, RECT{3 * kCharWidth, 13, 3 * kCharWidth + 1, 16}, inverted));
}

TEST_F(EditPaintTest, CueBannerShowsInAnEmptyFieldWithoutFocusUnlessAsked) {
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  HWND e = makeEdit(ES_AUTOHSCROLL, L"", 100);
  ASSERT_TRUE(SendMessageW(e, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"Search")));
  wchar_t buffer[16] = {};
  EXPECT_TRUE(SendMessageW(e, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(buffer), 16));
  EXPECT_EQ(std::wstring(L"Search"), buffer);
  EXPECT_TRUE(SendMessageW(e, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(buffer), 4));
  EXPECT_EQ(std::wstring(L"Sea"), buffer);

  // Leaves out the first column, where the caret stands while focused.
  const RECT cue{1, 2, 6 * kCharWidth - 1, 11};
  const int cuePixels = (cue.right - cue.left) * (cue.bottom - cue.top) - 5 * 9;
  repaint(e);
  EXPECT_EQ(cuePixels, countColour(e, cue, grey)) << "empty, no focus";
  focus(e);
  repaint(e);
  EXPECT_EQ(0, countColour(e, cue, grey)) << "focused";
  SendMessageW(e, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Search"));
  repaint(e);
  EXPECT_EQ(cuePixels, countColour(e, cue, grey)) << "focused, drawn when focused";
  type(L"x");
  EXPECT_EQ(0, countColour(e, cue, grey)) << "with text";
  key(VK_BACK);
  EXPECT_EQ(cuePixels, countColour(e, cue, grey)) << "emptied again";
}

}  // namespace
