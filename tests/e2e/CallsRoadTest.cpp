// Calls as a person makes them in the theme without the call dock: a first
// run leaves the buddy list docked, then the profile's theme preference is
// set before the next start (the preferences window that will choose it
// comes later), so calls open in session windows. A double click on a
// contact places a call that is answered, with real audio both ways; it is
// held, resumed, given digits on the keypad and hung up; the Call menu of the
// window's bar opens during the call. In a run of its own, calls come in,
// announced by the call floater as well: one answered from its ringing
// window, the next declined. The call log in
// the profile's database holds the calls afterwards, a call still up when
// the client is asked to end among them.
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CallRoad.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// In the main window's coordinates: Ana Ribeiro's row, first of the buddy
// list; she answers after two seconds with a 440 Hz tone.
constexpr int kAnaRowX = 100, kAnaRowY = 213;
constexpr const char* kAnaWindowTitle = "Ana Ribeiro (Available)";
// The call floater, an untitled window near the notification area.
constexpr const char* kFloaterTitle = "";
// In the session window's own coordinates: the Call menu of its bar and the
// call panel's buttons.
constexpr int kCallMenuX = 14, kCallMenuY = 9;
constexpr int kHoldX = 45, kHoldY = 210;
constexpr int kKeypadX = 55, kKeypadY = 254;
// The keypad, a pop-up window without a title, and its Close button.
constexpr const char* kSessionKeypadTitle = "";
constexpr int kKeypadCloseX = 137, kKeypadCloseY = 16;
constexpr int kHangUpX = 260, kHangUpY = 254;

// The View menu of the skin's menu row (the window's one bar), and in the
// menu's own coordinates a point on its first entry, Phone.
constexpr int kCallsRoadViewMenuX = 71, kCallsRoadViewMenuY = 11;
constexpr int kCallsRoadFirstEntryX = 30, kCallsRoadFirstEntryY = 10;
constexpr const char* kCallsRoadPhoneTitle = "Phone";
// In the phone panel, between its buttons and its keys, where nothing
// answers a click.
constexpr int kCallsRoadPanelQuietX = 130, kCallsRoadPanelQuietY = 160;

class CallsRoad : public CallRoad {
 protected:
  // The first run makes the profile and is left at its sign-in window; the
  // theme without the call dock is set in it before the next start.
  void makeClassicProfile() {
    startFirstRun();
    const unsigned long mainWindow = signInAtFirstRun();
    ASSERT_NE(0u, mainWindow) << client_->output();
    // The buddy list has docked before the client ends, so that it is docked
    // at the next start.
    expectShows(kMainWindowTitle, "main.png");
    exitThroughTheLoginMenu(mainWindow, "exit-question.png");
    ASSERT_TRUE(storeProfilePreference("UserIntf", "Theme", "Quenby Classic"));
  }
  // Started again in that theme and signed in, a double click on Ana Ribeiro
  // in the buddy list calls her in her session window; `mainWindow` is the
  // main window.
  void callAnaFromTheBuddyList(unsigned long& mainWindow) {
    useCallScenario(nlohmann::json::array());
    makeClassicProfile();
    startClient({});
    mainWindow = signInAtFirstRun();
    ASSERT_NE(0u, mainWindow) << client_->output();
    // The buddy list docked in the main window, as the first run left it, and
    // the skin's own menu row its only bar in the theme without the call dock.
    expectShows(kMainWindowTitle, "session-theme-main.png");
    const ScreenRect at = desk_.geometry(mainWindow);
    desk_.doubleClick(at.x + kAnaRowX, at.y + kAnaRowY);
    ASSERT_NE(0u, desk_.waitForWindow(kAnaWindowTitle, kWindowGuard)) << client_->output();
  }
};

