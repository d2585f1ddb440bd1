// Calls as a person makes them in the theme without the call dock: a first
// run leaves the buddy list docked, then the profile's theme preference is
// set before the next start (the preferences window that will choose it
// comes later), so calls open in session windows. A double click on a
// contact places a call that is answered, with real audio both ways; it is
// held, resumed, given digits on the keypad and hung up; the Call menu of the
// window's bar opens during the call. In a run of its own, calls come in,
// announced by the call floater as well: one answered from its ringing
// window, the next declined. The call log in
// the profile's database holds the calls afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Road.h"
#include "desk/DemoRoad.h"
#include "desk/ToneWav.h"
#include "support/AudioAnalysis.h"

namespace VRQTest {
namespace {

using namespace demo;

// In the main window's coordinates: Ana Ribeiro's row, first of the buddy
// list; she answers after two seconds with a 440 Hz tone.
constexpr int kAnaRowX = 100, kAnaRowY = 233;
constexpr const char* kAnaWindowTitle = "Ana Ribeiro (Available)";
// The callers of the incoming calls, as their windows are titled.
constexpr const char* kBenWindowTitle = "Ben Okafor (Busy)";
constexpr const char* kDavidWindowTitle = "David Kim (Available)";
// The call floater, an untitled window near the notification area.
constexpr const char* kFloaterTitle = "";
// In the session window's own coordinates: the Call menu of its bar, the
// call panel's buttons, and where its running timer is.
constexpr int kCallMenuX = 14, kCallMenuY = 9;
constexpr int kHoldX = 45, kHoldY = 210;
constexpr int kKeypadX = 55, kKeypadY = 254;
constexpr int kHangUpX = 260, kHangUpY = 254;
constexpr int kAnswerX = 85, kAnswerY = 207;
constexpr int kDeclineX = 232, kDeclineY = 207;
const ScreenRect kTimer{236, 128, 72, 22};
// The voice-activity and signal meters, which follow the audio as it comes.
const ScreenRect kMeters{0, 280, 320, 20};

// The profile's database that the client made under the home.
std::string profileDatabase(const std::string& home) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    if (entry.path().filename() == "profile.db") return entry.path().string();
  return "";
}

using Samples = std::vector<std::int16_t>;

// The last half second of a recording: its frequency and level.
ToneAnalysis lastHalfSecond(const std::vector<std::int16_t>& samples) {
  return samples.size() < 4000 ? ToneAnalysis{} : analyse(samples, samples.size() - 4000, samples.size());
}

bool isTone(const ToneAnalysis& a, double hz) {
  return std::abs(a.frequencyHz - hz) < hz * 0.03 && a.rmsDbFs > -25 && a.rmsDbFs < -5;
}
bool isSilent(const ToneAnalysis& a) { return a.rmsDbFs < -50; }

class CallsRoad : public Road {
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

