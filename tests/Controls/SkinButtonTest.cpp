/*
 * Drives a button window on a test parent and checks its style bits, state, bounds, texts, click
 * counts and log lines. The fixture creates the button, gives it bounds and drains the message
 * queue before a test body runs. A fresh button is native; tests of the hover and pressed looks
 * first set a colour, which switches it to owner drawing. Simulated pointer moves are followed by
 * pump() so that the button handles them, while SendMessage acts at once. Clicks and
 * default-button requests are read back from the parent.
 */
#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <memory>

#include "Misc/VRQException.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinButton.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"

namespace skinbuttontest {
namespace {

using VRQ::UI::SkinButton;
using VRQTest::ComponentParent;
using VRQTest::pump;

// Also the key under which the parent counts this button's clicks.
const int kId = 1201;

// Five pixels per character, ten high.
void useTestFont(SkinButton& button) {
  // The fixed character size lets the ellipsis and autosize tests state exact pixel widths.
  button.setProperty(L"textfont", L"Quenby Test");
  button.setProperty(L"textsize", L"10");
}

struct ButtonTest : ::testing::Test {
  // Declared before the button, so it is built first and still exists while the button is
  // destroyed.
  ComponentParent parent;
  SkinButton button;

  void SetUp() override {
    button.create(&parent, kId);
    button.setBounds(10, 10, 100, 30);
    pump();
  }
  // The button type is one number in the low bits of the style, not a set of flags, so it has to
  // be masked out and compared whole.
  DWORD type() const { return button.GetStyle() & BS_TYPEMASK; }
  // Turns position and size into edges, right and bottom exclusive: the fixture's 10, 10, 100, 30
  // becomes 10, 10, 110, 40.
  RECT placement() {
    int x, y, w, h;
    button.getBounds(x, y, w, h);
    return RECT{x, y, x + w, y + h};
  }
};

TEST_F(ButtonTest, StartsAsANativePushButtonChildOfItsParent) {
  // The mask keeps the general window styles in the upper half; the button's own styles are in the
  // lower half, where type() reads.
  EXPECT_EQ(button.GetStyle() & 0xFFFF0000, 0x54030000u);
  EXPECT_EQ(type(), static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(button.getID(), kId);
  EXPECT_EQ(button.GetParent(), &parent);
  EXPECT_FALSE(button.isOwnerDrawn());
}

TEST(SkinButtonCreateTest, WithoutAParentItFails) {
  // Has to exist before the throw, because the log line is written while the exception is being
  // raised.
  VRQTest::ScopedCapture capture;
  SkinButton button;
  try {
    button.create(nullptr, 77);
    FAIL() << "created without a parent";
  } catch (const VRQ::UI::CreateSkinButtonException& e) {
    EXPECT_STREQ(e.what(), "Error creating SkinButton.");
  }
  // The ID appears only in the log; the exception text checked above does not carry it.
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinButtonException(\"Error creating SkinButton.\") :  buttonID: 77"));
}

TEST_F(ButtonTest, ColoursAndTheNormalImageMakeItOwnerDrawnUntilReset) {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    bool ownerDrawn;
  } cases[] = {
      {L"textcolor", L"1,2,3", true},       {L"hovertextcolor", L"1,2,3", true}, {L"clickedtextcolor", L"1,2,3", true},
      {L"bgcolor", L"1,2,3", true},         {L"hoverbgcolor", L"1,2,3", true},   {L"clickbgcolor", L"1,2,3", true},
      {L"border", L"true", false},          {L"transparent", L"true", false},    {L"imagealignment", L"top,left", false},
      {L"textalignment", L"top,left", false}, {L"wordellipsis", L"true", false}, {L"fitimgtobutton", L"true", false},
  };
  // Owner drawing stays on once a colour has set it, so without the reset the rows expecting false
  // would inherit it from the colour rows before them.
  for (const Case& c : cases) {
    button.resetProperties();
    button.setProperty(c.name, c.value);
    EXPECT_EQ(button.isOwnerDrawn(), c.ownerDrawn) << c.name;
  }
  // The last row left the button native, so it is made owner drawn again to give the reset
  // something to undo.
  button.setProperty(L"bgcolor", L"255,255,255");
  button.resetProperties();
  EXPECT_EQ(type(), static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(ButtonTest, TextAlignmentSetsTheNativeAlignmentStyles) {
  struct Case {
    const wchar_t* value;
    DWORD styles;
  } cases[] = {
      {L"top,left", BS_TOP | BS_LEFT},
      {L"bottom,right", BS_BOTTOM | BS_RIGHT},
      {L"center,center", BS_VCENTER | BS_CENTER},
  };
  for (const Case& c : cases) {
    button.setProperty(L"textalignment", c.value);
    // BS_VCENTER is BS_TOP and BS_BOTTOM together, and BS_CENTER is BS_LEFT and BS_RIGHT together,
    // so this mask covers all four bits. Equality therefore also proves that the previous row's
    // bits were cleared: "bottom,right" after "top,left" must leave neither BS_TOP nor BS_LEFT.
    EXPECT_EQ(button.GetStyle() & (BS_VCENTER | BS_CENTER), c.styles) << c.value;
  }
}

TEST_F(ButtonTest, UnknownNamesAndBadValuesAreRefused) {
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(button.setProperty(L"nosuchproperty", L"1"), VRQ::UI::InvalidPropertyNameException);
  // Boolean values are case-sensitive: "true" is accepted elsewhere in these tests, "True" is not.
  EXPECT_THROW(button.setProperty(L"border", L"True"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_THROW(button.setLayoutProperty(L"anchor", L"left", 3), VRQ::UI::NotAContainerException);
  // Caught by hand because the message is compared too; the property name and path are found only
  // in the log.
  try {
    button.setProperty(L"image", L"/no/such/picture.png");
    FAIL();
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ(e.what(), "Could not load image file.");
  }
  EXPECT_TRUE(capture.logger().contains("name:image ,value:/no/such/picture.png"));
}

TEST_F(ButtonTest, MouseDrivesTheOwnerDrawnStates) {
  // The colour makes the button owner drawn; a native one would stay in STATE_NORMAL under the
  // pointer.
  button.setProperty(L"bgcolor", L"200,200,200");
  button.doneSkinning();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL);

  VRQTest::moveMouseTo(button.m_hWnd, POINT{20, 10});
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_HOVER);

  // A second move inside the button must not disturb the hover state.
  VRQTest::moveMouseTo(button.m_hWnd, POINT{30, 12});
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_HOVER);

  // Sent straight to the window procedure, so the state can be checked without a pump.
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 12));
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_PRESSED);
  // Released inside the button: the state falls back to hover, not normal, and the parent gets one
  // click.
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 12));
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_HOVER);
  EXPECT_EQ(parent.clicks(kId), 1);

  // This point is clear of the button, which covers 10 to 110 by 10 to 40 in the parent.
  VRQTest::moveMouseTo(parent.m_hWnd, POINT{250, 150});
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL);

  // Entering again starts over.
  VRQTest::moveMouseTo(button.m_hWnd, POINT{20, 10});
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_HOVER);

  // A pointer that passes over the button and is gone before the button
  // reads the move leaves it as it was.
  VRQTest::moveMouseTo(parent.m_hWnd, POINT{250, 150});
  pump();
  // No pump between the two moves: the pointer is already away when the button gets to handle the
  // first one.
  VRQTest::moveMouseTo(button.m_hWnd, POINT{20, 10});
  VRQTest::moveMouseTo(parent.m_hWnd, POINT{250, 150});
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL);

  // Clicked and left at once, the leave (posted) can be handled before the
  // click (input) that came first: the click then leaves the button normal,
  // not hovered until the pointer comes back.
  VRQTest::moveMouseTo(button.m_hWnd, POINT{20, 10});
  pump();
  VRQTest::moveMouseTo(parent.m_hWnd, POINT{250, 150});
  pump();
  // The pointer has left and the leave has been handled, so these two messages play the part of
  // the late click.
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL);
  // The late click still counts: one from the first press and release, one from this.
  EXPECT_EQ(parent.clicks(kId), 2);
}

