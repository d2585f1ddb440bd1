/*
 * Checks which window or call a USB keypad key acts on, what the keypad's lamps show, and when the
 * device is polled. KeypadFixture builds a Scene out of fake windows and calls, registers them
 * with the handler and replaces its shell functions. The fakes and the shell write what they are
 * told to do into one journal, which the tests compare with the expected lines. Tables cover the
 * keys and lamps, and single tests cover repeated presses, logging, preferences and polling on a
 * manual clock. The journal and the foreground window are globals, so only one fixture may live at
 * a time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Misc/TimerScheduler.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/USBKeypadManager.h"
#include <win/messages.h>

namespace VRQ {
namespace UI {
namespace {

using Handler = USBKeypadHandler;
// Points to the lines of the living fixture and is null otherwise. note() does not check it, so
// the fakes may be called only while a fixture exists.
std::vector<std::string>* journal = nullptr;
// What the replaced shell gives as the foreground window. The fixture resets it, so no test
// inherits the window of the one before.
HWND foregroundNow = nullptr;

void note(const std::string& line) { journal->push_back(line); }
// Makes handles that are compared but belong to no real window. Sessions count up from 0, the
// make-call window is 100, the dock 200 and the main window 300, so a scene must stay below 100
// calls. The base keeps window(0) from being null.
HWND window(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(0x1000 + n)); }

// One call of a scene, filled in by position. In the tables, status 3 is a ringing call, 6 a
// connected one and 8 a held one. The defaults give an incoming call that is neither parked, held
// nor muted.
struct Call {
  std::string name;
  bool front;
  int status;
  bool incoming = true;
  bool parked = false;
  bool onHold = false;
  bool muted = false;
};

// A session window or docked call with its call.
class TestSession final : public Handler::IUSBKeypadButtonHandler,
                          public Handler::IKeypadCall,
                          public Handler::IKeypadCallView,
                          public Handler::ISessionWindow {
 public:
  // Copies the call, so that hiding or activating this session leaves the table row it came from
  // unchanged.
  TestSession(const Call& call, int n) : call_(call), hwnd_(window(n)) {}
  bool isActiveCallView() override { return call_.front; }
  // One object plays the window, the view and the call, so these two hand out the object itself.
  IKeypadCallView* getCallView() override { return this; }
  IKeypadCall* getCallController() override { return this; }
  // Also clears the front flag, so that the next key press sees the window as hidden. Showing
  // alone does not set the flag; activating does.
  void keypadHideView() override { note(call_.name + " hide"), call_.front = false; }
  void keypadShowView() override { note(call_.name + " show"); }
  void keypadActivateView() override { note(call_.name + " activate"), call_.front = true; }
  void callOnRedialRequest() override { note(call_.name + " redial"); }
  int callStatus() const override { return call_.status; }
  bool isIncoming() const override { return call_.incoming; }
  bool isParked() const override { return call_.parked; }
  bool isOnHold() const override { return call_.onHold; }
  bool isCallMuted() const override { return call_.muted; }
  // A ringing call, status 3, does not count as active, while a held one does.
  bool inActiveCall() const override { return call_.status == 6 || call_.status == 8; }
  void onMuteCommand() override { note(call_.name + " mute"); }
  void onAnswerButton() override { note(call_.name + " answer"); }
  void onHangUpButton() override { note(call_.name + " hangup"); }
  void increaseSpeakerVolume() override { note(call_.name + " louder"); }
  void decreaseSpeakerVolume() override { note(call_.name + " softer"); }
  HWND keypadWindow() override { return hwnd_; }

 private:
  Call call_;
  HWND hwnd_;
};

class TestMakeCall : public Handler::IMakeCallWindow {
 public:
  HWND keypadWindow() override { return window(100); }
  void bringToTop() override { note("makecall top"); }
  void toggleDirectory() override { note("makecall directory"); }
  void dialIfAllowed() override { note("makecall dial"); }
  void selectPreviousContact() override { note("makecall previous"); }
  void selectNextContact() override { note("makecall next"); }
};

class TestDock : public Handler::ICallDockWindow {
 public:
  bool visible = true;
  HWND keypadWindow() override { return window(200); }
  bool isVisible() override { return visible; }
  void toggleRedialList() override { note("dock redial list"); }
  void dialActiveNumber() override { note("dock dial"); }
  void onCancel() override { note("dock cancel"); }
  void selectPreviousRedialEntry() override { note("dock previous"); }
  void selectNextRedialEntry() override { note("dock next"); }
};

class TestMain : public Handler::IMainWindow {
 public:
  // Whether the main window is active is set apart from the foreground window: a scene with
  // FrontMain still has active false unless it sets mainActive too.
  bool visible = true, active = false, docked = false;
  HWND keypadWindow() override { return window(300); }
  bool isVisible() override { return visible; }
  bool isActiveWindow() override { return active; }
  // Gives the same answer for whichever dock is asked about, as a scene has one at most.
  bool isDocked(Handler::ICallDockWindow*) override { return docked; }
  void showInFront() override { note("main front"); }
};

enum Front { FrontNone, FrontMain, FrontDock, FrontMakeCall, FrontFirstSession };

// What the screen shows when the key is pressed. The rows fill it by position, so a new field
// belongs at the end. For example {{}, FrontMain, false, true, true, false, false} has no calls,
// the main window in front, no make-call window, and a dock that is docked but hidden while the
// main window is not active.
struct Scene {
  std::vector<Call> calls;
  Front foreground = FrontNone;
  bool makeCallOpen = false;
  bool dock = false;
  bool dockDocked = false;
  bool mainActive = false;
  bool dockVisible = true;
};

class KeypadFixture {
 public:
  KeypadFixture() : handler_(keypad_, prefs_, mwi_) {
    journal = &lines_;
    foregroundNow = nullptr;
    // Work that the handler posts stays in this queue until a test runs it.
    handler_.setActionQueue(&queue_);
    Handler::Shell shell;
    shell.showMakeCallDialog = [] { note("open makecall"); };
    shell.foregroundWindow = [] { return foregroundNow; };
    // Writes the message down and sends nothing. WM_CLOSE to window(100) becomes "post makecall
    // close", and any other message is written as a command, such as "post session command 5057"
    // for window(0). A handle that is neither the make-call nor the main window counts as a
    // session.
    shell.postMessage = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
      const std::string target = hwnd == window(100) ? "makecall" : hwnd == window(300) ? "main" : "session";
      note("post " + target + (message == WM_CLOSE ? " close" : " command " + std::to_string(wParam)));
      return TRUE;
    };
    handler_.setShell(shell);
  }
  ~KeypadFixture() {
    // The sessions are destroyed before the handler, which is declared ahead of them, so they have
    // to leave its two lists here or it would keep dangling pointers.
    for (auto& session : sessions_) {
      handler_.buttonHandlers_.remove(session.get());
      handler_.removeSessionWindow(session.get());
    }
    // Comes last, so that anything noted while the sessions leave still has a journal.
    journal = nullptr;
  }

  void build(const Scene& scene) {
    int n = 0;
    for (const Call& call : scene.calls) {
      // The numbers follow the order of the calls, so the first call gets window(0), the one
      // FrontFirstSession brings to the foreground.
      sessions_.push_back(std::make_unique<TestSession>(call, n++));
      // A session is registered twice, once as a button handler and once as a session window, and
      // the destructor undoes both.
      handler_.buttonHandlers_.add(sessions_.back().get());
      handler_.addSessionWindow(sessions_.back().get());
    }
    // The handler learns of the make-call window and the dock only if the scene has them, but of
    // the main window in each scene.
    if (scene.makeCallOpen) handler_.setMakeCallWindow(&makeCall_);
    if (scene.dock) handler_.setCallDockWindow(&dock_);
    dock_.visible = scene.dockVisible;
    main_.docked = scene.dockDocked;
    main_.active = scene.mainActive;
    handler_.setMainWindow(&main_);
    switch (scene.foreground) {
      case FrontNone: foregroundNow = nullptr; break;
      case FrontMain: foregroundNow = main_.keypadWindow(); break;
      case FrontDock: foregroundNow = dock_.keypadWindow(); break;
      case FrontMakeCall: foregroundNow = makeCall_.keypadWindow(); break;
      case FrontFirstSession: foregroundNow = window(0); break;
    }
  }

  // The order of the members matters. The handler refers to the keypad, the preferences and the
  // message-waiting manager, so these are declared first and destroyed after it, as are the clock
  // and the queue.
  VRQTest::ManualTimerClock clock_;
  VRQTest::ManualActionQueue queue_;
  Data::USBKeypadManager keypad_;
  Data::AudioPrefs prefs_;
  Data::MWIManager mwi_;
  Handler handler_;
  std::vector<std::unique_ptr<TestSession>> sessions_;
  TestMakeCall makeCall_;
  TestDock dock_;
  TestMain main_;
  std::vector<std::string> lines_;
};

// One row of the key table. The two flags are the handler's switches for keys that act on the
// make-call window and on the other windows, and expected is the whole journal after a single
// press.
struct KeyCase {
  const char* name;
  Scene scene;
  int key;
  bool makeCallKeys;
  bool windowKeys;
  std::vector<std::string> expected;
};

class KeypadKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeypadKeys, KeyDoesWhatTheScreenCallsFor) {
  const KeyCase& c = GetParam();
  KeypadFixture fixture;
  fixture.build(c.scene);
  // Both switches are set in each row, so the handler's own defaults play no part.
  fixture.handler_.keypadMakeCallKeys = c.makeCallKeys;
  fixture.handler_.keypadWindowKeys = c.windowKeys;
  fixture.handler_.onButtonPressed(c.key);
  if (c.key == Handler::Up || c.key == Handler::Down) {
    // The volume goes to every call; their order is the handler list's.
    EXPECT_THAT(fixture.lines_, ::testing::UnorderedElementsAreArray(c.expected));
  } else {
    // For the remaining keys the order counts too: a window must be shown before it is activated.
    EXPECT_EQ(c.expected, fixture.lines_);
  }
}

// The calls that the rows share; Front and Back tell whether the window is in front. They must
// stay above the table, which copies them when it is initialised, and objects in one source file
// are initialised from top to bottom.
const Call ringingBack{"ringing", false, 3};
const Call connectedFront{"connected", true, 6};
const Call heldBack{"held", false, 8, true, false, true};
const Call activeBack{"active", false, 6};

// Each row gives a name, the scene, the key, the make-call switch, the window switch and the
// expected lines. The rows pin down which target wins. Answer takes a ringing call even with the
// make-call window in front; without one it dials from that window, but only with the make-call
// switch on. With the dock in front and the window switch off, Answer passes over the dock and
// opens the make-call window. Release hangs up the active call and leaves the held one. An empty
// list means that the key must do nothing.
const KeyCase kKeyCases[] = {
    // Answer
    {"AnswerRingingInBack", {{ringingBack}}, Handler::Answer, true, true, {"ringing answer"}},
    {"AnswerPrefersRingingOverConnectedFront", {{connectedFront, ringingBack}}, Handler::Answer, true, true, {"ringing answer"}},
    {"AnswerConnectedFrontRedials", {{connectedFront}}, Handler::Answer, true, true, {"connected redial"}},
    {"AnswerMakeCallInFrontDials", {{}, FrontMakeCall, true}, Handler::Answer, true, true, {"makecall dial"}},
    {"AnswerMakeCallInFrontKeysOff", {{}, FrontMakeCall, true}, Handler::Answer, false, true, {}},
    {"AnswerSessionWindowInFront", {{Call{"idle", true, 0}}, FrontFirstSession}, Handler::Answer, true, true, {"post session command 5057"}},
    {"AnswerDockInFront", {{}, FrontDock, false, true}, Handler::Answer, true, true, {"dock dial"}},
    {"AnswerDockDockedInMain", {{}, FrontMain, false, true, true}, Handler::Answer, true, true, {"dock dial"}},
    {"AnswerDockWindowKeysOff", {{}, FrontDock, false, true}, Handler::Answer, true, false, {"open makecall"}},
    {"AnswerNothingOpensMakeCall", {{}}, Handler::Answer, true, true, {"open makecall"}},
    {"AnswerNothingKeysOff", {{}}, Handler::Answer, false, false, {}},
    // Release
    {"ReleaseActiveLeavesHeld", {{activeBack, heldBack}}, Handler::Release, true, true, {"active hangup"}},
    {"ReleaseRinging", {{ringingBack}}, Handler::Release, true, true, {"ringing hangup"}},
    {"ReleaseDockInFrontCancels", {{}, FrontDock, false, true}, Handler::Release, true, true, {"dock cancel"}},
    {"ReleaseOnlyHeldDockInFrontCancels", {{heldBack}, FrontDock, false, true}, Handler::Release, true, true, {"dock cancel"}},
    {"ReleaseMakeCallInFrontCloses", {{activeBack}, FrontMakeCall, true}, Handler::Release, true, true, {"post makecall close"}},
    {"ReleaseMakeCallKeysOffHangsUp", {{activeBack}, FrontMakeCall, true}, Handler::Release, false, true, {"active hangup"}},
    // Mute
    {"MuteOnlyRingingDoesNothing", {{ringingBack}}, Handler::Mute, true, true, {}},
    {"MuteBackConnectedFirst", {{connectedFront, activeBack}}, Handler::Mute, true, true, {"active mute"}},
    {"MuteHeld", {{heldBack}}, Handler::Mute, true, true, {"held mute"}},
    // MinMax
    {"MinMaxHeldInBackShows", {{heldBack}}, Handler::MinMax, true, true, {"held show", "held activate"}},
    {"MinMaxRingingBeforeConnected", {{connectedFront, ringingBack}}, Handler::MinMax, true, true, {"ringing show", "ringing activate"}},
    {"MinMaxConnectedFrontHides", {{connectedFront}}, Handler::MinMax, true, true, {"connected hide"}},
    {"MinMaxMainActiveCloses", {{}, FrontMain, false, false, false, true}, Handler::MinMax, true, true, {"post main close"}},
    {"MinMaxMainInactiveShows", {{}}, Handler::MinMax, true, true, {"main front"}},
    {"MinMaxWindowKeysOff", {{}}, Handler::MinMax, true, false, {}},
    // Up and Down
    {"UpRaisesConnectedAndRinging", {{connectedFront, ringingBack, heldBack}}, Handler::Up, true, true, {"connected louder", "ringing louder"}},
    {"DownLowersConnected", {{activeBack}}, Handler::Down, true, true, {"active softer"}},
    {"UpDockDockedInMain", {{}, FrontMain, false, true, true}, Handler::Up, true, true, {"dock previous"}},
    {"DownDockDockedInMain", {{}, FrontMain, false, true, true}, Handler::Down, true, true, {"dock next"}},
    {"UpDockWindowKeysOff", {{}, FrontMain, false, true, true}, Handler::Up, true, false, {}},
    {"UpDockNotDocked", {{}, FrontMain, false, true, false}, Handler::Up, true, true, {}},
    {"UpMakeCallInFront", {{connectedFront}, FrontMakeCall, true}, Handler::Up, true, true, {"makecall previous"}},
    {"DownMakeCallInFront", {{}, FrontMakeCall, true}, Handler::Down, true, true, {"makecall next"}},
    // Smart
    {"SmartMakeCallOpen", {{}, FrontNone, true, true}, Handler::Smart, true, true, {"makecall top", "makecall directory"}},
    {"SmartDockVisible", {{}, FrontNone, false, true}, Handler::Smart, true, true, {"dock redial list"}},
    {"SmartOpensMakeCall", {{}}, Handler::Smart, true, true, {"open makecall"}},
    {"SmartKeysOff", {{}, FrontNone, true}, Handler::Smart, false, true, {}},
    // The call dock docked in the main window counts only while it shows.
    {"AnswerDockDockedButHidden", {{}, FrontMain, false, true, true, false, false}, Handler::Answer, true, true, {"open makecall"}},
    {"UpDockDockedButHidden", {{}, FrontMain, false, true, true, false, false}, Handler::Up, true, true, {}},
    {"ReleaseDockDockedInMainCancels", {{}, FrontMain, false, true, true}, Handler::Release, true, true, {"dock cancel"}},
    // Release and the calls' keys need neither switch.
    {"ReleaseDockInFrontWindowKeysOff", {{}, FrontDock, false, true}, Handler::Release, false, false, {"dock cancel"}},
    {"ReleaseMakeCallOpenBehindHangsUp", {{activeBack}, FrontMain, true}, Handler::Release, true, true, {"active hangup"}},
    {"AnswerRingingBeforeMakeCallInFront", {{ringingBack}, FrontMakeCall, true}, Handler::Answer, true, true, {"ringing answer"}},
    {"MinMaxHeldWindowKeysOff", {{heldBack}}, Handler::MinMax, false, false, {"held show", "held activate"}},
    {"MuteKeysOff", {{activeBack}, FrontMakeCall, true}, Handler::Mute, false, false, {"active mute"}},
    // A held call alone leaves the arrows to the dock in front.
    {"UpOnlyHeldDockInFront", {{heldBack}, FrontDock, false, true}, Handler::Up, true, true, {"dock previous"}},
    {"DownDockInFrontWindowKeysOff", {{}, FrontDock, false, true}, Handler::Down, true, false, {}},
    {"DownMakeCallKeysOffDockInFront", {{}, FrontDock, true, true}, Handler::Down, false, true, {"dock next"}},
    // Smart with the dock: only while it shows, and only with the make-call keys.
    {"SmartDockHiddenOpensMakeCall", {{}, FrontNone, false, true, false, false, false}, Handler::Smart, true, true, {"open makecall"}},
    {"SmartDockVisibleKeysOff", {{}, FrontNone, false, true}, Handler::Smart, false, true, {}},
    // Not a key
    {"KeyNotInTable", {{connectedFront, ringingBack}, FrontMain, true, true, true, true}, 3, true, true, {}},
};

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KeypadKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(USBKeypad, MinMaxTwiceShowsThenHidesTheHeldWindow) {
  KeypadFixture fixture;
  fixture.build({{heldBack}});
  fixture.handler_.onButtonPressed(Handler::MinMax);
  // The first press activated the window, which set its front flag, so the same key now finds it
  // in front and hides it.
  fixture.handler_.onButtonPressed(Handler::MinMax);
  EXPECT_EQ((std::vector<std::string>{"held show", "held activate", "held hide"}), fixture.lines_);
}

TEST(USBKeypad, KeyLineGoesToTheAdvancedUserLogOnlyForKnownKeys) {
  VRQTest::ScopedCapture capture("ERROR,ADVUSERLOG");
  KeypadFixture fixture;
  fixture.handler_.onButtonPressed(3);
  // Looks for the bare word, so that a line about the unknown key 3 would be caught whatever its
  // wording.
  EXPECT_FALSE(capture.logger().contains("keypad"));
  fixture.handler_.onButtonPressed(Handler::Mute);
  EXPECT_TRUE(capture.logger().contains(" keypad Mute button event"));
}

// One row of the lamp table: the calls on the screen and the three lamps expected to follow from
// them.
struct LampCase {
  const char* name;
  std::vector<Call> calls;
  bool callInProgress, mute, ringing;
};

class KeypadLamps : public ::testing::TestWithParam<LampCase> {};

TEST_P(KeypadLamps, LampsFollowTheCalls) {
  const LampCase& c = GetParam();
  KeypadFixture fixture;
  // Plugged in and given its calls before the start, because the lamps are read straight after it,
  // with no poll or call event in between.
  fixture.keypad_.testPlug(L"Headset");
  fixture.build({c.calls});
  ASSERT_TRUE(fixture.handler_.startUsingDevice());
  const auto lamps = fixture.keypad_.testLamps();
  EXPECT_EQ(c.callInProgress, lamps.callInProgress);
  EXPECT_EQ(c.mute, lamps.mute);
  EXPECT_EQ(c.ringing, lamps.ringing);
}

// A ringing or running call lights the call lamp, but the ringing lamp needs an incoming one, so
// the outgoing call, with incoming false, leaves it dark. The mute lamp follows a muted call that
// is connected or held. The last row is muted at status 3, which is not an active call, and so
// shows ringing without mute.
const LampCase kLampCases[] = {
    {"NoCall", {}, false, false, false},
    {"IncomingRinging", {{"in", false, 3, true}}, true, false, true},
    {"OutgoingRinging", {{"out", false, 3, false}}, true, false, false},
    {"ConnectedMuted", {{"c", true, 6, true, false, false, true}}, true, true, false},
    {"HeldMuted", {{"h", false, 8, true, false, true, true}}, true, true, false},
    {"RingingMutedIsNotMuted", {{"r", false, 3, true, false, false, true}}, true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeypadLamps, ::testing::ValuesIn(kLampCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(USBKeypad, MessageWaitingAndBacklightReachTheLampsOnlyWithAKeypad) {
  KeypadFixture fixture;
  fixture.handler_.setMWI(true);  // no keypad: skipped, nothing breaks
  fixture.keypad_.testPlug(L"Headset");
  // Both values are set before the device is in use, so the lamps can show them only if the start
  // passes on the current state.
  fixture.mwi_.onMWI(true);
  fixture.prefs_.setUseKeypadBacklight(true);
  ASSERT_TRUE(fixture.handler_.startUsingDevice());
  EXPECT_TRUE(fixture.keypad_.testLamps().messageWaiting);
  EXPECT_TRUE(fixture.keypad_.testLamps().backlight);
  // From here on the device is in use, and a change reaches its lamp without another start.
  fixture.handler_.onMWI(false);
  EXPECT_FALSE(fixture.keypad_.testLamps().messageWaiting);
  fixture.handler_.onHeadsetConnected();
  EXPECT_TRUE(fixture.keypad_.testLamps().headset);
}

// Advances the clock by `ms` and runs what fell due.
bool pollAfter(KeypadFixture& fixture, int ms) {
  // ACE_Time_Value takes seconds and microseconds. For 100 ms the clock moves by 99000
  // microseconds here and by the last 1000 below.
  fixture.clock_.advance(ACE_Time_Value(0, (ms - 1) * 1000));
  VRQ::TimerScheduler::clockChanged();
  // The queue must be empty on entry, since any other functor found here would look like a poll
  // that came too early.
  if (fixture.queue_.runAll() != 0) return false;  // not due a millisecond early
  fixture.clock_.advance(ACE_Time_Value(0, 1000));
  if (!fixture.queue_.waitForFunctors(1)) return false;
  // Runs the poll alone. A poll can queue a change of the headset state behind itself, which the
  // test then runs and checks separately.
  fixture.queue_.runOne();
  return true;
}

TEST(USBKeypad, PollsAt100After500AndRetriesEverySecondWhenTheKeypadGoes) {
  KeypadFixture fixture;
  fixture.keypad_.testPlug(L"Headset");
  ASSERT_TRUE(fixture.handler_.startUsingDevice());
  ASSERT_TRUE(pollAfter(fixture, 100));
  // The one initialisation is that of the start; a poll that finds the keypad does not initialise
  // it again.
  EXPECT_EQ(1, fixture.keypad_.testInitializeCount());
  // The first tick saw the keypad arrive: the headset state is queued.
  ASSERT_TRUE(fixture.queue_.runOne());
  EXPECT_TRUE(fixture.prefs_.getUSBHeadsetConnectionState());
  ASSERT_TRUE(pollAfter(fixture, 500));
  EXPECT_EQ(1, fixture.keypad_.testInitializeCount());
  // The keypad was there before and still is, so this poll has no headset change to report.
  EXPECT_EQ(0u, fixture.queue_.runAll());

  fixture.keypad_.testPlug(L"");  // pulled out
  // The poll planned while the keypad was still present comes after the usual 500 ms, and it is
  // the one that notices the loss.
  ASSERT_TRUE(pollAfter(fixture, 500));
  EXPECT_EQ(2, fixture.keypad_.testInitializeCount());  // re-initialised at once
  ASSERT_TRUE(fixture.queue_.runOne());
  EXPECT_FALSE(fixture.prefs_.getUSBHeadsetConnectionState());
  // The new initialisation found no keypad, so the next try follows after a full second, and each
  // try raises the count by one.
  ASSERT_TRUE(pollAfter(fixture, 1000));
  EXPECT_EQ(3, fixture.keypad_.testInitializeCount());
  fixture.keypad_.testPlug(L"Headset");
  // Plugging the keypad in does not bring the next try forward; it is found when the second is
  // over.
  ASSERT_TRUE(pollAfter(fixture, 1000));
  EXPECT_EQ(4, fixture.keypad_.testInitializeCount());
  // The try that succeeds starts the rhythm again with the short wait of 100 ms, as after the
  // first start.
  ASSERT_TRUE(pollAfter(fixture, 100));

  fixture.handler_.stopUsingDevice();
  // Stopping takes back the planned poll, so none can reach the handler later.
  EXPECT_FALSE(fixture.handler_.hasPendingPoll());
}

TEST(USBKeypad, PreferenceOffStopsAndOtherDeviceRestarts) {
  KeypadFixture fixture;
  fixture.keypad_.testPlug(L"Headset");
  fixture.prefs_.setUseKeypad(true);
  fixture.prefs_.setUSBKeypadDevice(L"Headset");
  ASSERT_TRUE(fixture.handler_.startUsingDevice());
  fixture.handler_.onAudioPrefsChanged();  // same device: only the backlight
  EXPECT_EQ(1, fixture.keypad_.testInitializeCount());
  // No keypad of this name is plugged in, but the change of device alone makes the handler start
  // again, which raises the count to 2.
  fixture.prefs_.setUSBKeypadDevice(L"Other");
  fixture.handler_.onAudioPrefsChanged();
  EXPECT_EQ(2, fixture.keypad_.testInitializeCount());
  fixture.prefs_.setUseKeypad(false);
  fixture.handler_.onAudioPrefsChanged();
  // Turning the preference off must do both: cancel the planned poll and forget the device that
  // was being polled.
  EXPECT_FALSE(fixture.handler_.hasPendingPoll());
  EXPECT_EQ(L"", fixture.keypad_.getPollingDevice());
}

}  // namespace
}  // namespace UI
}  // namespace VRQ
