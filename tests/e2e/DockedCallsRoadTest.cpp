// Calls as a person makes them in the shipped theme, where calls dock in the
// main window's call dock. A double click on a contact places a call that
// docks, rings and is answered, with real audio both ways; it is held and
// resumed from the docked call, takes digits from the dock's dial pad and is
// transferred through the transfer panel; the red button of the docked call
// hangs up another. A party who hangs up ends the docked call in the client,
// which stays up. Incoming calls are answered from their notification,
// declined from the docked call, or given up by their caller. The dock's
// redial lists, the call log in the profile's database and the client's log
// tell of the calls afterwards. During a call Log Out is refused and the call
// goes on, a second call holds the first and resuming the first holds the
// second, and a contact picked in the directory that the transfer panel's
// Search shows is the transfer's target.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "CallRoad.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// In the main window's coordinates (the shipped theme, test font): the rows
// of the buddy list's first four contacts and its sixth.
constexpr int kDockRowX = 100, kDockAnaRowY = 214, kDockBenRowY = 234, kDockChloeRowY = 254, kDockDavidRowY = 274, kDockFaridRowY = 314;
// The docked call, once it has taken its place over the new-call box: its
// red end button, and its Dial pad button, which opens the dock's dial pad.
constexpr int kDockedEndX = 270, kDockedEndY = 336 + kDockedFold;
constexpr int kDockedDialPadX = 62, kDockedDialPadY = 635;
// Its call panel: Hold, the transfer panel's button, and Answer and Decline
// of a ringing call.
constexpr int kDockedHoldX = 43, kDockedHoldY = 405 + kDockedFold;
constexpr int kDockedTransferX = 157, kDockedTransferY = 405 + kDockedFold;
constexpr int kDockedAnswerX = 85, kDockedDeclineX = 231, kDockedAnswerY = 402 + kDockedFold;
// The transfer panel, which gives the docked call its room back: the
// target's box and its Transfer button.
constexpr int kTransferTargetX = 111, kTransferTargetY = 518;
constexpr int kTransferNowX = 50, kTransferNowY = 550;
// The transfer box's arrow, which opens its drop list.
constexpr int kTransferListX = 180, kTransferListY = 518;
// The transfer panel's Search, beside the box.
constexpr int kTransferSearchX = 258, kTransferSearchY = 517;
// The rows of the directory that Search brings into the contact pane, which
// fill as its sources answer.
const ScreenRect kSearchedDirectoryRows{10, 236, 280, 44};
// That directory's search field, and its first row.
constexpr int kDirectorySearchX = 60, kDirectorySearchY = 200;
constexpr int kDirectoryFirstRowX = 60, kDirectoryFirstRowY = 244;
// Farid as the directory draws his row (last name, first name), and as the
// transfer box draws him once picked there.
constexpr const char* kFaridDirectoryRow = "\nHaddad\nFarid\n";
constexpr const char* kFaridTarget = "\nsip:farid.haddad@demo.quenby.test\n";
// A button of the transfer panel, as its text is drawn.
constexpr const char* kTransferAnnounce = "\nAnnounce\n";
// The call panel's Keypad button (panels closed), and the keys 1, 2 and 3 of
// the keypad it opens, in the keypad's own coordinates.
constexpr int kDockedKeypadX = 53, kDockedKeypadY = 449 + kDockedFold;
constexpr int kKeypadKeyY = 44;
constexpr int kKeypadKeyX[] = {30, 82, 134};
// The transfer box's caret. On a screen with no window manager the X server
// gives the keyboard to the window under the pointer, and the focus events
// of the pointer's moves now and then reach the client after the click in
// the box: the box keeps the typed text but loses its caret.
constexpr ScreenRect kTransferCaret{160, 506, 12, 16};
// The new-call box: its Redial button, and in the redial lists the buttons
// of the received and the dialled calls.
constexpr int kRedialX = 92, kRedialY = 525;
constexpr int kRedialReceivedX = 47, kRedialDialledX = 121, kRedialListsY = 523;
// The main window's History button, which opens the call logs in the pane,
// and their Missed tab.
constexpr int kHistoryX = 260, kHistoryY = 118;
constexpr int kMissedTabX = 250, kCallLogsTabsY = 197;
// The time of the call logs' first row.
const ScreenRect kCallLogsFirstTime{82, 250, 104, 14};
// The new-call box's number field.
constexpr int kNewCallFieldX = 100, kNewCallFieldY = 492;
// An address mistyped in it: Ana's, short of its last letter, which no
// party of the service answers to.
constexpr const char* kMistypedAddress = "ana.ribeiro@demo.quenby.tes";
// Ana as the box's drop list offers her.
constexpr const char* kAnaOffered = "\nAna Ribeiro\nsip:ana.ribeiro@demo.quenby.test (SIP)\n";
// The row of the new-call box's buttons (IDD, Redial, ...) in the window.
constexpr ScreenRect kNewCallBoxButtons{16, 514, 268, 24};
// The redial lists' column of the calls' dates.
const ScreenRect kRedialDates{148, 534, 144, 50};
// The new-call box's prompt.
constexpr const char* kNewCallPrompt = "Enter a name or number";
// The dock's dial pad and the incoming-call notification: untitled windows
// of their own; the notification's Answer button in its own coordinates.
constexpr const char* kDockDialPadTitle = "";
constexpr const char* kNotificationTitle = "";
constexpr int kNotificationAnswerX = 50, kNotificationAnswerY = 82;
// In the main window, over the buddy list's title: no row shows its tip
// under the pointer (a pointer gone outside the client's windows leaves a
// tip that is up where it is).
constexpr int kPointerAsideX = 150, kPointerAsideY = 150;

constexpr const char* kAna = "sip:ana.ribeiro@demo.quenby.test";
constexpr const char* kFarid = "sip:farid.haddad@demo.quenby.test";

// Half a second of the tone somewhere in the recording.
bool holdsToneSomewhere(const Samples& samples, double hz) {
  for (size_t at = 0; at + 4000 <= samples.size(); at += 1000)
    if (isTone(analyse(samples, at, at + 4000), hz)) return true;
  return false;
}

