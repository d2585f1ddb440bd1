#include <gtest/gtest.h>
#include <oleacc.h>
#include <win/testing.h>

#include <functional>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinToggleButton.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace skinmultistatebuttontest {
namespace {

using VRQ::UI::SkinMultiStateButton;
using VRQ::UI::SkinToggleButton;
using VRQTest::pump;

const int kId = 1701;
const COLORREF kStateColours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};

std::wstring accName(SkinMultiStateButton& button) {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  button.get_accName(self, &name);
  std::wstring result = name ? name : L"";
  SysFreeString(name);
  return result;
}

// Window timers follow a clock the test moves.
struct MultiStateTest : ::testing::Test {
  VRQTest::ScratchFolder folder;
  VRQTest::ComponentParent parent;
  std::wstring pictures[3];

  MultiStateTest() {
    win::UseManualClock(5000);
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(folder.write(
        "texts.properties", "CALL=Call\nHANG_UP=Hang up\nTIP_CALL=Start a call\nTIP_HANG=End the call\n"
                            "ACC_IDLE=Phone idle\nACC_BUSY=Phone busy\nTIP_NEW=New theme tip\n"));
    for (int i = 0; i < 3; ++i)
      pictures[i] = VRQTest::writeSolidPng(folder, "state" + std::to_string(i) + ".png", 16, 16, kStateColours[i]);
  }
  std::wstring images(int count) {
    std::wstring lines;
    for (int i = 0; i < count; ++i) lines += (i ? L"\n" : L"") + pictures[i];
    return lines;
  }
  void advance(int milliseconds) {
    win::AdvanceClock(static_cast<ULONGLONG>(milliseconds));
    pump();
  }
  COLORREF centre(CWnd& button) {
    button.Invalidate();
    button.UpdateWindow();
    return VRQTest::pixelOf(button, 12, 2);  // the picture's top row, above the text
  }
  std::wstring windowText(CWnd& button) {
    wchar_t text[64] = {};
    button.GetWindowText(text, 64);
    return text;
  }
};

struct ThreeStateTest : MultiStateTest {
  SkinMultiStateButton button;
  ThreeStateTest() {
    button.create(&parent, kId, 3);
    button.setBounds(10, 10, 40, 20);
  }
  ~ThreeStateTest() override { button.DestroyWindow(); }
};

TEST(SkinMultiStateButtonCreateTest, TheTwoArgumentCreateMakesNoWindow) {
  VRQTest::ComponentParent parent;
  SkinMultiStateButton button;
  button.create(&parent, kId);
  EXPECT_EQ(button.m_hWnd, nullptr);
  SkinToggleButton toggle;
  toggle.create(&parent, kId, 5);
  EXPECT_EQ(toggle.m_hWnd, nullptr);
  toggle.create(&parent, kId);
  EXPECT_NE(toggle.m_hWnd, nullptr);
  EXPECT_EQ(toggle.getStateCount(), 2u);
}

TEST_F(ThreeStateTest, AStateWithoutItsOwnTextOrPictureShowsTheFirst) {
  button.setProperty(L"statetexts", L"CALL,HANG_UP");
  button.setProperty(L"stateimages", images(2));
  button.doneSkinning();
  EXPECT_TRUE(button.isOwnerDrawn());
  EXPECT_EQ(windowText(button), L"Call");
  EXPECT_EQ(centre(button), kStateColours[0]);
  button.setState(1);
  EXPECT_EQ(windowText(button), L"Hang up");
  EXPECT_EQ(centre(button), kStateColours[1]);
  button.setState(2);
  EXPECT_EQ(button.getState(), 2u);
  EXPECT_EQ(windowText(button), L"Call");
  EXPECT_EQ(centre(button), kStateColours[0]);

  button.resetProperties();
  button.setProperty(L"stateimages", images(3));
  EXPECT_EQ(centre(button), kStateColours[2]);  // the skin's pictures show at once
}

