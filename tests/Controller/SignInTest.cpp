/*
 * Drives the main window controller's sign-in from the command, through dialog and authentication,
 * to the registration at a simulated service. A test usually prepares preferences and a scripted
 * dialog answer on a ControllerFixture, calls start() and issues the command. Nothing registers
 * until the test moves on with advance() or runQueues(), which let the queued steps run. What the
 * views and the window were told is recorded as text lines; take() returns and empties them, so
 * calls that only discard lines mark where the next check begins.
 */
#include <gtest/gtest.h>

#include <ace/Time_Value.h>

#include <algorithm>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Controller/SignIn/AuthenticationManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqnetwork/LocationInfo.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"

namespace {

using namespace VRQTest;
using VRQ::Controller::IControllerViews;

// Sets the login password and the SIP password to the same text, as two separate preferences. This
// changes the preferences only; a test that wants them read back from the saved profile calls
// reloadProfile() afterwards.
void storePassword(ControllerFixture& f, const wchar_t* pw) {
  VRQ::Data::UserPrefs& user = f.prefs().getUserPrefs();
  user.setLoginInfo(VRQ::SelfCleanWString(pw), true);
  user.setSipPassword(VRQ::SelfCleanWString(pw));
}

void storeUser(ControllerFixture& f, const wchar_t* name) {
  f.prefs().getUserPrefs().setUserName(name);
  f.prefs().getUserPrefs().setSipUserName(name);
}

// When the sign-in asks for credentials and when it registers at once.
TEST(SignIn, DecisionTable) {
  struct Case {
    const char* name;
    bool showDialog;
    bool autoSignIn;
    const wchar_t* storedPassword;
    // Also decides whether the window must report the authenticating status: a sign-in that goes
    // through the dialog passes that stage, while one with a stored password goes straight to
    // registering.
    bool dialogExpected;
  };
  const Case cases[] = {
      {"forced dialog despite everything stored", true, true, L"secret", true},
      {"automatic with a stored password", false, true, L"secret", false},
      {"automatic without a stored password", false, true, L"", true},
      {"not automatic, first sign-in of the run", false, false, L"secret", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    f.prefs().getNetworkPrefs().setAutoSignIn(c.autoSignIn);
    storeUser(f, L"alice");
    storePassword(f, c.storedPassword);
    // What the sign-in reads comes from the saved profile, as in the next run.
    f.reloadProfile();
    // Scripted in every row, also where no dialog may open, so that all rows end registered and
    // only the recorded lines tell them apart.
    f.answerDialog(L"alice", L"secret", true, c.autoSignIn);
    auto& ctl = f.start();
    EXPECT_TRUE(ctl.onLoginCommand(c.showDialog));
    Lines views = f.views.take();
    // Only the first line counts here; the test for an empty list keeps the index valid when the
    // sign-in asked nothing.
    EXPECT_EQ(!views.empty() && views[0] == "dialog 5308", c.dialogExpected);
    f.advance(2000);
    EXPECT_TRUE(f.service->isRegistered());
    EXPECT_EQ(ctl.lastRegisteredProxy(), L"10.0.0.1");
    const Lines window = f.window.take();
    const bool authenticating =
        std::find(window.begin(), window.end(), "connection 2 MAINWINDOW_STATUS_AUTHENTICATING") != window.end();
    EXPECT_EQ(authenticating, c.dialogExpected);
  }
}

TEST(SignIn, AReLoginAtTheSameProxyWithAStoredPasswordAsksNothing) {
  ControllerFixture f;
  f.answerDialog(L"alice", L"secret", true);
  auto& ctl = f.start();
  ASSERT_TRUE(ctl.onLoginCommand(false));
  f.advance(2000);
  ASSERT_TRUE(f.service->isRegistered());
  // Drops the first sign-in's dialog line, which would otherwise fail the check for silence at the
  // end.
  f.views.take();
  f.net->unregister(VRQ::Net::IConnectivityHandler::Manual);
  f.advance(2000);
  // Signed out; the proxy is the one registered last.
  EXPECT_TRUE(ctl.login(false, true));
  EXPECT_TRUE(f.views.take().empty());
}

TEST(SignIn, ASecondCommandWhileAuthenticatingOrRegisteringChangesNothing) {
  ControllerFixture f;
  f.answerDialog(L"alice", L"secret", true);
  auto& ctl = f.start();
  ASSERT_TRUE(ctl.onLoginCommand(false));
  // Until the queues run, the authentication answer is still outstanding. That gives the test a
  // first stage to interrupt; runQueues() below delivers the answer and opens the second one,
  // registering.
  EXPECT_TRUE(ctl.isAuthenticating());
  EXPECT_TRUE(ctl.onLoginCommand(true));
  // One dialog line for two commands: the second returned true although it forced the dialog, and
  // opened nothing.
  EXPECT_EQ(f.views.take(), (Lines{"dialog 5308"}));
  f.runQueues();
  EXPECT_TRUE(ctl.isRegistering());
  EXPECT_TRUE(ctl.onLoginCommand(true));
  EXPECT_TRUE(f.views.take().empty());
}

TEST(SignIn, CancelSavesNothingAndReportsDisconnected) {
  ControllerFixture f;
  auto& ctl = f.start();
  // No dialog answer is scripted in this test, and the sign-in window then counts as cancelled.
  EXPECT_FALSE(ctl.onLoginCommand(true));
  EXPECT_EQ(f.window.take(), (Lines{"connection 0 MAINWINDOW_STATUS_DISCONNECTED"}));
  EXPECT_EQ(f.settings().saves, 0);
  // Counting saves alone would miss a change made to the preferences in memory and left there for
  // a later save.
  EXPECT_FALSE(f.prefs().hasUnsavedChanges());
  EXPECT_TRUE(f.settings().getUserName().empty());
}

// The emergency-services disclaimer comes with every sign-in that goes
// ahead, through the dialog or with what is stored, until the user ticks its
// box; a cancelled sign-in ends without it.
TEST(SignIn, EverySignInThatGoesAheadWarnsAboutEmergencyServicesUntilSilenced) {
  const std::string disclaimer =
      "ask E911_DISCLAIMER_CAPTION / E911_DISCLAIMER_MESSAGE type 0 icon 0 check E911_WARNING_DLG_DONTSHOW";
  // Counts matches instead of comparing whole lists, so the later checks don't depend on which
  // other lines a sign-out and new sign-in record.
  const auto disclaimers = [&](const Lines& lines) { return std::count(lines.begin(), lines.end(), disclaimer); };
  ControllerFixture f;
  // Needed because the fixture starts with the warning silenced: other tests here let a sign-in go
  // ahead and see only the dialog line.
  f.prefs().getUserIntfPrefs().setDontWarnAboutEmergency(false);
  auto& ctl = f.start();
  EXPECT_FALSE(ctl.onLoginCommand(true));
  EXPECT_EQ(f.views.take(), (Lines{"dialog 5308"}));

  f.answerDialog(L"alice", L"secret", true, true);
  // The second value is the state of the check box. Left unticked here, the preference must stay
  // false; ticked further down, it must turn true.
  f.views.boxAnswer = {0, false};
  EXPECT_TRUE(ctl.onLoginCommand(true));
  EXPECT_EQ(f.views.take(), (Lines{"dialog 5308", disclaimer}));
  f.advance(2000);
  ASSERT_TRUE(f.service->isRegistered());
  EXPECT_FALSE(f.prefs().getUserIntfPrefs().getDontWarnAboutEmergencyValue());

  // Signed out and in again with the stored password: no dialog, the box
  // all the same; ticked this time.
  ctl.logout(true);
  // Lets the sign-out finish before the next command; the lines it recorded are then dropped.
  f.advance(500);
  f.views.take();
  f.views.boxAnswer = {0, true};
  EXPECT_TRUE(ctl.onLoginCommand(false));
  EXPECT_EQ(disclaimers(f.views.take()), 1);
  EXPECT_TRUE(f.prefs().getUserIntfPrefs().getDontWarnAboutEmergencyValue());
  f.advance(2000);
  ASSERT_TRUE(f.service->isRegistered());

  ctl.logout(true);
  f.advance(500);
  EXPECT_TRUE(ctl.onLoginCommand(false));
  f.advance(2000);
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_EQ(disclaimers(f.views.take()), 0);
}

TEST(SignIn, AnOpenDialogIsNotOpenedTwice) {
  ControllerFixture f;
  // Makes the views report the dialog as open already, without a first command having to open it.
  f.views.openViews = {IControllerViews::Id::loginOnlyDialogID};
  auto& ctl = f.start();
  EXPECT_FALSE(ctl.onLoginCommand(true));
  EXPECT_TRUE(f.views.take().empty());
}

TEST(SignIn, TheLocationDialogNeedsLocationsAndTheIniSwitch) {
  // The two bits of the counter are the two conditions: bit 0 adds a cached location, bit 1 sets
  // the ini switch. With 1 or 2 only one holds and the plain dialog 5308 opens; only 3 gives 5309.
  for (int both = 0; both < 4; ++both) {
    ControllerFixture f;
    if (both & 1) {
      VRQ::Net::Opi::LocationInfo office;
      office.addLocation(7, 0xFFFFFFFFu, "Office");
      f.prefs().getNetworkPrefs().setActiveCachedLocationInfo(office);
    }
    f.setIni(std::string("[Client]\nUseLocation=") + ((both & 2) != 0 ? "1" : "0") + "\n");
    auto& ctl = f.start();
    // The result is ignored, as only the choice of dialog matters here.
    ctl.onLoginCommand(true);
    EXPECT_EQ(f.views.take(), (Lines{both == 3 ? "dialog 5309" : "dialog 5308"})) << both;
  }
}

// The password reaches the preferences only after the registration
// succeeded, and only when the user asked to remember it.
TEST(SignIn, PasswordsAreStoredOnlyWhenAskedAndAfterSuccess) {
  for (bool remember : {true, false}) {
    SCOPED_TRACE(remember);
    // A new fixture for each pass, so a password remembered in the first cannot show up in the
    // second.
    ControllerFixture f;
    f.answerDialog(L"alice", L"secret", remember);
    auto& ctl = f.start();
    ASSERT_TRUE(ctl.onLoginCommand(true));
    // Saved at once: the user name and the choices, but no password.
    EXPECT_EQ(f.settings().getUserName(), L"alice");
    EXPECT_TRUE(f.settings().getPassword().empty());
    EXPECT_TRUE(f.settings().getSipPassword().empty());
    f.advance(2000);
    ASSERT_TRUE(f.service->isRegistered());
    EXPECT_EQ(f.settings().getPassword().empty(), !remember);
    EXPECT_EQ(f.settings().getSipPassword().empty(), !remember);
    EXPECT_EQ(f.settings().getRememberPassword(), remember);
    // Either way this run's automatic re-login needs no dialog.
    f.views.take();
    f.net->unregister(VRQ::Net::IConnectivityHandler::Manual);
    f.advance(2000);
    // With remember false the settings hold no password at this point, so the re-login can only
    // succeed with credentials the run still keeps in memory.
    EXPECT_TRUE(ctl.login(false, true));
    EXPECT_TRUE(f.views.take().empty());
    f.advance(2000);
    EXPECT_TRUE(f.service->isRegistered());
  }
}

TEST(SignIn, AWrongPasswordIsNeverStored) {
  ControllerFixture f;
  // Remembering is asked for, so only the failed registration can keep the password out of the
  // settings.
  f.answerDialog(L"alice", L"wrong", true);
  auto& ctl = f.start();
  ASSERT_TRUE(ctl.onLoginCommand(true));
  f.advance(3000);
  EXPECT_FALSE(f.service->isRegistered());
  EXPECT_TRUE(f.settings().getPassword().empty());
  EXPECT_TRUE(f.settings().getSipPassword().empty());
}

// A password the service refuses at the sign-in is said so before the sign-in
// window asks again; a user who was signed in reads it in the window's own note.
TEST(SignIn, ARefusedPasswordIsToldBeforeTheWindowAsksAgain) {
  ControllerFixture f;
  int asked = 0;
  f.views.dialog = [&asked](int, VRQ::Controller::LoginRequest& r) {
    ++asked;
    r.userName = L"alice";
    // The second argument is the text's length, 5 for "wrong" and 6 for "secret", and must change
    // together with the text.
    r.password.set(asked == 1 ? L"wrong" : L"secret", asked == 1 ? 5 : 6);
    return 0;
  };
  auto& ctl = f.start();
  f.views.take();
  ASSERT_TRUE(ctl.onLoginCommand(true));
  // The first stretch of time lets the service refuse the wrong password, the queues carry on what
  // follows from it, and the second stretch lets the corrected sign-in register.
  f.advance(3000);
  f.runQueues();
  f.advance(3000);
  const VRQTest::Lines lines = f.views.take();
  const auto told = std::find(lines.begin(), lines.end(),
                              "ask MESSAGE_LOGIN_INCORRECT / REGISTRATION_PROBLEM_TITLE type 0 icon 3");
  ASSERT_NE(lines.end(), told) << ::testing::PrintToString(lines);
  // The search starts at the message, not at the beginning, so the dialog line of the first
  // attempt cannot pass for the second one.
  const auto askedAgain = std::find(told, lines.end(), "dialog 5308");
  EXPECT_NE(lines.end(), askedAgain) << ::testing::PrintToString(lines);
  EXPECT_EQ(2, asked);
  EXPECT_TRUE(f.service->isRegistered());
}

// Without a plug-in the host keeps the stored credentials; a refusing
// plug-in stops the sign-in, also when the client ini names a proxy.
TEST(SignIn, ARefusedAuthenticationNeverRegistersWithOldCredentials) {
  for (bool iniProxy : {false, true}) {
    SCOPED_TRACE(iniProxy);
    ControllerFixture f;
    storePassword(f, L"secret");
    storeUser(f, L"alice");
    if (iniProxy) f.setIni("[SIP]\nProxyAddress=10.0.0.1\n");
    f.answerDialog(L"alice", L"secret", true);
    auto& ctl = f.start();
    ASSERT_TRUE(ctl.onLoginCommand(true));
    VRQ::Controller::IAuthenticationResponseHandler::AuthnResponse refused;
    refused.status = 2;
    refused.errorText = L"Account locked";
    f.runQueues();  // the no-plug-in answer: registers
    ASSERT_TRUE(ctl.isRegistering());
    f.advance(2000);
    f.views.take();
    f.window.take();
    f.net->unregister(VRQ::Net::IConnectivityHandler::Manual);
    f.advance(2000);
    // Removes what the lost registration reported, so the lines compared below come from the
    // refusal alone.
    f.window.take();
    ctl.onAuthenticationDone(refused);
    EXPECT_FALSE(ctl.isRegistering());
    EXPECT_EQ(f.window.take(), (Lines{"connection 0 MAINWINDOW_STATUS_DISCONNECTED"}));
    EXPECT_EQ(f.views.take(), (Lines{"box ERROR_AUTHENTICATION_FAILED / LOGIN_ERROR_TITLE icon 3 key 0"}));
    // Checked again after time has passed: a registration that was merely queued would not show in
    // isRegistering() right after the refusal.
    f.advance(2000);
    EXPECT_FALSE(f.service->isRegistered());
  }
}

TEST(SignIn, NewCredentialsFromThePlugInReplaceTheProxyAndTurnSrvOff) {
  ControllerFixture f;
  // Switched on first, so that finding it off afterwards proves the response changed it.
  f.prefs().getNetworkPrefs().setUseSRVRecords(true);
  auto& ctl = f.start();
  VRQ::Controller::IAuthenticationResponseHandler::AuthnResponse r;
  r.status = 1;
  r.proxy.proxyAddress = "10.0.0.2";
  r.proxy.tlsPort = 5061;
  r.proxy.domain = L"example.test";
  r.proxy.sipUserName = L"bob";
  r.proxy.password.set(VRQ::SelfCleanWString(L"hunter2"));
  r.displayName = L"Bob";
  r.primaryDid = L"+1555";
  // No login command precedes this; the response alone stores the new entry and starts the
  // registration.
  ctl.onAuthenticationDone(r);
  EXPECT_FALSE(f.settings().getUseSRVRecords());
  VRQ::Controller::ServerEntry active;
  ASSERT_TRUE(f.settings().activeEntry(active));
  EXPECT_EQ(active.proxyAddress, L"10.0.0.2");
  EXPECT_EQ(active.tlsPort, 5061);
  EXPECT_EQ(f.settings().getSipUserName(), L"bob");
  EXPECT_EQ(f.settings().getDisplayName(), L"Bob");
  EXPECT_EQ(f.prefs().getUserPrefs().getPrimaryDid(), L"+1555");
  f.advance(2000);
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_EQ(ctl.lastRegisteredProxy(), L"10.0.0.2");
}

TEST(SignIn, AChallengeWhileTheDialogIsOpenOpensNothingMore) {
  ControllerFixture f;
  auto& ctl = f.start();
  f.views.openViews = {IControllerViews::Id::loginOnlyDialogID};
  ctl.promptForPassword(true, false);
  EXPECT_TRUE(f.views.take().empty());
}

TEST(SignIn, AChallengeWithPhase10EndsInASignOutWhateverTheAnswer) {
  // 0 is OK and 1 is Cancel. Even OK with the right password must end signed out.
  for (int answer : {0, 1}) {
    ControllerFixture f;
    f.answerDialog(L"alice", L"secret", false);
    auto& ctl = f.start();
    ctl.onLoginCommand(true);
    f.advance(2000);
    ASSERT_TRUE(f.service->isRegistered());
    // Replaced only after the first sign-in, so the expectations inside apply to the challenge's
    // request and not to the ordinary one.
    f.views.dialog = [answer](int, VRQ::Controller::LoginRequest& r) {
      EXPECT_TRUE(r.passwordChallenged);
      EXPECT_FALSE(r.logoutWithheld);
      r.password.set(L"secret", 6);
      return answer;
    };
    VRQ::Net::IConnectivityHandler::ConnectionEvent challenge;
    challenge.phase = 10;
    challenge.status = 3;
    ctl.onConnectionEvent(challenge);
    f.advance(2000);
    EXPECT_FALSE(f.service->isRegistered()) << answer;
  }
}

}  // namespace

namespace {

// A prompt nobody answers during a suspend is closed after 30 s, as the
// dialog's own modal loop runs the main queue.
TEST(SignIn, APromptDuringASuspendTimesOut) {
  VRQTest::ControllerFixture f;
  auto& ctl = f.start();
  ctl.ipConnectivity().onSuspend();
  // Runs inside promptForPassword(), in place of the modal loop. Moving the clock by 30 s makes
  // the timeout due, and running its queued functor records "abort dialogs" while the prompt is
  // still open, hence the order of the two lines below.
  f.views.dialog = [&f](int, VRQ::Controller::LoginRequest&) {
    f.clock.advance(ACE_Time_Value(30));
    // Waits until the timeout's functor has been queued; runOne() needs it there.
    EXPECT_TRUE(f.mainQueue.waitForFunctors(1));
    f.mainQueue.runOne();
    return 1;
  };
  ctl.promptForPassword(false, true);
  EXPECT_EQ(f.views.take(), (VRQTest::Lines{"dialog 5308", "abort dialogs"}));

  // The resume then signs in again, and a route change while signed out
  // with that re-login due starts it on the new route.
  EXPECT_TRUE(ctl.passwordPromptTimedOut());
  ctl.resume();
  EXPECT_FALSE(ctl.passwordPromptTimedOut());
  EXPECT_TRUE(ctl.reLoginPending());
  EXPECT_FALSE(ctl.ipConnectivity().isSuspended());
  // Pending and armed are separate states: the resume only notes that a re-login is due, and the
  // route change then arms its timer.
  EXPECT_FALSE(ctl.reLoginTimerArmed());
  ctl.onRoutingInterfaceChanged();
  EXPECT_TRUE(ctl.reLoginTimerArmed());
}

}  // namespace