class DockedCallsRoad : public CallRoad {
 protected:
  // The client's log gets the error lines, the network library's among
  // them.
  DockedCallsRoad() { traceChannels_ = "ERROR"; }

  // The contact's row double-clicked, and the pointer put aside once the
  // client has placed the call. A window manager holds the presses of a
  // click that focuses a window until it has handed them on, and the server
  // then reports them where the pointer is by then: moved aside at once, the
  // second press landed beside the list and no call was placed.
  void doubleClickRow(unsigned long mainWindow, int y) {
    // A call placed is an INVITE sent; the log also holds those received
    // (incoming calls, the far end's holds).
    const size_t invites = occurrences(sipLog(), "SENT\nINVITE sip:");
    const ScreenRect at = desk_.geometry(mainWindow);
    desk_.doubleClick(at.x + kDockRowX, at.y + y);
    EXPECT_TRUE(waitUntilMore([&] { return occurrences(sipLog(), "SENT\nINVITE sip:"); }, invites))
        << "the double click placed no call";
    pointerAside(mainWindow);
  }
  void pointerAside(unsigned long mainWindow) {
    const ScreenRect at = desk_.geometry(mainWindow);
    desk_.movePointer(at.x + kPointerAsideX, at.y + kPointerAsideY);
  }

  // Clicks in the main window and waits until it shows something else (the
  // click's work done); false when nothing changed.
  bool clickAndSeeChange(int x, int y) {
    const Picture before = desk_.capture(desk_.findWindow(kMainWindowTitle));
    clickIn(kMainWindowTitle, x, y);
    return desk_.waitForPicture(kMainWindowTitle, [&](const Picture& now) { return !(now == before); },
                                kPictureGuard);
  }
  // How often the text has been drawn so far.
  size_t drawings(const std::string& text) const { return occurrences(drawnSoFar(), text); }
  // How often the new-call box's prompt has been drawn so far: it is drawn
  // again when the box comes back in place of a docked call.
  size_t newCallBoxDrawings() const { return drawings(kNewCallPrompt); }
  // Waits until the text has been drawn more often than `before`.
  bool waitForDrawing(const std::string& text, size_t before, double seconds = kWindowGuard) const {
    return waitUntilMore([&] { return drawings(text); }, before, seconds);
  }
  // The docked call's Transfer button clicked, and the panel it opens drawn
  // (its Announce button among the rest): a click meant for the panel's box
  // before then lands where the box is not yet.
  bool openedTheTransferPanel() {
    const size_t announce = drawings(kTransferAnnounce);
    clickIn(kMainWindowTitle, kDockedTransferX, kDockedTransferY);
    return waitForDrawing(kTransferAnnounce, announce);
  }
  // One try of a step that a road tries again: each of its waits takes at
  // most ten seconds of what is left of the one guard (`step()`), and a miss
  // is told with what was drawn since the last one (`missed(why)`, false).
  struct Try {
    std::function<double()> step;
    std::function<bool(const std::string&)> missed;
  };
  // Runs `attempt` until it succeeds or the guard runs out (false then).
  // Each miss is told in `retries`.
  bool triedWithinTheGuard(std::string& retries, const std::function<bool(const Try&)>& attempt) {
    constexpr double kStep = 10;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    size_t since = drawnSoFar().size();
    const Try tried{[&] {
                      const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
                      return std::max(0.0, std::min(kStep, left));
                    },
                    [&](const std::string& why) {
                      const std::string drawn = drawnSoFar();
                      retries += why + "; drawn meanwhile: [" + drawn.substr(std::min(since, drawn.size())) + "]\n";
                      since = drawn.size();
                      return false;
                    }};
    while (std::chrono::steady_clock::now() < end)
      if (attempt(tried)) return true;
    return false;
  }
  // Prints the steps tried again, so that a slow pass shows what it missed.
  static void noteRetries(const std::string& retries) {
    if (!retries.empty()) std::printf("[   NOTE   ] tried again:\n%s", retries.c_str());
  }
  // `text` typed over whatever the open transfer panel's box holds, after a
  // click in the box: true once the box has drawn it. Keys typed before the
  // box had the keyboard are lost, so the click waits for the main window to
  // have it, and the text counts only once drawn; a miss clicks again.
  bool typedIntoTheTransferBox(const std::string& text, const Try& attempt) {
    return typedIntoBox(kTransferTargetX, kTransferTargetY, text, "\n" + text + "\n", attempt);
  }
  // The same for the box at (x, y) of the main window, true once `awaited`
  // is drawn again after the text is typed.
  bool typedIntoBox(int x, int y, const std::string& text, const std::string& awaited, const Try& attempt) {
    const size_t typed = drawings(awaited);
    clickIn(kMainWindowTitle, x, y);
    if (!desk_.waitForKeyboard(desk_.findWindow(kMainWindowTitle), attempt.step()))
      return attempt.missed("the main window did not have the keyboard");
    desk_.press("End");
    desk_.pressWithShift("Home");
    desk_.type(text);
    if (!waitForDrawing(awaited, typed, attempt.step())) return attempt.missed("the box did not show the text typed");
    return true;
  }
  // The name typed into the open transfer panel's box, and the box's drop
  // list opened until it shows the suggestion: the list's windows, or none
  // once the guard has run out. After a list opened in vain the name is
  // typed anew, which searches again.
  std::vector<unsigned long> suggestionsFor(const std::string& name, const std::string& suggestion,
                                            std::string& retries) {
    std::vector<unsigned long> list;
    triedWithinTheGuard(retries, [&](const Try& attempt) {
      if (!typedIntoTheTransferBox(name, attempt)) return false;
      // The list counts once it is shown and has drawn the suggestion since:
      // the search answers half a second after the last key, into the list
      // open or not.
      const std::vector<unsigned long> before = desk_.shownWindows();
      const size_t offered = drawings(suggestion);
      clickIn(kMainWindowTitle, kTransferListX, kTransferListY);
      if (!desk_.waitForNewWindow(before, attempt.step())) return attempt.missed("the drop list did not open");
      list = desk_.windowsSince(before);
      if (waitForDrawing(suggestion, offered, attempt.step())) return true;
      list.clear();
      // The next click in the box closes the list if it is still open.
      return attempt.missed("the drop list did not show the suggestion");
    });
    return list;
  }
  // A call to the contact of that row that the party refuses: the docked
  // call tells why in its status (`reason`, the picture), and goes ten
  // seconds later.
  void expectRefusedCall(unsigned long mainWindow, int rowY, const std::string& reason, const std::string& picture) {
    const size_t boxDrawings = newCallBoxDrawings();
    // The status is a text of its own; a contact's presence ("Ben Okafor
    // (Busy)") holds the word too.
    const std::string status = "\n" + reason + "\n";
    const size_t reasonDrawings = drawings(status);
    doubleClickRow(mainWindow, rowY);
    ASSERT_TRUE(waitForDrawing(status, reasonDrawings)) << drawnSoFar();
    expectShowsBlanking(kMainWindowTitle, picture, {kDockedDisplay, kDockedTimer, kDockedMeters});
    ASSERT_TRUE(waitForNewCallBox(boxDrawings)) << client_->output();
  }
  // Waits until the new-call box has been drawn more often than `before`.
  bool waitForNewCallBox(size_t before) const { return waitForDrawing(kNewCallPrompt, before); }
  // Ana's call, its transfer panel open with Farid's address as the target
  // (the picture), transferred to him: the service refers Ana to Farid, and
  // the new-call box comes back in the call's place.
  void expectTransferredToFarid(unsigned long mainWindow, const std::string& picture) {
    pointerAside(mainWindow);
    expectShowsBlanking(kMainWindowTitle, picture,
                        {kDockedDisplay, kDockedTimerPanelOpen, kDockedMetersPanelOpen, kDockedHoldPanelOpen,
                         kDockedTransferPanelOpen, kTransferCaret});
    const size_t boxDrawings = newCallBoxDrawings();
    clickIn(kMainWindowTitle, kTransferNowX, kTransferNowY);
    EXPECT_TRUE(waitForText([&] { return sipLog(); },
                            {"REFER sip:ana.ribeiro@demo.quenby.test", "Refer-To: <sip:farid.haddad@demo.quenby.test>"}))
        << sipLog();
    ASSERT_TRUE(waitForNewCallBox(boxDrawings)) << client_->output();
  }
  // A first run makes the profile and ends, so that its preferences can be
  // set before the next start. Its scenario has no incoming calls: one that
  // came before its exit would stand in the exit's way (the road then gives
  // its own calls to the next start).
  void makeProfile() {
    useCallScenario(nlohmann::json::array());
    startFirstRun();
    const unsigned long mainWindow = signedIn();
    ASSERT_NE(0u, mainWindow) << client_->output();
    exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  }
  // The signed-in client with its buddy list drawn, or 0.
  unsigned long signedIn() {
    const unsigned long mainWindow = signInAtFirstRun();
    if (mainWindow == 0 || !waitUntilDrawn("Ana Ribeiro", kWindowGuard)) return 0;
    return mainWindow;
  }

