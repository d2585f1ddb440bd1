// The rich edit window: positions as the control counts them, lines and
// rectangles with the test font, formats set and read over ranges, undo,
// the clipboard, event masks and notifications, measuring with
// EM_FORMATRANGE, and drawing with the formats.

#include <afxcmn.h>
#include <win/testing.h>

#include <algorithm>

#include "ListViewFixture.h"
#include "support/UiInput.h"

namespace {

using namespace ListViewTest;

// Drives a rich edit window with messages and simulated input and checks the text, formats,
// positions, pixels and notifications that come back. The tests make their control with makeRich,
// apart from the last, which goes through an MFC class. Formats are read with SCF_SELECTION, which
// answers for the current selection, so select has to come before such a read and leaves the
// selection moved. What the parent hears lands in the fixture's static stores, and a hook set
// through onNotify may hold references to a test's locals.
class RichEditTest : public Fixture {
 protected:
  // The commands are cleared after the pump, so that notices from creation and the font change
  // don't count in a test that compares the whole list.
  HWND makeRich(DWORD style, int width = 200, int height = 100) {
    HWND rich = CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    SendMessageW(rich, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    pump();
    commands().clear();
    return rich;
  }
  // The buffer holds 255 characters and the terminator, and the control isn't told its size, so
  // callers must keep to short texts. A range of 0 to -1 means the whole text.
  static std::wstring range(HWND rich, int from, int to) {
    wchar_t buffer[256] = {};
    TEXTRANGEW r{{from, to}, buffer};
    SendMessageW(rich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&r));
    return buffer;
  }
  // A rich edit fills a POINTL passed in wParam and takes the character index in lParam; a plain
  // edit control takes the index in wParam and returns a packed point.
  static POINT posOf(HWND rich, int pos) {
    POINTL p{0, 0};
    SendMessageW(rich, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), pos);
    return POINT{p.x, p.y};
  }
  // Equal ends set a bare caret, as in select(rich, 6, 6).
  static void select(HWND rich, int from, int to) {
    CHARRANGE r{from, to};
    SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
  }
  // The mask says which attributes count: a masked bit missing from the effects turns that
  // attribute off, and an unmasked one is left as it was. Colour and height stay zero here, so a
  // caller that masks them must fill them in.
  static CHARFORMATW format(DWORD mask, DWORD effects) {
    CHARFORMATW cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = mask;
    cf.dwEffects = effects;
    return cf;
  }
};

