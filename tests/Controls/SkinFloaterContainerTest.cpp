#include <gtest/gtest.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "ContainerTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinFloaterContainer.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::UI::SkinFloaterContainer;
using VRQTest::pump;

struct Heard {
  bool started;  // else completed
  bool towardB;
};

struct Listener : SkinFloaterContainer::IAnimationListener {
  std::vector<Heard> heard;
  void animationStarted(SkinFloaterContainer*, bool towardB) override { heard.push_back({true, towardB}); }
  void animationCompleted(SkinFloaterContainer*, bool atB) override { heard.push_back({false, atB}); }
};

// A floater of a window whose window rectangle is (100, 100)-(500, 400);
// window timers follow a clock the test moves.
struct SkinFloaterContainerTest : ::testing::Test {
  containertest::OwnerWindow window{400, 300};
  Listener listener;
  SkinFloaterContainer floater{&listener};

  SkinFloaterContainerTest() {
    win::UseManualClock(5000);
    window.MoveWindow(100, 100, 400, 300);
    floater.create(&window, 4600);
    floater.MoveWindow(10, 10, 100, 50);
  }
  ~SkinFloaterContainerTest() override {
    floater.hide();
    floater.DestroyWindow();
  }
  // Where the floater window is, its dialog frame included.
  CRect placed() {
    CRect rect;
    floater.GetWindowRect(&rect);
    return rect;
  }
  void advance(int milliseconds) {
    win::AdvanceClock(static_cast<ULONGLONG>(milliseconds));
    pump();
  }
  // A slide of the left edge from 0 to 100 on the screen.
  void slideSetup() {
    floater.setProperty(L"positiona", L"0,0,100,50,screen-top-left");
    floater.setProperty(L"positionb", L"100,0,200,50,screen-top-left");
    floater.show(true, nullptr);
  }
};

TEST_F(SkinFloaterContainerTest, PositionsAreAnchoredToTheHostWindowOrTheScreen) {
  floater.setProperty(L"positiona", L"10,20,110,70,bottom-right");
  floater.show(false, nullptr);
  EXPECT_EQ(CRect(510, 420, 610, 470), placed());

  const int cx = GetSystemMetrics(SM_CXFULLSCREEN);
  const int cy = GetSystemMetrics(SM_CYFULLSCREEN);
  struct Case {
    const wchar_t* keyword;
    POINT anchor;  // for the reference (0, 0)-(101, 51)
  } cases[] = {{L"top-left", {0, 0}},
               {L"top-right", {101, 0}},
               {L"bottom-left", {0, 51}},
               {L"bottom-right", {101, 51}},
               {L"center", {50, 25}},
               {L"screen-top-left", {0, 0}},
               {L"screen-top-right", {cx, 0}},
               {L"screen-bottom-left", {0, cy}},
               {L"screen-bottom-right", {cx, cy}},
               {L" Screen-Center ", {cx / 2, cy / 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword, c.keyword + wcslen(c.keyword)));
    floater.setProperty(L"positiona", std::wstring(L"1,2,11,12,") + c.keyword);
    RECT reference = {0, 0, 101, 51};
    floater.onUIUpdate(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&reference));
    EXPECT_EQ(CRect(c.anchor.x + 1, c.anchor.y + 2, c.anchor.x + 11, c.anchor.y + 12), placed());
  }
}

// A notification's positions anchored to its window, as a skin gives them,
// placed near the notification area: it slides in to the place itself (not
// the place moved again by the window's corner) from where A lies from B,
// and stays there when the window moves.
TEST_F(SkinFloaterContainerTest, PlacedOnTheScreenItSlidesToThePlaceWhateverItsAnchor) {
  floater.setProperty(L"positiona", L"-272,12,-12,100,bottom-right");
  floater.setProperty(L"positionb", L"-272,-100,-12,-12,bottom-right");
  floater.placeOnScreen(RECT{700, 600, 960, 688});
  floater.show(true, nullptr);
  EXPECT_EQ(CRect(700, 712, 960, 800), placed());
  floater.toggle();
  advance(300);
  EXPECT_FALSE(floater.isSliding());
  EXPECT_EQ(CRect(700, 600, 960, 688), placed());
  window.MoveWindow(20, 30, 400, 300);
  RECT moved = {20, 30, 420, 330};
  floater.onUIUpdate(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&moved));
  EXPECT_EQ(CRect(700, 600, 960, 688), placed());

  // Placed again (the next notification), it goes to the new place.
  floater.hide();
  floater.placeOnScreen(RECT{10, 20, 270, 108});
  floater.show(true, nullptr);
  EXPECT_EQ(CRect(10, 132, 270, 220), placed());
}