  // The last call of a run has ended on the party's side: the log holds the
  // run's `calls` (each from when it was placed or came), the dock shows the
  // new-call box again, and the client stays up. The redial list of that
  // button (received or dialled calls) then holds the run's calls.
  void expectCallGoneAndListed(unsigned long mainWindow, size_t calls, size_t boxDrawings, int listButtonX,
                               const std::string& picture) {
    ASSERT_TRUE(waitForCallLogRows(calls)) << client_->output();
    ASSERT_TRUE(waitForNewCallBox(boxDrawings)) << client_->output();
    ASSERT_TRUE(client_->running()) << client_->output();
    // The box is drawn before the dock has given the docked call's room
    // back, and the window shrinks after it: a click meanwhile lands on
    // whatever passes under the pointer. Its buttons are clicked once they
    // stand in place.
    pointerAside(mainWindow);
    const ScreenRect window = desk_.geometry(mainWindow);
    ASSERT_NO_FATAL_FAILURE(expectAreaShowsBlanking({window.x + kNewCallBoxButtons.x, window.y + kNewCallBoxButtons.y,
                                                     kNewCallBoxButtons.width, kNewCallBoxButtons.height},
                                                    "dock-new-call-buttons.png", {}));
    ASSERT_TRUE(clickAndSeeChange(kRedialX, kRedialY)) << "the redial lists did not open";
    clickIn(kMainWindowTitle, listButtonX, kRedialListsY);
    pointerAside(mainWindow);
    expectShowsBlanking(kMainWindowTitle, picture, {kRedialDates});
  }

  // The call logs opened from the History button, showing the missed calls.
  void expectMissedCalls(unsigned long mainWindow, const std::string& picture, const std::vector<ScreenRect>& blanked) {
    ASSERT_TRUE(clickAndSeeChange(kHistoryX, kHistoryY)) << "the call logs did not open";
    ASSERT_TRUE(clickAndSeeChange(kMissedTabX, kCallLogsTabsY)) << "the missed calls were not shown";
    pointerAside(mainWindow);
    expectShowsBlanking(kMainWindowTitle, picture, blanked);
  }