TEST_F(ThreeStateTest, OutOfBoundsAndTooManyItemsFailAndChangeNothing) {
  VRQTest::ScopedCapture capture;
  button.setState(1);
  EXPECT_TRUE(button.isStateOutOfBounds(3));
  EXPECT_FALSE(button.isStateOutOfBounds(2));
  try {
    button.setState(3);
    FAIL() << "state 3 of 3 accepted";
  } catch (const VRQ::UI::StateOutOfBoundsException& e) {
    EXPECT_STREQ(e.what(), "State out of bounds");
  }
  EXPECT_EQ(button.getState(), 1u);
  EXPECT_TRUE(capture.logger().contains("Throwing StateOutOfBoundsException(\"State out of bounds\")"));

  button.setProperty(L"statetexts", L"CALL");
  try {
    button.setProperty(L"statetexts", L"CALL,HANG_UP,CALL,HANG_UP");
    FAIL() << "four texts for three states";
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ(e.what(), "To many strings specified");
  }
  button.setState(2);
  EXPECT_EQ(windowText(button), L"Call");
  try {
    button.setProperty(L"stateimages", images(3) + L"\n" + pictures[0]);
    FAIL() << "four pictures for three states";
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ(e.what(), "To many images specified");
  }
  EXPECT_THROW(button.setProperty(L"stateimages", folder.wfile("missing.png")), VRQ::UI::InvalidPropertyValueException);
  for (const wchar_t* name : {L"image", L"mouseoverimage", L"clickedimage", L"disabledimage", L"text"}) {
    try {
      button.setProperty(name, pictures[0]);
      FAIL() << "accepted " << static_cast<const void*>(name);
    } catch (const VRQ::UI::InvalidPropertyNameException& e) {
      EXPECT_STREQ(e.what(), "Invalid property not handled by SkinMultiStateButton");
    }
  }
  const unsigned int bad[] = {0, 3};
  EXPECT_THROW(button.startSequence(bad, 100, 1), VRQ::UI::StateOutOfBoundsException);
  EXPECT_FALSE(button.isSequenceRunning());
}

TEST_F(ThreeStateTest, ASequenceShowsItsStatesOnTheTimerAndStopsOnItsLast) {
  button.setState(2);
  const unsigned int states[] = {0, 1};
  button.startSequence(states, 200, 2);
  advance(199);
  EXPECT_EQ(button.getState(), 2u);  // the first state comes one interval later
  const unsigned int expected[] = {0, 1, 0, 1};
  advance(1);
  EXPECT_EQ(button.getState(), expected[0]);
  for (int i = 1; i < 4; ++i) {
    advance(200);
    EXPECT_EQ(button.getState(), expected[i]) << i;
  }
  EXPECT_FALSE(button.isSequenceRunning());
  advance(200);
  EXPECT_EQ(button.getState(), 1u);
}

TEST_F(ThreeStateTest, ARepeatCountOfZeroLeavesARunningSequenceAlone) {
  const unsigned int seven[] = {0, 1, 2, 1, 0, 1, 2};
  button.startSequence(seven, 100, -1);
  advance(100);
  advance(100);
  EXPECT_EQ(button.getState(), 1u);
  const unsigned int other[] = {2, 2};
  button.startSequence(other, 50, 0);
  advance(100);
  EXPECT_EQ(button.getState(), 2u);
  advance(100);
  EXPECT_EQ(button.getState(), 1u);
  button.stopSequence();
  advance(500);
  EXPECT_EQ(button.getState(), 1u);
}

// A blink nobody can see would wake the thread at every step for nothing.
TEST_F(ThreeStateTest, ASequenceStepsOnlyWhileTheButtonIsShownWithAnArea) {
  const unsigned int states[] = {0, 1, 2};
  button.startSequence(states, 100, -1);
  advance(100);
  EXPECT_EQ(button.getState(), 0u);
  struct Hiding {
    const char* how;
    std::function<void()> hide, show;
  } const hidings[] = {
      {"hidden", [&] { button.ShowWindow(SW_HIDE); }, [&] { button.ShowWindow(SW_SHOW); }},
      {"no area", [&] { button.setBounds(10, 10, 0, 0); }, [&] { button.setBounds(10, 10, 40, 20); }},
  };
  unsigned int expected = 0;
  for (const Hiding& h : hidings) {
    SCOPED_TRACE(h.how);
    h.hide();
    EXPECT_TRUE(button.isSequenceRunning());
    EXPECT_FALSE(button.isSequenceStepping());
    advance(1000);
    EXPECT_EQ(button.getState(), expected);  // kept its place
    h.show();
    EXPECT_TRUE(button.isSequenceStepping());
    advance(99);
    EXPECT_EQ(button.getState(), expected);
    advance(1);
    expected = (expected + 1) % 3;
    EXPECT_EQ(button.getState(), expected);  // and goes on from there
  }
  // Started while hidden: the first state one interval after it is shown.
  button.ShowWindow(SW_HIDE);
  const unsigned int two[] = {2, 1};
  button.startSequence(two, 50, 1);
  advance(500);
  EXPECT_EQ(button.getState(), expected);
  button.ShowWindow(SW_SHOW);
  advance(50);
  EXPECT_EQ(button.getState(), 2u);
  advance(50);
  EXPECT_EQ(button.getState(), 1u);
  EXPECT_FALSE(button.isSequenceRunning());
  EXPECT_FALSE(button.isSequenceStepping());
}

