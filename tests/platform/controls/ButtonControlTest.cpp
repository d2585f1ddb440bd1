// The "BUTTON" class driven by the mouse, the keyboard and its messages, as
// its parent sees it.

#include <afxwin.h>
#include <mfc/DialogTemplate.h>
#include <win/dialogs.h>
#include <gdi/TestFont.h>
#include <gdi/VisualStyle.h>
#include <win/ownerdraw.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "ButtonParentFixture.h"

namespace {

using ButtonNote = ControlsTest::Note;

// Shortcuts for button tests. Since control() empties the log after creating a window, a new
// button starts with no notes.
class ButtonTest : public ControlsTest::ControlParentTest {
 protected:
  // The default rectangle gives a client area of 80 by 30, and the points in the tests are
  // relative to it.
  HWND button(DWORD style, int id = 7, LPCWSTR text = L"", RECT r = RECT{10, 10, 90, 40}) {
    return control(L"BUTTON", text, style, id, r);
  }
  // Returns the notification codes in the order they arrived. An empty filter keeps all of them,
  // so a test can require that nothing else was sent.
  std::vector<UINT> codes(std::vector<UINT> only = {}) const {
    std::vector<UINT> out;
    for (const ButtonNote& n : commands())
      if (only.empty() || std::find(only.begin(), only.end(), n.code) != only.end()) out.push_back(n.code);
    return out;
  }
  static LRESULT state(HWND h) { return SendMessageW(h, BM_GETSTATE, 0, 0); }
  static LRESULT check(HWND h) { return SendMessageW(h, BM_GETCHECK, 0, 0); }
};

// Passed to codes() where focus and highlight notes may also arrive but do not matter.
const std::vector<UINT> kClicks = {BN_CLICKED, BN_DOUBLECLICKED};

TEST_F(ButtonTest, APressHoldsTheMouseAndTheReleaseInsideClicks) {
  HWND b = button(BS_PUSHBUTTON, 7);
  press(b, POINT{10, 10});
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(state(b), BST_PUSHED | BST_FOCUS);
  EXPECT_TRUE(commands().empty()) << "nothing before the release";

  releaseAt(b, POINT{12, 12});
  // The whole log is compared, so this also shows that the click was reported once and that
  // nothing else came with it.
  EXPECT_EQ(commands(), (std::vector<ButtonNote>{{WM_COMMAND, 7, BN_CLICKED, b}}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(state(b), BST_FOCUS);
}

TEST_F(ButtonTest, MovingOutUnpushesAndAReleaseOutsideSendsNothing) {
  HWND b = button(BS_PUSHBUTTON);
  press(b, POINT{10, 10});
  // (200, 100) is outside the 80 by 30 client area, so the move reaches the button only because it
  // holds the capture.
  moveTo(b, POINT{200, 100});
  EXPECT_EQ(state(b) & BST_PUSHED, 0);
  EXPECT_EQ(GetCapture(), b) << "the button keeps the mouse until the release";
  moveTo(b, POINT{20, 20});
  EXPECT_EQ(state(b) & BST_PUSHED, BST_PUSHED);
  moveTo(b, POINT{-5, 20});
  releaseAt(b, POINT{-5, 20});
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(state(b) & BST_PUSHED, 0);
}

TEST_F(ButtonTest, LosingTheCaptureCancelsThePress) {
  HWND b = button(BS_PUSHBUTTON);
  press(b, POINT{10, 10});
  // Moving the capture to the parent ends the press at once. The release that follows is over the
  // button but must not complete a click.
  SetCapture(parent);
  releaseAt(b, POINT{10, 10});
  EXPECT_EQ(state(b) & BST_PUSHED, 0);
  EXPECT_TRUE(commands().empty());
}

TEST_F(ButtonTest, TheSpaceBarPressesOnKeyDownAndClicksOnKeyUp) {
  HWND b = button(BS_PUSHBUTTON, 9);
  SetFocus(b);
  key(VK_SPACE, true);
  EXPECT_EQ(state(b) & BST_PUSHED, BST_PUSHED);
  EXPECT_TRUE(commands().empty());
  key(VK_SPACE, false);
  EXPECT_EQ(codes(), (std::vector<UINT>{BN_CLICKED}));
  EXPECT_EQ(state(b) & BST_PUSHED, 0);

  // The focus leaving while the key is down takes the press back.
  clearNotes();
  HWND other = button(BS_PUSHBUTTON, 10, L"", RECT{100, 10, 180, 40});
  SetFocus(b);
  key(VK_SPACE, true);
  // The key-up now goes to the other button, which never saw the key go down. The empty log
  // therefore shows that neither of the two clicked.
  SetFocus(other);
  key(VK_SPACE, false);
  EXPECT_EQ(state(b) & BST_PUSHED, 0);
  EXPECT_TRUE(codes().empty());
}

TEST_F(ButtonTest, ClicksChangeTheCheckOfAutomaticKindsOnly) {
  // The check state expected after each click in turn; the length of the list also sets how many
  // clicks are made.
  struct Case {
    const char* kind;
    DWORD style;
    std::vector<LRESULT> checksAfterClicks;
  };
  const Case cases[] = {
      {"auto check box", BS_AUTOCHECKBOX, {1, 0, 1}},
      {"auto 3-state", BS_AUTO3STATE, {1, 2, 0}},
      {"check box", BS_CHECKBOX, {0, 0, 0}},
      {"3-state", BS_3STATE, {0, 0, 0}},
      {"push-like auto check box", BS_AUTOCHECKBOX | BS_PUSHLIKE, {1, 0, 1}},
      {"push button", BS_PUSHBUTTON, {0, 0, 0}},
  };
  int id = 20;
  for (const Case& c : cases) {
    HWND b = button(c.style, ++id);
    std::vector<LRESULT> seen;
    for (size_t i = 0; i < c.checksAfterClicks.size(); ++i) {
      // click() moves the clock on afterwards, so the repeated clicks stay single clicks and each
      // gives its own BN_CLICKED.
      click(b, POINT{5, 5});
      seen.push_back(check(b));
    }
    EXPECT_EQ(seen, c.checksAfterClicks) << c.kind;
    // The automatic kinds send no extra note for the change of check: one BN_CLICKED for each
    // click, as with the others.
    EXPECT_EQ(codes(), std::vector<UINT>(c.checksAfterClicks.size(), BN_CLICKED)) << c.kind;
    clearNotes();
    // The next case uses the same rectangle, so this button has to go first or it would share the
    // place with the new one.
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, SettingTheCheckNotifiesNoOne) {
  HWND box = button(BS_CHECKBOX, 1);
  HWND tri = button(BS_3STATE, 2);
  HWND push = button(BS_PUSHBUTTON, 3);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(tri, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
  pump();
  EXPECT_EQ(check(box), BST_CHECKED);
  EXPECT_EQ(check(tri), BST_INDETERMINATE);
  EXPECT_EQ(check(push), 0) << "a push button has no check";
  SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(check(box), BST_CHECKED) << "a two-state box shows the third state as checked";
  EXPECT_TRUE(codes().empty());

  // The wrapper only borrows the window. Detach must come before it goes out of scope, because the
  // destructor of an attached CWnd destroys the window.
  CButton wrapper;
  wrapper.Attach(tri);
  wrapper.SetCheck(BST_UNCHECKED);
  EXPECT_EQ(wrapper.GetCheck(), BST_UNCHECKED);
  wrapper.Detach();
  EXPECT_TRUE(codes().empty());
}

TEST_F(ButtonTest, AnAutoRadioButtonClearsTheOthersOfItsGroupOnly) {
  // WS_GROUP starts a group that runs to the next control with that style: a, b and c belong
  // together, and the last button starts a new group.
  HWND a = button(BS_AUTORADIOBUTTON | WS_GROUP, 1, L"", RECT{10, 10, 60, 30});
  HWND b = button(BS_AUTORADIOBUTTON, 2, L"", RECT{10, 40, 60, 60});
  HWND c = button(BS_RADIOBUTTON, 3, L"", RECT{10, 70, 60, 90});
  HWND other = button(BS_AUTORADIOBUTTON | WS_GROUP, 4, L"", RECT{100, 10, 160, 30});
  // BM_SETCHECK does not clear the other buttons, so a and c are both checked here. Without that,
  // the click on b would have nothing to clear.
  SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(c, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
  clearNotes();

  click(b, POINT{5, 5});
  EXPECT_EQ(check(a), 0);
  EXPECT_EQ(check(b), BST_CHECKED);
  EXPECT_EQ(check(c), 0) << "a plain radio button of the group is cleared too";
  EXPECT_EQ(check(other), BST_CHECKED) << "the next group is left alone";
  EXPECT_EQ(commands(), (std::vector<ButtonNote>{{WM_COMMAND, 2, BN_CLICKED, b}}));
  // Tab reaches a group at its checked button.
  EXPECT_TRUE(GetWindowLongW(b, GWL_STYLE) & WS_TABSTOP);
  // The tab stop moves with the check: the click gives WS_TABSTOP to b and takes it from a.
  EXPECT_FALSE(GetWindowLongW(a, GWL_STYLE) & WS_TABSTOP);

  clearNotes();
  // c neither checks itself nor clears b; the parent gets the click and has to decide.
  click(c, POINT{5, 5});
  EXPECT_EQ(check(c), 0) << "a plain radio button leaves its check to its parent";
  EXPECT_EQ(check(b), BST_CHECKED);
  EXPECT_EQ(codes(), (std::vector<UINT>{BN_CLICKED}));
}

TEST_F(ButtonTest, DoubleClicksAreReportedByTheKindsThatReportThem) {
  // The codes expected from press, release, press, release, with focus and highlight notes
  // filtered out.
  struct Case {
    const char* kind;
    DWORD style;
    std::vector<UINT> expected;
  };
  const Case cases[] = {
      {"push button", BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}},
      {"auto check box", BS_AUTOCHECKBOX, {BN_CLICKED, BN_CLICKED}},
      {"push button with BS_NOTIFY", BS_PUSHBUTTON | BS_NOTIFY, {BN_CLICKED, BN_DOUBLECLICKED}},
      {"radio button", BS_RADIOBUTTON, {BN_CLICKED, BN_DOUBLECLICKED}},
      {"owner-drawn button", BS_OWNERDRAW, {BN_CLICKED, BN_DOUBLECLICKED}},
  };
  int id = 40;
  for (const Case& c : cases) {
    HWND b = button(c.style, ++id);
    // The clock stands still between the two presses, so the second one counts as a double click.
    // Kinds that do not report it treat it as one more press and send a second BN_CLICKED.
    doubleClick(b, POINT{5, 5});
    EXPECT_EQ(codes(kClicks), c.expected) << c.kind;
    // The second press must not leave the button holding the mouse, whichever way it was reported.
    EXPECT_EQ(GetCapture(), nullptr) << c.kind;
    clearNotes();
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, NotifyStyleReportsFocusAndHighlight) {
  HWND b = button(BS_PUSHBUTTON | BS_NOTIFY, 5);
  click(b, POINT{5, 5});
  SetFocus(parent);
  // The press gives the focus and then the highlight, the release takes the highlight away before
  // it reports the click, and moving the focus to the parent adds the last code.
  EXPECT_EQ(codes(), (std::vector<UINT>{BN_SETFOCUS, BN_HILITE, BN_UNHILITE, BN_CLICKED, BN_KILLFOCUS}));
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDrawEachState) {
  HWND b = button(BS_OWNERDRAW, 8);
  // Empties the log, paints what is pending and returns the item state of the last draw request.
  // It does not invalidate, so a change of state counts only if the button asked for repainting
  // itself. ~0u stands for no drawing and equals none of the expected states.
  auto lastState = [&] {
    clearNotes();
    UpdateWindow(b);
    auto drawn = notes(WM_DRAWITEM);
    return drawn.empty() ? ~0u : drawn.back().code;
  };
  // Creating the button already painted it and dropped those notes, so the first state needs an
  // explicit repaint.
  InvalidateRect(b, nullptr, TRUE);
  EXPECT_EQ(lastState(), 0u);
  EXPECT_EQ(notes(WM_DRAWITEM).back().ctlType, static_cast<UINT>(ODT_BUTTON));
  SetFocus(b);
  EXPECT_EQ(lastState(), static_cast<UINT>(ODS_FOCUS));
  press(b, POINT{5, 5});
  // pixel() repaints the button while it is still held, so the last note read below describes the
  // pressed state.
  EXPECT_EQ(pixel(b, 20, 10), RGB(255, 0, 0)) << "the parent's drawing of the pressed button";
  EXPECT_EQ(notes(WM_DRAWITEM).back().code, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  // lastState() cannot be used for the release: releaseAt() pumps, the painting happens there, and
  // lastState() would then throw away the note it looks for.
  clearNotes();
  releaseAt(b, POINT{5, 5});  // painted while the queue is pumped
  ASSERT_FALSE(notes(WM_DRAWITEM).empty());
  EXPECT_EQ(notes(WM_DRAWITEM).back().code, static_cast<UINT>(ODS_FOCUS));
  // The focus goes first, so that ODS_DISABLED is the only bit left in the state.
  SetFocus(parent);
  EnableWindow(b, FALSE);
  EXPECT_EQ(lastState(), static_cast<UINT>(ODS_DISABLED));
  EXPECT_EQ(pixel(b, 20, 10), RGB(0, 255, 0));
}

TEST_F(ButtonTest, StateMessagesChangeTheLookWithoutClicking) {
  HWND b = button(BS_PUSHBUTTON | BS_NOTIFY, 4);
  CButton wrapper;
  wrapper.Attach(b);
  wrapper.SetState(TRUE);
  EXPECT_EQ(wrapper.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
  wrapper.SetState(FALSE);
  EXPECT_EQ(wrapper.GetState(), 0u);
  EXPECT_EQ(codes(kClicks), std::vector<UINT>{});
  // BS_NOTIFY still reports the highlight going on and off. Only the click is missing, and no
  // focus code appears because the state message does not move the focus.
  EXPECT_EQ(codes(), (std::vector<UINT>{BN_HILITE, BN_UNHILITE}));
  wrapper.Detach();
}

TEST_F(ButtonTest, ClickMessageClicksLikeTheMouse) {
  HWND box = button(BS_AUTOCHECKBOX, 3);
  CButton wrapper;
  wrapper.Attach(box);
  wrapper.Click();
  EXPECT_EQ(wrapper.GetCheck(), BST_CHECKED);
  // BM_CLICK runs a press and a release inside the button, so the automatic check changes and the
  // parent gets a single click note.
  EXPECT_EQ(commands(), (std::vector<ButtonNote>{{WM_COMMAND, 3, BN_CLICKED, box}}));
  EXPECT_EQ(GetCapture(), nullptr);
  wrapper.Detach();

  // A button without a size yet still takes it; a disabled one does not.
  clearNotes();
  // With an empty rectangle no point is inside, so a release judged by position alone would send
  // nothing.
  HWND empty = button(BS_PUSHBUTTON, 4, L"", RECT{0, 0, 0, 0});
  SendMessageW(empty, BM_CLICK, 0, 0);
  EXPECT_EQ(codes(), (std::vector<UINT>{BN_CLICKED}));
  clearNotes();
  EnableWindow(empty, FALSE);
  SendMessageW(empty, BM_CLICK, 0, 0);
  EXPECT_TRUE(commands().empty());
}

TEST_F(ButtonTest, DisabledButtonsTakeNoClicks) {
  HWND b = button(BS_PUSHBUTTON | WS_DISABLED, 6);
  click(b, POINT{5, 5});
  EXPECT_TRUE(commands().empty());
  // Neither pushed nor focused: the press did not reach the button at all.
  EXPECT_EQ(state(b), 0);
}

TEST_F(ButtonTest, DialogCodesFollowTheKind) {
  // The answer to WM_GETDLGCODE for each kind. Dialogs use it to find push buttons and to move the
  // default look, so the group box answers as a static and the owner-drawn button claims no
  // default state.
  struct Case {
    DWORD style;
    LRESULT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},                     {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON}, {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    HWND b = button(c.style);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, SetStyleChangesTheKindOnly) {
  HWND b = button(BS_PUSHBUTTON | BS_MULTILINE | BS_LEFT);
  CButton wrapper;
  wrapper.Attach(b);
  // Only the kind may be taken from this value. The high bits must not reach the window style, and
  // BS_MULTILINE and BS_LEFT must survive although the value lacks them.
  wrapper.SetButtonStyle(0x00CF0000 | BS_DEFPUSHBUTTON);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(b, GWL_STYLE));
  EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(style & (BS_MULTILINE | BS_LEFT), static_cast<DWORD>(BS_MULTILINE | BS_LEFT));
  EXPECT_TRUE(style & WS_CHILD) << "window styles are not touched";
  // GetButtonStyle returns the kind alone, although the alignment and multi-line bits are still
  // set in the window style.
  EXPECT_EQ(wrapper.GetButtonStyle(), static_cast<UINT>(BS_DEFPUSHBUTTON));
  wrapper.Detach();
}

TEST_F(ButtonTest, ImagesAreKeptByKind) {
  HWND b = button(BS_PUSHBUTTON | BS_BITMAP);
  HBITMAP first = CreateBitmap(8, 8, 1, 32, nullptr);
  HBITMAP second = CreateBitmap(8, 8, 1, 32, nullptr);
  CButton wrapper;
  wrapper.Attach(b);
  // Setting an image returns the one shown before, which is null the first time. The caller keeps
  // ownership of both bitmaps.
  EXPECT_EQ(wrapper.SetBitmap(first), nullptr);
  EXPECT_EQ(wrapper.GetBitmap(), first);
  EXPECT_EQ(wrapper.GetIcon(), nullptr) << "no icon while a bitmap is shown";
  EXPECT_EQ(wrapper.SetBitmap(second), first);
  EXPECT_EQ(SendMessageW(b, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(second));
  wrapper.Detach();
  // The window goes before the bitmaps, so neither is deleted while a button still shows it.
  DestroyWindow(b);
  DeleteObject(first);
  DeleteObject(second);
}

TEST_F(ButtonTest, AGroupBoxLetsTheMouseThroughToTheControlsInIt) {
  HWND group = button(BS_GROUPBOX, 1, L"Group", RECT{0, 0, 200, 150});
  HWND inside = button(BS_PUSHBUTTON, 2, L"", RECT{20, 30, 100, 60});
  // The hit test takes screen coordinates. The parent stands at (50, 50), so (60, 60) is point
  // (10, 10) of the group box, outside the push button.
  EXPECT_EQ(SendMessageW(group, WM_NCHITTEST, 0, MAKELPARAM(60, 60)), HTTRANSPARENT);
  click(inside, POINT{5, 5});
  EXPECT_EQ(commands(), (std::vector<ButtonNote>{{WM_COMMAND, 2, BN_CLICKED, inside}}));
}

TEST_F(ButtonTest, ColourRequestsGoToTheParentByKind) {
  // Push-like and owner-drawn kinds ask with WM_CTLCOLORBTN; check boxes, radio buttons and group
  // boxes ask as statics do.
  struct Case {
    DWORD style;
    UINT message;
  };
  const Case cases[] = {{BS_PUSHBUTTON, WM_CTLCOLORBTN},     {BS_DEFPUSHBUTTON, WM_CTLCOLORBTN},
                        {BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC}, {BS_RADIOBUTTON, WM_CTLCOLORSTATIC},
                        {BS_GROUPBOX, WM_CTLCOLORSTATIC},     {BS_OWNERDRAW, WM_CTLCOLORBTN}};
  for (const Case& c : cases) {
    HWND b = button(c.style, 12, L"x");
    clearNotes();
    UpdateWindow(b);
    // The button was painted when it was made and those notes are gone, so it is invalidated to
    // make it ask again.
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    auto asked = notes(c.message);
    EXPECT_FALSE(asked.empty()) << "style " << c.style;
    // The other of the two messages must stay away, so a button that sent both would fail.
    EXPECT_TRUE(notes(c.message == WM_CTLCOLORBTN ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN).empty()) << "style " << c.style;
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, PlainPaintingUsesTheFaceTheFrameAndTheParentsBrush) {
  // answerBrush is still null here, so the parent answers colour requests with zero and the
  // buttons use their own colours.
  HWND push = button(BS_PUSHBUTTON, 1, L"", RECT{10, 10, 90, 40});
  HWND def = button(BS_DEFPUSHBUTTON, 2, L"", RECT{100, 10, 180, 40});
  EXPECT_EQ(pixel(push, 40, 15), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixel(def, 0, 0), GetSysColor(COLOR_WINDOWFRAME)) << "the default button's outer frame";
  EXPECT_EQ(pixel(def, 40, 15), GetSysColor(COLOR_BTNFACE));

  // From here the parent answers each colour request with this brush. TearDown deletes it, so the
  // test must not.
  answerBrush = CreateSolidBrush(RGB(0, 0, 200));
  HWND box = button(BS_AUTOCHECKBOX, 3, L"", RECT{10, 50, 150, 80});
  EXPECT_EQ(pixel(box, 100, 15), RGB(0, 0, 200)) << "a check box stands on its parent's brush";
  // Column 6 of the middle row lies inside the glyph at the left edge.
  EXPECT_NE(pixel(box, 6, 15), RGB(0, 0, 200)) << "its glyph";
}

TEST_F(ButtonTest, TextAndImagesArePlacedByTheAlignmentBits) {
  LOGFONTW lf{};
  lf.lfHeight = -10;  // letters are solid blocks 5 wide and 10 high
  std::wcscpy(lf.lfFaceName, gdi::kTestFontFace);
  HFONT font = CreateFontIndirectW(&lf);
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  // One point that must have the text colour and one that must not. As the letters are solid
  // blocks, a single pixel is enough to tell where the text lies.
  struct Case {
    const char* what;
    DWORD style;
    POINT inked, clear;
  };
  // A push button 80 by 30 with the text "AB" (10 by 10) inside a 2-pixel edge.
  const Case cases[] = {
      {"centred", BS_PUSHBUTTON, {40, 15}, {6, 15}},
      {"left and top", BS_PUSHBUTTON | BS_LEFT | BS_TOP, {4, 4}, {40, 15}},
      {"right and bottom", BS_PUSHBUTTON | BS_RIGHT | BS_BOTTOM, {75, 25}, {40, 15}},
      {"check box text starts after the glyph", BS_AUTOCHECKBOX, {20, 15}, {40, 15}},
  };
  for (const Case& c : cases) {
    HWND b = button(c.style, 50, L"AB");
    SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Centred text covers x 35 to 44 and y 10 to 19, so (40, 15) is inked. At the bottom right it
    // ends at the 2-pixel edge, covering x 68 to 77 and y 18 to 27, so (75, 25) is inked and the
    // middle is clear.
    EXPECT_EQ(pixel(b, c.inked.x, c.inked.y), ink) << c.what;
    EXPECT_NE(pixel(b, c.clear.x, c.clear.y), ink) << c.what;
    DestroyWindow(b);
  }

  // Multi-line text wraps at the button's width; single-line text does not.
  HWND wide = button(BS_PUSHBUTTON | BS_MULTILINE | BS_LEFT | BS_TOP, 51, L"abc def ghi jkl mno", RECT{0, 0, 60, 60});
  // The fifteen letters alone need 75 pixels, more than the width of 60. The first line is 10 high
  // and starts near the top, so row 16 is inked only if there is a second line.
  SendMessageW(wide, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EXPECT_EQ(pixel(wide, 4, 16), ink) << "a second line";
  DestroyWindow(wide);

  HWND pictured = button(BS_PUSHBUTTON | BS_BITMAP, 52, L"", RECT{0, 0, 60, 40});
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 10, 10);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bitmap);
  RECT all{0, 0, 10, 10};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(mem, &all, red);
  // The bitmap is taken out of the memory DC before the button gets it, because a bitmap can be
  // selected into only one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  SendMessageW(pictured, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  // The 10 by 10 bitmap centred in 60 by 40 covers x 25 to 34 and y 15 to 24, so (30, 20) is
  // inside and (10, 20) is not.
  EXPECT_EQ(pixel(pictured, 30, 20), RGB(255, 0, 0)) << "the bitmap in the middle";
  EXPECT_NE(pixel(pictured, 10, 20), RGB(255, 0, 0));
  // The button is destroyed before the bitmap it shows is deleted.
  DestroyWindow(pictured);
  DeleteObject(red);
  DeleteObject(bitmap);
  DeleteObject(font);
}

TEST_F(ButtonTest, TheFocusedButtonShowsAFocusRectangle) {
  HWND b = button(BS_PUSHBUTTON, 61, L"", RECT{10, 10, 90, 40});
  // Counts the pixels in column 3 that differ from the face colour. The focus rectangle is dotted,
  // so one pixel could fall in a gap; a whole column cannot miss it. Each pixel() call repaints
  // the button.
  auto marked = [&] {
    int count = 0;
    for (int y = 3; y < 27; ++y)
      if (pixel(b, 3, y) != GetSysColor(COLOR_BTNFACE)) ++count;
    return count;
  };
  // Zero without the focus shows that column 3 is clear of the button's edge, so a later count
  // comes from the focus rectangle.
  EXPECT_EQ(marked(), 0);
  SetFocus(b);
  EXPECT_GT(marked(), 0);
}

TEST_F(ButtonTest, ARadioGlyphShowsTheCheckAndThePress) {
  // The button is 23 high, so a glyph of 13 rows starts at (23 - 13) / 2 = 5 and its middle row is
  // 11.
  HWND radio = button(BS_RADIOBUTTON, 60, L"", RECT{10, 10, 110, 33});  // glyph rows 5 to 17
  const POINT centre{6, 11};
  EXPECT_EQ(pixel(radio, centre.x, centre.y), GetSysColor(COLOR_WINDOW));
  SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(pixel(radio, centre.x, centre.y), GetSysColor(COLOR_WINDOWTEXT));
  // The check is removed first, because its dot would cover the point where the pressed colour is
  // read.
  SendMessageW(radio, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageW(radio, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(pixel(radio, centre.x, centre.y), GetSysColor(COLOR_BTNFACE)) << "pressed";
}

// ---- The default button of a dialog ----

class CDefaultsDialog : public CDialog {
 public:
  // The commands that ran, in order.
  std::vector<int> ran;

 protected:
  // The base class is not called, so the dialog stays open and one test can send Enter twice.
  void OnOK() override { ran.push_back(IDOK); }
  void OnCancel() override { ran.push_back(IDCANCEL); }
};

// Masks out everything but the kind, so that the default look can be compared directly. The
// control must exist, as the result of GetDlgItem is used unchecked.
DWORD kindOf(CWnd* dialog, int id) {
  return static_cast<DWORD>(::GetWindowLongW(dialog->GetDlgItem(id)->m_hWnd, GWL_STYLE)) & BS_TYPEMASK;
}

TEST_F(ButtonTest, TheDefaultLookFollowsTheFocusAndTheDefaultId) {
  const DWORD tab = WS_VISIBLE | WS_TABSTOP;
  mfc::DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 200, 100, L"Defaults");
  t.add(L"BUTTON", L"Check", 100, tab | BS_AUTOCHECKBOX, 10, 10, 80, 12)
      .add(L"BUTTON", L"OK", IDOK, tab | BS_DEFPUSHBUTTON, 100, 80, 40, 14)
      .add(L"BUTTON", L"Cancel", IDCANCEL, tab | BS_PUSHBUTTON, 150, 80, 40, 14);
  CDefaultsDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t.get()));
  // The low word holds the default id, the high word the flag that there is one.
  EXPECT_EQ(dialog.GetDefID(), MAKELONG(IDOK, DC_HASDEFID)) << "the template's default button";

  // The steps share one dialog and build on each other, so their order matters. Each gives the
  // kinds that OK and Cancel must have afterwards.
  struct Step {
    const char* what;
    std::function<void()> act;
    DWORD ok, cancel;
  };
  const Step steps[] = {
      {"focus on Cancel", [&] { dialog.GetDlgItem(IDCANCEL)->SetFocus(); }, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
      {"focus on the check box", [&] { dialog.GetDlgItem(100)->SetFocus(); }, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
      {"Cancel made the default", [&] { dialog.SetDefID(IDCANCEL); }, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
      {"focus on OK", [&] { dialog.GetDlgItem(IDOK)->SetFocus(); }, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
      {"focus back on the check box", [&] { dialog.GetDlgItem(100)->SetFocus(); }, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
  };
  // A push button with the focus takes the default look; when the focus is on another kind of
  // control, the look returns to the default id. That is why the check box gives it to OK in the
  // second step and to Cancel in the last, after SetDefID.
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(kindOf(&dialog, IDOK), s.ok) << s.what;
    EXPECT_EQ(kindOf(&dialog, IDCANCEL), s.cancel) << s.what;
  }

  // Enter runs the default, or the push button that has the focus.
  MSG enter{dialog.GetDlgItem(100)->m_hWnd, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  EXPECT_TRUE(dialog.IsDialogMessage(&enter));
  dialog.GetDlgItem(IDOK)->SetFocus();
  enter.hwnd = dialog.GetDlgItem(IDOK)->m_hWnd;
  EXPECT_TRUE(dialog.IsDialogMessage(&enter));
  EXPECT_EQ(dialog.ran, (std::vector<int>{IDCANCEL, IDOK}));
  dialog.DestroyWindow();
}

}  // namespace

namespace ControlsTest {
namespace {

// The flat look marks the button under the mouse until the mouse leaves it;
// nothing is sent to the parent for it.
TEST_F(ControlParentTest, AFlatButtonShowsTheMouseOverItAndForgetsItWhenItLeaves) {
  // The style is set before the palette is read and the button is made, so both belong to the flat
  // look.
  gdi::ScopedVisualStyle style(gdi::VisualStyle::flatDefault());
  const gdi::StylePalette palette = gdi::stylePalette();
  HWND button = control(L"BUTTON", L"", WS_VISIBLE | BS_PUSHBUTTON, 7, RECT{10, 10, 90, 34});
  // The button is 80 by 24, so (0, 12) is the middle of its left border, and (40, 6) below lies on
  // its face.
  EXPECT_EQ(palette.border, pixel(button, 0, 12));
  clearNotes();
  moveTo(button, POINT{40, 12});
  EXPECT_EQ(palette.hotBorder, pixel(button, 0, 12));
  EXPECT_EQ(palette.hotFace, pixel(button, 40, 6));
  // This move goes to the parent. The button holds no capture and gets no move message for it, so
  // it has to notice the leaving in another way.
  moveTo(parent, POINT{200, 100});
  EXPECT_EQ(palette.border, pixel(button, 0, 12));
  EXPECT_TRUE(commands().empty());
}

}  // namespace
}  // namespace ControlsTest
