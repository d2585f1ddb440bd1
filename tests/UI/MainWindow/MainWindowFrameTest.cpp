// The frame's life: placement kept across runs, its skin properties,
// closing, exit, the end of the session, power events, the UI-recorder hot
// key and what its own listeners hear.
#include <gtest/gtest.h>

#include <win/hotkeys.h>
#include <win/power.h>

#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/UserSettings.h"

namespace VRQTest {
namespace {

using Calls = std::vector<std::string>;
using VRQ::UI::MainWindow;

RECT normalRect(MainWindow& window) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  window.GetWindowPlacement(&placement);
  return placement.rcNormalPosition;
}

void placeAt(MainWindow& window, RECT rect, UINT show) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  window.GetWindowPlacement(&placement);
  placement.rcNormalPosition = rect;
  placement.showCmd = show;
  window.SetWindowPlacement(&placement);
}

TEST(MainWindowFrameTest, PlacementIsKeptAcrossRuns) {
  MainWindowFixture fixture;
  {
    MainWindow& window = fixture.open();
    window.showView(VRQ::UI::IManagedView::SHOW);
    EXPECT_EQ(fixture.ops.take(), (Calls{"viewAttached", "setStartupClientView", "restoreDockedViews"}));
    placeAt(window, RECT{40, 60, 380, 620}, SW_SHOWNORMAL);
    window.onExitEvent(1);
  }
  fixture.close();
  fixture.reloadProfile();
  {
    MainWindow& window = fixture.open();
    window.showView(VRQ::UI::IManagedView::SHOW);
    const RECT r = normalRect(window);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(60, r.top);
    EXPECT_EQ(380, r.right);
    EXPECT_EQ(620, r.bottom);
    EXPECT_FALSE(window.IsZoomed());
    // Maximised, with its left edge off the screen: kept at 0 with its full width.
    placeAt(window, RECT{-8, 10, 312, 510}, SW_SHOWMAXIMIZED);
    window.onExitEvent(1);
  }
  int x = -1, y = -1, width = 0, height = 0, state = 0;
  ASSERT_TRUE(VRQ::Data::PreferencesManager::instance().getUserSettings().getWindowSettings(
      MainWindow::Id::mainWindowID, x, y, width, height, state));
  EXPECT_EQ((std::vector<int>{0, 10, 320, 500, 2}), (std::vector<int>{x, y, width, height, state}));
  fixture.close();
  fixture.reloadProfile();
  MainWindow& window = fixture.open();
  window.showView(VRQ::UI::IManagedView::SHOW);
  EXPECT_TRUE(window.IsZoomed());
  EXPECT_EQ(0, normalRect(window).left);
}

// Shown after the sign-in, the window takes the keyboard, so that its
// accelerators answer before any control was clicked.
TEST(MainWindowFrameTest, TheShownWindowHasTheKeyboard) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  ::SetFocus(nullptr);
  window.showView(VRQ::UI::IManagedView::SHOW);
  pumpUntilIdle();
  const HWND focus = ::GetFocus();
  EXPECT_TRUE(focus == window.GetSafeHwnd() || ::IsChild(window.GetSafeHwnd(), focus));
}

TEST(MainWindowFrameTest, FirstShowWithoutSavedPlacementKeepsTheSkinsSize) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  const RECT before = normalRect(window);
  window.showView(VRQ::UI::IManagedView::SHOW);
  const RECT after = normalRect(window);
  EXPECT_EQ(before.right - before.left, after.right - after.left);
  EXPECT_EQ(before.bottom - before.top, after.bottom - after.top);
  EXPECT_TRUE(window.IsWindowVisible());
}

TEST(MainWindowFrameTest, SkinPropertiesAreCheckedAsTheyCome) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  EXPECT_EQ(16u, window.trayIconImages().size()) << (window.trayIconImages().empty() ? std::string() : VRQ::toUtf8(window.trayIconImages()[0]));
  EXPECT_EQ(3, window.getMissedCallsList());

  std::wstring sixteen, seventeen;
  for (int i = 0; i < 16; ++i) sixteen += L"icon.png\n";
  seventeen = sixteen + L"icon.png\n";
  EXPECT_NO_THROW(window.setProperty(L"trayicons", sixteen));
  EXPECT_THROW(window.setProperty(L"trayicons", seventeen), VRQ::UI::InvalidPropertyValueException);

  struct Case {
    const wchar_t* value;
    int list;
  };
  for (const Case& c : {Case{L"Missed", 3}, Case{L"INBOX", 0}, Case{L"missed", 3}}) {
    window.setProperty(L"missedcallslist", c.value);
    EXPECT_EQ(c.list, window.getMissedCallsList());
  }
  EXPECT_THROW(window.setProperty(L"missedcallslist", L"all"), VRQ::UI::InvalidPropertyValueException);
}