TEST_F(ThreeStateTest, ToolTipsAndAccessibleNamesFollowTheState) {
  button.setProperty(L"tooltip", L"TIP_CALL");
  button.setProperty(L"statetexts", L"CALL");
  button.setProperty(L"statetooltips", L"TIP_CALL,TIP_HANG");
  button.setProperty(L"stateaccnames", L"ACC_IDLE,ACC_BUSY");
  std::wstring tip;
  button.getProperty(L"tooltip", tip);
  EXPECT_EQ(tip, L"Start a call");
  button.setState(1);
  button.getProperty(L"tooltip", tip);
  EXPECT_EQ(tip, L"End the call");
  EXPECT_EQ(accName(button), L"Phone busy");
  button.setState(2);
  EXPECT_EQ(accName(button), L"Call");  // no name for the state: the push button's answer

  // A new theme brings its own tool tips; the old ones do not linger.
  button.resetProperties();
  button.setState(0);
  button.getProperty(L"tooltip", tip);
  EXPECT_EQ(tip, L"");
  button.setProperty(L"statetooltips", L"TIP_NEW");
  button.getProperty(L"tooltip", tip);
  EXPECT_EQ(tip, L"New theme tip");
  button.setState(1);
  EXPECT_EQ(accName(button), L"Phone busy");  // accessible names stay until replaced
}

TEST_F(ThreeStateTest, HoverAndPressedTextKeepTheSkinsTextColour) {
  button.setProperty(L"statetexts", L"HANG_UP");
  button.setProperty(L"stateimages", images(1));
  button.setProperty(L"textcolor", L"250,250,250");
  button.doneSkinning();
  auto textShown = [&] {
    button.Invalidate();
    button.UpdateWindow();
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 20; ++y)
        if (VRQTest::pixelOf(button, x, y) == RGB(250, 250, 250)) return true;
    return false;
  };
  EXPECT_TRUE(textShown());
  button.setButtonState(SkinMultiStateButton::STATE_HOVER);
  EXPECT_TRUE(textShown());
  button.setButtonState(SkinMultiStateButton::STATE_PRESSED);
  EXPECT_TRUE(textShown());
}

struct ToggleTest : MultiStateTest {
  SkinToggleButton toggle;
  ToggleTest() {
    toggle.create(&parent, kId);
    toggle.setBounds(10, 10, 40, 20);
  }
  ~ToggleTest() override { toggle.DestroyWindow(); }
};

TEST_F(ToggleTest, ANativeToggleShowsThePushedLookOfAPushLikeCheckBox) {
  toggle.setChecked(true);
  EXPECT_TRUE(toggle.isChecked());
  EXPECT_EQ(toggle.getState(), 1u);
  EXPECT_EQ(toggle.SendMessage(BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(toggle.GetStyle() & (BS_PUSHLIKE | BS_TYPEMASK), static_cast<DWORD>(BS_PUSHLIKE | BS_CHECKBOX));
  toggle.setChecked(false);
  EXPECT_EQ(toggle.getState(), 0u);
  EXPECT_EQ(toggle.SendMessage(BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(ToggleTest, ABlinkingToggleBlinksWhileCheckedAndStopsOnStateZero) {
  toggle.setProperty(L"stateimages", images(2));
  toggle.setProperty(L"useblinking", L"true");
  toggle.setChecked(true);
  EXPECT_EQ(toggle.getState(), 0u);
  const unsigned int expected[] = {0, 1, 0, 1, 0};
  for (unsigned int state : expected) {
    advance(500);
    EXPECT_EQ(toggle.getState(), state);
    EXPECT_EQ(centre(toggle), kStateColours[state]);
  }
  toggle.setChecked(false);
  EXPECT_EQ(toggle.getState(), 0u);
  advance(500);
  advance(500);
  EXPECT_EQ(toggle.getState(), 0u);
  EXPECT_FALSE(toggle.isSequenceRunning());
}

TEST_F(ToggleTest, AResetKeepsTheCheckedStateWithoutBlinking) {
  toggle.setProperty(L"stateimages", images(2));
  toggle.setChecked(true);
  toggle.resetProperties();
  EXPECT_TRUE(toggle.isChecked());
  EXPECT_EQ(toggle.getState(), 1u);
  toggle.setProperty(L"stateimages", images(2));
  toggle.doneSkinning();
  centre(toggle);
  EXPECT_EQ(VRQTest::pixelOf(toggle, 14, 5), kStateColours[1]);  // drawn pushed in, a pixel down and right
}

}  // namespace
}  // namespace skinmultistatebuttontest