  // Ben's call, docked ringing: its notification floats in (a window that
  // was not among those `shown`), and its Answer answers the call. Ben's
  // end echoes what it hears: the client's microphone is in his recording.
  void answerBenFromTheNotification(const std::vector<unsigned long>& shown) {
    ASSERT_TRUE(waitForText([&] { return drawnSoFar(); }, {"Incoming call", "Ben Okafor"})) << drawnSoFar();
    ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "no notification came";
    expectShows(kNotificationTitle, "docked-call-notification.png");
    ASSERT_NO_FATAL_FAILURE(clickIn(kNotificationTitle, kNotificationAnswerX, kNotificationAnswerY))
        << client_->output();
    EXPECT_TRUE(waitForAudio(recordingOf("ben.okafor", 1),
                             [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
        << "the notification's Answer did not answer";
  }

  // After the exit: the clean end, and nothing of the network library's
  // calls left behind.
  void expectCallsEndedCleanly() {
    expectCleanEnd();
    EXPECT_EQ(std::string::npos, clientLog().find("Handles still live")) << clientLog();
  }
};

// Ana rings for six seconds, long enough to be looked at ringing. Answered,
// her call is held and resumed, takes digits from the dock's dial pad and is
// transferred to Farid through the transfer panel; Farid's own call is then
// hung up from the docked call.
// With QUENBY_README_PICTURE set to a file, the road runs with the machine's
// fonts and the main window with the answered call docked goes to that file
// (the README's picture); nothing is compared.
TEST_P(DockedCallsRoad, ACallPlacedFromTheBuddyListIsHeldTakesDigitsAndIsTransferredAnotherIsHungUp) {
  const char* readmePicture = std::getenv("QUENBY_README_PICTURE");
  realFonts_ = readmePicture != nullptr;
  useCallScenario(nlohmann::json::array());
  changeParty(kAna, {{"ring", 6000}});
  startFirstRun();
  const unsigned long mainWindow = signedIn();
  ASSERT_NE(0u, mainWindow) << client_->output();

  doubleClickRow(mainWindow, kDockAnaRowY);
  expectShowsBlanking(kMainWindowTitle, "docked-call-ringing.png", {kDockedDisplay, kDockedTimer, kDockedMeters});
  const std::string ana = recordingOf("ana.ribeiro", 1);
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));
  EXPECT_TRUE(waitForAudio(ana, [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  expectShowsBlanking(kMainWindowTitle, "docked-call-active.png", {kDockedDisplay, kDockedTimer, kDockedMeters});
  if (readmePicture != nullptr) {
    pointerAside(mainWindow);
    ASSERT_TRUE(saveOnceStill(kMainWindowTitle, readmePicture));
    return;
  }

  // Held from the docked call, neither side hears the other; resumed, both
  // tones come back.
  clickIn(kMainWindowTitle, kDockedHoldX, kDockedHoldY);
  pointerAside(mainWindow);
  expectSilenceBothWaysWhileHeld(ana);
  expectShowsBlanking(kMainWindowTitle, "docked-call-held.png",
                      {kDockedDisplay, kDockedTimer, kDockedMeters, kDockedHold});
  clickIn(kMainWindowTitle, kDockedHoldX, kDockedHoldY);
  pointerAside(mainWindow);
  EXPECT_TRUE(waitForAudio(ana, [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));

  // The dock's dial pad: digits typed on it reach Ana in order, as the
  // service's SIP messages in the client's log tell; Escape puts it away.
  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kDockedDialPadX, kDockedDialPadY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the dial pad did not open";
  const std::vector<unsigned long> dialPad = desk_.windowsSince(shown);
  expectShows(kDockDialPadTitle, "docked-call-dialpad.png");
  desk_.type("47#");
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"Signal=4", "Signal=7", "Signal=#"}));
  desk_.press("Escape");
  ASSERT_TRUE(desk_.waitUntilGone(dialPad, kWindowGuard)) << "the dial pad did not close";

  // The transfer panel: Farid's address typed as a person types it, and the
  // Transfer button. The service refers Ana to him and tells that he took
  // the call; the call ends as transferred and leaves the dock.
  ASSERT_TRUE(openedTheTransferPanel()) << drawnSoFar();
  std::string retries;
  ASSERT_TRUE(triedWithinTheGuard(retries, [&](const Try& attempt) {
    return typedIntoTheTransferBox("farid.haddad@demo.quenby.test", attempt);
  })) << retries << drawnSoFar();
  noteRetries(retries);
  pointerAside(mainWindow);
  expectShowsBlanking(kMainWindowTitle, "docked-call-transfer.png",
                      {kDockedDisplay, kDockedTimerPanelOpen, kDockedMetersPanelOpen, kDockedHoldPanelOpen,
                       kDockedTransferPanelOpen, kTransferCaret});
  size_t boxDrawings = newCallBoxDrawings();
  clickIn(kMainWindowTitle, kTransferNowX, kTransferNowY);
  EXPECT_TRUE(waitForText([&] { return sipLog(); },
                          {"REFER sip:ana.ribeiro@demo.quenby.test", "Refer-To: <sip:farid.haddad@demo.quenby.test>",
                           "Event: refer", "SIP/2.0 200 OK"}))
      << sipLog();
  // Ana's call, handed on, has its end.
  ASSERT_TRUE(waitForCallLogRows(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}))
      << client_->output();
  ASSERT_TRUE(waitForNewCallBox(boxDrawings)) << client_->output();

  // Farid answers at once; the docked call's red button ends his call.
  boxDrawings = newCallBoxDrawings();
  doubleClickRow(mainWindow, kDockFaridRowY);
  EXPECT_TRUE(waitForAudio(recordingOf("farid.haddad", 1),
                           [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  clickIn(kMainWindowTitle, kDockedEndX, kDockedEndY);
  ASSERT_NO_FATAL_FAILURE(
      expectCallGoneAndListed(mainWindow, 2, boxDrawings, kRedialDialledX, "docked-redial-placed.png"));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
  EXPECT_EQ((std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed",
                                      "outgoing handled sip:farid.haddad@demo.quenby.test timed"}),
            callLogRows(home_));
}

// Farid answers at once and hangs up four seconds into the call: the docked
// call goes, the client stays up, and the redial list of the dialled calls
// holds him.
TEST_P(DockedCallsRoad, ACallThePartyHangsUpLeavesTheDock) {
  useCallScenario(nlohmann::json::array());
  changeParty(kFarid, {{"ring", 500}, {"steps", nlohmann::json::parse(R"([{"after": 4000, "do": "hangUp"}])")}});
  startFirstRun();
  const unsigned long mainWindow = signedIn();
  ASSERT_NE(0u, mainWindow) << client_->output();

  const size_t boxDrawings = newCallBoxDrawings();
  doubleClickRow(mainWindow, kDockFaridRowY);
  ASSERT_NO_FATAL_FAILURE(
      expectCallGoneAndListed(mainWindow, 1, boxDrawings, kRedialDialledX, "docked-redial-dialled.png"));
  // He heard the client while he was on the line.
  EXPECT_TRUE(holdsToneSomewhere(wavSamples(recordingOf("farid.haddad", 1)), 1000));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
  EXPECT_EQ(std::vector<std::string>{"outgoing handled sip:farid.haddad@demo.quenby.test timed"}, callLogRows(home_));
}

// An incoming call docks ringing, and its caller gives up after three
// seconds: the docked call goes, the client stays up, and the call is
// missed in the call log, listed among the received calls and shown among
// the missed ones.
TEST_P(DockedCallsRoad, AnIncomingCallTheCallerGivesUpLeavesTheDock) {
  useCallScenario(nlohmann::json::parse(R"([
      {"at": 3000, "from": "sip:david.kim@demo.quenby.test", "name": "David Kim", "cancelAfter": 3000}])"));
  startFirstRun();
  const unsigned long mainWindow = signedIn();
  ASSERT_NE(0u, mainWindow) << client_->output();
  pointerAside(mainWindow);

  const size_t boxDrawings = newCallBoxDrawings();
  ASSERT_TRUE(waitForText([&] { return drawnSoFar(); }, {"Incoming call", "David Kim"})) << drawnSoFar();
  ASSERT_NO_FATAL_FAILURE(
      expectCallGoneAndListed(mainWindow, 1, boxDrawings, kRedialReceivedX, "docked-redial-received.png"));
  ASSERT_NO_FATAL_FAILURE(expectMissedCalls(mainWindow, "docked-missed-given-up.png", {kRedialDates, kCallLogsFirstTime}));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
  EXPECT_EQ(std::vector<std::string>{"incoming missed sip:david.kim@demo.quenby.test untimed"}, callLogRows(home_));
}

// With the profile's call notifications on, an incoming call docks ringing
// and its notification floats in: its Answer answers the call, which carries
// audio until the caller hangs up. The next call is declined from the docked
// call, and the service hears the decline. The received calls list both,
// the missed calls neither.
TEST_P(DockedCallsRoad, IncomingCallsAreAnsweredFromTheNotificationAndDeclinedFromTheDock) {
  ASSERT_NO_FATAL_FAILURE(makeProfile());
  useCallScenario(nlohmann::json::parse(R"([
      {"at": 4000, "from": "sip:ben.okafor@demo.quenby.test", "name": "Ben Okafor",
       "steps": [{"after": 4000, "do": "hangUp"}]},
      {"at": 1000, "afterPrevious": true, "from": "sip:david.kim@demo.quenby.test", "name": "David Kim"}])"));
  ASSERT_TRUE(storeProfilePreference("Calls", "CallNotificationType", "1"));
  startClient({});
  const unsigned long mainWindow = signedIn();
  ASSERT_NE(0u, mainWindow) << client_->output();
  pointerAside(mainWindow);

  size_t boxDrawings = newCallBoxDrawings();
  const std::vector<unsigned long> shown = desk_.shownWindows();
  // Without the notification nothing after can come: the road ends here.
  ASSERT_NO_FATAL_FAILURE(answerBenFromTheNotification(shown));
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  ASSERT_TRUE(waitForCallLogRows(1)) << client_->output();
  ASSERT_TRUE(waitForNewCallBox(boxDrawings)) << client_->output();

  boxDrawings = newCallBoxDrawings();
  ASSERT_TRUE(waitForText([&] { return drawnSoFar(); }, {"David Kim"})) << drawnSoFar();
  // Its notification comes too; the docked call under it is used. Decline
  // asks whether to give a reason, in a menu at the pointer: its first entry
  // declines without one.
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "no notification came";
  const std::vector<unsigned long> beforeMenu = desk_.shownWindows();
  clickIn(kMainWindowTitle, kDockedDeclineX, kDockedAnswerY);
  ASSERT_TRUE(desk_.waitForNewWindow(beforeMenu, kWindowGuard)) << "the decline menu did not open";
  desk_.press("Down");
  desk_.press("Return");
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"603 Decline"}));
  ASSERT_NO_FATAL_FAILURE(
      expectCallGoneAndListed(mainWindow, 2, boxDrawings, kRedialReceivedX, "docked-redial-answered-declined.png"));
  // Neither call was missed: the one answered nor the one declined.
  ASSERT_NO_FATAL_FAILURE(expectMissedCalls(mainWindow, "docked-missed-none.png", {kRedialDates}));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
  EXPECT_EQ((std::vector<std::string>{"incoming handled sip:ben.okafor@demo.quenby.test timed",
                                      "incoming handled sip:david.kim@demo.quenby.test untimed"}),
            callLogRows(home_));
}