TEST(MainWindowFrameTest, CloseOnlyHidesAndExitGoesThroughTheController) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  window.showView(VRQ::UI::IManagedView::SHOW);
  fixture.ops.take();
  window.SendMessage(WM_CLOSE);
  EXPECT_EQ(fixture.ops.take(), (Calls{"close"}));
  EXPECT_TRUE(::IsWindow(window.m_hWnd));

  // A refused exit leaves the window as it was, listening still.
  fixture.ops.exitAccepted = false;
  window.SendMessage(WM_COMMAND, MainWindow::ID_EXIT);
  EXPECT_EQ(fixture.ops.take(), (Calls{"exit 000"}));
  EXPECT_TRUE(window.handlersRegistered());
}

TEST(MainWindowFrameTest, EndOfTheSessionExitsAtOnceUnlessInEmergencyMode) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  fixture.ops.take();

  fixture.ops.emergency = true;
  EXPECT_EQ(FALSE, window.SendMessage(WM_QUERYENDSESSION));
  EXPECT_TRUE(fixture.ops.take().empty());
  EXPECT_TRUE(window.handlersRegistered());

  fixture.ops.emergency = false;
  // The session ends once the program's loop ends: the quit ends the wait.
  ::PostQuitMessage(0);
  EXPECT_EQ(TRUE, window.SendMessage(WM_QUERYENDSESSION));
  EXPECT_EQ(fixture.ops.take(), (Calls{"exit 110"}));
  EXPECT_FALSE(window.handlersRegistered());
  EXPECT_TRUE(
      VRQ::Data::PreferencesManager::instance().getUserSettings().haveWindowSettings(MainWindow::Id::mainWindowID));
  MSG quit;
  EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(MainWindowFrameTest, PowerEventsSuspendResumeOrRefuseInEmergencyMode) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  fixture.ops.take();
  fixture.ops.suspendDoneTo = &window;

  fixture.ops.emergency = true;
  EXPECT_EQ(BROADCAST_QUERY_DENY, window.SendMessage(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND));
  EXPECT_TRUE(fixture.ops.take().empty());
  fixture.ops.emergency = false;

  // The handler returns once the controller reports the suspend prepared.
  EXPECT_EQ(TRUE, window.SendMessage(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND));
  EXPECT_EQ(fixture.ops.take(), (Calls{"suspend"}));
  EXPECT_TRUE(window.isSuspendDone());
  // The suspend itself, already prepared, does nothing more.
  EXPECT_EQ(TRUE, window.SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND));
  EXPECT_TRUE(fixture.ops.take().empty());

  for (WPARAM resume : {PBT_APMRESUMESUSPEND, PBT_APMRESUMECRITICAL, PBT_APMQUERYSUSPENDFAILED}) {
    EXPECT_EQ(TRUE, window.SendMessage(WM_POWERBROADCAST, resume));
    EXPECT_EQ(fixture.ops.take(), (Calls{"resume"}));
    EXPECT_FALSE(window.isSuspendDone());
  }
  EXPECT_EQ(TRUE, window.SendMessage(WM_POWERBROADCAST, PBT_APMQUERYSTANDBY));
  EXPECT_TRUE(fixture.ops.take().empty());
}

