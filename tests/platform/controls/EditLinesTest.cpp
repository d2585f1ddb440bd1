// Multi-line edits: the line messages, moving between lines, wrapping and
// vertical scrolling, with the 8 x 16 test font.

#include <algorithm>
#include <vector>

#include "EditTestFixture.h"

namespace {

using EditTest::EditFixture;
using Sel = std::pair<int, int>;

// These tests check a multi-line edit against numbers worked out by hand from a fixed text and
// font. Positions are indexes into the whole text, where a line break counts as two characters,
// and pixel results follow from 8 pixels a character and 16 a line. The shared style scrolls both
// ways, so lines end at line breaks alone; tests of wrapping or of a full window leave out one of
// its scroll flags. Window heights are given in lines, as they decide what scrolls.
const DWORD kScrolling = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
const wchar_t kText[] = L"first line\r\nsecond\r\n\r\nlast";  // lines start at 0, 12, 20, 22; 26 characters

class EditLinesTest : public EditFixture {};

TEST_F(EditLinesTest, LineMessages) {
  HWND e = makeEdit(kScrolling, kText, 200, 4 * kLineHeight);
  EXPECT_EQ(4, SendMessageW(e, EM_GETLINECOUNT, 0, 0));
  struct Index {
    int line, start;
  };
  for (const Index& c : {Index{0, 0}, Index{1, 12}, Index{2, 20}, Index{3, 22}, Index{4, -1}})
    EXPECT_EQ(c.start, SendMessageW(e, EM_LINEINDEX, c.line, 0)) << c.line;
  struct Char {
    int index, line, length;
  };
  for (const Char& c : {Char{0, 0, 10}, Char{10, 0, 10}, Char{12, 1, 6}, Char{20, 2, 0}, Char{25, 3, 4}}) {
    EXPECT_EQ(c.line, SendMessageW(e, EM_LINEFROMCHAR, c.index, 0)) << c.index;
    EXPECT_EQ(c.length, SendMessageW(e, EM_LINELENGTH, c.index, 0)) << c.index;
  }
  // -1: the caret's line; for EM_LINELENGTH the unselected rest of the selected lines.
  SendMessageW(e, EM_SETSEL, 14, 24);
  EXPECT_EQ(1, SendMessageW(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
  EXPECT_EQ(22, SendMessageW(e, EM_LINEINDEX, static_cast<WPARAM>(-1), 0));
  // Two characters of "second" stand before the selection and two of "last" after it. The empty
  // line between them adds nothing.
  EXPECT_EQ(2 + 2, SendMessageW(e, EM_LINELENGTH, static_cast<WPARAM>(-1), 0));

  wchar_t buffer[16] = {};
  // The first element tells the edit how many characters fit. The copied line has no terminating
  // null, which is why the strings below are built from the returned count.
  buffer[0] = 16;
  EXPECT_EQ(6, SendMessageW(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_EQ(L"second", std::wstring(buffer, 6));
  // The size has to be written again before each call, since the text of the last line overwrote
  // it. With room for 3, "last" is cut to "las".
  buffer[0] = 3;
  EXPECT_EQ(3, SendMessageW(e, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_EQ(L"las", std::wstring(buffer, 3));
  buffer[0] = 16;
  EXPECT_EQ(0, SendMessageW(e, EM_GETLINE, 9, reinterpret_cast<LPARAM>(buffer)));
}

TEST_F(EditLinesTest, PositionsAndCharactersOnTheLines) {
  HWND e = makeEdit(kScrolling, kText, 200, 4 * kLineHeight);
  struct Pos {
    int index, x, y;
  };
  for (const Pos& c : {Pos{0, 0, 0}, Pos{13, 8, 16}, Pos{22, 0, 48}, Pos{25, 24, 48}}) {
    LRESULT r = SendMessageW(e, EM_POSFROMCHAR, c.index, 0);
    EXPECT_EQ(c.x, static_cast<short>(LOWORD(r))) << c.index;
    EXPECT_EQ(c.y, static_cast<short>(HIWORD(r))) << c.index;
  }
  // 26 is the length of the text. No character stands there, so there is no position to give.
  EXPECT_EQ(-1, SendMessageW(e, EM_POSFROMCHAR, 26, 0));
  struct At {
    int x, y, index, line;
  };
  for (const At& c : {At{17, 20, 14, 1}, At{19, 20, 14, 1}, At{20, 20, 15, 1}, At{150, 2, 10, 0}, At{5, 40, 20, 2},
                      At{5, 150, 23, 3}}) {
    LRESULT r = SendMessageW(e, EM_CHARFROMPOS, 0, MAKELPARAM(c.x, c.y));
    // The index comes in the low word and the line in the high word.
    EXPECT_EQ(c.index, LOWORD(r)) << c.x << "," << c.y;
    EXPECT_EQ(c.line, HIWORD(r)) << c.x << "," << c.y;
  }
  // A single-line edit: one line holding everything.
  HWND single = makeEdit(ES_AUTOHSCROLL, L"abc");
  EXPECT_EQ(1, SendMessageW(single, EM_GETLINECOUNT, 0, 0));
  EXPECT_EQ(3, SendMessageW(single, EM_LINELENGTH, 0, 0));
  EXPECT_EQ(0, SendMessageW(single, EM_LINEINDEX, 0, 0));
  EXPECT_EQ(0, SendMessageW(single, EM_LINEFROMCHAR, 2, 0));
}

TEST_F(EditLinesTest, KeysBetweenLines) {
  HWND e = makeEdit(kScrolling, kText, 200, 4 * kLineHeight);
  focus(e);
  SendMessageW(e, EM_SETSEL, 3, 3);
  struct Case {
    const char* what;
    UINT vk;
    bool shift, control;
    Sel expected;
  };
  // Each row starts where the last one ended. The first Down carries column 3 from 3 to 12 + 3 =
  // 15. Right and Left then set a new column, 0, so Up from the empty line goes to 12 and not back
  // to 15. A line break is one step for the caret, from 20 to 22. Unlike in a single-line edit, Up
  // on the first line does not act as Left.
  const Case cases[] = {
      {"Down keeps the column", VK_DOWN, false, false, {15, 15}},
      {"Down to an empty line", VK_DOWN, false, false, {20, 20}},
      {"Right steps over the line break", VK_RIGHT, false, false, {22, 22}},
      {"Left steps back over it", VK_LEFT, false, false, {20, 20}},
      {"Up to the column or the line's end", VK_UP, false, false, {12, 12}},
      {"End", VK_END, false, false, {18, 18}},
      {"Shift+Down", VK_DOWN, true, false, {18, 20}},
      {"Home", VK_HOME, false, false, {20, 20}},
      {"Ctrl+End", VK_END, false, true, {26, 26}},
      {"Up from the last line", VK_UP, false, false, {20, 20}},
      {"Ctrl+Home", VK_HOME, false, true, {0, 0}},
      {"Up on the first line stays", VK_UP, false, false, {0, 0}},
  };
  for (const Case& c : cases) {
    key(c.vk, c.shift, c.control);
    EXPECT_EQ(c.expected, selectionOf(e)) << c.what;
  }
}

TEST_F(EditLinesTest, EnterBreaksTheLineAndBackspaceJoinsIt) {
  HWND e = makeEdit(kScrolling, L"ab", 200, 4 * kLineHeight);
  focus(e);
  SendMessageW(e, EM_SETSEL, 1, 1);
  // One typed "\r" inserts two characters, so the caret moves from 1 to 3, the start of the second
  // line.
  type(L"\r");
  EXPECT_EQ(L"a\r\nb", textOf(e));
  EXPECT_EQ(Sel(3, 3), selectionOf(e));
  EXPECT_EQ(2, SendMessageW(e, EM_GETLINECOUNT, 0, 0));
  POINT p{};
  GetCaretPos(&p);
  EXPECT_EQ(0, p.x);
  EXPECT_EQ(kLineHeight, p.y);
  // One Backspace must remove both characters of the break; taking the "\n" alone would leave a
  // stray "\r" in the text.
  key(VK_BACK);
  EXPECT_EQ(L"ab", textOf(e));
  // A pasted break of any kind becomes "\r\n".
  setClipboardText(L"x\ny");
  // The caret is back at 1 after the join, so the paste goes between "a" and "b".
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(L"ax\r\nyb", textOf(e));
}

TEST_F(EditLinesTest, WrapsAtTheWidthWithoutAutoHScroll) {
  // 10 characters fit a line. "aaaa bbbb " fills the first, its blank included, so the second
  // starts at 10 and holds the other 9.
  HWND e = makeEdit(ES_MULTILINE | ES_AUTOVSCROLL, L"aaaa bbbb cccc dddd", 10 * kCharWidth, 4 * kLineHeight);
  EXPECT_EQ(2, SendMessageW(e, EM_GETLINECOUNT, 0, 0));
  EXPECT_EQ(10, SendMessageW(e, EM_LINEINDEX, 1, 0));
  EXPECT_EQ(9, SendMessageW(e, EM_LINELENGTH, 12, 0));
  // Narrower: one word a line.
  SetWindowPos(e, nullptr, 0, 0, 6 * kCharWidth, 4 * kLineHeight, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(4, SendMessageW(e, EM_GETLINECOUNT, 0, 0));
  EXPECT_EQ(15, SendMessageW(e, EM_LINEINDEX, 3, 0));
}

TEST_F(EditLinesTest, ScrollsToKeepTheCaretInView) {
  HWND e = makeEdit(kScrolling, L"", 200, 2 * kLineHeight);
  focus(e);
  type(L"1\r2\r3\r4");
  EXPECT_EQ(2, SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0));
  POINT p{};
  GetCaretPos(&p);
  EXPECT_EQ(kLineHeight, p.y);
  // EM_LINESCROLL moves the view and leaves the caret where it is, out of sight, so that
  // EM_SCROLLCARET has something to bring back.
  SendMessageW(e, EM_LINESCROLL, 0, -2);
  EXPECT_EQ(0, SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0));
  notes().clear();
  SendMessageW(e, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(2, SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0));
  // Scrolling by the scroll bar messages tells the parent.
  SendMessageW(e, WM_VSCROLL, 0 /* line up */, 0);
  EXPECT_EQ(1, SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0));
  // The list was cleared before EM_SCROLLCARET, so this also shows that bringing the caret into
  // view is silent.
  EXPECT_EQ(std::vector<WORD>{EN_VSCROLL}, notes());
  notes().clear();
  // EM_SCROLL answers with the number of lines moved and TRUE. It scrolls as the scroll bar does
  // but is not reported by EN_VSCROLL.
  EXPECT_EQ(MAKELRESULT(1, TRUE), SendMessageW(e, EM_SCROLL, 1 /* line down */, 0));
  EXPECT_TRUE(notes().empty());
}

TEST_F(EditLinesTest, WithoutAutoVScrollLinesStopAtTheBottom) {
  HWND e = makeEdit(ES_MULTILINE | ES_AUTOHSCROLL, L"", 200, 2 * kLineHeight);
  focus(e);
  // The window holds two lines. The second Enter would open a third and is refused with one
  // EN_MAXTEXT, while the "3" still fits and follows the "2" on the same line.
  type(L"1\r2\r3");
  EXPECT_EQ(L"1\r\n23", textOf(e));
  EXPECT_EQ(1, std::count(notes().begin(), notes().end(), EN_MAXTEXT));
}

TEST_F(EditLinesTest, AlignmentPlacesEachLine) {
  struct Case {
    const char* what;
    DWORD style;
    int firstX, secondLineX;  // of "ab" and of "abcd" on the second line
  };
  // "ab" is 16 and "abcd" 32 pixels wide in a window of 100, so centring gives 42 and 34. Right
  // alignment keeps back one pixel for the caret, giving 83 and 67.
  const Case cases[] = {
      {"left", ES_MULTILINE, 0, 0},
      {"centre", ES_MULTILINE | ES_CENTER, (100 - 16) / 2, (100 - 32) / 2},
      {"right, the caret fitting after the text", ES_MULTILINE | ES_RIGHT, 100 - 16 - 1, 100 - 32 - 1},
  };
  for (const Case& c : cases) {
    HWND e = makeEdit(c.style, L"ab\r\nabcd", 100, 4 * kLineHeight);
    EXPECT_EQ(c.firstX, static_cast<short>(LOWORD(SendMessageW(e, EM_POSFROMCHAR, 0, 0)))) << c.what;
    // "abcd" starts at index 4, as "ab" and the break take 0 to 3.
    EXPECT_EQ(c.secondLineX, static_cast<short>(LOWORD(SendMessageW(e, EM_POSFROMCHAR, 4, 0)))) << c.what;
    DestroyWindow(e);
  }
  HWND single = makeEdit(ES_CENTER, L"ab", 100);
  EXPECT_EQ((100 - 16) / 2, static_cast<short>(LOWORD(SendMessageW(single, EM_POSFROMCHAR, 0, 0))));
}

// A multi-line edit must answer FALSE, so that the caller knows no hint will be shown.
TEST_F(EditLinesTest, CueBannerIsForSingleLines) {
  HWND e = makeEdit(kScrolling, L"", 200, 2 * kLineHeight);
  EXPECT_FALSE(SendMessageW(e, EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(L"hint")));
}

}  // namespace