// A run of its own on both screens: a window manager focuses and stacks
// the warning, the notification and the main window by rules of its own.
class DockedCallsUnderTheWarningRoad : public DockedCallsRoad {};

// A call that comes while the emergency warning of the sign-in is still up
// (sign-in registers first and warns after, so a call can ring under the
// box): it docks in sight beside the box, and with the profile's call
// notifications on its notification floats in over everything, and its
// Answer answers the call with the warning still up. The warning is then
// answered, and the call goes on.
TEST_P(DockedCallsUnderTheWarningRoad, ACallRingingUnderTheSignInWarningIsAnsweredFromItsNotification) {
  ASSERT_NO_FATAL_FAILURE(makeProfile());
  useCallScenario(nlohmann::json::parse(R"([
      {"at": 3000, "from": "sip:ben.okafor@demo.quenby.test", "name": "Ben Okafor",
       "steps": [{"after": 6000, "do": "hangUp"}]}])"));
  ASSERT_TRUE(storeProfilePreference("Calls", "CallNotificationType", "1"));
  startClient({});
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  typeIn(kSignInTitle, kPassword);
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
  ASSERT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard)) << client_->output();
  const std::vector<unsigned long> shown = desk_.shownWindows();

  ASSERT_NO_FATAL_FAILURE(answerBenFromTheNotification(shown));
  EXPECT_NE(0u, desk_.findWindow(kEmergencyWarningTitle)) << "the warning went meanwhile";

  // The warning answered, the signed-in client is there with the call.
  clickIn(kEmergencyWarningTitle, kEmergencyOk);
  ASSERT_TRUE(desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard));
  const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow);
  // Ben hangs up by himself; the exit comes once his call has ended, so
  // that its question speaks of no call.
  ASSERT_TRUE(waitForCallLogRows(std::vector<std::string>{"incoming handled sip:ben.okafor@demo.quenby.test timed"}))
      << client_->output();

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
}

