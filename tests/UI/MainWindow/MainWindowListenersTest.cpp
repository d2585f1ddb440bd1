// The main window is in the controller's and the libraries' lists while it
// lives, leaves them when the controller exits, and leaves the lists it joined
// for its whole life when it goes.
#include <gtest/gtest.h>

#include "Controller/MainWindow/MainWindowDevices.h"
#include "Controller/MainWindow/MainWindowExit.h"
#include "Controller/MainWindow/MainWindowNotices.h"
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowPresence.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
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
  // This function does not dereference w itself, so the tests can also pass the address of a
  // window that is already closed.
  VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
  // One entry per list, 22 in all. The tests compare with vectors of exactly 22 values, so adding
  // or removing a list here means changing those counts too. The order matters only for reading a
  // failure: index 12, for example, is the network location list.
  return {VRQ::Controller::presencePart(c).userStatusChangedHandlers_.contains(w),
          ops.featureListeners.contains(w),
          VRQ::Controller::signInPart(c).userNameChangedHandlers_.contains(w),
          VRQ::Controller::noticesPart(c).adHocPickupInfoUpdatedHandlers_.contains(w),
          VRQ::Controller::noticesPart(c).groupPickupInfoUpdatedHandlers_.contains(w),
          VRQ::Controller::signInPart(c).userConnectedHandlers_.contains(w),
          VRQ::Controller::noticesPart(c).receivingCallHandlers_.contains(w),
          VRQ::Controller::presencePart(c).doNotDisturbChangedHandlers_.contains(w),
          VRQ::Controller::devicesPart(c).videoConfigurationChangedHandlers_.contains(w),
          VRQ::Controller::noticesPart(c).voiceMailEventHandlers_.contains(w),
          VRQ::Controller::devicesPart(c).k700xStateChangedHandlers_.contains(w),
          VRQ::Controller::noticesPart(c).parkedCallEventHandlers_.contains(w),
          prefs.getNetworkPrefs().locationHandlers_.contains(w),
          VRQ::Controller::noticesPart(c).asuStateChangedHandlers_.contains(w),
          VRQ::Controller::signInPart(c).proxyChangedHandlers_.contains(w),
          VRQ::Controller::presencePart(c).blockCallIDEventHandlers_.contains(w),
          VRQ::Controller::exitPart(c).exitEventHandlers_.contains(w),
          VRQ::Controller::noticesPart(c).dynamicAlertEventHandlers_.contains(w),
          VRQ::Data::TelvoxModeManager::instance().telvoxModeEventHandlers_.contains(w),
          VRQ::Data::ForwardedCallManager::instance().forwardedCallManagerEventListeners_.contains(w),
          VRQ::Data::UserStatusManager::instance().pbxPresenceChangeHandlers_.contains(w),
          VRQ::Controller::signInPart(c).xcapUpdateHandlers_.contains(w)};
}

// The lists of the window's whole life.
std::vector<bool> lifeMembership(MainWindow* w) {
  // Kept apart from the 22 because this list follows a different rule: the exit event leaves the
  // window in it, and only the window's end takes it out.
  return {VRQ::Data::PreferencesManager::instance().getMSOfficePrefs().msOfficePrefsHandlers_.contains(w)};
}

// Follows one window through three stages: open, after the exit event, and closed. The 22 lists
// must change at the second stage and the lifelong one only at the third.
TEST(MainWindowListenersTest, InTheListsWhileItLivesAndOutOfThemAfterTheExit) {
  // Declared before the window's fixture so that it is destroyed after it; the controller's side
  // is then still there while the window is torn down.
  ControllerFixture f;
  MainWindowFixture fixture;
  MainWindowController& controller = f.start();
  MainWindow& window = fixture.open(&controller);
  const std::vector<bool> all(22, true);
  const std::vector<bool> none(22, false);
  // Checked before the exit so that the later false values mean the window left the lists, not
  // that it never joined them.
  EXPECT_EQ(all, membership(controller, fixture.ops, &window));
  EXPECT_EQ(std::vector<bool>{true}, lifeMembership(&window));

  // The controller's events reach the window while it listens.
  VRQ::Controller::signInPart(controller).userNameChangedHandlers_.callHandlers(
      &VRQ::Controller::MainWindowEvents::IUserNameChangedHandler::onUserNameChanged, std::wstring(L"Pat Morgan"));
  // Zeroed, so a failed read leaves an empty string and the comparison fails. The 64 characters
  // include the terminator, ample for the ten of the name.
  wchar_t name[64] = {};
  ::GetWindowTextW(window.GetDescendantWindow(MainWindow::Id::mainWindowLoginName)->GetSafeHwnd(), name, 64);
  EXPECT_EQ(std::wstring(L"Pat Morgan"), name);

  // The controller exits now: the window leaves its lists, not the lifelong ones.
  VRQ::Controller::exitPart(controller).exitEventHandlers_.callHandlers(
      &VRQ::Controller::MainWindowEvents::IExitEventHandler::onExitEvent, 1);
  // The exit handlers' list is itself among the 22 (index 16), so the window comes out of that
  // list during the very call that walks it. The list has to allow a handler's removal while it is
  // calling handlers.
  EXPECT_EQ(none, membership(controller, fixture.ops, &window));
  EXPECT_EQ(std::vector<bool>{true}, lifeMembership(&window));

  // The address is taken while the window lives and afterwards serves only as a key to look up.
  MainWindow* gone = &window;
  fixture.close();
  EXPECT_EQ(none, membership(controller, fixture.ops, gone));
  EXPECT_EQ(std::vector<bool>{false}, lifeMembership(gone));
}

// No exit event is sent here, so closing alone has to take the window out of the 22 lists, which
// the test above sees emptied by the exit.
TEST(MainWindowListenersTest, AWindowDestroyedWithoutTheExitStillLeavesEveryList) {
  ControllerFixture f;
  MainWindowFixture fixture;
  MainWindowController& controller = f.start();
  // Held as a pointer because it is needed for the lookup after the window is closed.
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
  // Each ampersand becomes count ampersands: with 3, the two in "A & B &" become three each, the
  // one at the end included. Text without an ampersand comes back unchanged whatever the count.
  for (const Case& c : {Case{L"R&D", 2, L"R&&D"}, Case{L"A & B &", 3, L"A &&& B &&&"}, Case{L"none", 3, L"none"}})
    EXPECT_EQ(c.expected, MainWindow::escapeAmpersands(c.text, c.count));
}

}  // namespace
}  // namespace VRQTest
