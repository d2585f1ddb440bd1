#include <gtest/gtest.h>

#include <algorithm>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "kernel/handles.h"
#include "kernel/userinstance.h"

#include <unistd.h>
#include "support/CaptureLogger.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/UserIntfPrefs.h"

namespace {

using namespace VRQTest;

TEST(Exit, TheUsersExitAsksAndARefusalStopsIt) {
  ControllerFixture f;
  auto& ctl = f.startSignedIn();
  f.views.boxAnswer = {3, true};  // No, with "don't show again" ticked
  EXPECT_FALSE(ctl.exit(false, false, false));
  EXPECT_EQ(f.views.take(), (Lines{"ask MAINWINDOW_EXIT_QUESTION / MAINWINDOW_EXIT_QUESTION_TITLE type 2 icon 0 check "
                                   "MAINWINDOW_DONTSHOWAGAIN"}));
  // Only the check box's state was kept; the client runs on.
  EXPECT_TRUE(f.prefs().getUserIntfPrefs().getDontWarnOnExitValue());
  EXPECT_FALSE(ctl.exiting());
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_TRUE(f.window.take().empty());
}

TEST(Exit, TheQuestionNamesActiveCallsOrCollaborations) {
  const struct {
    const char* name;
    bool call, collab;
    const char* text;
  } cases[] = {
      {"call", true, true, "MAINWINDOW_EXIT_ACTIVECALLS\nMAINWINDOW_EXIT_QUESTION"},
      {"collaboration", false, true, "MAINWINDOW_ENDYOURCOLLAB"},
      {"neither", false, false, "MAINWINDOW_EXIT_QUESTION"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    const bool call = c.call, collab = c.collab;
    f.extras.hasActiveCall = [call] { return call; };
    f.extras.hasActiveCollab = [collab] { return collab; };
    auto& ctl = f.start();
    f.views.boxAnswer = {3, false};
    EXPECT_FALSE(ctl.exit(false, false, false));
    const Lines lines = f.views.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("ask ") + c.text +
                            " / MAINWINDOW_EXIT_QUESTION_TITLE type 2 icon 0 check MAINWINDOW_DONTSHOWAGAIN");
  }
}

// The exit's timeline: confirmation, the services stopped, the library's
// Quitting disconnect, then the end through the message loop.
TEST(Exit, AYesStopsTheServicesAndTheLibraryEndsTheClient) {
  ControllerFixture f;
  int sessionStops = 0;
  f.extras.shutdownSessions = [&sessionStops] { ++sessionStops; };
  auto& ctl = f.startSignedIn();
  EXPECT_TRUE(ctl.exit(false, false, false));
  EXPECT_TRUE(ctl.exiting());
  EXPECT_FALSE(ctl.isRegistered());
  EXPECT_EQ(sessionStops, 1);
  EXPECT_EQ(f.views.take(), (Lines{"ask MAINWINDOW_EXIT_QUESTION / MAINWINDOW_EXIT_QUESTION_TITLE type 2 icon 0 check "
                                   "MAINWINDOW_DONTSHOWAGAIN",
                                   "exit commence", "hide all"}));
  f.advance(500);
  EXPECT_EQ(f.window.take(), (Lines{"exit 1"}));
  EXPECT_EQ(f.views.take(), (Lines{"destroy all"}));
}

TEST(Exit, ARefusalStopsEveryExitButTheSessionsEnd) {
  ControllerFixture f;
  auto& ctl = f.startSignedIn();
  f.views.boxAnswer = {3, false};  // No
  // A parent process or the client API asks: the user still may refuse.
  EXPECT_FALSE(ctl.exit(true, false, false));
  EXPECT_FALSE(ctl.exiting());
  EXPECT_EQ(f.views.take().size(), 1u);
  // The session ends: nobody is asked, and the process ends.
  EXPECT_TRUE(ctl.exit(true, true, false));
  EXPECT_EQ(f.views.take(), (Lines{"exit commence", "hide all"}));
  f.advance(500);
  EXPECT_EQ(f.window.take(), (Lines{"exit 1"}));
  EXPECT_EQ(f.views.take(), (Lines{"end process"}));
}

TEST(Exit, NoQuestionWhenTheUserSaidNotToWarn) {
  ControllerFixture f;
  f.prefs().getUserIntfPrefs().setDontWarnOnExit(true);
  auto& ctl = f.start();
  EXPECT_TRUE(ctl.exit(false, false, false));
  EXPECT_EQ(f.views.take(), (Lines{"exit commence", "hide all"}));
}

TEST(Exit, AVideoConfigurationWindowThatStaysOpenStopsTheExit) {
  ControllerFixture f;
  f.prefs().getUserIntfPrefs().setDontWarnOnExit(true);
  auto& ctl = f.start();
  // Looked for only while the preferences are open.
  f.views.videoWindowCloses = false;
  f.views.openViews = {5423};
  EXPECT_FALSE(ctl.exit(false, false, false));
  EXPECT_EQ(f.views.take(), (Lines{"close video window",
                                   "ask CLOSE_VIDEO_CONFIG_WINDOW / CLOSE_PREFS_WINDOW_TITLE type 0 icon 0"}));
  EXPECT_FALSE(ctl.exiting());
  f.views.videoWindowCloses = true;
  EXPECT_TRUE(ctl.exit(false, false, false));
}

TEST(Logout, SignsOutAndTellsTheDisconnectText) {
  ControllerFixture f;
  f.window.withStatus = true;
  auto& ctl = f.startSignedIn();
  EXPECT_FALSE(ctl.logout(true));
  EXPECT_EQ(f.window.take(), (Lines{"status 0 CONNECTION_STATUS_DISCONNECFROM 10.0.0.1..."}));
  f.advance(500);
  EXPECT_FALSE(f.service->isRegistered());
  EXPECT_TRUE(ctl.isLogout());
  EXPECT_FALSE(ctl.reLoginTimerArmed());
  const Lines after = f.window.take();
  EXPECT_NE(std::find(after.begin(), after.end(), "connection 0 MAINWINDOW_STATUS_DISCONNECTED"), after.end());
  // Already signed out: nothing more.
  EXPECT_TRUE(ctl.logout(true));
  EXPECT_TRUE(f.window.take().empty());
}

TEST(Logout, ClearsPrivateDataOnlyWhenTheUserSignsOut) {
  int imStops = 0;
  for (bool byUser : {false, true}) {
    SCOPED_TRACE(byUser);
    ControllerFixture f;
    f.setIni("[Client]\nClearPrivateDataEnabled=true\n");
    f.prefs().getMiscPrefs().setClearPrivateData(true);
    f.extras.stopIMSessions = [&imStops] { ++imStops; };
    auto& ctl = f.startSignedIn();
    imStops = 0;
    EXPECT_FALSE(ctl.logout(byUser));
    EXPECT_EQ(imStops, byUser ? 1 : 0);
  }
}

// The desk phone: the controller listens to the pairing while registered,
// and lets the phone go at logout and exit while the network still holds
// the registration, before it stops listening.
TEST(DeskPhone, TheControllerListensToThePairingAndReleasesThePhoneAtLogoutAndExit) {
  for (bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "exit" : "logout");
    // Before the fixture: the controller leaves the pairing as it goes.
    Lines hooks;
    VRQ::Controller::IPhoneStatusListener* joined = nullptr;
    ControllerFixture f;
    f.extras.joinDeskPhone = [&](VRQ::Controller::IPhoneStatusListener* listener, bool join) {
      hooks.push_back(join ? "join" : "leave");
      joined = join ? listener : nullptr;
    };
    f.extras.releaseDeskPhone = [&] { hooks.push_back(f.service->isRegistered() ? "release" : "release late"); };
    f.prefs().getUserIntfPrefs().setDontWarnOnExit(true);
    auto& ctl = f.startSignedIn();
    EXPECT_EQ(hooks, (Lines{"join"}));
    EXPECT_EQ(joined, static_cast<VRQ::Controller::IPhoneStatusListener*>(&ctl));
    hooks.clear();
    if (byExit) {
      EXPECT_TRUE(ctl.exit(false, false, false));
      EXPECT_EQ(hooks, (Lines{"release", "leave"}));
    } else {
      EXPECT_FALSE(ctl.logout(true));
      EXPECT_EQ(hooks, (Lines{"release"}));
      // Signed out already: nothing to let go.
      hooks.clear();
      f.advance(500);
      EXPECT_TRUE(ctl.logout(true));
      EXPECT_EQ(hooks, Lines{});
    }
  }
}

