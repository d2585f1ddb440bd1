// The main window is in the controller's and the libraries' lists while it
// lives, leaves them when the controller exits, and leaves the lists it joined
// for its whole life when it goes.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "MainWindowFixture.h"
#include "vrqdata/ForwardedCallManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserStatusManager.h"

namespace VRQTest {
namespace {

using VRQ::UI::MainWindow;

// Whether the window is in each list it joins while it listens.
std::vector<bool> membership(MainWindowController& c, RecordingOps& ops, MainWindow* w) {
  VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
  return {c.userStatusChangedHandlers_.contains(w),
          ops.featureListeners.contains(w),
          c.userNameChangedHandlers_.contains(w),
          c.adHocPickupInfoUpdatedHandlers_.contains(w),
          c.groupPickupInfoUpdatedHandlers_.contains(w),
          c.userConnectedHandlers_.contains(w),
          c.receivingCallHandlers_.contains(w),
          c.doNotDisturbChangedHandlers_.contains(w),
          c.videoConfigurationChangedHandlers_.contains(w),
          c.voiceMailEventHandlers_.contains(w),
          c.k700xStateChangedHandlers_.contains(w),
          c.parkedCallEventHandlers_.contains(w),
          prefs.getNetworkPrefs().locationHandlers_.contains(w),
          c.asuStateChangedHandlers_.contains(w),
          c.proxyChangedHandlers_.contains(w),
          c.blockCallIDEventHandlers_.contains(w),
          c.exitEventHandlers_.contains(w),
          c.dynamicAlertEventHandlers_.contains(w),
          VRQ::Data::TelvoxModeManager::instance().telvoxModeEventHandlers_.contains(w),
          VRQ::Data::ForwardedCallManager::instance().forwardedCallManagerEventListeners_.contains(w),
          VRQ::Data::UserStatusManager::instance().pbxPresenceChangeHandlers_.contains(w),
          c.xcapUpdateHandlers_.contains(w)};
}

// The lists of the window's whole life.
std::vector<bool> lifeMembership(MainWindow* w) {
  return {VRQ::Data::PreferencesManager::instance().getMSOfficePrefs().msOfficePrefsHandlers_.contains(w)};
}

TEST(MainWindowListenersTest, InTheListsWhileItLivesAndOutOfThemAfterTheExit) {
  ControllerFixture f;
  MainWindowFixture fixture;
  MainWindowController& controller = f.start();
  MainWindow& window = fixture.open(&controller);
  const std::vector<bool> all(22, true);
  const std::vector<bool> none(22, false);
  EXPECT_EQ(all, membership(controller, fixture.ops, &window));
  EXPECT_EQ(std::vector<bool>{true}, lifeMembership(&window));

  // The controller's events reach the window while it listens.
  controller.userNameChangedHandlers_.callHandlers(
      &MainWindowController::IUserNameChangedHandler::onUserNameChanged, std::wstring(L"Pat Morgan"));
  wchar_t name[64] = {};
  ::GetWindowTextW(window.GetDescendantWindow(MainWindow::ID_LOGIN_NAME)->GetSafeHwnd(), name, 64);
  EXPECT_EQ(std::wstring(L"Pat Morgan"), name);

  // The controller exits now: the window leaves its lists, not the lifelong ones.
  controller.exitEventHandlers_.callHandlers(&MainWindowController::IExitEventHandler::onExitEvent, 1);
  EXPECT_EQ(none, membership(controller, fixture.ops, &window));
  EXPECT_EQ(std::vector<bool>{true}, lifeMembership(&window));

  MainWindow* gone = &window;
  fixture.close();
  EXPECT_EQ(none, membership(controller, fixture.ops, gone));
  EXPECT_EQ(std::vector<bool>{false}, lifeMembership(gone));
}

TEST(MainWindowListenersTest, AWindowDestroyedWithoutTheExitStillLeavesEveryList) {
  ControllerFixture f;
  MainWindowFixture fixture;
  MainWindowController& controller = f.start();
  MainWindow* window = &fixture.open(&controller);
  fixture.close();
  EXPECT_EQ(std::vector<bool>(22, false), membership(controller, fixture.ops, window));
}

TEST(MainWindowListenersTest, AmpersandsAreRepeatedForMenusAndTheTray) {
  struct Case {
    const wchar_t* text;
    int count;
    const wchar_t* expected;
  };
  for (const Case& c : {Case{L"R&D", 2, L"R&&D"}, Case{L"A & B &", 3, L"A &&& B &&&"}, Case{L"none", 3, L"none"}})
    EXPECT_EQ(c.expected, MainWindow::escapeAmpersands(c.text, c.count));
}

}  // namespace
}  // namespace VRQTest