TEST_F(RichEditTest, PositionsCountALineBreakAsOneCharacter) {
  HWND rich = makeRich(ES_MULTILINE);
  SetWindowTextW(rich, L"one\r\ntwo");
  EXPECT_EQ(8, GetWindowTextLengthW(rich)) << "the window text shows the break as two";
  EXPECT_EQ(L"one\rtwo", range(rich, 0, -1));
  // The stored text is o0 n1 e2 \r3 t4 w5 o6, so the second line starts at 4.
  EXPECT_EQ(L"tw", range(rich, 4, 6));
  EXPECT_EQ(2, SendMessageW(rich, EM_GETLINECOUNT, 0, 0));
  EXPECT_EQ(1, SendMessageW(rich, EM_EXLINEFROMCHAR, 0, 5));
  EXPECT_EQ(4, SendMessageW(rich, EM_LINEINDEX, 1, 0));
  // EM_LINELENGTH takes a character position, not a line number; 5 lies in "two".
  EXPECT_EQ(3, SendMessageW(rich, EM_LINELENGTH, 5, 0));
  // The test font: 8 pixels a character, lines 16 high, inside a 1-pixel margin.
  EXPECT_EQ((POINT{1 + 8, 1 + 16}).x, posOf(rich, 5).x);
  EXPECT_EQ(1 + 16, posOf(rich, 5).y);
  POINTL at{1 + 8 + 3, 1 + 16 + 5};
  EXPECT_EQ(5, SendMessageW(rich, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
}

TEST_F(RichEditTest, TheFirstCharacterOfAWrappedLineBelongsToThatLine) {
  // Nine characters need 72 pixels and the window is 60 wide, so the text wraps after the blank.
  // The blank at 4 ends the first line and position 5 opens the second.
  HWND rich = makeRich(ES_MULTILINE, 60);
  SetWindowTextW(rich, L"aaaa bbbb");
  ASSERT_EQ(2, SendMessageW(rich, EM_GETLINECOUNT, 0, 0));
  ASSERT_EQ(5, SendMessageW(rich, EM_LINEINDEX, 1, 0));
  EXPECT_EQ(1, SendMessageW(rich, EM_EXLINEFROMCHAR, 0, 5));
  EXPECT_EQ(1, posOf(rich, 5).x);
  EXPECT_EQ(1 + 16, posOf(rich, 5).y);
  EXPECT_EQ(0, SendMessageW(rich, EM_EXLINEFROMCHAR, 0, 4));
}

TEST_F(RichEditTest, FormatsAreSetAndReadOverRangesAndUndone) {
  HWND rich = makeRich(ES_MULTILINE);
  SetWindowTextW(rich, L"bold plain");
  select(rich, 0, 4);
  // With CFM_COLOR masked and CFE_AUTOCOLOR absent from the effects, the colour given in
  // crTextColor is used in place of the system's.
  CHARFORMATW cf = format(CFM_BOLD | CFM_COLOR | CFM_SIZE, CFE_BOLD);
  cf.crTextColor = RGB(255, 0, 0);
  // Heights are in twips, 1440 to the inch: 480 * 96 / 1440 = 32.
  cf.yHeight = 480;  // 32 pixels
  EXPECT_TRUE(SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
  CHARFORMATW read{};
  read.cbSize = sizeof read;
  DWORD mask = static_cast<DWORD>(SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&read)));
  EXPECT_TRUE(mask & CFM_BOLD);
  EXPECT_TRUE(read.dwEffects & CFE_BOLD);
  EXPECT_EQ(RGB(255, 0, 0), read.crTextColor);
  EXPECT_EQ(480, read.yHeight);
  // Positions 2 and 3 are bold and large, 4 to 6 are not. The typeface was left out of the mask
  // above, so it is still shared by the whole range.
  select(rich, 2, 7);
  mask = static_cast<DWORD>(SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&read)));
  EXPECT_FALSE(mask & CFM_BOLD) << "a range of mixed weight agrees on no weight";
  EXPECT_FALSE(mask & CFM_SIZE);
  EXPECT_TRUE(mask & CFM_FACE);
  // The line is as high as its biggest character, and the rest sits on its baseline.
  EXPECT_EQ(1 + 4 * 16, posOf(rich, 4).x) << "four characters of 32 pixels, 16 wide";
  // The new format has to be painted before pixels are read.
  pump();
  EXPECT_EQ(RGB(255, 0, 0), pixel(rich, 1 + 5, 1 + 20));
  // The small characters stand on the big ones' baseline (ascents 24 and 12).
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), pixel(rich, posOf(rich, 5).x + 3, 1 + 12 + 8));
  // The baseline is at 1 + 24 = 25 and a small character rises 12 above it, so its top is at 13; y
  // = 7 is empty background over it.
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(rich, posOf(rich, 5).x + 3, 1 + 6));

  // Weight, colour and size were set by one message, and one undo takes them back.
  EXPECT_TRUE(SendMessageW(rich, EM_UNDO, 0, 0));
  select(rich, 0, 4);
  SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&read));
  EXPECT_FALSE(read.dwEffects & CFE_BOLD) << "the format change was undone";
  EXPECT_TRUE(SendMessageW(rich, EM_REDO, 0, 0));
}

TEST_F(RichEditTest, TypingTakesTheFormatSetForTheCaret) {
  HWND rich = makeRich(ES_MULTILINE);
  // type and key name no window, so the control needs the focus first.
  SetFocus(rich);
  type(L"ab");
  CHARFORMATW italic = format(CFM_ITALIC, CFE_ITALIC);
  // The selection is an empty caret at 2, so no existing character changes; the format waits for
  // the next typed text.
  SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&italic));
  type(L"cd");
  key(VK_RETURN);
  type(L"e");
  EXPECT_EQ(L"abcd\re", range(rich, 0, -1));
  CHARFORMATW read{};
  read.cbSize = sizeof read;
  select(rich, 2, 4);
  SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&read));
  EXPECT_TRUE(read.dwEffects & CFE_ITALIC);
  select(rich, 0, 2);
  SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&read));
  EXPECT_FALSE(read.dwEffects & CFE_ITALIC);
  // Backspace and undo.
  select(rich, 6, 6);
  // The caret stands at the end, behind the "e" at position 5, so Backspace removes that letter
  // and leaves the break at 4.
  key(VK_BACK);
  EXPECT_EQ(L"abcd\r", range(rich, 0, -1));
  // The arguments are shift, then control: this is Ctrl+Z.
  key('Z', false, true);
  EXPECT_EQ(L"abcd\re", range(rich, 0, -1));
}

