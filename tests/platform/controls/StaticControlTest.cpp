// The "STATIC" class: what it reports to its parent, what it draws, and the
// images it keeps.

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <win/dialogs.h>
#include <win/ownerdraw.h>

#include <cstring>
#include <vector>

#include "ButtonParentFixture.h"

namespace {

using ControlsTest::Note;

// Checks STATIC controls from outside: by the notifications their parent receives, by the colours
// of single pixels and by the handles they give back. The fixture builds on a parent window that
// records notes and answers colour requests, and adds a font whose letters are solid blocks, so
// one pixel tells whether a letter is there. Most text tests first set the parent's colours, then
// make a label and probe a point known to be letter or background. The image tests lend bitmaps
// and icons to a control, take them out again and delete them themselves.
const COLORREF kInk = RGB(200, 0, 0);
const COLORREF kPaper = RGB(0, 0, 180);

class StaticTest : public ControlsTest::ControlParentTest {
 protected:
  void SetUp() override {
    ControlParentTest::SetUp();
    // Letters of the test font are solid blocks 5 pixels wide and 10 high.
    LOGFONTW lf{};
    lf.lfHeight = -10;
    std::wcscpy(lf.lfFaceName, gdi::kTestFontFace);
    font_ = CreateFontIndirectW(&lf);
  }
  // The font goes after the base teardown, because a static holds the very handle it was given, as
  // its WM_GETFONT answer shows.
  void TearDown() override {
    ControlParentTest::TearDown();
    DeleteObject(font_);
  }
  // The default rectangle makes a static 100 pixels wide and 40 high, and the probe points in the
  // tests are reckoned from that size. The font is set without a redraw, before a test reads its
  // first pixel.
  HWND label(DWORD style, LPCWSTR text = L"", int id = 5, RECT r = RECT{10, 10, 110, 50}) {
    HWND h = control(L"STATIC", text, style, id, r);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return h;
  }
  // Text in red on blue, from the parent.
  void colourFromParent() {
    // Called before a label is made, so that its first paint already uses these colours.
    answerBrush = CreateSolidBrush(kPaper);
    answerText = kInk;
  }
  std::vector<UINT> codes() const {
    std::vector<UINT> out;
    for (const Note& n : commands()) out.push_back(n.code);
    return out;
  }
  HFONT font_ = nullptr;
};

TEST_F(StaticTest, OnlyANotifyingStaticTakesTheMouse) {
  HWND plain = label(SS_LEFT, L"plain", 1, RECT{0, 0, 100, 40});
  HWND below = control(L"BUTTON", L"", BS_PUSHBUTTON, 2, RECT{0, 0, 100, 40});
  // HTTRANSPARENT tells the system to go on looking for another window of the same thread under
  // the point, which is how the click below reaches the button.
  EXPECT_EQ(SendMessageW(plain, WM_NCHITTEST, 0, MAKELPARAM(60, 70)), HTTRANSPARENT);
  click(plain, POINT{20, 20});
  EXPECT_EQ(commands(), (std::vector<Note>{{WM_COMMAND, 2, BN_CLICKED, below}}))
      << "the click went through the static to the button below it";

  clearNotes();
  HWND notifying = label(SS_LEFT | SS_NOTIFY, L"notify", 3, RECT{150, 0, 250, 40});
  click(notifying, POINT{20, 20});
  EXPECT_EQ(commands(), (std::vector<Note>{{WM_COMMAND, 3, STN_CLICKED, notifying}}));
  clearNotes();
  doubleClick(notifying, POINT{20, 20});
  // The first press of a double click is an ordinary click, so both codes arrive, in this order.
  EXPECT_EQ(codes(), (std::vector<UINT>{STN_CLICKED, STN_DBLCLK}));
  clearNotes();
  EnableWindow(notifying, FALSE);
  EnableWindow(notifying, TRUE);
  EXPECT_EQ(codes(), (std::vector<UINT>{STN_DISABLE, STN_ENABLE}));
}

TEST_F(StaticTest, TextIsPlacedByItsAlignmentInTheParentsColours) {
  colourFromParent();
  struct Case {
    const char* what;
    DWORD style;
    int inkX, paperX;  // columns of the first text row
  };
  // "AB" is 10 pixels wide in a static 100 wide.
  const Case cases[] = {
      {"left", SS_LEFT, 2, 50},
      {"centre", SS_CENTER, 50, 2},
      {"right", SS_RIGHT, 97, 50},
      {"simple", SS_SIMPLE, 2, 50},
  };
  for (const Case& c : cases) {
    HWND h = label(c.style, L"AB");
    // With letters 5 pixels wide, "AB" fills columns 0 to 9 on the left, 45 to 54 centred and 90
    // to 99 on the right. Row 4 cuts through the first line (rows 0 to 9), and row 30 lies well
    // below it.
    EXPECT_EQ(pixel(h, c.inkX, 4), kInk) << c.what;
    EXPECT_EQ(pixel(h, c.paperX, 4), kPaper) << c.what;
    EXPECT_EQ(pixel(h, c.inkX, 30), kPaper) << c.what << ": one line only";
    DestroyWindow(h);
  }
  // Shows that the colours were really asked for from the parent.
  EXPECT_FALSE(notes(WM_CTLCOLORSTATIC).empty());
}

TEST_F(StaticTest, LongTextWrapsUnlessCutWithAnEllipsis) {
  colourFromParent();
  // Six words of three letters: 110 pixels on a line of 100.
  const wchar_t* text = L"abc def ghi jkl mno pqr";
  HWND wrapping = label(SS_LEFT, text);
  // The first five words with their spaces take 19 * 5 = 95 pixels and fit; the sixth does not.
  // The second line covers rows 10 to 19, so ink in row 14 can only come from a wrap.
  EXPECT_EQ(pixel(wrapping, 2, 14), kInk) << "the last word went to a second line";
  HWND single = label(SS_LEFTNOWORDWRAP, text, 6);
  EXPECT_EQ(pixel(single, 2, 14), kPaper);
  HWND ellipsis = label(SS_LEFT | SS_ENDELLIPSIS, text, 7);
  EXPECT_EQ(pixel(ellipsis, 2, 14), kPaper) << "an ellipsis keeps one line";
  EXPECT_EQ(pixel(ellipsis, 2, 4), kInk);
}

TEST_F(StaticTest, AmpersandsMarkMnemonicsUnlessTheStaticSaysNoPrefix) {
  colourFromParent();
  // "&AB": two letters with a mnemonic, three characters without.
  HWND marked = label(SS_LEFT, L"&AB");
  // Two letters end at column 9, so column 7 is in the "B" and column 12 is empty. With
  // SS_NOPREFIX the ampersand takes a cell of its own, the text reaches column 14, and column 12
  // has ink.
  EXPECT_EQ(pixel(marked, 7, 4), kInk);
  EXPECT_EQ(pixel(marked, 12, 4), kPaper);
  HWND plain = label(SS_LEFT | SS_NOPREFIX, L"&AB", 6, RECT{10, 60, 110, 100});
  EXPECT_EQ(pixel(plain, 12, 4), kInk);
}

TEST_F(StaticTest, PrintsItselfIntoAGivenContext) {
  colourFromParent();
  HWND h = label(SS_RIGHT, L"AB");
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, not from dc: a new memory context holds a monochrome bitmap,
  // and one compatible with it would lose the colours. The size is that of the label.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHECKVISIBLE);
  EXPECT_EQ(GetPixel(dc, 97, 4), kInk);
  EXPECT_EQ(GetPixel(dc, 50, 4), kPaper);
  // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST_F(StaticTest, DisabledTextIsGrey) {
  colourFromParent();
  HWND h = label(SS_LEFT | WS_DISABLED, L"AB");
  // The grey wins over the red the parent answers for the text.
  EXPECT_EQ(pixel(h, 2, 4), GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(StaticTest, NewTextIsPaintedAtTheNextPaint) {
  colourFromParent();
  HWND h = label(SS_LEFT, L"");
  EXPECT_EQ(pixel(h, 2, 4), kPaper);
  SetWindowTextW(h, L"X");
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(h, &update, FALSE)) << "the text change invalidates";
  pump();
  HDC dc = GetDC(h);
  // Read straight from the window right after the pump, so the ink comes from the paint that the
  // text change left waiting.
  EXPECT_EQ(GetPixel(dc, 2, 4), kInk);
  ReleaseDC(h, dc);
}

TEST_F(StaticTest, KeepsTheFontItIsGiven) {
  HWND h = label(SS_LEFT, L"x");
  EXPECT_EQ(SendMessageW(h, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font_));
  SendMessageW(h, WM_SETFONT, 0, TRUE);
  // A null font is accepted and reported as 0, which stands for the system font.
  EXPECT_EQ(SendMessageW(h, WM_GETFONT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(h, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, FramesAndRectanglesUseTheSystemColours) {
  struct Case {
    const char* what;
    DWORD style;
    POINT at;
    COLORREF expected;
  };
  const Case cases[] = {
      {"black rectangle", SS_BLACKRECT, {50, 20}, GetSysColor(COLOR_3DDKSHADOW)},
      {"grey rectangle", SS_GRAYRECT, {50, 20}, GetSysColor(COLOR_3DSHADOW)},
      {"white rectangle", SS_WHITERECT, {50, 20}, GetSysColor(COLOR_3DHIGHLIGHT)},
      {"grey frame", SS_GRAYFRAME, {0, 20}, GetSysColor(COLOR_3DSHADOW)},
      {"etched line", SS_ETCHEDHORZ, {50, 0}, GetSysColor(COLOR_3DSHADOW)},
      {"etched frame", SS_ETCHEDFRAME, {0, 20}, GetSysColor(COLOR_3DSHADOW)},
  };
  for (const Case& c : cases) {
    HWND h = label(c.style);
    EXPECT_EQ(pixel(h, c.at.x, c.at.y), c.expected) << c.what;
    DestroyWindow(h);
  }
}

TEST_F(StaticTest, ASunkenStaticHasAStaticEdge) {
  HWND h = label(SS_LEFT | SS_SUNKEN);
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_STATICEDGE);
  RECT window, client;
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  // The static edge takes one pixel on the left and one on the right from the client area.
  EXPECT_EQ(window.right - window.left - client.right, 2);
}

TEST_F(StaticTest, OwnerDrawnStaticsAskTheParent) {
  HWND h = label(SS_OWNERDRAW, L"", 9);
  clearNotes();
  EXPECT_EQ(pixel(h, 5, 5), RGB(0, 255, 0)) << "what the parent drew";
  auto drawn = notes(WM_DRAWITEM);
  ASSERT_FALSE(drawn.empty());
  // For a draw request the note's code holds the item state: 0 while the control is enabled,
  // ODS_DISABLED further down.
  EXPECT_EQ(drawn.back(), (Note{WM_DRAWITEM, 9, 0, h}));
  EXPECT_EQ(drawn.back().ctlType, static_cast<UINT>(ODT_STATIC));
  EnableWindow(h, FALSE);
  // Clearing between the two calls means that the disabled state must be drawn by a paint still
  // pending after EnableWindow, which UpdateWindow then carries out.
  clearNotes();
  UpdateWindow(h);
  ASSERT_FALSE(notes(WM_DRAWITEM).empty());
  EXPECT_EQ(notes(WM_DRAWITEM).back().code, static_cast<UINT>(ODS_DISABLED));
}

// The caller owns the bitmap and has to delete it. It is taken out of the memory context before
// that context goes, so that it can be selected elsewhere.
HBITMAP solidBitmap(int w, int h, COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, w, h};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

TEST_F(StaticTest, ABitmapStaticShowsItsBitmapAtItsSize) {
  HWND h = label(SS_BITMAP, L"resource-name");
  EXPECT_EQ(GetWindowTextLengthW(h), 0) << "the text named a resource";
  HBITMAP red = solidBitmap(16, 12, RGB(255, 0, 0));
  HBITMAP green = solidBitmap(16, 12, RGB(0, 255, 0));
  CStatic wrapper;
  wrapper.Attach(h);
  EXPECT_EQ(wrapper.SetBitmap(red), nullptr);
  // Only the handle's value matters here: a bitmap static turns down the icon image type, and the
  // red bitmap has to stay in place.
  EXPECT_EQ(wrapper.SetIcon(reinterpret_cast<HICON>(green)), nullptr) << "an icon is refused";
  EXPECT_EQ(wrapper.GetIcon(), nullptr);
  EXPECT_EQ(wrapper.GetBitmap(), red);
  RECT client;
  GetClientRect(h, &client);
  // The label was made 100 by 40 and shrinks to the 16 by 12 of its bitmap.
  EXPECT_EQ(client.right, 16);
  EXPECT_EQ(client.bottom, 12);
  EXPECT_EQ(pixel(h, 8, 6), RGB(255, 0, 0));
  // The setter answers the previous image, which still belongs to the caller.
  EXPECT_EQ(wrapper.SetBitmap(green), red);
  EXPECT_EQ(pixel(h, 8, 6), RGB(0, 255, 0));
  // The bitmap is taken out while it still exists; both are deleted at the end of the test. The
  // wrapper then lets go, so that its destructor does not destroy the window.
  wrapper.SetBitmap(nullptr);
  wrapper.Detach();

  // Centred, it keeps its own size and puts the bitmap in the middle.
  HWND centred = label(SS_BITMAP | SS_CENTERIMAGE, L"", 6, RECT{0, 60, 100, 100});
  SendMessageW(centred, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
  GetClientRect(centred, &client);
  EXPECT_EQ(client.right, 100);
  // A 16 by 12 bitmap centred in 100 by 40 starts at (100 - 16) / 2 = 42 and (40 - 12) / 2 = 14,
  // so (50, 20) is inside it and (2, 2) is outside.
  EXPECT_EQ(pixel(centred, 50, 20), RGB(255, 0, 0));
  EXPECT_NE(pixel(centred, 2, 2), RGB(255, 0, 0));
  SendMessageW(centred, STM_SETIMAGE, IMAGE_BITMAP, 0);
  DestroyWindow(h);
  DestroyWindow(centred);
  DeleteObject(red);
  DeleteObject(green);
}

TEST_F(StaticTest, AnIconStaticShowsItsIconAtItsSize) {
  HBITMAP colour = solidBitmap(16, 16, RGB(255, 0, 0));
  std::vector<BYTE> opaque(16 * 16 / 8, 0);  // a mask of zeros shows every pixel
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, opaque.data());
  ICONINFO info{TRUE, 0, 0, mask, colour};
  // The icon gets its own copies of the two bitmaps, so colour and mask remain the test's to
  // delete, apart from the icon.
  HICON icon = CreateIconIndirect(&info);
  ASSERT_TRUE(icon);
  HWND h = label(SS_ICON, L"resource-name");
  CStatic wrapper;
  wrapper.Attach(h);
  EXPECT_EQ(wrapper.SetIcon(icon), nullptr);
  EXPECT_EQ(wrapper.GetIcon(), icon);
  EXPECT_EQ(SendMessageW(h, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(wrapper.GetBitmap(), nullptr) << "an icon static keeps no bitmap";
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 16);
  EXPECT_EQ(client.bottom, 16);
  EXPECT_EQ(pixel(h, 8, 8), RGB(255, 0, 0));
  EXPECT_EQ(wrapper.SetIcon(nullptr), icon);
  wrapper.Detach();
  DestroyWindow(h);
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);
}

TEST_F(StaticTest, TextStaticsTakeNoImages) {
  HWND h = label(SS_LEFT, L"text");
  HBITMAP bitmap = solidBitmap(4, 4, RGB(1, 2, 3));
  // The 0 also means that the static has not taken the bitmap, which stays with the test.
  EXPECT_EQ(SendMessageW(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
  EXPECT_EQ(SendMessageW(h, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  DeleteObject(bitmap);
}

}  // namespace
