#pragma once
// What the call roads share: the profile's database read and written as the
// client keeps it, the parties' recordings and the client's speaker file
// looked at as they are written, and the demo scenario with real audio.

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Road.h"
#include "desk/ToneWav.h"
#include "support/AudioAnalysis.h"

namespace VRQTest {

// The session window of the theme without the call dock, in its own
// coordinates: its answer and decline buttons, its running timer, and the
// voice-activity and signal meters, which follow the audio as it comes.
constexpr int kSessionAnswerX = 85, kSessionAnswerY = 207;
constexpr int kSessionDeclineX = 232, kSessionDeclineY = 207;
const ScreenRect kSessionTimer{236, 128, 72, 22};
const ScreenRect kSessionMeters{0, 280, 320, 20};
// A docked call in the shipped theme, in the main window's coordinates once
// it has taken its place in the dock: its call display, its running time in
// its header, and its voice-activity and signal meters. While neither its
// transfer nor its conference panel is open the call folds their room away,
// and the dock stands lower in the main window by as much: what lies above
// that room moves down by kDockedFold when the panels close.
constexpr int kDockedFold = 91;
const ScreenRect kDockedDisplay{160, 596, 132, 27};
const ScreenRect kDockedTimer{228, 351 + kDockedFold, 56, 18};
const ScreenRect kDockedTimerPanelOpen{228, 351, 56, 18};
const ScreenRect kDockedMeters{8, 474 + kDockedFold, 284, 24};
const ScreenRect kDockedMetersPanelOpen{8, 474, 284, 24};
// Its Hold and Transfer buttons, which the docked calls road clicks: a
// skinned button clicked and left at once by the X test extension's pointer
// still keeps its hover look now and then.
const ScreenRect kDockedHold{16, 384 + kDockedFold, 52, 42};
const ScreenRect kDockedHoldPanelOpen{16, 384, 52, 42};
const ScreenRect kDockedTransferPanelOpen{124, 384, 52, 42};
// The demo's callers, as their session windows are titled.
constexpr const char* kBenWindowTitle = "Ben Okafor (Busy)";
constexpr const char* kDavidWindowTitle = "David Kim (Available)";

// The profile's database that the client made under the home.
std::string profileDatabase(const std::string& home);

// The call log's rows as "direction mark address timing": a call's
// direction, whether it is still marked missed or was handled (answered or
// declined), and whether it has a start and an end in order (a call never
// talked on has no start).
std::vector<std::string> callLogRows(const std::string& home);

using Samples = std::vector<std::int16_t>;

// The last half second of a recording: its frequency and level.
ToneAnalysis lastHalfSecond(const Samples& samples);
bool isTone(const ToneAnalysis& a, double hz);
bool isSilent(const ToneAnalysis& a);

class CallRoad : public Road {
 protected:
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
      if (holdsInOrder(text(), pieces)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  static bool holdsInOrder(const std::string& text, const std::vector<std::string>& pieces);
  // Whether the text shows a call's time running: a time drawn after an
  // earlier, smaller one. A loaded machine may draw 00:00:02 without ever
  // drawing 00:00:01, so no particular second is asked for.
  static bool showsCallTimeRunning(const std::string& text);
  template <typename Text>
  bool waitForCallTimeRunning(Text text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (std::chrono::steady_clock::now() < end) {
      if (showsCallTimeRunning(text())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // How often the text occurs in another.
  static size_t occurrences(const std::string& in, const std::string& text) {
    size_t count = 0;
    for (size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) ++count;
    return count;
  }
  // Waits until the count passes `before`, while the client runs; false
  // after `seconds`.
  bool waitUntilMore(const std::function<size_t()>& count, size_t before, double seconds = kWindowGuard) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (count() <= before) {
      if (!client_->running() || std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  std::string sipLog() const;
  // The client's own log (trace lines of the network library among them).
  std::string clientLog() const;

  // The demo's scenario with media, the parties recording into a folder of
  // QUENBY_HOME, and the voice engine's devices there too: a 1000 Hz
  // microphone and a speaker written to a WAV file.
  void useCallScenario(const nlohmann::json& incoming);
  // One party of the road's scenario given other members (its ring, its
  // steps), after useCallScenario.
  void changeParty(const std::string& address, const nlohmann::json& members);
  // Waits until the profile's call log holds that many calls; false after
  // the guard. A call's row comes when it is placed or comes in, and gets
  // its end when it ends: to wait for the end, wait for the rows themselves.
  bool waitForCallLogRows(size_t count) const;
  // Until the call log reads `rows` (callLogRows' form), within the guard.
  bool waitForCallLogRows(const std::vector<std::string>& rows) const;

  // Held, neither side hears the other: a second of the party's recording
  // from the hold on is silent, and what the client played meanwhile holds
  // no trace of the party.
  void expectSilenceBothWaysWhileHeld(const std::string& partyRecording);
};

}  // namespace VRQTest