// A click whose command opens a window over the button, or moves one
// there, with the pointer at rest: the button is no longer under the
// pointer, and its hover look goes, as it would for a move off it.
class OpeningParent : public ComponentParent {
 public:
  // Run after each command; while it is empty, commands are only counted.
  std::function<void()> onCommand;

 protected:
  // The base class goes first, so the click is already counted when the callback opens a window.
  // TRUE reports the command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    ComponentParent::OnCommand(wParam, lParam);
    if (onCommand) onCommand();
    return TRUE;
  }
};

TEST(ButtonUnderAWindow, AWindowOpenedOrMovedOverTheButtonEndsItsHoverLook) {
  OpeningParent parent;
  SkinButton button;
  button.create(&parent, kId);
  button.setBounds(10, 10, 100, 30);
  button.setProperty(L"bgcolor", L"200,200,200");
  button.doneSkinning();
  pump();
  CRect onScreen;
  // Screen coordinates, because the covering windows are top-level and are not placed relative to
  // the parent.
  button.GetWindowRect(&onScreen);
  std::unique_ptr<ComponentParent> opened;
  // Starting 5 pixels above and to the left, a 200 x 100 window reaches well past the 100 x 30
  // button on every side, so the resting pointer is covered too.
  parent.onCommand = [&] { opened = std::make_unique<ComponentParent>(200, 100, onScreen.left - 5, onScreen.top - 5); };

  VRQTest::moveMouseTo(button.m_hWnd, POINT{20, 10});
  pump();
  ASSERT_EQ(button.getButtonState(), SkinButton::STATE_HOVER);
  // The press and release make the button send its command, and the callback opens the window from
  // inside that command, before the click handling has finished.
  VRQTest::clickAt(button.m_hWnd, POINT{20, 10});
  pump();
  ASSERT_EQ(parent.clicks(kId), 1);
  ASSERT_NE(nullptr, opened);
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL) << "the window opened over it";

  // Gone, and the pointer moved over the button again: hovered.
  opened.reset();
  parent.onCommand = nullptr;
  // A point other than the last one, so that the pointer really moves.
  VRQTest::moveMouseTo(button.m_hWnd, POINT{22, 12});
  pump();
  ASSERT_EQ(button.getButtonState(), SkinButton::STATE_HOVER);
  // A window elsewhere moved over it.
  ComponentParent elsewhere(200, 100, 600, 400);
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_HOVER) << "a window that covers nothing of it";
  // SWP_NOSIZE makes the two zeros ignored. A null insert-after window without SWP_NOZORDER also
  // raises the window to the top, so it ends up above the button's parent.
  elsewhere.SetWindowPos(nullptr, onScreen.left - 5, onScreen.top - 5, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL) << "the window moved over it";
}

