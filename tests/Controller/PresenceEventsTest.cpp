/*
 * Drives the main window controller through presence changes, list errors, service packages and
 * status commands, and checks the boxes, views and settings that result. Each test builds its own
 * ControllerFixture, whose recorders log what the controller shows as lines of text; take()
 * returns those lines and empties the record, so every check covers only what happened since the
 * last one. Answers to boxes and dialogs are set in the fixture before the step that asks. Work
 * the controller posts appears only once the queues are run or time is advanced, so those calls
 * must stand between an action and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Controller/Presence/PersonalStatesDialogData.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "support/CaptureLogger.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"

namespace {

using namespace VRQTest;
using VRQ::Net::PresenceStatusInfo;

// Keeps the kind of each update in order of arrival. The controller holds a plain pointer to it,
// so a test must remove it again before it goes out of scope.
class StatusRecorder : public MainWindowController::IXCAPUpdate {
 public:
  std::vector<int> kinds;
  void onXCAPUpdate(int kind) override { kinds.push_back(kind); }
};

// alice signed in against the simulated service.
void signIn(ControllerFixture& f) {
  // The account has to be stored before the login command, which then finds it without any dialog
  // input.
  f.storeAlice();
  f.start().onLoginCommand(false);
  f.advance(1500);
  // A failed ASSERT returns from this helper only. The calling test records the failure but still
  // runs on.
  ASSERT_TRUE(f.service->isRegistered());
  ASSERT_FALSE(f.controller().isLogout());
  // Drops what the sign-in itself showed, so the first take() in a test holds only the effects of
  // its own steps.
  f.views.take();
  f.window.take();
}

// A service package as the provisioning manager hands it on.
void deliverPackage(std::uint32_t features, bool simRing, bool hotline, bool askWatch) {
  // The feature bits go in as a number, while the three switches are stored as the texts "1" and
  // "0".
  auto package = std::make_shared<VRQ::Data::ServicePackage>(features, true);
  package->setValue(L"SimRing", simRing ? L"1" : L"0");
  package->setValue(L"Hotline", hotline ? L"1" : L"0");
  package->setValue(L"AskPresenceWatch", askWatch ? L"1" : L"0");
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
}


TEST(PresenceEvents, TheUnavailableQuestionWaitsForTheConnectionAndComesOncePerSignIn) {
  ControllerFixture f;
  auto& ctl = f.start();
  f.window.withStatus = true;
  // Not connected: the mark stays and nothing is asked.
  ctl.onUpdatePresence(PresenceStatusInfo(1, L"away for good"));
  // The question would come through the queues, so they are run here to give a premature one the
  // chance to appear before its absence is checked.
  f.runQueues();
  EXPECT_EQ(f.window.take(), Lines({"status 1 away for good"}));
  EXPECT_TRUE(f.views.take().empty());

  f.storeAlice();
  // The sign-in is spelled out because signIn() would start the controller again, and this test
  // already needed it running while disconnected.
  ctl.onLoginCommand(false);
  f.advance(1500);
  ASSERT_TRUE(f.service->isRegistered());
  f.views.take();
  f.views.boxAnswer = {3, false};  // No: back to the ordinary connected state
  ctl.onUpdatePresence(PresenceStatusInfo(1, L"away for good"));
  f.runQueues();
  EXPECT_EQ(f.views.take(),
            Lines({"ask PRESENCE_UNAVAIL_WARNING / PRESENCE_UNAVAIL_WARNING_TITLE type 2 icon 2 check "
                   "PRESENCE_UNAVAIL_WARNING_PROMPT remember 2"}));
  // Answer 3 replaces state 1 by state 2 and drops the note with it, so "away for good" does not
  // survive as the text of an ordinary connected state.
  EXPECT_EQ(f.userStatus->getMyStatus().getPresenceState(), 2);
  EXPECT_TRUE(f.userStatus->getMyStatus().getNote().empty());

  // The mark was cleared by that connected report: no second question.
  ctl.onUpdatePresence(PresenceStatusInfo(1, L"again"));
  f.runQueues();
  EXPECT_TRUE(f.views.take().empty());
}

// Calls the prompt directly, without a connection or queues, to look at the answers alone. Answer
// 2 and the -1 of a box that never appeared both leave state 1 in place; only an answer such as
// the 3 in the test above changes it.
TEST(PresenceEvents, TheUnavailableAnswerYesKeepsTheState) {
  ControllerFixture f;
  auto& ctl = f.start();
  f.userStatus->setSelfPresence(PresenceStatusInfo(1, L"gone"));
  f.views.boxAnswer = {2, false};
  ctl.doPromptForPermanentUnavailable();
  EXPECT_EQ(f.userStatus->getMyStatus().getPresenceState(), 1);
  f.views.boxAnswer = {-1, false};  // not shown (emergency): nothing changes either
  ctl.doPromptForPermanentUnavailable();
  EXPECT_EQ(f.userStatus->getMyStatus().getPresenceState(), 1);
}

TEST(PresenceEvents, ListsErrorsShowOneBoxPerQuietPeriod) {
  ControllerFixture f;
  // Written before signIn(), which starts the controller. The 60 seconds here are the 60000
  // milliseconds of the timer fired below.
  f.setIni("[XCAP]\nSuppressNotificationTime=60\n");
  signIn(f);
  auto& ctl = f.controller();
  StatusRecorder xcap;
  ctl.addIXCAPUpdateHandler(&xcap);
  using Error = MainWindowController::ErrorType;
  // Five errors in a row, all inside one quiet period: the first opens the box and the other four
  // are held back.
  for (int i = 0; i < 5; ++i) ctl.onListsError(static_cast<Error>(4));
  f.runQueues();
  EXPECT_EQ(f.views.take(), Lines({"box MAINWINDOW_XCAPERROR_PENDINGLIST / MAINWINDOW_XCAPPROVISIONING_TITLE icon 3 "
                                   "key 10"}));
  // Five entries, each of value 5: error 4 is passed to the listeners as kind 5, and the quiet
  // period holds back boxes but not these calls.
  EXPECT_EQ(xcap.kinds, std::vector<int>(5, 5)) << "the listeners hear of every error";
  EXPECT_TRUE(ctl.listsErrorQuiet());

  // The ini's quiet period, not the default 120 s.
  ASSERT_TRUE(f.fireTimer(60000, f.mainQueue));
  EXPECT_FALSE(ctl.listsErrorQuiet());
  ctl.onListsError(static_cast<Error>(0));
  f.runQueues();
  EXPECT_EQ(f.views.take(),
            Lines({"box XCAP_LISTMANAGEMENT_ERROR / MAINWINDOW_XCAPLISTMANAGEMENT_TITLE icon 3 key 10"}));

  // An unknown error shows nothing, yet starts the quiet period.
  ASSERT_TRUE(f.fireTimer(60000, f.mainQueue));
  // Run after the timer has ended the last quiet period; otherwise the missing box could be put
  // down to the silence instead of the unknown number.
  ctl.onListsError(static_cast<Error>(9));
  f.runQueues();
  EXPECT_TRUE(f.views.take().empty());
  EXPECT_TRUE(ctl.listsErrorQuiet());
  // The recorder is declared after the fixture and so destroyed first; left registered, it would
  // leave the controller with a dangling pointer.
  ctl.removeIXCAPUpdateHandler(&xcap);
}

TEST(PresenceEvents, ASimRingPackageSignsTheUserOut) {
  ControllerFixture f;
  signIn(f);
  ScopedCapture capture("ERROR,ADVUSERLOG");
  // The watch question is switched on as well, so its absence below shows that handling stopped at
  // the SimRing check and not that there was nothing to ask.
  deliverPackage(0x2000 | 0x04000000, true, false, true);
  // Time is advanced, not just the queues run, so that the sign-out can finish before the
  // registration is checked.
  f.advance(1000);
  const Lines boxes = f.views.take();
  EXPECT_EQ(boxes.front(), "box SIMRING_LOGOFF_MESSAGE / SIMRING_LOGOFF_CAPTION icon 3 key 0");
  EXPECT_TRUE(capture.logger().contains(
      "service package contains SimRing mode; mimicking Java client and logging off."));
  EXPECT_FALSE(f.service->isRegistered());
  EXPECT_FALSE(f.net->values().isTypingEnabled) << "the typing settings are not reached";
  for (const std::string& line : boxes) EXPECT_EQ(line.find("ENABLEPRESENCEAUTHORIZATION"), std::string::npos);
}

TEST(PresenceEvents, AHotlinePackageSignsOutOnlyWhenSignedIn) {
  {
    // The inner block destroys this fixture and its capture before the signed-out half builds a
    // fixture of its own.
    ControllerFixture f;
    signIn(f);
    ScopedCapture capture("ERROR,ADVUSERLOG");
    deliverPackage(0x2000 | 0x04000000, false, true, true);
    f.advance(1000);
    const Lines boxes = f.views.take();
    // Searches all the boxes, so the test fixes the text of this one but not its place among the
    // others.
    EXPECT_NE(std::find(boxes.begin(), boxes.end(),
                        "box HOTLINE_SERVICE_LOGOFF_MESSAGE / HOTLINE_SERVICE_LOGOFF_CAPTION icon 0 key 0"),
              boxes.end());
    // The two literals join into one message, and the long run of spaces is part of the text being
    // matched.
    EXPECT_TRUE(capture.logger().contains("service package contains hotline service;                 Wyx is not "
                                          "required to support hotline service and logging off."));
    EXPECT_FALSE(f.service->isRegistered());
    EXPECT_FALSE(f.net->values().isTypingEnabled);
  }
  ControllerFixture f;
  f.start();
  // The same package as above, but with the controller only started and never logged in. Neither
  // the hotline box nor the watch question comes, and typing stays off.
  deliverPackage(0x2000 | 0x04000000, false, true, true);
  f.runQueues();
  EXPECT_TRUE(f.views.take().empty()) << "signed out: no box, no prompt";
  EXPECT_FALSE(f.net->values().isTypingEnabled);
}

TEST(PresenceEvents, AnOrdinaryPackageSetsTypingAndAsksAboutPresenceWatch) {
  ControllerFixture f;
  signIn(f);
  // Set before the package arrives, because handling the package is what copies the timeout into
  // the network values checked below.
  f.prefs().getIMPrefs().setIdleTimeout(120);
  f.views.messageAnswer = 2;
  auto& ctl = f.controller();
  deliverPackage(0x2000 | 0x1000 | 0x04000000, false, false, true);
  f.runQueues();
  EXPECT_TRUE(f.net->values().isTypingEnabled);
  EXPECT_EQ(f.net->values().imIdleTimeout, 120);
  EXPECT_EQ(f.views.take(), Lines({"ask MAINWINDOW_ENABLEPRESENCEAUTHORIZATION_MSG / "
                                   "MAINWINDOW_ENABLEPRESENCEAUTHORIZATION_TITLE type 2 icon 2"}));
  // Answer 2 to the question turns the preference on, so the reply is stored and not merely asked
  // for.
  EXPECT_TRUE(f.prefs().getPresencePrefs().getEnhancedAuthorization());
  const Lines window = f.window.take();
  // The expected number is taken from the controller, so the test checks that the video setting
  // was sent to the window without fixing its value.
  EXPECT_NE(std::find(window.begin(), window.end(), "video " + std::to_string(ctl.getVideoConfiguration())),
            window.end());
}

// The package comes when the service sends it, often once the person has
// opened a window of their own: the view it shows comes unasked (8), leaving
// that window in front. The person's own command shows it in front (0).
TEST(PresenceEvents, TheStartUpViewIsSetOncePerRunAndComesUnasked) {
  ControllerFixture f;
  auto& ctl = f.start();
  // The preference must be in place before the first package, since that one decides the view. No
  // sign-in is needed for it.
  f.prefs().getUserSettings().setMainWindowView(2);  // the directory
  deliverPackage(0x2000, false, false, false);
  // The second, identical package must not bring the view up again: the count below stays at one.
  deliverPackage(0x2000, false, false, false);
  const Lines seen = f.views.take();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "show 5912 8"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "show 5912 0"), 0);
  ctl.onDirectoryCommand();
  EXPECT_EQ(f.views.take(), Lines({"create 5912", "show 5912 0"}));
}

TEST(PresenceEvents, SetStatusAsksBeforeUnavailableAndPermanentStates) {
  ControllerFixture f;
  auto& ctl = f.start();
  // An index beyond the end of the status list is refused with false.
  EXPECT_FALSE(ctl.setStatus(999));

  const std::vector<PresenceStatusInfo> statuses = f.userStatus->getManualStatuses();
  // The position of the first status with state 1 is looked up, so the test does not depend on the
  // order of the manual statuses. The assertion after the loop stops the test if there is none,
  // before the index is used.
  unsigned unavailable = 0;
  while (unavailable < statuses.size() && statuses[unavailable].getPresenceState() != 1) ++unavailable;
  ASSERT_LT(unavailable, statuses.size());
  const PresenceStatusInfo before = f.userStatus->getMyStatus();
  // Cancel and the tick are handled apart: the status stays as it was, yet the wish not to be
  // warned again is kept.
  f.views.boxAnswer = {1, true};  // Cancel, with the check box ticked
  EXPECT_FALSE(ctl.setStatus(unavailable));
  EXPECT_EQ(f.views.take(), Lines({"ask UNAVAILABLESETTING_MSG / UNAVAILABLESETTING_TITLE type 1 icon 2 check "
                                   "UNAVAILABLESETTING_CHECKBOX"}));
  EXPECT_EQ(f.userStatus->getMyStatus(), before);
  EXPECT_TRUE(f.prefs().getUserIntfPrefs().getDontWarnOnUnavailableChangeValue()) << "stored whatever the answer";

  PresenceStatusInfo permanent(3, L"at the lab");
  permanent.setPermanent(true);
  // The index returned for the new status is the one setStatus() takes, so the added entry can be
  // selected at once.
  const unsigned index = f.userStatus->addStatus(permanent);
  // Answer 0 lets the change through, and with the box unticked the warning stays switched on for
  // the next time.
  f.views.boxAnswer = {0, false};
  EXPECT_TRUE(ctl.setStatus(index));
  EXPECT_EQ(f.views.take(), Lines({"ask PERMANENT_PRESENCE_WARNINGTEXT / PERMANENT_PRESENCE_WARNINGTITLE type 0 icon 0 "
                                   "check PERMANENT_PRESENCE_WARNINGDONTSHOWAGAIN wrap 50"}));
  EXPECT_EQ(f.userStatus->getMyStatus().getNote(), L"at the lab");
  EXPECT_TRUE(f.prefs().getPresencePrefs().getWarnWhenSelectingPermanentStates());
}

TEST(PresenceEvents, NewPresenceStateIsAddedAndSelected) {
  ControllerFixture f;
  auto& ctl = f.start();
  // Stands in for the dialog: it edits the status the controller passes by pointer and returns 0
  // to accept it. It sets only the note, so the state 2 checked below comes from the status the
  // controller prepared.
  f.views.otherDialog = [](int view, void* data) {
    EXPECT_EQ(view, 6104);
    static_cast<PresenceStatusInfo*>(data)->setNote(L"in a meeting");
    return 0;
  };
  ctl.newPresenceState();
  EXPECT_EQ(f.userStatus->getMyStatus().getNote(), L"in a meeting");
  EXPECT_EQ(f.userStatus->getMyStatus().getPresenceState(), 2);
  // Marks the dialog as already open. The record is then emptied, so the check covers the second
  // command alone.
  f.views.openViews = {6104};
  f.views.take();
  ctl.newPresenceState();
  EXPECT_TRUE(f.views.take().empty()) << "an open dialog is not opened twice";
}

}  // namespace

namespace {

// Writes two kinds of event, from two handler interfaces, into one list so that their order can be
// compared. The other events are ignored.
class ModeRecorder : public MainWindowController::IVoiceMailEventHandler,
                     public MainWindowController::IUserConnectedHandler {
 public:
  Lines lines;
  void onVoiceMailEnabled(bool enabled) override { lines.push_back(std::string("voice mail ") + (enabled ? "on" : "off")); }
  void onVoiceMailWaiting(bool) override {}
  void onUserConnectionEvent(ConnectionEvent, const std::wstring&) override {}
  void onConvergence(bool converged) override { lines.push_back(std::string("converged ") + (converged ? "yes" : "no")); }
  void onLoginAvailable() override {}
};

TEST(PresenceEvents, TheTelvoxModeAndAPackageWithoutPresenceReachTheMainWindow) {
  ControllerFixture f;
  signIn(f);
  auto& ctl = f.controller();
  ModeRecorder modes;
  // Registered after signIn(), so events raised by the sign-in itself are not among the lines. As
  // the recorder is destroyed before the fixture, both registrations are taken back at the end.
  ctl.voiceMailEventHandlers_.add(&modes);
  ctl.userConnectedHandlers_.add(&modes);
  f.prefs().getUserSettings().setMainWindowView(5);  // the phone view at start-up
  deliverPackage(0x1000, false, false, false);  // voice mail, no presence
  const Lines seen = f.views.take();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "show 6028 8"), seen.end())
      << "signed in without presence: the call logs are shown, unasked";
  EXPECT_EQ(modes.lines, Lines({"voice mail on"}));
  const Lines window = f.window.take();
  EXPECT_NE(std::find(window.begin(), window.end(), "video " + std::to_string(ctl.getVideoConfiguration())),
            window.end());

  modes.lines.clear();
  ctl.onTelvoxModeChanged();
  // The mode change repeats the voice mail state although it has not changed, and then reports the
  // convergence.
  EXPECT_EQ(modes.lines, Lines({"voice mail on", "converged no"}));
  ctl.voiceMailEventHandlers_.remove(&modes);
  ctl.userConnectedHandlers_.remove(&modes);
}

TEST(PresenceEvents, TheManagedStatesAreStoredOnlyOnOk) {
  // Each pass has its own fixture, as the ini entry that selects the dialog is written before the
  // controller starts.
  for (const bool newAlgorithm : {false, true}) {
    SCOPED_TRACE(newAlgorithm);
    ControllerFixture f;
    if (newAlgorithm) f.setIni("[Presence]\nNewPresenceAlgorithm=true\n");
    auto& ctl = f.start();
    // Captured by reference, so setting it to 0 further down changes what the same dialog function
    // returns the second time.
    int answer = 1;
    f.views.otherDialog = [&](int view, void* data) {
      std::vector<PresenceStatusInfo>* states;
      if (newAlgorithm) {
        EXPECT_EQ(view, 6281);
        auto* record = static_cast<VRQ::Controller::PersonalStatesDialogData*>(data);
        states = record->states;
        record->statusToApply = std::make_unique<PresenceStatusInfo>(3, L"busy with notes");
      } else {
        EXPECT_EQ(view, 6272);
        states = static_cast<std::vector<PresenceStatusInfo>*>(data);
      }
      // Adds to the list the controller passed in, on the cancelled run as well as on the accepted
      // one. Whether the entry is kept depends only on the answer.
      states->push_back(PresenceStatusInfo(2, L"reading"));
      return answer;
    };
    ctl.managedPresenceList();
    EXPECT_TRUE(f.userStatus->getUserDefinedStatuses().empty()) << "cancelled: nothing stored";
    answer = 0;
    ctl.managedPresenceList();
    // Exactly one entry after two runs: the addition from the cancelled dialog was dropped and did
    // not come back with the second.
    ASSERT_EQ(f.userStatus->getUserDefinedStatuses().size(), 1u);
    EXPECT_EQ(f.userStatus->getUserDefinedStatuses()[0].getNote(), L"reading");
    // The personal-states dialog's chosen status is applied whatever the answer.
    EXPECT_EQ(f.userStatus->getMyStatus().getNote() == L"busy with notes", newAlgorithm);
  }
}

}  // namespace