// The ring-back plays on the speaker until the answer; the call's audio then
// has it (a WAV speaker has one writer), and the party hears the microphone.
TEST_P(CallsRoad, ACallFromTheBuddyListInASessionWindowCarriesAudioBothWays) {
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(callAnaFromTheBuddyList(mainWindow));

  // Answered, the call carries audio both ways: Ana's tone in the client's
  // speaker, the client's microphone in Ana's recording.
  const std::string ana = recordingOf("ana.ribeiro", 1);
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));
  EXPECT_TRUE(waitForAudio(ana, [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  expectShowsBlanking(kAnaWindowTitle, "session-active.png", {kSessionTimer, kSessionMeters});
  // The Call menu of the window's bar, during the call.
  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kAnaWindowTitle, kCallMenuX, kCallMenuY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the Call menu did not open";
  expectShows("", "session-call-menu.png");
  const std::vector<unsigned long> menu = desk_.windowsSince(shown);
  desk_.press("Escape");
  // A click while the menu still holds the pointer would be the menu's.
  ASSERT_TRUE(desk_.waitUntilGone(menu, kWindowGuard)) << "Escape left the Call menu open";

  // Held, neither side hears the other: a second of Ana's recording from
  // the hold on is silent, and what the client played meanwhile holds no
  // trace of her tone.
  clickIn(kAnaWindowTitle, kHoldX, kHoldY);
  expectSilenceBothWaysWhileHeld(ana);
  // Resumed, both tones come back.
  clickIn(kAnaWindowTitle, kHoldX, kHoldY);
  EXPECT_TRUE(waitForAudio(ana, [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));

  // Digits typed on the keypad reach Ana in order, as the service's SIP
  // messages in the client's log tell.
  const std::vector<unsigned long> beforeKeypad = desk_.shownWindows();
  clickIn(kAnaWindowTitle, kKeypadX, kKeypadY);
  ASSERT_TRUE(desk_.waitForNewWindow(beforeKeypad, kWindowGuard)) << "the keypad did not open";
  const std::vector<unsigned long> keypad = desk_.windowsSince(beforeKeypad);
  desk_.type("47#");
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"Signal=4", "Signal=7", "Signal=#"}));
  // The digits leave the keypad open for the next ones.
  const std::vector<unsigned long> afterDigits = desk_.shownWindows();
  for (unsigned long window : keypad)
    EXPECT_NE(afterDigits.end(), std::find(afterDigits.begin(), afterDigits.end(), window)) << "the keypad closed";
  // The keypad floats over the call panel's buttons: put away with its Close
  // button, as a person would before hanging up. (Escape needs the keypad to
  // have the keyboard, which on a screen with no window manager follows the
  // pointer's focus events and does not always reach it.)
  clickIn(kSessionKeypadTitle, kKeypadCloseX, kKeypadCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(keypad, kWindowGuard)) << "the keypad did not close";

  // Hung up, the call is done and nothing else keeps the session: its
  // window closes.
  clickIn(kAnaWindowTitle, kHangUpX, kHangUpY);
  EXPECT_TRUE(desk_.waitUntilGone(kAnaWindowTitle, kWindowGuard));
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
  EXPECT_EQ(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}, callLogRows(home_));
}

// A call still up when the client is asked to end (a termination request)
// has its log entry closed as a hang-up would close it: the entry keeps its
// end time.
TEST_P(CallsRoad, ACallUpAtATerminationRequestKeepsItsEndInTheCallLog) {
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(callAnaFromTheBuddyList(mainWindow));
  // Answered: Ana's tone in the client's speaker.
  ASSERT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));
  ::kill(client_->pid(), SIGTERM);
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  EXPECT_EQ(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}, callLogRows(home_));
  expectCleanEnd();
}

// Calls that come in open their session window ringing; the first is
// answered there and carries audio until the caller hangs up, which closes
// the window; the next one, coming after it, is declined from its window and
// the service hears the decline.
TEST_P(CallsRoad, IncomingCallsInSessionWindowsAreAnsweredAndDeclined) {
  useCallScenario(nlohmann::json::parse(R"([
      {"at": 4000, "from": "sip:ben.okafor@demo.quenby.test", "name": "Ben Okafor",
       "steps": [{"after": 4000, "do": "hangUp"}]},
      {"at": 1000, "afterPrevious": true, "from": "sip:david.kim@demo.quenby.test", "name": "David Kim"}])"));
  makeClassicProfile();
  // Incoming calls are announced by the call floater too (the pop-up mode
  // stays at its default, which lets it float in).
  ASSERT_TRUE(storeProfilePreference("Calls", "CallNotificationType", "1"));
  startClient({});
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();

  // A call that its floater announces opens its window minimised and
  // calling for attention, without the keyboard: a bare screen, which has no
  // task bar, restores it in front at once, the keyboard staying where it
  // was; under a window manager the person turns to it where the manager
  // offers it.
  ASSERT_NE(0u, managed() ? desk_.waitForIconCallingForAttention(kBenWindowTitle, kWindowGuard)
                          : desk_.waitForWindow(kBenWindowTitle, kWindowGuard))
      << client_->output();
  // The floater stays ten seconds from its arrival: it is looked at first.
  expectShows(kFloaterTitle, "session-call-floater.png");
  ASSERT_NO_FATAL_FAILURE(turnToTheWindowCallingForAttention(kBenWindowTitle));
  // The picture is the bare screen's, where the window rings without the
  // keyboard: turned to under a window manager, it marks its focused button
  // or not, depending on when it is looked at.
  if (!managed()) expectShowsBlanking(kBenWindowTitle, "session-ringing.png", {kSessionTimer, kSessionMeters});
  clickIn(kBenWindowTitle, kSessionAnswerX, kSessionAnswerY);
  // Ben's end echoes what it hears: the client's microphone comes back to
  // its speaker, and is in Ben's recording.
  EXPECT_TRUE(waitForAudio(recordingOf("ben.okafor", 1),
                           [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  EXPECT_TRUE(desk_.waitUntilGone(kBenWindowTitle, kWindowGuard)) << "the caller's hang-up left the window open";

  ASSERT_NO_FATAL_FAILURE(turnToTheWindowCallingForAttention(kDavidWindowTitle));
  ASSERT_NE(0u, desk_.waitForWindow(kDavidWindowTitle, kWindowGuard)) << client_->output();
  declineInTheSessionWindow(kDavidWindowTitle, kSessionDeclineX, kSessionDeclineY);
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"603 Decline"}));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
  EXPECT_EQ((std::vector<std::string>{"incoming handled sip:ben.okafor@demo.quenby.test timed",
                                      "incoming handled sip:david.kim@demo.quenby.test untimed"}),
            callLogRows(home_));
}

