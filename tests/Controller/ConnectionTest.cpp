/*
 * Drives the main window controller through its connection life by hand: connection events,
 * disconnect reasons, re-login timers and interface changes are fed in, and the text lines
 * recorded by the fixture's window and views are compared with the expected ones. Scripted service
 * answers come from a JSON scenario and play out as a test advances the clock, while a delayed
 * task runs when the test fires the timer by its delay and queue. A test therefore has to advance
 * past the scripted moment first and fire the timer afterwards. Settings, stored credentials and
 * dialog answers are mostly prepared before the controller starts.
 */
#include <gtest/gtest.h>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/ProxyInfo.h"
#include "Misc/Runtime.h"

namespace {

using namespace VRQTest;
using Reason = VRQ::Net::IConnectivityHandler::DisconnectReason;
using Event = VRQ::Net::IConnectivityHandler::ConnectionEvent;

// Fills the four fields the tests vary. In the tables below, phase 1 is progress, 2 a result and 3
// the service package notice; with phase 2, status 1 is a success and 2 a refusal whose response
// code selects the texts.
Event event(int phase, int status, int code = 0, const wchar_t* reason = L"") {
  Event e;
  e.phase = phase;
  e.status = status;
  e.responseCode = code;
  e.reasonText = reason;
  return e;
}

TEST(Connection, ProgressAndResultEvents) {
  struct Case {
    const char* name;
    Event e;
    Lines window;
    Lines views;
  };
  // One event may touch the connection line, the status line and a message box, each with its own
  // text. For 403 with a phrase, the phrase goes to the connection line and the box, while the
  // status line keeps REGISTER_ERROR_403 under number 5. 503 and 302 leave the same window lines
  // and differ only in the box, key 10 against key 11.
  const Case cases[] = {
      {"connecting", event(1, 0), {"status 0 CONNECTION_STATUS_CONNECTING 10.0.0.1..."}, {}},
      {"unknown phase", event(4, 0), {"status 0 "}, {}},
      {"success", event(2, 1),
       {"connection 1 MAINWINDOW_STATUS_CONNECTED2", "status 0 "}, {"close error box"}},
      {"not found", event(2, 2, 404),
       {"connection 0 PRESENCE_CANNOTFINDUSER", "status 4 PRESENCE_CANNOTFINDUSER"}, {}},
      {"forbidden with the server's phrase", event(2, 2, 403, L"Account locked"),
       {"connection 0 Account locked", "status 5 REGISTER_ERROR_403"},
       {"box Account locked / REGISTRATION_PROBLEM_TITLE icon 3 key 0"}},
      {"proxy authentication", event(2, 2, 407), {"connection 0 PRESENCE_FORBIDDEN", "status 5 PRESENCE_FORBIDDEN"}, {}},
      {"unavailable", event(2, 2, 503), {"connection 0 MAINWINDOW_STATUS_DISCONNECTED", "status 0 "},
       {"box MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TEXT / MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TITLE icon 3 key 10"}},
      {"redirect", event(2, 2, 302), {"connection 0 MAINWINDOW_STATUS_DISCONNECTED", "status 0 "},
       {"box REDIRECTERROR_MSG / REDIRECTERROR_TITLE icon 3 key 11"}},
      {"service package", event(3, 2), {"status 0 "},
       {"box ERROR_SERVICE_PACKAGE / ERROR_SERVICE_PACKAGE_TITLE icon 0 key 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, so that a pending reconnect or a box left by one event cannot
    // colour the next.
    ControllerFixture f;
    // Adds the "status" lines to what the window records; the tests that leave this off expect
    // "connection" lines alone.
    f.window.withStatus = true;
    auto& ctl = f.start();
    ctl.onConnectionEvent(c.e);
    EXPECT_EQ(f.window.take(), c.window);
    EXPECT_EQ(f.views.take(), c.views);
  }
}

TEST(Connection, TheSignOutViewOpensAndClosesFromTheRecursiveQueue) {
  ControllerFixture f;
  auto& ctl = f.start();
  // Phase 12 opens the view and 13 closes it, but both only queue the work. Nothing may reach the
  // views before the queue runs, and the two tasks must then run in the order they were posted.
  ctl.onConnectionEvent(event(12, 1));
  ctl.onConnectionEvent(event(13, 1));
  EXPECT_TRUE(f.views.take().empty());
  f.recursiveQueue.runAll();
  EXPECT_EQ(f.views.take(), (Lines{"open sign-out view", "close sign-out view"}));
}

// A whole sign-in, re-login and sign-out with every channel open: no
// password or key in any line.
TEST(Connection, NoSecretReachesATrace) {
  // Declared before the fixture, so that traces written while the fixture is built and the
  // controller starts are searched too.
  VRQTest::ScopedCapture capture("*");
  ControllerFixture f(controllerScenario(R"("events": [{"at": 1000, "type": "reLogin"}])"));
  // Three recognisable values are planted by different routes, the ini file, the 3GPP settings and
  // the sign-in dialog, so that a match in a trace tells which one leaked.
  f.setIni("[Media]\nSrtpMasterKeyAndSalt=SRTPKEYSALT\n");
  f.prefs().getNetworkPrefs().set3GPPSettings(false, true, L"priv", VRQ::SelfCleanWString(L"ENCKEY3GPP"));
  f.answerDialog(L"alice", L"secret", true);
  auto& ctl = f.start();
  ctl.onLoginCommand(true);
  // Passes the drop scripted at 1000 ms, which arms the 5000 ms re-login fired next.
  f.advance(1500);
  ASSERT_TRUE(f.fireTimer(5000, f.recursiveQueue));
  f.advance(500);
  ASSERT_TRUE(f.service->isRegistered());
  ctl.logout(true);
  f.advance(500);
  // Without any captured line the search below would pass while proving nothing.
  ASSERT_FALSE(capture.logger().lines().empty());
  // The message's [0] is evaluated only when the expectation fails, that is when there is at least
  // one line to show.
  for (const char* secret : {"secret", "SRTPKEYSALT", "ENCKEY3GPP"})
    EXPECT_TRUE(capture.logger().linesWith(secret).empty()) << secret << ": " << capture.logger().linesWith(secret)[0];
}

TEST(Connection, OtherFailuresShowTheErrorBoxAfterItsDelay) {
  ControllerFixture f;
  auto& ctl = f.start();
  // A failure with no text of its own in the table above: the reconnect is pending at once, but
  // the user sees a box only if the trouble outlasts 30000 ms.
  ctl.onConnectionEvent(event(1, 2, 408));
  EXPECT_TRUE(ctl.reconnectPending());
  EXPECT_TRUE(f.views.take().empty());
  ASSERT_TRUE(f.fireTimer(30000, f.recursiveQueue));
  EXPECT_EQ(f.views.take(), (Lines{"show error box"}));
}

TEST(Connection, TheErrorBoxIsScheduledOnceAndAnOpenOneComesToTheFront) {
  ControllerFixture f;
  auto& ctl = f.start();
  // Opened after the start, so the count below covers only the calls made here.
  ScopedCapture capture("ADVUSERLOG");
  ctl.scheduleErrorDialog();
  // Finds the first timer still armed, so it logs and schedules nothing.
  ctl.scheduleErrorDialog();
  EXPECT_EQ(capture.logger().linesWith("network error dialog already scheduled").size(), 1u);
  ASSERT_TRUE(f.fireTimer(30000, f.recursiveQueue));
  EXPECT_EQ(f.views.take(), (Lines{"show error box"})) << "one timer, one box";
  // Set by hand to stand for a box on screen. The next call must raise that box immediately
  // instead of arming another timer.
  f.views.errorBoxOpen = true;
  ctl.scheduleErrorDialog();
  EXPECT_EQ(f.views.take(), (Lines{"error box to front"}));
  EXPECT_TRUE(capture.logger().contains("MainWindowController::scheduleErrorDialog - restoring focus"));
}

// For each reason, checks two independent decisions: whether a re-login is scheduled, and whether
// the active proxy goes back to the entry used before the plug-in's. ReLoginPermMoved is the row
// that keeps the two apart: it signs in again but stays with the new proxy.
TEST(Connection, DisconnectReasons) {
  struct Case {
    Reason reason;
    bool reLogin;
    bool revert;
    Lines window;
    Lines views;
  };
  const std::string disconnected = "connection 0 MAINWINDOW_STATUS_DISCONNECTED";
  const Case cases[] = {
      {Reason::Timeout, true, true, {disconnected}, {}},
      {Reason::InvalidIP, true, true, {disconnected}, {}},
      {Reason::ReLogin, true, true, {disconnected}, {}},
      {Reason::ReLoginPermMoved, true, false, {disconnected}, {}},
      {Reason::Manual, false, true, {disconnected}, {}},
      {Reason::AlreadyDisconnected, false, true, {disconnected}, {}},
      {Reason::ModeChange, false, true, {disconnected}, {}},
      {Reason::Quitting, false, true, {"exit 1"}, {"destroy all"}},
      {Reason::ConvergedForcedLogout, false, true, {disconnected},
       {"box MAINWINDOW_DEREGISTERING_USER_MSG / MAINWINDOW_DEREGISTERING_USER_TITLE icon 0 key 0"}},
      {Reason::ConvergedForcedLogoutOnError, false, true, {disconnected},
       {"box MAINWINDOW_DEREGISTERING_ON_ERROR_USER_MSG / MAINWINDOW_DEREGISTERING_USER_TITLE icon 0 key 0"}},
      {Reason::ConvergedForcedLogoutOnActiveCalls, false, true, {disconnected},
       {"box MAINWINDOW_DEREGISTERING_USER_ACTIVECALL_MSG / MAINWINDOW_DEREGISTERING_USER_TITLE icon 0 key 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::Net::disconnectReasonName(c.reason));
    ControllerFixture f;
    // The active entry came from a plug-in; the one before it is kept.
    f.setActiveEntry(L"backup", L"example.test");
    // Replaces the "backup" entry as the active one, so a revert is visible as "backup" becoming
    // active again.
    VRQ::Net::ProxyInfo fromPlugIn;
    fromPlugIn.proxyAddress = "10.0.0.1";
    fromPlugIn.domain = L"example.test";
    f.settings().updateActiveProxy(fromPlugIn);
    auto& ctl = f.start();
    ctl.onDisconnect(c.reason);
    EXPECT_EQ(ctl.reLoginTimerArmed(), c.reLogin);
    EXPECT_EQ(ctl.reconnectPending(), c.reLogin);
    VRQ::Controller::ServerEntry active;
    ASSERT_TRUE(f.settings().activeEntry(active));
    // Checks both directions: a row with revert false fails if "backup" does come back.
    EXPECT_EQ(active.proxyAddress == L"backup", c.revert);
    EXPECT_EQ(f.window.take(), c.window);
    EXPECT_EQ(f.views.take(), c.views);
  }
}

// A forced sign-out names what the same user id was registered as elsewhere,
// by the Telvox mode in force.
TEST(Connection, AForcedSignOutNamesTheOtherRegistrationByTheMode) {
  const struct {
    int mode;
    const char* text;
  } cases[] = {
      {1, "MAINWINDOW_DEREGISTERING_USER_MSG"},
      {2, "MAINWINDOW_DEREGISTERING_USER_MSG"},
      {3, "MAINWINDOW_DEREGISTERING_PBX_USER_MSG"},
      {4, "MAINWINDOW_DEREGISTERING_MOBILEVOIP_USER_MSG"},
      {5, "MAINWINDOW_DEREGISTERING_FIXEDVOIP_USER_MSG"},
  };
  for (const auto& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.mode);
    ControllerFixture f;
    auto& ctl = f.start();
    // Set after the start and just before the disconnect, so the text has to be chosen from the
    // mode at that moment.
    VRQ::Data::TelvoxModeManager::instance().onNetworkMode(c.mode, {});
    ctl.onDisconnect(Reason::ConvergedForcedLogout);
    EXPECT_EQ(f.views.take(), (Lines{std::string("box ") + c.text + " / MAINWINDOW_DEREGISTERING_USER_TITLE icon 0 key 0"}));
  }
}

// The modes the service offers reach the mode manager with the mode, for the
// preferences' categories to read; a sign-out by the user forgets them.
TEST(Connection, TheModesTheServiceOffersReachTheModeManager) {
  ControllerFixture f;
  auto& ctl = f.startSignedIn();
  VRQ::Net::tagModeOptions options;
  // Bits 0, 1, 3 and 6, a mask that differs from the mode 1 passed with it and from the value 1
  // left after the sign-out.
  options.enabledModes = 0x4Bu;
  ctl.onNetworkModeChanged(1, options);
  auto& modes = VRQ::Data::TelvoxModeManager::instance();
  EXPECT_EQ(modes.getTelvoxMode(), 1);
  EXPECT_EQ(modes.getEnabledModes(), 0x4Bu);
  ctl.logout(true);
  // The reset happens within logout itself, as no time is advanced. The mode falls to 0, but the
  // mask falls to 1, not 0.
  EXPECT_EQ(modes.getTelvoxMode(), 0);
  EXPECT_EQ(modes.getEnabledModes(), 1u);
}

TEST(Connection, TwoTimeoutsInARowScheduleOneReLogin) {
  ControllerFixture f;
  auto& ctl = f.start();
  ctl.onDisconnect(Reason::Timeout);
  const auto first = ctl.lastReLoginDelayMs();
  // The second timeout comes while the first re-login is still waiting and must not lengthen its
  // delay. Two ReLogin disconnects in a row behave differently: there the second moves the delay
  // to 10000.
  ctl.onDisconnect(Reason::Timeout);
  EXPECT_EQ(ctl.lastReLoginDelayMs(), first);
  EXPECT_EQ(first, 5000);
}

// A server that stays away is asked again after 5 s, 10 s, 20 s ... and
// never less often than every 5 minutes; a success starts over.
TEST(Connection, ReLoginBacksOffOnTheManualClock) {
  // The single 503 has to answer every attempt of the loop; one success would put the following
  // delay back to 5000.
  ControllerFixture f(controllerScenario(R"("attempts": [{"respond": 503}])"));
  f.storeAlice();
  auto& ctl = f.start();
  std::vector<long long> delays;
  ctl.onDisconnect(Reason::InvalidIP);
  for (int i = 0; i < 9; ++i) {
    // The delay is read before the timer fires, since the disconnect at the end of the round
    // replaces it with the next one.
    delays.push_back(ctl.lastReLoginDelayMs());
    ASSERT_TRUE(f.fireTimer(ctl.lastReLoginDelayMs(), f.recursiveQueue)) << i;
    ASSERT_TRUE(ctl.isRegistering()) << i;
    f.advance(2000);  // refused with 503: the service then drops the client
    ASSERT_FALSE(ctl.isRegistering());
    ctl.onDisconnect(Reason::InvalidIP);
  }
  // The delay doubles from 5000 with each failure: the sixth is 160000, and the seventh would be
  // 320000 but is held at 300000.
  EXPECT_EQ(delays, (std::vector<long long>{5000, 10000, 20000, 40000, 80000, 160000, 300000, 300000, 300000}));
}

// The service drops a registered client: it is back 5 s later.
TEST(Connection, ALostConnectionIsReEstablished) {
  ControllerFixture f(controllerScenario(R"("events": [{"at": 1000, "type": "reLogin"}])"));
  f.storeAlice();
  auto& ctl = f.start();
  ctl.onLoginCommand(false);
  f.advance(1500);
  EXPECT_FALSE(f.service->isRegistered());
  ASSERT_TRUE(ctl.reLoginTimerArmed());
  EXPECT_EQ(ctl.lastReLoginDelayMs(), 5000);
  // Advancing the clock does not run the re-login; firing its timer starts the attempt, and the
  // next advance lets the service answer.
  ASSERT_TRUE(f.fireTimer(5000, f.recursiveQueue));
  f.advance(500);
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_FALSE(ctl.reLoginTimerArmed());
}

// The data library's connection manager, which the status displays and the
// connection checks read, follows the same events as the controller.
TEST(Connection, TheConnectionManagerFollowsASignInAndASignOut) {
  const VRQ::Data::ConnectionManager& manager = VRQ::Data::ConnectionManager::instance();
  ControllerFixture f;
  auto& ctl = f.startSignedIn();
  EXPECT_TRUE(manager.getConnectionStatus());
  EXPECT_FALSE(ctl.isLogout());
  ctl.logout(true);
  // The service needs this time to finish the sign-out before its state and the manager's are
  // compared.
  f.advance(500);
  EXPECT_FALSE(f.service->isRegistered());
  EXPECT_FALSE(manager.getConnectionStatus());
  EXPECT_TRUE(ctl.isLogout());
}

TEST(Connection, ASecureBuildSignsInOnlyInFipsMode) {
  // Outside FIPS mode the command returns false and the views show something; in FIPS mode it
  // returns true and they stay untouched, as no time passes in which the sign-in could succeed.
  for (bool fips : {false, true}) {
    ControllerFixture f;
    f.storeAlice();
    f.settings().buildSecure = true;
    f.settings().osFipsMode = fips;
    auto& ctl = f.start();
    EXPECT_EQ(ctl.onLoginCommand(false), fips);
    EXPECT_EQ(f.views.take().empty(), fips);
  }
}

// Credentials not yet stored (first sign-in, not remembered) carry the
// re-login after a passing refusal, without a dialog.
TEST(Connection, AReLoginAfterAPassingFailureReusesTheEnteredCredentials) {
  ControllerFixture f(controllerScenario(R"("attempts": [{"respond": 503}, {"respond": 200}])"));
  f.answerDialog(L"alice", L"secret", false);
  auto& ctl = f.start();
  ctl.onLoginCommand(true);
  f.advance(2000);
  ASSERT_FALSE(f.service->isRegistered());
  // Discards the lines of the first sign-in and its refusal. The check at the end then sees only
  // what the re-login shows, so a second dialog would fail it.
  f.views.take();
  ctl.onDisconnect(Reason::InvalidIP);
  ASSERT_TRUE(f.fireTimer(5000, f.recursiveQueue));
  f.advance(2000);
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_TRUE(f.views.take() == Lines{"close error box"});
  EXPECT_TRUE(f.settings().getPassword().empty());
}

TEST(Connection, JitterOnlyShortensTheDelay) {
  ControllerFixture f;
  // A value close to 1 takes off less than a fifth: the 5000 ms delay stays above 4000 and never
  // grows.
  f.jitter = 0.999;
  auto& ctl = f.start();
  ctl.onDisconnect(Reason::ReLogin);
  EXPECT_GT(ctl.lastReLoginDelayMs(), 4000);
  EXPECT_LE(ctl.lastReLoginDelayMs(), 5000);
}

TEST(Connection, ASuccessCancelsTheReLoginAndStartsTheBackOffOver) {
  ControllerFixture f;
  f.storeAlice();
  auto& ctl = f.start();
  ctl.onDisconnect(Reason::ReLogin);
  // Each ReLogin disconnect counts as another step even with a timer armed, so the delay is now
  // 10000 and that is the timer to fire.
  ctl.onDisconnect(Reason::ReLogin);
  EXPECT_EQ(ctl.lastReLoginDelayMs(), 10000);
  ASSERT_TRUE(f.fireTimer(10000, f.recursiveQueue));
  f.advance(2000);
  ASSERT_TRUE(f.service->isRegistered());
  EXPECT_FALSE(ctl.reLoginTimerArmed());
  EXPECT_FALSE(ctl.reconnectPending());
  ctl.onDisconnect(Reason::ReLogin);
  EXPECT_EQ(ctl.lastReLoginDelayMs(), 5000);
}

TEST(Connection, ReLoginWaitsWhileSuspendedOrWithoutAnInterface) {
  ControllerFixture f;
  f.storeAlice();
  auto& ctl = f.start();
  ctl.ipConnectivity().onSuspend();
  ctl.attemptReLogin();
  EXPECT_FALSE(ctl.isRegistering());
  // Cleared before the resume, so the controller is at no moment both awake and connected to an
  // interface.
  f.interfaces.clear();
  ctl.ipConnectivity().onResume();
  ctl.attemptReLogin();
  EXPECT_FALSE(ctl.isRegistering());
  // Both blocked attempts together lead to one delayed error box.
  ASSERT_TRUE(f.fireTimer(30000, f.recursiveQueue));
  EXPECT_EQ(f.views.take(), (Lines{"show error box"}));
}

TEST(Connection, ProxyReachability) {
  ControllerFixture f;
  auto& ctl = f.start();
  // Losing the proxy is shown as connection state 4, not as a sign-out, and its return has a text
  // other than that of a fresh sign-in.
  ctl.onProxyReachabilityChanged(false);
  ctl.onProxyReachabilityChanged(true);
  EXPECT_EQ(f.window.take(), (Lines{"connection 4 MAINWINDOW_STATUS_RE_ESTABLISHING_CONNECTION",
                                    "connection 1 MAINWINDOW_STATUS_CONNECTION_RESTORED"}));
}

TEST(Connection, AChangeOfInterfaceWhileSignedOutWithAPendingReconnectReLogsIn) {
  ControllerFixture f;
  auto& ctl = f.start();
  // With no reconnect pending, a new interface is no reason to sign in. Only after the failed
  // attempt below does the same call arm the timer.
  ctl.onBestInterfaceChanged();
  EXPECT_FALSE(ctl.reLoginTimerArmed());
  ctl.onConnectionEvent(event(1, 2, 408));  // sets reconnectPending_
  ctl.onBestInterfaceChanged();
  EXPECT_TRUE(ctl.reLoginTimerArmed());
}

}  // namespace