// The position is the window's own rectangle, its dialog frame inside it:
// not a frame around the position, which put the window a frame's width
// outside its place and ended a slide short of its target by as much.
TEST_F(SkinFloaterContainerTest, TheWindowTakesThePositionWithItsFrameInside) {
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  ASSERT_GT(frame, 0);
  slideSetup();
  EXPECT_EQ(CRect(0, 0, 100, 50), placed());
  CRect client;
  floater.GetClientRect(&client);
  floater.ClientToScreen(&client);
  EXPECT_EQ(CRect(frame, GetSystemMetrics(SM_CYDLGFRAME), 100 - frame, 50 - GetSystemMetrics(SM_CYDLGFRAME)),
            client);
  floater.toggle();
  advance(300);
  ASSERT_TRUE(floater.isAtPositionB());
  EXPECT_EQ(CRect(100, 0, 200, 50), placed());
  EXPECT_EQ(CRect(100, 0, 200, 50), CRect(floater.getCurrentRect()));
}

TEST_F(SkinFloaterContainerTest, BadPositionAndLevelValuesAreRefused) {
  floater.setProperty(L"positiona", L"1,1,2,2,center");
  EXPECT_EQ("Unable to parse property value", containertest::thrownMessage<VRQ::UI::InvalidPropertyValueException>(
                                                  [&] { floater.setProperty(L"positiona", L"0,0,100,50,middle"); }));
  RECT rect = {};
  floater.getPositionRect(0, rect);
  EXPECT_EQ(CRect(0, 0, 100, 50), CRect(rect));
  EXPECT_EQ(SkinFloaterContainer::CENTER, floater.getPositionAnchor(0));
  EXPECT_EQ("Unable to parse property value", containertest::thrownMessage<VRQ::UI::InvalidPropertyValueException>(
                                                  [&] { floater.setProperty(L"positiona", L"5"); }));
  floater.getPositionRect(0, rect);
  EXPECT_EQ(CRect(0, 0, 100, 50), CRect(rect));

  floater.setProperty(L"zlevel", L" TopMost ");
  EXPECT_EQ(SkinFloaterContainer::TOPMOST, floater.getZLevel());
  EXPECT_EQ("Unable to parse property value", containertest::thrownMessage<VRQ::UI::InvalidPropertyValueException>(
                                                  [&] { floater.setProperty(L"zlevel", L"top"); }));
  floater.resetProperties();
  EXPECT_EQ(SkinFloaterContainer::UNDER_WINDOW, floater.getZLevel());
  EXPECT_EQ(250, floater.getSlideDuration());
}

TEST_F(SkinFloaterContainerTest, ASlideIsPlacedByTheTimeElapsedAndCompletesOnce) {
  slideSetup();
  EXPECT_EQ(0, placed().left);
  floater.toggle();
  ASSERT_EQ(1u, listener.heard.size());
  EXPECT_TRUE(listener.heard[0].started);
  EXPECT_TRUE(listener.heard[0].towardB);
  advance(100);
  EXPECT_EQ(40, placed().left);
  advance(150);
  EXPECT_EQ(100, placed().left);
  EXPECT_TRUE(floater.isSliding());
  advance(10);
  EXPECT_FALSE(floater.isSliding());
  EXPECT_EQ(CRect(100, 0, 200, 50), placed());
  advance(100);  // the timer has stopped
  ASSERT_EQ(2u, listener.heard.size());
  EXPECT_FALSE(listener.heard[1].started);
  EXPECT_TRUE(listener.heard[1].towardB);
  EXPECT_TRUE(floater.isAtPositionB());
}

TEST_F(SkinFloaterContainerTest, ASlideReversedHalfWayGoesBackAtFullSpeedAndWaitsThere) {
  slideSetup();
  floater.toggle();
  advance(125);
  EXPECT_EQ(50, placed().left);
  floater.toggle();
  advance(100);
  EXPECT_EQ(10, placed().left);
  advance(25);
  EXPECT_EQ(0, placed().left);
  advance(100);
  EXPECT_EQ(0, placed().left);  // held at the target until the duration has passed
  EXPECT_TRUE(floater.isSliding());
  EXPECT_EQ(2u, listener.heard.size());  // two starts, no completion yet
  advance(30);
  EXPECT_FALSE(floater.isSliding());
  ASSERT_EQ(3u, listener.heard.size());
  EXPECT_FALSE(listener.heard[2].started);
  EXPECT_FALSE(listener.heard[2].towardB);
}

TEST_F(SkinFloaterContainerTest, ASlideOfNoDurationEndsAtItsFirstStep) {
  slideSetup();
  floater.setProperty(L"animduration", L"0");
  floater.toggle();
  floater.SendMessage(WM_TIMER, SkinFloaterContainer::SLIDE_TIMER_ID, 0);  // no time has passed
  EXPECT_FALSE(floater.isSliding());
  EXPECT_EQ(100, placed().left);
  ASSERT_EQ(2u, listener.heard.size());
  EXPECT_TRUE(listener.heard[1].towardB);
}