TEST_F(RichEditTest, TheEventMaskDecidesWhatTheParentHears) {
  HWND rich = makeRich(ES_MULTILINE);
  SetWindowTextW(rich, L"quiet");
  EXPECT_TRUE(commands().empty()) << "no EN_CHANGE without ENM_CHANGE";
  SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
  // No selection has these values, so the checks below fail if the notification doesn't come.
  CHARRANGE told{-5, -5};
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code == EN_SELCHANGE) told = reinterpret_cast<SELCHANGE*>(hdr)->chrg;
  };
  select(rich, 1, 3);
  EXPECT_EQ(1, told.cpMin);
  EXPECT_EQ(3, told.cpMax);
  SendMessageW(rich, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"X"));
  // EN_CHANGE comes as WM_COMMAND and EN_SELCHANGE as WM_NOTIFY, so the selection changes leave no
  // entry in this list.
  EXPECT_EQ((std::vector<WORD>{EN_CHANGE}), commands());
  // "ui" at 1 to 3 gave way to one character, which puts the caret at 1 + 1 = 2.
  EXPECT_EQ(2, told.cpMin) << "the caret after the new text";
  EXPECT_EQ(L"qXet", range(rich, 0, -1));
}

TEST_F(RichEditTest, KeyEventsGoPastTheParentWhichMayKeepThem) {
  HWND rich = makeRich(ES_MULTILINE);
  SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_KEYEVENTS);
  // The parent keeps Enter (to send the message, say) and lets the rest in.
  std::vector<UINT> filtered;
  // The fixture calls the hook before it answers, so the value stored here answers this very
  // notification. It is written anew for each filtered message; otherwise the nonzero answer for
  // Enter would also hold back later keys. Enter arrives as a key press and as a character, and
  // both carry 13.
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code != EN_MSGFILTER) return;
    auto* filter = reinterpret_cast<MSGFILTER*>(hdr);
    filtered.push_back(filter->msg);
    answers()[EN_MSGFILTER] = filter->wParam == VK_RETURN || filter->wParam == L'\r';
  };
  SetFocus(rich);
  type(L"hi");
  key(VK_RETURN);
  EXPECT_EQ(L"hi", range(rich, 0, -1));
  EXPECT_NE(filtered.end(), std::find(filtered.begin(), filtered.end(), static_cast<UINT>(WM_KEYDOWN)));
  EXPECT_NE(filtered.end(), std::find(filtered.begin(), filtered.end(), static_cast<UINT>(WM_CHAR)));
}

TEST_F(RichEditTest, TheClipboardCarriesTheWindowTextsBreaks) {
  HWND rich = makeRich(ES_MULTILINE);
  SetWindowTextW(rich, L"a\r\nb");
  // The break is one position, so 0 to 3 covers all of "a", break, "b".
  select(rich, 0, 3);
  SendMessageW(rich, WM_COPY, 0, 0);
  // The caret moves to the end first, or the paste would replace the text just copied.
  select(rich, 3, 3);
  SendMessageW(rich, WM_PASTE, 0, 0);
  EXPECT_EQ(L"a\rba\rb", range(rich, 0, -1));
  SendMessageW(rich, EM_SETREADONLY, TRUE, 0);
  EXPECT_FALSE(SendMessageW(rich, EM_CANPASTE, 0, 0));
  SetFocus(rich);
  type(L"zz");
  EXPECT_EQ(L"a\rba\rb", range(rich, 0, -1)) << "read-only takes no typing";
  select(rich, 0, 1);
  SendMessageW(rich, WM_CUT, 0, 0);
  EXPECT_EQ(L"a\rba\rb", range(rich, 0, -1));
  // The selection is still 0 to 1 because the refused cut left it alone, so "A" replaces the first
  // "a".
  SendMessageW(rich, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"A"));
  EXPECT_EQ(L"A\rba\rb", range(rich, 0, -1)) << "programs may still change it";
}