// The counterpart of the owner-drawn mouse test: without a colour the pointer changes no state,
// yet the click still reaches the parent.
TEST_F(ButtonTest, ANativeButtonHasNoHoverState) {
  VRQTest::moveMouseTo(button.m_hWnd, POINT{20, 10});
  pump();
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL);
  VRQTest::clickAt(button.m_hWnd, POINT{20, 10});
  pump();
  EXPECT_EQ(parent.clicks(kId), 1);
}

TEST_F(ButtonTest, ADisabledButtonTakesOnlyTheDisabledState) {
  button.setProperty(L"bgcolor", L"200,200,200");
  // Disabling notifies the button synchronously, so the new state can be read without a pump.
  button.EnableWindow(FALSE);
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_DISABLED);
  // Ignored while the window is disabled, and not remembered: enabling below gives STATE_NORMAL,
  // not hover.
  button.setButtonState(SkinButton::STATE_HOVER);
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_DISABLED);
  button.EnableWindow(TRUE);
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_NORMAL);
  // The state can also be set on an enabled window, so STATE_DISABLED alone does not prove that
  // the window is disabled.
  button.setButtonState(SkinButton::STATE_DISABLED);
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_DISABLED);
}

TEST_F(ButtonTest, ADoubleClickCountsOneClickMoreThanTheNativeButton) {
  CButton native;
  // Placed at 150 to 250, clear of the button under test at 10 to 110.
  ASSERT_TRUE(native.Create(L"native", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(150, 10, 250, 40), &parent, 99));
  pump();
  VRQTest::doubleClickAt(native.m_hWnd, POINT{20, 10});
  pump();
  // Measured on a real native button instead of being written as a constant, so the test fixes
  // only the difference of one.
  const int nativeClicks = parent.clicks(99);
  ASSERT_GT(nativeClicks, 0);

  VRQTest::doubleClickAt(button.m_hWnd, POINT{20, 10});
  pump();
  EXPECT_EQ(parent.clicks(kId), nativeClicks + 1);
}