// With the call pop-up set to pop up, a call that comes in brings its
// window to the front: above the main window, which has the keyboard, and
// not behind it where a window manager puts a window that did not get the
// keyboard at once.
TEST_P(CallsRoad, WithThePopUpSetToPopUpARingingWindowComesInFront) {
  useCallScenario(nlohmann::json::parse(R"([
      {"at": 4000, "from": "sip:ben.okafor@demo.quenby.test", "name": "Ben Okafor"}])"));
  makeClassicProfile();
  ASSERT_TRUE(storeProfilePreference("Calls", "CallPopUpMode", "1"));
  startClient({});
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  const unsigned long ringing = desk_.waitForWindow(kBenWindowTitle, kWindowGuard);
  ASSERT_NE(0u, ringing) << client_->output();
  EXPECT_TRUE(desk_.waitUntilStackedAbove(ringing, mainWindow, kWindowGuard))
      << "the ringing window stayed behind the main window";
  if (managed()) {
    ASSERT_TRUE(desk_.waitUntilAttended(ringing, kWindowGuard)) << desk_.windowManagerEnded();
  }
  declineInTheSessionWindow(kBenWindowTitle, kSessionDeclineX, kSessionDeclineY);
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// The phone panel, which this theme gives no button, is opened by a person
// from the View menu's first entry: a window of its own.
TEST_P(CallsRoad, TheViewMenusPhoneOpensThePhonePanel) {
  useCallScenario(nlohmann::json::array());
  makeClassicProfile();
  // The account's features, calls among them, come with the sign-in, as the
  // buddies' presence does: the menu is opened once Ana's is drawn again.
  const std::string available = "Ana Ribeiro (Available)";
  const size_t before = occurrences(drawnSoFar(), available);
  startClient({});
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilMore([&] { return occurrences(drawnSoFar(), available); }, before)) << drawnSoFar();
  // The tip of the day, shown at each start, is closed.
  ASSERT_TRUE(closeTheTipOfTheDay());
  ASSERT_EQ(0u, desk_.findWindow(kCallsRoadPhoneTitle)) << "the panel was there before it was asked for";

  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kCallsRoadViewMenuX, kCallsRoadViewMenuY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the View menu did not open";
  const std::vector<unsigned long> menu = desk_.windowsSince(shown);
  const ScreenRect entries = desk_.geometry(menu.front());
  desk_.click(entries.x + kCallsRoadFirstEntryX, entries.y + kCallsRoadFirstEntryY);
  ASSERT_TRUE(desk_.waitUntilGone(menu, kWindowGuard)) << "the View menu stayed open";
  const unsigned long phone = desk_.waitForWindow(kCallsRoadPhoneTitle, kWindowGuard);
  ASSERT_NE(0u, phone) << "View, Phone opened no phone panel\n" << client_->output();
  expectShows(kCallsRoadPhoneTitle, "session-theme-phone-panel.png");
  // Alt+F4 in the panel, which opens over the main window's bar, puts it
  // away again.
  clickIn(kCallsRoadPhoneTitle, kCallsRoadPanelQuietX, kCallsRoadPanelQuietY);
  ASSERT_TRUE(desk_.waitForKeyboard(phone, kWindowGuard));
  desk_.pressWithAlt("F4");
  ASSERT_TRUE(desk_.waitUntilGone(phone, kWindowGuard)) << "Alt+F4 left the phone panel open";

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, CallsRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