// Suspend timeline on the manual clock: signed in, the suspend may proceed
// 10 seconds later; signed out, at once.
TEST(Suspend, SignedInTheSuspendProceedsAfterTenSeconds) {
  ControllerFixture f;
  auto& ctl = f.startSignedIn();
  ctl.suspend();
  EXPECT_TRUE(ctl.suspendTimerArmed());
  EXPECT_TRUE(f.window.take().empty());
  f.clock.advance(ACE_Time_Value(9));
  f.runQueues();
  EXPECT_TRUE(f.window.take().empty());
  ASSERT_TRUE(f.fireTimer(1000, f.mainQueue));
  EXPECT_EQ(f.window.take(), (Lines{"exit 0"}));
  EXPECT_FALSE(ctl.suspendTimerArmed());
  ctl.resume();
  EXPECT_FALSE(ctl.ipConnectivity().isSuspended());
}

TEST(Suspend, SignedOutTheSuspendProceedsAtOnce) {
  ControllerFixture f;
  auto& ctl = f.start();
  ctl.suspend();
  EXPECT_EQ(f.window.take(), (Lines{"exit 0"}));
  EXPECT_FALSE(ctl.suspendTimerArmed());
  EXPECT_TRUE(ctl.ipConnectivity().isSuspended());
}