INSTANTIATE_TEST_SUITE_P(, DockedCallsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });
INSTANTIATE_TEST_SUITE_P(, DockedCallsUnderTheWarningRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

// One run of its own for the calls a person meets as refused, counted,
// given keypad digits and transferred to a suggestion.
class DockedCallsRefusedAndTransferredRoad : public DockedCallsRoad {};

// Chloé is busy and David declines with a word of his own, and an address
// mistyped in the new-call box reaches nobody: each docked call tells why
// before it goes. Ana's answered call counts its time, takes 1, 2
// and 3 clicked on the call panel's keypad, which stays where it opened,
// and is transferred to the suggestion that the transfer box's drop list
// offers for a typed name.
TEST_P(DockedCallsRefusedAndTransferredRoad, RefusedCallsTellWhyAndAnAnsweredCallTakesKeypadDigitsAndASuggestedTransfer) {
  useCallScenario(nlohmann::json::array());
  startFirstRun();
  // The warning answered with the mouse, which the window manager's focus
  // does not turn aside.
  const unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard)) << client_->output();

  ASSERT_NO_FATAL_FAILURE(expectRefusedCall(mainWindow, kDockChloeRowY, "Busy", "docked-call-busy.png"));
  ASSERT_NO_FATAL_FAILURE(
      expectRefusedCall(mainWindow, kDockDavidRowY, "In a meeting, call you back",
                        "docked-call-declined.png"));

  // The mistyped address: while it is typed the box's drop list offers Ana,
  // whose address it begins like; Enter dials what was typed, the list goes
  // with the box, and the docked call tells that the service knows no such
  // user.
  {
    const size_t boxDrawings = newCallBoxDrawings();
    const size_t unknownDrawings = drawings("\nUnknown user\n");
    const std::vector<unsigned long> before = desk_.shownWindows();
    std::string retries;
    ASSERT_TRUE(triedWithinTheGuard(retries, [&](const Try& attempt) {
      return typedIntoBox(kNewCallFieldX, kNewCallFieldY, kMistypedAddress, kAnaOffered, attempt);
    })) << retries << drawnSoFar();
    noteRetries(retries);
    // The list draws its rows before the server shows its window.
    ASSERT_TRUE(desk_.waitForNewWindow(before, kWindowGuard)) << "the drop list did not open";
    const std::vector<unsigned long> list = desk_.windowsSince(before);
    const size_t invites = occurrences(sipLog(), "SENT\nINVITE sip:");
    desk_.press("Return");
    EXPECT_TRUE(waitUntilMore([&] { return occurrences(sipLog(), "SENT\nINVITE sip:"); }, invites))
        << "Enter placed no call";
    ASSERT_TRUE(waitForDrawing("\nUnknown user\n", unknownDrawings)) << drawnSoFar();
    EXPECT_TRUE(desk_.waitUntilGone(list, kWindowGuard)) << "the drop list stayed open";
    pointerAside(mainWindow);
    expectShowsBlanking(kMainWindowTitle, "docked-call-unknown-user.png",
                        {kDockedDisplay, kDockedTimer, kDockedMeters});
    ASSERT_TRUE(waitForNewCallBox(boxDrawings)) << client_->output();
  }

  // Answered, the call's time runs.
  const size_t drawnBefore = drawnSoFar().size();
  doubleClickRow(mainWindow, kDockAnaRowY);
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));
  EXPECT_TRUE(waitForCallTimeRunning([&] {
    const std::string drawn = drawnSoFar();
    return drawn.substr(std::min(drawnBefore, drawn.size()));
  })) << drawnSoFar();

  // The keypad: three keys clicked where they are drawn reach Ana in
  // order, and no second pad opens over the first.
  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kDockedKeypadX, kDockedKeypadY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the keypad did not open";
  const std::vector<unsigned long> keypad = desk_.windowsSince(shown);
  ASSERT_EQ(1u, keypad.size());
  const ScreenRect pad = desk_.geometry(keypad[0]);
  for (int x : kKeypadKeyX) desk_.click(pad.x + x, pad.y + kKeypadKeyY);
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"Signal=1", "Signal=2", "Signal=3"})) << sipLog();
  EXPECT_EQ(keypad, desk_.windowsSince(shown)) << "a second pad opened";
  EXPECT_EQ(pad.y, desk_.geometry(keypad[0]).y) << "the keypad moved";
  expectAreaShowsBlanking(pad, "docked-call-keypad.png", {});
  desk_.press("Escape");
  ASSERT_TRUE(desk_.waitUntilGone(keypad, kWindowGuard)) << "the keypad did not close";

  // A name typed into the transfer box; its drop list offers Farid with his
  // address, and the suggestion chosen puts the address in the box.
  ASSERT_TRUE(openedTheTransferPanel()) << drawnSoFar();
  std::string retries;
  const std::vector<unsigned long> list = suggestionsFor("Farid", "\nFarid Haddad sip:farid.haddad@", retries);
  ASSERT_FALSE(list.empty()) << retries << drawnSoFar();
  noteRetries(retries);
  const ScreenRect entries = desk_.geometry(list[0]);
  desk_.click(entries.x + 40, entries.y + 8);
  ASSERT_TRUE(desk_.waitUntilGone(list, kWindowGuard)) << "the drop list did not close";
  ASSERT_NO_FATAL_FAILURE(expectTransferredToFarid(mainWindow, "docked-call-transfer-suggestion.png"));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
  EXPECT_EQ((std::vector<std::string>{"outgoing handled sip:chloe.martin@demo.quenby.test untimed",
                                      "outgoing handled sip:david.kim@demo.quenby.test untimed",
                                      "outgoing handled sip:ana.ribeiro@demo.quenby.tes untimed",
                                      "outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}),
            callLogRows(home_));
}

INSTANTIATE_TEST_SUITE_P(, DockedCallsRefusedAndTransferredRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });



// One run of its own for a day's calls: ten times Ana's call and Ben's
// beside it, and a sign-out and a sign-in after them. The contact pane,
// where the last double-clicked row stays selected and its buttons follow
// it, is left out of the pictures: the dock below it is what they show.
const ScreenRect kCyclesContacts{0, 150, 300, 280};
// The sign-out and sign-in button at the window's foot, which keeps the
// keyboard once clicked and shows it.
const ScreenRect kCyclesSignInButton{6, 594, 90, 26};
class DockedCallCyclesRoad : public DockedCallsRoad {
 protected:
  // Waits until the main window stands at that height again; its height
  // then. A window left at another height is kept as
  // build/actual-dock-cycles-height.png.
  int heightOnceBackTo(unsigned long mainWindow, int height) {
    desk_.waitForPicture(
        kMainWindowTitle, [&](const Picture&) { return desk_.geometry(mainWindow).height == height; }, kPictureGuard);
    const int now = desk_.geometry(mainWindow).height;
    if (now != height) savePicture(desk_.capture(mainWindow), "actual-dock-cycles-height.png");
    return now;
  }
};

// Each call's coming and going gives the main window back exactly what it
// took: Ana answers, Ben answers beside her, and each hangs up after a
// while, Ben first: Ben three seconds into his call (time enough for his
// audio to be heard), Ana a second after his call has ended, however long
// the road took to place it. After ten such cycles, and after
// a sign-out and a sign-in, the window stands at its first height with its
// new-call box whole.
TEST_P(DockedCallCyclesRoad, TenTwoCallCyclesAndASignOutLeaveTheMainWindowAsItWas) {
  useCallScenario(nlohmann::json::array());
  changeParty(kAna, {{"ring", 500},
                     {"steps", nlohmann::json::parse(
                                   R"([{"afterEndOf": "sip:ben.okafor@demo.quenby.test", "after": 1000, "do": "hangUp"}])")}});
  changeParty("sip:ben.okafor@demo.quenby.test",
              {{"ring", 500}, {"steps", nlohmann::json::parse(R"([{"after": 3000, "do": "hangUp"}])")}});
  startFirstRun();
  // The warning is ticked away for good: the sign-in after the sign-out
  // would show it again.
  const unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard)) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay()) << client_->output();
  pointerAside(mainWindow);
  expectShowsBlanking(kMainWindowTitle, "dock-cycles-start.png", {kCyclesContacts, kCyclesSignInButton});
  const int height = desk_.geometry(mainWindow).height;

  constexpr int kCycles = 10;
  // The log's rows once each cycle's two calls have ended: a row is there
  // from its call's start, and gets its end when the call ends.
  std::vector<std::string> ended;
  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    doubleClickRow(mainWindow, kDockAnaRowY);
    ASSERT_TRUE(waitForAudio(recordingOf("ana.ribeiro", cycle),
                             [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
        << "Ana's call carries no audio";
    doubleClickRow(mainWindow, kDockBenRowY);
    ASSERT_TRUE(waitForAudio(recordingOf("ben.okafor", cycle),
                             [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
        << "Ben's call carries no audio";
    // Ben hangs up, and then Ana.
    ended.push_back(std::string("outgoing handled ") + kAna + " timed");
    ended.push_back("outgoing handled sip:ben.okafor@demo.quenby.test timed");
    ASSERT_TRUE(waitForCallLogRows(ended)) << callLogRows(home_).size() << " rows\n" << client_->output();
    pointerAside(mainWindow);
    ASSERT_EQ(height, heightOnceBackTo(mainWindow, height)) << "the calls did not give the window back its height";
    expectShowsBlanking(kMainWindowTitle, "dock-cycles-start.png", {kCyclesContacts, kCyclesSignInButton});
  }

  // Signed out and in again at the main window's button.
  const size_t signInOffers = drawings("\nSign In\n");
  clickIn(kMainWindowTitle, kConnectButtonX, kConnectButtonY);
  ASSERT_TRUE(waitForDrawing("\nSign In\n", signInOffers)) << "the sign-out never came";
  const size_t listDrawings = drawings("Ana Ribeiro");
  clickIn(kMainWindowTitle, kConnectButtonX, kConnectButtonY);
  ASSERT_TRUE(waitForDrawing("Ana Ribeiro", listDrawings)) << "the sign-in never came";
  pointerAside(mainWindow);
  EXPECT_EQ(height, heightOnceBackTo(mainWindow, height)) << "the sign-in did not leave the window its height";
  expectShowsBlanking(kMainWindowTitle, "dock-cycles-start.png", {kCyclesContacts, kCyclesSignInButton});

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
}

INSTANTIATE_TEST_SUITE_P(, DockedCallCyclesRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

// The OK of the box that refuses Log Out during a call.
constexpr demo::AboveBottom kRefusedLogOutOk{163, 12 + 23 / 2};
// The dock's list of calls, once there are two: the second row.
constexpr int kDockedCallRowX = 150, kDockedSecondCallRowY = 399;
// The rows' texts, which may tell the calls' times.
const ScreenRect kDockedCallRowTexts{90, 375, 200, 34};

// One run of its own for what a call in progress stands in the way of.
class DockedCallsInTheWayRoad : public DockedCallsRoad {
 protected:
  // The first run signed in, and Ana's call placed from the buddy list and
  // answered: she hears the client.
  void callAna(unsigned long& mainWindow) {
    useCallScenario(nlohmann::json::array());
    startFirstRun();
    mainWindow = signInAtFirstRun(true);
    ASSERT_NE(0u, mainWindow) << client_->output();
    ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard)) << client_->output();
    doubleClickRow(mainWindow, kDockAnaRowY);
    ASSERT_TRUE(waitForAudio(recordingOf("ana.ribeiro", 1),
                             [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
        << client_->output();
  }
  // Waits until the recording has grown by a second and its last half
  // second is the tone: the call still carries audio from then on.
  bool hearsOnAfter(const std::string& recording, double hz) {
    const size_t at = wavSamples(recording).size();
    return waitForAudio(recording,
                        [&](const Samples& s) { return s.size() > at + 8000 && isTone(lastHalfSecond(s), hz); });
  }
};

// Log Out (third in the Login menu) while Ana's answered call goes on: the
// client refuses, telling the person to end the call first, and after OK
// the call goes on with its audio both ways; Exit then speaks of it.
TEST_P(DockedCallsInTheWayRoad, LogOutDuringACallIsRefusedAndTheCallGoesOn) {
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(callAna(mainWindow));
  const std::string ana = recordingOf("ana.ribeiro", 1);
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));

  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kLoginMenuX, kLoginMenuY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the Login menu did not open";
  // From the foot of the menu: Exit, the status, Log Out.
  for (int i = 0; i < 3; ++i) desk_.press("Up");
  desk_.press("Return");
  const unsigned long box = desk_.waitForWindowOver(mainWindow, kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, box) << "Log Out asked nothing during the call\n" << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Please end your active call(s) before disconnecting.", kWindowGuard)) << drawnSoFar();
  expectShows(kMainWindowTitle, "log-out-during-a-call.png");
  clickIn(kMainWindowTitle, kRefusedLogOutOk);
  ASSERT_TRUE(desk_.waitUntilGone(box, kWindowGuard)) << "OK left the box open";

  EXPECT_TRUE(hearsOnAfter(ana, 1000)) << "Ana no longer hears the client\n" << client_->output();
  EXPECT_TRUE(hearsOnAfter(speaker(), 440)) << "the client no longer hears Ana";

  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-call.png", ExitDuring::ACall);
  expectCallsEndedCleanly();
}

// Ana's answered call, then a call to Farid from the buddy list: placing it
// holds Ana's call (the service sends her the re-INVITE that only sends, and
// she hears nothing more), and both calls stand in the dock. Resuming Ana's
// from her docked call holds Farid's in turn.
TEST_P(DockedCallsInTheWayRoad, ASecondCallHoldsTheFirstAndResumingTheFirstHoldsTheSecond) {
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(callAna(mainWindow));
  const std::string ana = recordingOf("ana.ribeiro", 1);

  const size_t sipBefore = sipLog().size();
  doubleClickRow(mainWindow, kDockFaridRowY);
  const std::string farid = recordingOf("farid.haddad", 1);
  ASSERT_TRUE(waitForAudio(farid, [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
      << client_->output();
  EXPECT_TRUE(waitForText([&] { return sipLog().substr(sipBefore); },
                          {"INVITE sip:ana.ribeiro@demo.quenby.test SIP/2.0", "a=sendonly"}))
      << "Ana's call was not held\n" << sipLog().substr(sipBefore);
  EXPECT_TRUE(waitForAudio(ana, [](const Samples& s) { return isSilent(lastHalfSecond(s)); }))
      << "Ana still hears the client";
  pointerAside(mainWindow);
  expectShowsBlanking(kMainWindowTitle, "docked-second-call-holds-the-first.png",
                      {kDockedDisplay, kDockedTimer, kDockedMeters, kDockedCallRowTexts});

  // Ana's held call, second in the dock's list, picked: its panel offers
  // Resume where Hold stands. Resumed, she hears the client again, and
  // Farid's call is held in turn.
  ASSERT_TRUE(clickAndSeeChange(kDockedCallRowX, kDockedSecondCallRowY)) << "the row picked changed nothing";
  const size_t sipResumed = sipLog().size();
  clickIn(kMainWindowTitle, kDockedHoldX, kDockedHoldY);
  pointerAside(mainWindow);
  EXPECT_TRUE(waitForText([&] { return sipLog().substr(sipResumed); },
                          {"INVITE sip:farid.haddad@demo.quenby.test SIP/2.0", "a=sendonly"}))
      << "Farid's call was not held\n" << sipLog().substr(sipResumed);
  EXPECT_TRUE(waitForAudio(farid, [](const Samples& s) { return isSilent(lastHalfSecond(s)); }))
      << "Farid still hears the client";
  EXPECT_TRUE(hearsOnAfter(ana, 1000)) << "Ana does not hear the client again\n" << client_->output();

  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-call.png", ExitDuring::ACall);
  expectCallsEndedCleanly();
}

// The transfer panel's Search, during Ana's answered call: the main window
// shows its directory, where the person looks for whom to transfer to, and
// the call goes on. Farid, found there and double-clicked, is the transfer's
// target, and Transfer refers Ana to him.
TEST_P(DockedCallsInTheWayRoad, TheTransferPanelsSearchOpensTheDirectoryWhereTheContactPickedIsTheTarget) {
  unsigned long mainWindow = 0;
  ASSERT_NO_FATAL_FAILURE(callAna(mainWindow));
  const std::string ana = recordingOf("ana.ribeiro", 1);
  ASSERT_TRUE(openedTheTransferPanel()) << drawnSoFar();
  pointerAside(mainWindow);
  ASSERT_TRUE(clickAndSeeChange(kTransferSearchX, kTransferSearchY)) << "Search changed nothing";
  pointerAside(mainWindow);
  expectShowsBlanking(kMainWindowTitle, "docked-call-transfer-search.png",
                      {kDockedDisplay, kDockedTimerPanelOpen, kDockedMetersPanelOpen, kDockedHoldPanelOpen,
                       kDockedTransferPanelOpen, kTransferCaret, kSearchedDirectoryRows});
  EXPECT_TRUE(hearsOnAfter(ana, 1000)) << "Ana no longer hears the client\n" << client_->output();

  // His name typed into the directory's search field leaves his row first,
  // once the directory has searched.
  std::string retries;
  ASSERT_TRUE(triedWithinTheGuard(retries, [&](const Try& attempt) {
    return typedIntoBox(kDirectorySearchX, kDirectorySearchY, "Farid", kFaridDirectoryRow, attempt);
  })) << retries << drawnSoFar();
  noteRetries(retries);
  const size_t targets = drawings(kFaridTarget);
  const ScreenRect at = desk_.geometry(mainWindow);
  desk_.doubleClick(at.x + kDirectoryFirstRowX, at.y + kDirectoryFirstRowY);
  ASSERT_TRUE(waitForDrawing(kFaridTarget, targets)) << "the contact picked is not the target\n" << drawnSoFar();
  ASSERT_NO_FATAL_FAILURE(expectTransferredToFarid(mainWindow, "docked-call-transfer-picked.png"));
  EXPECT_EQ(0u, occurrences(sipLog(), "SENT\nINVITE sip:farid.haddad@")) << "the contact picked was called";

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCallsEndedCleanly();
}

INSTANTIATE_TEST_SUITE_P(, DockedCallsInTheWayRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