TEST_F(RichEditTest, FormatRangeMeasuresAtLeastOneLine) {
  HWND rich = makeRich(ES_MULTILINE);
  SetWindowTextW(rich, L"first line\r\nsecond");
  HDC dc = GetDC(rich);
  // The hdc member stays null: wParam is FALSE in the calls below, which measures without drawing.
  FORMATRANGE fr{};
  fr.hdcTarget = dc;
  // One twip each way has room for nothing, so whatever is measured comes from the one-line
  // minimum. The control writes the height used back into rc.
  fr.rc = RECT{0, 0, 1, 1};
  fr.chrg = CHARRANGE{0, 5};
  const LRESULT next = SendMessageW(rich, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&fr));
  EXPECT_GT(next, 0);
  // At 96 dots an inch this is 16 * 1440 / 96 = 240.
  EXPECT_EQ(MulDiv(16, 1440, GetDeviceCaps(dc, LOGPIXELSY)), fr.rc.bottom) << "one 16-pixel line in twips";
  // Room for everything: both lines.
  fr.rc = RECT{0, 0, 1440 * 4, 1440 * 4};
  fr.chrg = CHARRANGE{0, -1};
  // The result is the position after the last character that fits: 10 for "first line", 1 for the
  // break and 6 for "second".
  EXPECT_EQ(17, SendMessageW(rich, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&fr)));
  EXPECT_EQ(MulDiv(32, 1440, GetDeviceCaps(dc, LOGPIXELSY)), fr.rc.bottom);
  // A null lParam lets the control drop what it cached for measuring, done while the device
  // context is still held.
  EXPECT_EQ(0, SendMessageW(rich, EM_FORMATRANGE, FALSE, 0));
  ReleaseDC(rich, dc);
}

// Notes where a context menu was asked for. The handler doesn't call the base class, so no menu
// opens to hold up the test.
class CMenuRichEdit : public CRichEditCtrl {
 public:
  // Screen coordinates, in the order the requests came.
  std::vector<CPoint> menus;

 protected:
  afx_msg void OnContextMenu(CWnd*, CPoint point) { menus.push_back(point); }
  DECLARE_MESSAGE_MAP()
};

// OnContextMenu is not virtual; this map is what routes WM_CONTEXTMENU to it.
BEGIN_MESSAGE_MAP(CMenuRichEdit, CRichEditCtrl)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

TEST_F(RichEditTest, TheObjectSendsTheMessagesAndARightClickAsksForTheMenu) {
  CMenuRichEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 210, 110), CWnd::FromHandle(parent), 5));
  edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  edit.SetWindowText(L"one two");
  edit.SetSel(4, 7);
  EXPECT_EQ(L"two", edit.GetSelText());
  std::wstring part;
  EXPECT_EQ(3, edit.GetTextRange(0, 3, part));
  EXPECT_EQ(L"one", part);
  // SEL_MULTICHAR is added when more than one character is selected.
  EXPECT_EQ(SEL_TEXT | SEL_MULTICHAR, edit.GetSelectionType());
  edit.ReplaceSel(L"2", TRUE);
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_TRUE(edit.Undo());
  // The replacement had left "one 2", five characters; seven shows that "two" is back.
  EXPECT_EQ(7, edit.GetTextLength());
  EXPECT_EQ(1 + 4 * kCharWidth, edit.GetCharPos(4).x);
  win::AdvanceClock(1000);
  VRQTest::clickAt(edit.m_hWnd, POINT{20, 5}, win::MouseButton::Right);
  pump();
  ASSERT_EQ(1u, edit.menus.size());
  // WM_CONTEXTMENU carries screen coordinates, so the client point clicked is converted before
  // comparing.
  POINT screen{20, 5};
  ClientToScreen(edit.m_hWnd, &screen);
  EXPECT_EQ(screen.x, edit.menus[0].x);
  // Destroyed while the derived object is whole; left to the base destructor, the window would go
  // after the derived part had gone.
  edit.DestroyWindow();
}

}  // namespace
