/*
 * Starts the main window controller inside ControllerFixture and drives its handlers directly:
 * emergency mode, desk phones, parked calls, pickup, sounds, updates, media settings and sign-in.
 * The usual path is to set preferences, call the controller, then compare the text lines recorded
 * by the views or the window, or the values that reached the network side. take() hands over the
 * recorded lines and empties the record, so where it stands decides which calls a comparison
 * covers. The sound player and the update manager outlive a single fixture, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/Sound.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/k700xPrefs.h"

namespace {

using namespace VRQTest;

// Runs with do-not-disturb off and on beforehand, because only the off case tells restoring the
// old value from leaving the forced one. With it off, a double activation saves false, forces
// true, then saves true, so deactivation ends at true; a single activation ends at false again.
TEST(Devices, EmergencyModeRestoresDoNotDisturb) {
  for (const bool dndBefore : {false, true}) {
    SCOPED_TRACE(dndBefore);
    ControllerFixture f;
    auto& ctl = f.start();
    f.prefs().getUserSettings().setDoNotDisturb(dndBefore);
    ctl.onEmergencyModeActivated(15007);
    EXPECT_TRUE(ctl.isEmergencyMode());
    EXPECT_TRUE(f.prefs().getUserSettings().getDoNotDisturb());
    // A second activation keeps the forced value as the one to restore.
    ctl.onEmergencyModeActivated(15007);
    ctl.onEmergencyModeDeactivated();
    EXPECT_FALSE(ctl.isEmergencyMode());
    EXPECT_TRUE(f.prefs().getUserSettings().getDoNotDisturb());
    // Each activation disables the views, even the second one made while the mode is already on,
    // but one deactivation is enough to enable them all.
    EXPECT_EQ(f.views.take(),
              Lines({"disable all views but 15007", "disable all views but 15007", "enable all views"}));

    // A new fixture starts with no saved value left over from the double activation above.
    ControllerFixture g;
    auto& once = g.start();
    g.prefs().getUserSettings().setDoNotDisturb(dndBefore);
    once.onEmergencyModeActivated(15007);
    once.onEmergencyModeDeactivated();
    EXPECT_EQ(g.prefs().getUserSettings().getDoNotDisturb(), dndBefore);
  }
  ControllerFixture f;
  // The capture must exist before the call that logs, and the deactivation must leave the views
  // alone as well as write the message.
  ScopedCapture capture;
  f.start().onEmergencyModeDeactivated();
  EXPECT_TRUE(capture.logger().contains("Trying to deactivate emergency mode but we're not in emergency mode!"));
  EXPECT_TRUE(f.views.take().empty());
}

TEST(Devices, TheEmergencyWarningIsShownUntilTheUserSilencesIt) {
  ControllerFixture f;
  f.prefs().getUserIntfPrefs().setDontWarnAboutEmergency(false);
  auto& ctl = f.start();
  // The answer is a pair: the button and the state of the check box. An unticked box leaves the
  // preference false, so the next call asks again; a ticked one sets it to true.
  f.views.boxAnswer = {0, false};
  ctl.checkAndDoEmergencyWarning();
  EXPECT_EQ(f.views.take(), Lines({"ask E911_DISCLAIMER_CAPTION / E911_DISCLAIMER_MESSAGE type 0 icon 0 check "
                                   "E911_WARNING_DLG_DONTSHOW"}));
  EXPECT_FALSE(f.prefs().getUserIntfPrefs().getDontWarnAboutEmergencyValue());
  f.views.boxAnswer = {0, true};
  ctl.checkAndDoEmergencyWarning();
  EXPECT_TRUE(f.prefs().getUserIntfPrefs().getDontWarnAboutEmergencyValue());
  // Throws away the line of the second box, so that the empty record below speaks for the third
  // call alone.
  f.views.take();
  ctl.checkAndDoEmergencyWarning();
  EXPECT_TRUE(f.views.take().empty());
}

TEST(Devices, ALostDeskPhoneIsReportedForTheSipKindOnly) {
  // Both kinds pass the lost connection on to the main window, but the message box appears for
  // kind 2 only.
  for (const int kind : {1, 2}) {
    ControllerFixture f;
    auto& ctl = f.start();
    f.prefs().getk700xPrefs().setPhoneType(kind);
    ctl.onPhoneConnectionLost();
    EXPECT_EQ(f.window.take(), Lines({"desk phone 5"}));
    const Lines boxes = f.views.take();
    if (kind == 2) {
      EXPECT_EQ(boxes, Lines({"box PELLINET_CONNECTFAILED_MSG / PELLINET_CONNECTFAILED_CAPTION icon 3 key 0"}));
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
  ControllerFixture f;
  // The failure is logged in a category of its own, so the capture names it. The wide instance id
  // has to come out in the log as plain text.
  ScopedCapture capture("ADVUSERLOG");
  f.start().onPhoneControlFailed(L"urn:uuid:desk-1");
  EXPECT_TRUE(capture.logger().contains(
      "MainWindowController::onPhoneControlFailed - sip instance no longer valid: urn:uuid:desk-1"));
  EXPECT_EQ(f.views.take(), Lines({"ask PREFERENCES_K700X_INSTANCENOTAVAILABLEMSG / "
                                   "PREFERENCES_K700X_INSTANCENOTAVAILABLEERR type 0 icon 0"}));
}

TEST(Devices, AParkedCallIsRetrievedWithTheUsersCallSettings) {
  ControllerFixture f;
  auto& ctl = f.start();
  // The dialog's return value decides: 1 cancels and 0 accepts. The handler stands in for the user
  // while retrieveParkedCallWithId waits for the result.
  f.views.otherDialog = [](int view, void*) {
    EXPECT_EQ(view, 6122);
    return 1;
  };
  ctl.retrieveParkedCallWithId();
  EXPECT_EQ(f.net->values().callRetrievals, 0) << "cancelled: nothing retrieved";

  f.views.otherDialog = [](int, void* data) {
    // The controller passes its request as an untyped pointer and reads the text back once the
    // dialog has returned. The cast holds only as long as the dialog is opened with a
    // SingleEditRequest.
    static_cast<VRQ::Controller::SingleEditRequest*>(data)->text = L"*68 1234";
    return 0;
  };
  f.prefs().getUserSettings().setCallerIdBlocking(true);
  f.prefs().getVideoPrefs().setAutoTransmit(true);
  struct Case {
    VRQ::Data::ConnectionSpeed::Enum speed;
    int quality;
  };
  // Low and Medium both give quality 1 and only High gives 0. The speed is changed between
  // retrievals on the same controller, so it has to be read anew for each call.
  for (const Case& c : {Case{VRQ::Data::ConnectionSpeed::Low, 1}, Case{VRQ::Data::ConnectionSpeed::Medium, 1},
                        Case{VRQ::Data::ConnectionSpeed::High, 0}}) {
    f.prefs().getConnectionPrefs().setConnectionSpeed(c.speed);
    ctl.retrieveParkedCallWithId();
    const auto values = f.net->values();
    EXPECT_EQ(values.retrievedCallToken, L"*68 1234");
    EXPECT_EQ(values.retrievedCallParams.quality, c.quality);
    EXPECT_TRUE(values.retrievedCallParams.callerIdBlocked);
    EXPECT_TRUE(values.retrievedCallParams.video);
  }
  // One retrieval for each of the three speeds; the cancelled dialog added none.
  EXPECT_EQ(f.net->values().callRetrievals, 3);
}

// Writes each notification as its kind, the number of entries and the group, so that two listeners
// can be compared by their lines alone.
class PickupRecorder : public MainWindowController::IAdHocPickupInfoUpdatedHandler {
 public:
  Lines lines;
  void handleDirectedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                           const std::wstring& group) override {
    lines.push_back("directed " + std::to_string(entries.size()) + " " + VRQ::toUtf8(group));
  }
  void handleTargetedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                           const std::wstring& group) override {
    lines.push_back("targeted " + std::to_string(entries.size()) + " " + VRQ::toUtf8(group));
  }
};

TEST(Devices, AdHocPickupInformationReachesItsListeners) {
  ControllerFixture f;
  auto& ctl = f.start();
  PickupRecorder first;
  PickupRecorder second;
  ctl.adHocPickupInfoUpdatedHandlers_.add(&first);
  ctl.adHocPickupInfoUpdatedHandlers_.add(&second);
  VRQ::Data::CallPickupEntry entry;
  // The last argument chooses the callback: true is directed, false is targeted. The same entry
  // given twice still counts as two, since the list is passed on without merging duplicates.
  ctl.onAdHocCallPickupInfoAvailable({entry, entry}, L"sales", true);
  ctl.onAdHocCallPickupInfoAvailable({entry}, L"desk", false);
  EXPECT_EQ(first.lines, Lines({"directed 2 sales", "targeted 1 desk"}));
  EXPECT_EQ(second.lines, first.lines);
  // The controller holds plain pointers to the recorders, which are locals destroyed before the
  // fixture, so they are taken out while they still exist.
  ctl.adHocPickupInfoUpdatedHandlers_.remove(&first);
  ctl.adHocPickupInfoUpdatedHandlers_.remove(&second);
}

TEST(Devices, AForwardedCallRingsTheReminderUnlessSomethingSilencesIt) {
  std::vector<std::wstring> played;
  // The player is set for the whole process and writes into a local vector by reference. It has to
  // be reset at the end, or a later sound would write into a vector that is gone.
  VRQ::Data::Sound::setPlayer([&](const std::wstring& file, bool) { played.push_back(file); });
  struct Case {
    const char* name;
    bool reminder, callSounds, reduced, dnd;
    std::vector<int> sessions;  // call states
    bool rings;
  };
  // The reminder needs both its own switch and the call sounds. Do-not-disturb silences it only
  // together with the reduced client. Among the sessions, states 1 and 2 silence it: {3, 1} stays
  // quiet because of the 1, as {0, 3, 4} still rings.
  const Case cases[] = {
      {"plain", true, true, false, false, {}, true},
      {"reminder off", false, true, false, false, {}, false},
      {"call sounds off", true, false, false, false, {}, false},
      {"dnd alone does not silence it", true, true, false, true, {}, true},
      {"reduced client alone", true, true, true, false, {}, true},
      {"reduced client with dnd", true, true, true, true, {}, false},
      {"a call rings", true, true, false, false, {3, 1}, false},
      {"a call is being set up", true, true, false, false, {2}, false},
      {"only calls in other states", true, true, false, false, {0, 3, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    f.setIni(c.reduced ? "[Client]\nReducedMode=true\n" : "");
    f.extras.sessionCallStates = [&c] { return c.sessions; };
    auto& ctl = f.start();
    VRQ::Data::AudioPrefs& audio = f.prefs().getAudioPrefs();
    audio.applyThemes();
    audio.setReminderRingState(c.reminder);
    audio.setCallSoundsEnabled(c.callSounds);
    f.prefs().getUserSettings().setDoNotDisturb(c.dnd);
    // Drops whatever start-up or the preference changes may have played, so the count below
    // belongs to the forwarded call alone.
    played.clear();
    ctl.onCallForwarded();
    EXPECT_EQ(played.size(), c.rings ? 1u : 0u);
  }
  VRQ::Data::Sound::setPlayer(nullptr);
}

TEST(Devices, TheUpdateConfirmation) {
  struct Case {
    int answer;
    bool tick;
    bool silently;
    bool asked, confirmed, stopChecking;
  };
  // Answer 2 confirms and 3 refuses, but the tick is stored either way: {3, true} leaves the
  // download unconfirmed and still stops the checking. With ConfirmUpdatesSilently no box appears
  // and neither flag is set, although an answer of 2 is waiting.
  const Case cases[] = {
      {2, true, false, true, true, true},
      {3, false, false, true, false, false},
      {3, true, false, true, false, true},
      {2, false, true, false, false, false},
  };
  VRQ::Data::ASUManager& asu = VRQ::Data::ASUManager::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer * 10 + c.tick);
    // The update manager is one instance for all cases, so both flags are cleared first; otherwise
    // the confirmation of the first row would show up in the second.
    asu.downloadConfirmed(false, false);
    ControllerFixture f;
    f.setIni(c.silently ? "[Client]\nConfirmUpdatesSilently=true\n" : "");
    auto& ctl = f.start();
    f.views.boxAnswer = {c.answer, c.tick};
    ctl.onConfirmDownload();
    EXPECT_TRUE(f.views.lines.empty()) << "only queued";
    // onConfirmDownload only posts the question. The box, its answer and the change in the manager
    // all happen while the queue runs.
    f.runQueues();
    const Lines seen = f.views.take();
    if (c.asked) {
      EXPECT_EQ(seen, Lines({"ask ASU_CONFIRMDOWNLOAD / ASU_SOFTWAREUPDATE type 2 icon 2 check ASU_STOPCHECKING"}));
    } else {
      EXPECT_TRUE(seen.empty());
    }
    EXPECT_EQ(asu.isDownloadConfirmed(), c.confirmed);
    EXPECT_EQ(asu.isStopCheckingEnabled(), c.stopChecking);
  }
  // The check box opens as the update side has it.
  asu.downloadConfirmed(false, true);
  ControllerFixture f;
  auto& ctl = f.start();
  // Called directly, the question is asked at once without the queue. The stored stop-checking
  // flag shows as the word ticked at the end of the line.
  ctl.onConfirmDownloadImpl();
  EXPECT_EQ(f.views.take(),
            Lines({"ask ASU_CONFIRMDOWNLOAD / ASU_SOFTWAREUPDATE type 2 icon 2 check ASU_STOPCHECKING ticked"}));
  asu.downloadConfirmed(false, false);
}

TEST(Devices, MediaSettingsFollowThePreferences) {
  ControllerFixture f;
  f.start();
  VRQ::Data::ConnectionPrefs& connection = f.prefs().getConnectionPrefs();
  f.prefs().enableListeners(true);
  // The stored packet time is an index and not a duration: 0 to 4 give 10, 20, 30, 40 and 60, and
  // 5 gives 20.
  const int expected[] = {10, 20, 30, 40, 60, 20, 20};
  for (int time = 0; time <= 5; ++time) {
    connection.setPacketTime(time);
    f.controller().onConnectionPrefsChanged();
    EXPECT_EQ(f.net->values().mediaParameters.packetTime, expected[time]) << time;
  }
  f.prefs().getAudioPrefs().setUseAGC(false);
  f.prefs().getAudioPrefs().setNoiseReductionValue(3);
  f.controller().onAudioPrefsChanged();
  EXPECT_FALSE(f.net->values().mediaParameters.useAGC);
  EXPECT_EQ(f.net->values().mediaParameters.noiseReductionLevel, 3);
  // The codecs come from the connection preferences, yet they must still be in place after an
  // audio change, since both kinds of change end up in the same media parameters.
  EXPECT_EQ(f.net->values().mediaParameters.selectedCodecs, connection.getSelectedCodecs());
  // The devices the audio device page stores, each by name and GUID.
  f.prefs().getAudioPrefs().setAudioDevices(L"Desk speaker", L"{00000001-0000-0000-0000-000000000001}",
                                            L"Headset microphone", L"{00000002-0000-0000-0000-000000000002}",
                                            L"Headset", L"{00000003-0000-0000-0000-000000000003}");
  f.controller().onAudioPrefsChanged();
  const auto& media = f.net->values().mediaParameters;
  // All six strings differ, so a name or GUID that landed on the wrong device would show. The
  // setter takes the alert device first, then the microphone, then the speaker.
  EXPECT_EQ(media.alertDevice, L"Desk speaker");
  EXPECT_EQ(media.alertDeviceGuid, L"{00000001-0000-0000-0000-000000000001}");
  EXPECT_EQ(media.microphoneDevice, L"Headset microphone");
  EXPECT_EQ(media.microphoneGuid, L"{00000002-0000-0000-0000-000000000002}");
  EXPECT_EQ(media.speakerDevice, L"Headset");
  EXPECT_EQ(media.speakerGuid, L"{00000003-0000-0000-0000-000000000003}");
}

TEST(Devices, IdentityAndResumeReactions) {
  ControllerFixture f;
  auto& ctl = f.start();
  VRQ::Data::UserPrefs& user = f.prefs().getUserPrefs();
  user.setPreferredIdentity(L"sip:desk@example.test");
  ctl.onPreferredIdentityChanged();
  EXPECT_EQ(f.net->values().preferredIdentity, L"sip:desk@example.test");
  user.setAssociatedURIs({L"sip:a@example.test"});
  // The identity and the associated addresses belong to the old user name, so a change of name
  // empties both in the preferences.
  ctl.onUsernameChanged();
  EXPECT_TRUE(user.getPreferredIdentity().empty());
  EXPECT_TRUE(user.getAssociatedURIs().empty());

  EXPECT_FALSE(ctl.reLoginPending());
  ctl.resume();
  EXPECT_FALSE(ctl.reLoginPending()) << "without a timed-out prompt only the watcher hears of it";
}

}  // namespace

namespace {

// A route change while signed in leaves the connection to the library.
TEST(Devices, ARouteChangeWhileSignedInStartsNoReLogin) {
  ControllerFixture f;
  f.storeAlice();
  auto& ctl = f.start();
  ctl.onLoginCommand(false);
  f.advance(1500);
  // Fatal on purpose: if the sign-in had not completed by now, an unarmed timer below would prove
  // nothing.
  ASSERT_FALSE(ctl.isLogout());
  ctl.onRoutingInterfaceChanged();
  EXPECT_FALSE(ctl.reLoginTimerArmed());
}

}  // namespace