// The parent process lets go of its mutex (the marker it holds): the client
// exits once the user agrees; a cancelled wait does nothing.
TEST(ShutdownWaiter, ARequestExits) {
  ControllerFixture f;
  const std::wstring name = L"VRQShutdownMutex_test_" + std::to_wstring(::getpid());
  HANDLE held = CreateUserMarkerW(name.c_str());
  ASSERT_NE(held, nullptr);
  HANDLE request = WatchUserMarkerW(name.c_str());
  ASSERT_NE(request, nullptr);
  f.extras.shutdownMutex = request;
  auto& ctl = f.start();
  EXPECT_TRUE(ctl.waitingForShutdownRequest());
  f.runQueues();
  EXPECT_FALSE(ctl.exiting());
  CloseHandle(held);
  ASSERT_TRUE(f.mainQueue.waitForFunctors(1));
  f.runQueues();
  EXPECT_TRUE(ctl.exiting());
  f.service->settle();
  f.runQueues();
  EXPECT_EQ(f.views.take(), (Lines{"ask MAINWINDOW_EXIT_QUESTION / MAINWINDOW_EXIT_QUESTION_TITLE type 2 icon 0 check "
                                   "MAINWINDOW_DONTSHOWAGAIN",
                                   "exit commence", "hide all", "destroy all"}));
  // The exit ended the waiter.
  EXPECT_FALSE(ctl.waitingForShutdownRequest());
  CloseHandle(request);
}

TEST(ShutdownWaiter, AnExitCancelsTheWaitAndADestroyedControllerLeavesNoWorker) {
  ControllerFixture f;
  HANDLE request = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  f.extras.shutdownMutex = request;
  f.prefs().getUserIntfPrefs().setDontWarnOnExit(true);
  auto& ctl = f.start();
  EXPECT_TRUE(ctl.exit(false, false, false));
  EXPECT_FALSE(ctl.waitingForShutdownRequest());
  f.service->settle();
  f.runQueues();
  f.views.take();
  SetEvent(request);
  f.runQueues();
  EXPECT_TRUE(f.views.take().empty());

  ControllerFixture g;
  HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  g.extras.shutdownMutex = never;
  g.start();
  g.destroyController();  // must not hang on the worker's wait
  CloseHandle(never);
  CloseHandle(request);
}

}  // namespace