  std::string recordings() const { return home_ + "/recordings"; }
  std::string speaker() const { return home_ + "/speaker.wav"; }
  std::string recordingOf(const std::string& user, int call) const {
    return recordings() + "/" + user + "-" + std::to_string(call) + ".wav";
  }
  // Waits until the file's audio passes the test (a guard against hangs
  // only: the audio flows in real time).
  template <typename Test>
  bool waitForAudio(const std::string& path, Test test) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (std::chrono::steady_clock::now() < end) {
      if (test(wavSamples(path))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Waits until the text holds the pieces in that order.
  template <typename Text>
  bool waitForText(Text text, const std::vector<std::string>& pieces) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (std::chrono::steady_clock::now() < end) {
      const std::string now = text();
      size_t from = 0;
      bool all = true;
      for (const std::string& piece : pieces) {
        from = now.find(piece, from);
        if (from == std::string::npos) {
          all = false;
          break;
        }
        from += piece.size();
      }
      if (all) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::string sipLog() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
      if (entry.path().filename() == "Sip.log") {
        std::ifstream in(entry.path());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      }
    return "";
  }

  // The demo's scenario with media, the parties recording into a folder of
  // QUENBY_HOME, and the voice engine's devices there too: a 1000 Hz
  // microphone and a speaker written to a WAV file.
  void useCallScenario(const nlohmann::json& incoming) {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    scenario["calls"]["media"] = true;
    scenario["calls"]["recordings"] = recordings();
    scenario["calls"]["incoming"] = incoming;
    // No call times out while the road looks at it.
    scenario["calls"]["noAnswer"] = 600000;
    std::ofstream(scenario_) << scenario.dump(2);
    std::filesystem::create_directories(recordings());
    writeToneWav(home_ + "/microphone.wav", 1000, 8230);
    std::ofstream(home_ + "/voice.ini") << "[devices]\nrecordWav=" << home_ << "/microphone.wav\nloopRecording=1\nplayoutWav="
                                        << speaker() << "\n";
  }
};

// The call log's rows as "direction mark address timing": a call's
// direction, whether it is still marked missed or was handled (answered or
// declined), and whether it has a start and an end in order (a call never
// talked on has no start).
std::vector<std::string> callLogRows(const std::string& home) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(profileDatabase(home).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* read = nullptr;
    // Kind 0 is a call (the others are collaborations and parked calls).
    if (sqlite3_prepare_v2(db, "SELECT flags, address, start_time, end_time FROM call_log WHERE kind = 0 ORDER BY id",
                           -1, &read, nullptr) == SQLITE_OK)
      while (sqlite3_step(read) == SQLITE_ROW) {
        const int flags = sqlite3_column_int(read, 0);
        const std::int64_t start = sqlite3_column_int64(read, 2), end = sqlite3_column_int64(read, 3);
        rows.push_back(std::string((flags & 0x1) != 0 ? "incoming" : "outgoing") +
                       ((flags & 0x2) != 0 ? " missed " : " handled ") +
                       reinterpret_cast<const char*>(sqlite3_column_text(read, 1)) +
                       (start > 0 && end >= start ? " timed" : " untimed"));
      }
    sqlite3_finalize(read);
  }
  sqlite3_close(db);
  return rows;
}

// The ring-back plays on the speaker until the answer; the call's audio then
// has it (a WAV speaker has one writer), and the party hears the microphone.
TEST_P(CallsRoad, ACallFromTheBuddyListInASessionWindowCarriesAudioBothWays) {
  useCallScenario(nlohmann::json::array());
  makeClassicProfile();
  startClient({});
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  // The buddy list docked in the main window, as the first run left it, and
  // the native menu bar of the theme without the call dock above the skin.
  expectShows(kMainWindowTitle, "session-theme-main.png");
  const ScreenRect at = desk_.geometry(mainWindow);
  desk_.doubleClick(at.x + kAnaRowX, at.y + kAnaRowY);
  ASSERT_NE(0u, desk_.waitForWindow(kAnaWindowTitle, kWindowGuard)) << client_->output();

  // Answered, the call carries audio both ways: Ana's tone in the client's
  // speaker, the client's microphone in Ana's recording.
  const std::string ana = recordingOf("ana.ribeiro", 1);
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));
  EXPECT_TRUE(waitForAudio(ana, [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  expectShowsBlanking(kAnaWindowTitle, "session-active.png", {kTimer, kMeters});
  // The Call menu of the window's bar, during the call.
  const size_t shown = desk_.shownTitles().size();
  clickIn(kAnaWindowTitle, kCallMenuX, kCallMenuY);
  ASSERT_TRUE(desk_.waitForMoreWindows(shown, kWindowGuard)) << "the Call menu did not open";
  expectShows("", "session-call-menu.png");
  desk_.press("Escape");

  // Held, neither side hears the other: a second of Ana's recording from
  // the hold on is silent, and what the client played meanwhile holds no
  // trace of her tone.
  clickIn(kAnaWindowTitle, kHoldX, kHoldY);
  ASSERT_TRUE(waitForAudio(ana, [](const Samples& s) { return isSilent(lastHalfSecond(s)); }));
  const size_t heldAt = wavSamples(ana).size();
  const size_t playedAt = wavSamples(speaker()).size();
  ASSERT_TRUE(waitForAudio(ana, [&](const Samples& s) { return s.size() > heldAt + 8000; }));
  const Samples heard = wavSamples(ana);
  EXPECT_TRUE(isSilent(analyse(heard, heldAt, heard.size())));
  const Samples played = wavSamples(speaker());
  if (played.size() > playedAt) {
    EXPECT_TRUE(isSilent(analyse(played, playedAt, played.size())));
  }
  // Resumed, both tones come back.
  clickIn(kAnaWindowTitle, kHoldX, kHoldY);
  EXPECT_TRUE(waitForAudio(ana, [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));

  // Digits typed on the keypad reach Ana in order, as the service's SIP
  // messages in the client's log tell.
  clickIn(kAnaWindowTitle, kKeypadX, kKeypadY);
  desk_.type("47#");
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"Signal=4", "Signal=7", "Signal=#"}));
  // The keypad floats over the call panel's buttons: put away, as a person
  // would before hanging up.
  const size_t withKeypad = desk_.shownTitles().size();
  desk_.press("Escape");
  ASSERT_TRUE(desk_.waitForWindowsBackTo(withKeypad - 1, kWindowGuard)) << "the keypad did not close";

  // Hung up, the call is done and nothing else keeps the session: its
  // window closes.
  clickIn(kAnaWindowTitle, kHangUpX, kHangUpY);
  EXPECT_TRUE(desk_.waitUntilGone(kAnaWindowTitle, kWindowGuard));
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
  EXPECT_EQ(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}, callLogRows(home_));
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

  ASSERT_NE(0u, desk_.waitForWindow(kBenWindowTitle, kWindowGuard)) << client_->output();
  // The floater stays ten seconds from its arrival: it is looked at first.
  expectShows(kFloaterTitle, "session-call-floater.png");
  expectShowsBlanking(kBenWindowTitle, "session-ringing.png", {kTimer, kMeters});
  clickIn(kBenWindowTitle, kAnswerX, kAnswerY);
  // Ben's end echoes what it hears: the client's microphone comes back to
  // its speaker, and is in Ben's recording.
  EXPECT_TRUE(waitForAudio(recordingOf("ben.okafor", 1),
                           [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }));
  EXPECT_TRUE(desk_.waitUntilGone(kBenWindowTitle, kWindowGuard)) << "the caller's hang-up left the window open";

  ASSERT_NE(0u, desk_.waitForWindow(kDavidWindowTitle, kWindowGuard)) << client_->output();
  declineInTheSessionWindow(kDavidWindowTitle, kDeclineX, kDeclineY);
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"603 Decline"}));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
  EXPECT_EQ((std::vector<std::string>{"incoming handled sip:ben.okafor@demo.quenby.test timed",
                                      "incoming handled sip:david.kim@demo.quenby.test untimed"}),
            callLogRows(home_));
}

INSTANTIATE_TEST_SUITE_P(, CallsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