TEST_F(SkinFloaterContainerTest, ShowLeavesAPlaceholderAndHidePutsTheContainerHome) {
  floater.show(false, nullptr);
  floater.show(false, nullptr);  // shown already: nothing
  EXPECT_TRUE(floater.isShown());
  EXPECT_TRUE(floater.GetStyle() & WS_POPUP);
  EXPECT_EQ(window.m_hWnd, floater.GetOwner()->m_hWnd);
  for (int round = 0; round < 2; ++round) {
    CWnd* found = window.GetDlgItem(4600);
    ASSERT_NE(nullptr, found);
    EXPECT_NE(floater.m_hWnd, found->m_hWnd);
    int x = -1, y = -1, w = -1, h = -1;
    dynamic_cast<VRQ::Skin::ISkinWindow*>(CWnd::FromHandlePermanent(found->m_hWnd))->getBounds(x, y, w, h);
    EXPECT_EQ(0, x + y + w + h);
    floater.hide();
    EXPECT_FALSE(floater.isShown());
    EXPECT_EQ(floater.m_hWnd, window.GetDlgItem(4600)->m_hWnd);
    EXPECT_EQ(window.m_hWnd, ::GetParent(floater.m_hWnd));
    EXPECT_TRUE(floater.GetStyle() & WS_CHILD);
    EXPECT_FALSE(floater.IsWindowVisible());
    if (round == 0) floater.show(false, nullptr);
  }
}

// A notification shown whatever its window stays mapped when that window
// hides, moves or is shown again meanwhile.
TEST_F(SkinFloaterContainerTest, ShownWhateverItsWindowItStaysUpWhileTheWindowIsHidden) {
  floater.setProperty(L"positiona", L"10,20,110,70,screen-top-left");
  window.ShowWindow(SW_HIDE);
  floater.show(true, nullptr);
  EXPECT_TRUE(floater.IsWindowVisible());
  floater.onUIUpdate(WM_MOVE, 0, 0);
  floater.onUIUpdate(WM_SHOWWINDOW, 0, 0);
  EXPECT_TRUE(floater.IsWindowVisible());
  EXPECT_EQ(CRect(10, 20, 110, 70), placed());
  // Hidden and shown again as its window's floater, it follows the window.
  floater.hide();
  floater.show(false, nullptr);
  floater.onUIUpdate(WM_MOVE, 0, 0);
  EXPECT_FALSE(floater.IsWindowVisible());
}

TEST_F(SkinFloaterContainerTest, FollowsItsWindowsVisibility) {
  floater.setProperty(L"positiona", L"10,20,110,70,bottom-right");
  floater.show(false, nullptr);
  EXPECT_TRUE(floater.IsWindowVisible());
  window.ShowWindow(SW_HIDE);
  floater.onUIUpdate(WM_MOVE, 0, 0);
  EXPECT_FALSE(floater.IsWindowVisible());
  EXPECT_TRUE(floater.isShown());
  floater.onUIUpdate(WM_SHOWWINDOW, 1, 0);  // about to be shown
  EXPECT_TRUE(floater.IsWindowVisible());
  // A place of no size shows nothing, even with its window shown.
  floater.setProperty(L"positiona", L"10,20,10,70,bottom-right");
  floater.onUIUpdate(WM_MOVE, 0, 0);
  EXPECT_FALSE(floater.IsWindowVisible());
  EXPECT_TRUE(floater.isShown());
}

TEST_F(SkinFloaterContainerTest, NeverTakesActivationAndACloseRequestOnlyHidesIt) {
  floater.show(false, nullptr);
  EXPECT_EQ(MA_NOACTIVATE, floater.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window.m_hWnd),
                                               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
  floater.SetActiveWindow();
  pump();
  EXPECT_EQ(window.m_hWnd, ::GetActiveWindow());
  floater.SendMessage(WM_CLOSE);
  EXPECT_FALSE(floater.isShown());
  EXPECT_TRUE(::IsWindow(floater.m_hWnd));
}

TEST_F(SkinFloaterContainerTest, ItsChildrensCommandsStillReachTheWindow) {
  floater.show(false, nullptr);
  window.received.clear();
  floater.SendMessage(WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), 0);
  EXPECT_EQ(1u, window.all(WM_COMMAND).size());
  floater.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  EXPECT_TRUE(window.all(WM_MOUSEMOVE).empty());  // the floater keeps its mouse
}

}  // namespace

namespace {

TEST_F(SkinFloaterContainerTest, AResetWhileFloatingAndAStrayTimerAreReported) {
  VRQTest::ScopedCapture capture;
  floater.SendMessage(WM_TIMER, 5, 0);
  EXPECT_TRUE(capture.logger().contains("Unexpected timer caught by window"));
  floater.show(false, nullptr);
  floater.resetProperties();
  EXPECT_TRUE(capture.logger().contains("All SkinFloaterContainers should be hidden before a reset"));
  EXPECT_FALSE(floater.isShown());
}

}  // namespace