TEST(MainWindowFrameTest, SuspendWithExitOnStandbyExits) {
  MainWindowFixture fixture;
  VRQ::Data::PreferencesManager::instance().getSystemPrefs().setExitStandbyValue(true);
  MainWindow& window = fixture.open();
  fixture.ops.take();
  // The exit ends the program's loop.
  ::PostQuitMessage(0);
  EXPECT_EQ(TRUE, window.SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND));
  EXPECT_EQ(fixture.ops.take(), (Calls{"exit 101"}));
  MSG quit;
  EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(MainWindowFrameTest, UiRecorderHotKeyActsOnlyWhileTheWindowIsActive) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  window.ShowWindow(SW_SHOW);
  window.SendMessage(WM_ACTIVATE, WA_ACTIVE);
  pumpUntilIdle();
  fixture.ops.take();

  struct Case {
    bool shift, control, alt;
    bool opens;
  };
  for (const Case& c : {Case{true, true, false, true}, Case{false, true, false, false}, Case{true, true, true, false}}) {
    pressKey('R', c.shift, c.control, c.alt);
    pumpUntilIdle();
    EXPECT_EQ(c.opens ? Calls{"openUIRecorder"} : Calls{}, fixture.ops.take());
  }

  window.SendMessage(WM_ACTIVATE, WA_INACTIVE);
  pressKey('R', true, true);
  pumpUntilIdle();
  EXPECT_TRUE(fixture.ops.take().empty());

  // Someone else holds the key: the window says so and goes on.
  CWnd other;
  other.CreateEx(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  ASSERT_TRUE(::RegisterHotKey(other.m_hWnd, 1, MOD_CONTROL | MOD_SHIFT, 'R'));
  ScopedCapture capture;
  window.SendMessage(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_TRUE(capture.logger().contains("Could not register the UI Recorder hot key!"));
  ::UnregisterHotKey(other.m_hWnd, 1);
  other.DestroyWindow();
  window.SendMessage(WM_ACTIVATE, WA_INACTIVE);
}

TEST(MainWindowFrameTest, BackInFrontAsTheWindowInUseWentTheControlThatHadTheKeyboardHasItAgain) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  window.ShowWindow(SW_SHOW);
  window.SetForegroundWindow();
  pumpUntilIdle();
  CEdit field;
  ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 100, 30), &window, 4711));
  // A pane that takes no keyboard of its own when clicked.
  CWnd pane;
  ASSERT_TRUE(pane.Create(AfxRegisterWndClass(0), L"pane", WS_CHILD | WS_VISIBLE, CRect(10, 40, 100, 80), &window, 4712));
  ::SetWindowPos(pane.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The field has the keyboard; another window of the program takes it,
  // then `back` brings the main window to the front again.
  const auto awayAndBack = [&](const std::function<void(CWnd&)>& back) {
    field.SetFocus();
    CWnd other;
    other.CreateEx(0, L"EDIT", L"other", WS_POPUP | WS_VISIBLE, 400, 400, 50, 50, window.GetSafeHwnd(), nullptr);
    other.SetForegroundWindow();
    other.SetFocus();
    pumpUntilIdle();
    ASSERT_EQ(other.GetSafeHwnd(), ::GetActiveWindow());
    back(other);
    pumpUntilIdle();
    ASSERT_EQ(window.GetSafeHwnd(), ::GetActiveWindow());
    if (::IsWindow(other.GetSafeHwnd())) other.DestroyWindow();
  };
  const auto closed = [](CWnd& other) { other.SendMessage(WM_CLOSE); };
  for (int time = 0; time < 2; ++time) {
    awayAndBack(closed);
    EXPECT_EQ(field.GetSafeHwnd(), ::GetFocus()) << "closed, time " << time;
  }
  // A click decides for itself: on a pane that takes no keyboard, the
  // frame has it, whose accelerators and menu bar answer. So it does when
  // the window comes forward while the other stays (a window manager tells
  // of the click that way, before the press).
  awayAndBack([&](CWnd&) { clickAt(pane.m_hWnd, POINT{20, 20}); });
  EXPECT_EQ(window.GetSafeHwnd(), ::GetFocus()) << "clicked";
  awayAndBack([&](CWnd&) { window.SetForegroundWindow(); });
  EXPECT_EQ(window.GetSafeHwnd(), ::GetFocus()) << "brought forward, the other window still shown";
  // A control hidden or disabled meanwhile leaves the keyboard to the frame.
  awayAndBack([&](CWnd& other) {
    field.ShowWindow(SW_HIDE);
    closed(other);
  });
  EXPECT_EQ(window.GetSafeHwnd(), ::GetFocus()) << "hidden";
  field.ShowWindow(SW_SHOW);
  awayAndBack([&](CWnd& other) {
    field.EnableWindow(FALSE);
    closed(other);
  });
  EXPECT_EQ(window.GetSafeHwnd(), ::GetFocus()) << "disabled";
}

struct RecordingListener : MainWindow::IMainWindowListener {
  std::vector<std::string> heard;
  void onMainWindowPositionChanged(const RECT& r) override {
    heard.push_back("position " + std::to_string(r.left) + "," + std::to_string(r.top));
  }
  void onMainWindowActivated(bool active) override { heard.push_back(active ? "active" : "inactive"); }
  void onMainWindowShown(bool shown) override { heard.push_back(shown ? "shown" : "hidden"); }
};

TEST(MainWindowFrameTest, ItsOwnListenersFollowPlaceActivationAndVisibility) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  // Placed, as the application places it before it first shows.
  window.SetWindowPos(nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RecordingListener listener;
  window.mainWindowListeners_.add(&listener);
  window.SendMessage(WM_ACTIVATE, WA_CLICKACTIVE);
  window.SendMessage(WM_ACTIVATE, WA_INACTIVE);
  window.ShowWindow(SW_SHOWNA);
  window.ShowWindow(SW_HIDE);
  window.SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  window.mainWindowListeners_.remove(&listener);
  window.SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"active", "inactive", "shown", "hidden", "position 30,40"}));
}

}  // namespace
}  // namespace VRQTest