TEST_F(ButtonTest, EnterOnTheButtonClicksItOnce) {
  MSG enter = {};
  enter.hwnd = button.m_hWnd;
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  // TRUE means the key is used up here and is not dispatched to the window as well.
  EXPECT_TRUE(button.PreTranslateMessage(&enter));
  EXPECT_EQ(parent.clicks(kId), 1);

  MSG other = enter;
  other.wParam = VK_SPACE;
  // Space is left to the normal handling, and below so is Enter when it is addressed to another
  // window.
  EXPECT_FALSE(button.PreTranslateMessage(&other));
  MSG elsewhere = enter;
  elsewhere.hwnd = parent.m_hWnd;
  EXPECT_FALSE(button.PreTranslateMessage(&elsewhere));
  EXPECT_EQ(parent.clicks(kId), 1);
}

TEST_F(ButtonTest, WordEllipsisShortensTheShownTextOnly) {
  useTestFont(button);
  button.setProperty(L"wordellipsis", L"true");
  // 50 characters, 250 pixels in a button 100 wide: 20 characters first,
  // then one fewer until the text with "... " is narrower than 100.
  const std::wstring text(50, L'x');
  button.setText(text);
  wchar_t shown[64] = {};
  button.GetWindowText(shown, 64);
  // 15 characters plus the 4 of "... " make 19, or 95 pixels. With 16 the text would be exactly
  // 100, which is not narrower than the button.
  EXPECT_EQ(std::wstring(shown), std::wstring(15, L'x') + L"... ");
  EXPECT_EQ(button.getText(), text);

  // 25 pixels fit, so the text is shown whole and without dots.
  button.setText(L"short");
  button.GetWindowText(shown, 64);
  EXPECT_EQ(std::wstring(shown), L"short");
}

TEST_F(ButtonTest, SizeToTextNarrowsWithinTheBoundsByTheTextAlignment) {
  useTestFont(button);
  struct Case {
    const wchar_t* alignment;
    const wchar_t* text;
    RECT expected;
  } cases[] = {
      {L"center,center", L"abcdefghij", {73, 5, 127, 35}},  // 50 + 4 wide around the middle 100
      {L"center,left", L"abcdefghij", {0, 5, 54, 35}},
      {L"center,right", L"abcdefghij", {146, 5, 200, 35}},
      {L"center,left", L"a text that is far wider than the bounds it is given", {0, 5, 200, 35}},
  };
  // The text gets 4 extra pixels: 10 characters give 54, which is 73 to 127 when centred in 200
  // and starts at 200 - 54 = 146 when right-aligned. The last row would need 52 * 5 + 4 = 264 and
  // is held to the full 200. Top and bottom never change.
  for (const Case& c : cases) {
    button.setProperty(L"textalignment", c.alignment);
    button.setText(c.text);
    button.setProperty(L"autosize", L"true");
    button.setBounds(0, 5, 200, 30);
    const RECT r = placement();
    EXPECT_EQ(r.left, c.expected.left) << c.alignment << " " << c.text;
    EXPECT_EQ(r.right, c.expected.right) << c.alignment << " " << c.text;
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    // Switched off so that the next row's alignment and text are set on a button that does not
    // size itself.
    button.setProperty(L"autosize", L"false");
  }
}

TEST_F(ButtonTest, BoundsAreCheckedAndOnlyRealChangesMoveTheWindow) {
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(button.setBounds(0, 0, -1, 10), VRQ::UI::InvalidBoundsException);
  EXPECT_TRUE(capture.logger().contains("width=-1 height=10"));
  // Zero is a valid size; only the negative width above is refused.
  button.setBounds(0, 0, 0, 0);
  EXPECT_EQ(placement().right, 0);
  button.setBounds(15, 25, 60, 20);
  const RECT r = placement();
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 25);
  EXPECT_EQ(r.right, 75);
  EXPECT_EQ(r.bottom, 45);

  // isCursorOver() takes screen coordinates. The left and top edges belong to the button, the
  // right edge does not: x = 15 is inside, x = 75 is outside.
  POINT inside = {15, 25};
  parent.ClientToScreen(&inside);
  EXPECT_TRUE(button.isCursorOver(inside));
  POINT outside = {75, 30};
  parent.ClientToScreen(&outside);
  EXPECT_FALSE(button.isCursorOver(outside));
}

TEST_F(ButtonTest, DefaultButtonAsksItsParent) {
  button.setProperty(L"defpushbutton", L"true");
  EXPECT_EQ(type(), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  ASSERT_EQ(parent.defaultIds.size(), 1u);
  EXPECT_EQ(parent.defaultIds[0], static_cast<WPARAM>(kId));

  // Giving up the default role sends the parent no request, so the count stays at one.
  button.setProperty(L"defpushbutton", L"false");
  EXPECT_EQ(parent.defaultIds.size(), 1u);

  button.setProperty(L"bgcolor", L"1,1,1");
  button.setProperty(L"defpushbutton", L"true");
  // The type field holds a single value, so owner drawing wins over BS_DEFPUSHBUTTON; the parent
  // is asked all the same.
  EXPECT_EQ(type(), static_cast<DWORD>(BS_OWNERDRAW));
  EXPECT_EQ(parent.defaultIds.size(), 2u);
}

TEST_F(ButtonTest, MnemonicIsTheCharacterAfterTheLastAmpersand) {
  button.setText(L"&Edit && &File");
  EXPECT_TRUE(button.isMnemonic('F'));
  // The comparison is case-sensitive, and the earlier ampersand before "E" does not count.
  EXPECT_FALSE(button.isMnemonic('f'));
  EXPECT_FALSE(button.isMnemonic('E'));
  button.setText(L"Plain");
  EXPECT_FALSE(button.isMnemonic('P'));
  // Nothing follows the last ampersand, so the character compared is the terminating 0.
  button.setText(L"End&");
  EXPECT_TRUE(button.isMnemonic(0));
}

TEST_F(ButtonTest, BackgroundColourByStateTransparencyAndTracking) {
  button.setProperty(L"bgcolor", L"10,10,10");
  button.setProperty(L"hoverbgcolor", L"20,20,20");
  button.doneSkinning();
  EXPECT_EQ(button.getBackgroundColor(), RGB(10, 10, 10));
  button.setButtonState(SkinButton::STATE_HOVER);
  EXPECT_EQ(button.getBackgroundColor(), RGB(20, 20, 20));
  // No pressed background given: the normal one.
  button.setButtonState(SkinButton::STATE_PRESSED);
  EXPECT_EQ(button.getBackgroundColor(), RGB(10, 10, 10));

  button.setProperty(L"transparent", L"true");
  // Not a colour: RGB() leaves the top byte zero, so no real background can equal this value.
  EXPECT_EQ(button.getBackgroundColor(), 0xFFFFFFFFu);
  button.setButtonState(SkinButton::STATE_HOVER);
  EXPECT_EQ(button.getBackgroundColor(), 0xFFFFFFFFu);
  // setTracked() returns the previous setting, hence false here and true on the next call. While
  // tracked, a hovered transparent button shows its hover colour after all.
  EXPECT_FALSE(button.setTracked(true));
  EXPECT_EQ(button.getBackgroundColor(), RGB(20, 20, 20));
  EXPECT_TRUE(button.setTracked(false));
}

TEST_F(ButtonTest, OnlyTheStateWhoseBackgroundWasGivenShowsIt) {
  struct Case {
    const wchar_t* name;
    int givenState;
    int otherState;
  } cases[] = {
      {L"hoverbgcolor", SkinButton::STATE_HOVER, SkinButton::STATE_PRESSED},
      {L"clickbgcolor", SkinButton::STATE_PRESSED, SkinButton::STATE_HOVER},
  };
  for (const Case& c : cases) {
    // Without the reset, the hover colour of the first row would still be there when the second
    // row checks the hover state for the normal colour.
    button.resetProperties();
    button.setProperty(L"bgcolor", L"10,10,10");
    button.setProperty(c.name, L"30,30,30");
    button.doneSkinning();
    button.setButtonState(c.givenState);
    EXPECT_EQ(button.getBackgroundColor(), RGB(30, 30, 30)) << c.name;
    button.setButtonState(c.otherState);
    EXPECT_EQ(button.getBackgroundColor(), RGB(10, 10, 10)) << c.name;
    // A reset keeps the button state, so it is put back by hand before the next row.
    button.setButtonState(SkinButton::STATE_NORMAL);
  }
  // A reset forgets what was given.
  button.resetProperties();
  button.setProperty(L"bgcolor", L"10,10,10");
  button.doneSkinning();
  button.setButtonState(SkinButton::STATE_PRESSED);
  EXPECT_EQ(button.getBackgroundColor(), RGB(10, 10, 10));
  button.setButtonState(SkinButton::STATE_NORMAL);
}

TEST_F(ButtonTest, CheckingANativeButtonMakesItAPushLikeCheckBox) {
  button.setCheck(true);
  EXPECT_TRUE(button.getCheck());
  // A push button keeps no check mark in Windows, so the type has to change; BS_PUSHLIKE keeps the
  // look of a push button.
  EXPECT_EQ(button.GetStyle() & (BS_TYPEMASK | BS_PUSHLIKE), static_cast<DWORD>(BS_PUSHLIKE | BS_CHECKBOX));
  EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
  button.setCheck(false);
  EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(ButtonTest, AccessibleNameFallsBackToTheTextAndTheToolTip) {
  // CHILDID_SELF asks for the button itself, not for one of its parts.
  VARIANT self = {};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;

  // Neither name, text nor tooltip is set yet, so there is nothing to return.
  EXPECT_EQ(button.get_accName(self, &name), S_FALSE);
  button.setProperty(L"tooltip", L"Tip text");
  ASSERT_EQ(button.get_accName(self, &name), S_OK);
  EXPECT_STREQ(name, L"Tip text");
  // The caller owns the returned string and frees it after each successful call.
  SysFreeString(name);

  // The first text becomes the name and takes precedence over the tooltip; the second text does
  // not replace it. Only an explicit accname does.
  button.setText(L"A");
  button.setText(L"B");
  ASSERT_EQ(button.get_accName(self, &name), S_OK);
  EXPECT_STREQ(name, L"A");
  SysFreeString(name);

  button.setProperty(L"accname", L"Named");
  ASSERT_EQ(button.get_accName(self, &name), S_OK);
  EXPECT_STREQ(name, L"Named");
  SysFreeString(name);

  VARIANT child = self;
  // The button has no child elements, so any other ID is refused, as is a null place for the
  // result.
  child.lVal = 3;
  EXPECT_NE(button.get_accName(child, &name), S_OK);
  EXPECT_NE(button.get_accName(self, nullptr), S_OK);
}

TEST_F(ButtonTest, ResetKeepsStateTrackingAndBoundsButForgetsTheMenu) {
  // The button only keeps the pointer; it never touches the menu here.
  int notAMenu = 0;
  CMenu* menu = reinterpret_cast<CMenu*>(&notAMenu);
  button.setMenu(menu);
  button.setTracked(true);
  button.setButtonState(SkinButton::STATE_PRESSED);
  button.resetProperties();
  EXPECT_EQ(button.getMenu(), nullptr);
  EXPECT_EQ(button.getButtonState(), SkinButton::STATE_PRESSED);
  // The returned old value is still true, which shows that the reset left tracking alone.
  EXPECT_TRUE(button.setTracked(false));
  EXPECT_EQ(placement().left, 10);
  EXPECT_EQ(button.getText(), L"");
}

}  // namespace
}  // namespace skinbuttontest
