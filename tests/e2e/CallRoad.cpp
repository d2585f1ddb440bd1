/*
 * Gives the call tests their view of what a running client leaves on disk: call log rows from its
 * SQLite profile, its log files, and the audio in the WAV files. It also rewrites the scenario
 * JSON that sets the calls up. The readers keep nothing between calls and open the files afresh,
 * so the waiting helpers can poll them while the client is still writing.
 */
#include "CallRoad.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/TextPattern.h"

namespace VRQTest {

std::string profileDatabase(const std::string& home) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    if (entry.path().filename() == "profile.db") return entry.path().string();
  return "";
}

// Opened read-only, so polling cannot alter the client's data. A database or table that is not
// there yet gives an empty list rather than an error, which lets a poller simply try again.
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
        // Bit 0x1 is the direction and bit 0x2 the missed mark: flags 3 with no start time reads
        // "incoming missed <address> untimed".
        rows.push_back(std::string((flags & 0x1) != 0 ? "incoming" : "outgoing") +
                       ((flags & 0x2) != 0 ? " missed " : " handled ") +
                       reinterpret_cast<const char*>(sqlite3_column_text(read, 1)) +
                       (start > 0 && end >= start ? " timed" : " untimed"));
      }
    sqlite3_finalize(read);
  }
  // Closed even when the open failed, since SQLite usually hands back a handle then too.
  sqlite3_close(db);
  return rows;
}

// 4000 samples are half a second at 8000 samples a second; a shorter recording gives a default
// analysis.
ToneAnalysis lastHalfSecond(const Samples& samples) {
  return samples.size() < 4000 ? ToneAnalysis{} : analyse(samples, samples.size() - 4000, samples.size());
}

// The pitch may be off by 3 percent: for 1000 Hz, anything between 970 and 1030 passes.
bool isTone(const ToneAnalysis& a, double hz) {
  return std::abs(a.frequencyHz - hz) < hz * 0.03 && a.rmsDbFs > -25 && a.rmsDbFs < -5;
}
// Levels from -50 to -25 dBFS count as neither silence nor tone.
bool isSilent(const ToneAnalysis& a) { return a.rmsDbFs < -50; }

bool CallRoad::holdsInOrder(const std::string& text, const std::vector<std::string>& pieces) {
  size_t from = 0;
  for (const std::string& piece : pieces) {
    from = text.find(piece, from);
    if (from == std::string::npos) return false;
    // The next search starts behind this match, so pieces cannot overlap: "ab" does not hold "ab"
    // then "b".
    from += piece.size();
  }
  return true;
}

bool CallRoad::showsCallTimeRunning(const std::string& text) {
  static const TextPattern time("([0-9]{2}):([0-9]{2}):([0-9]{2})");
  int first = -1;
  for (const std::vector<std::string>& shown : time.allIn(text)) {
    const int seconds = std::stoi(shown[1]) * 3600 + std::stoi(shown[2]) * 60 + std::stoi(shown[3]);
    // The first time found stays the baseline: 00:00:05, 00:00:03, 00:00:06 passes only at the
    // third.
    if (first < 0) first = seconds;
    else if (seconds > first) return true;
  }
  return false;
}

namespace {
std::string callRoadFileNamed(const std::string& home, const std::string& name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    if (entry.path().filename() == name) {
      std::ifstream in(entry.path());
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  return "";
}
}  // namespace

std::string CallRoad::sipLog() const { return callRoadFileNamed(home_, "Sip.log"); }

std::string CallRoad::clientLog() const { return callRoadFileNamed(home_, "Quenby.log"); }

void CallRoad::useCallScenario(const nlohmann::json& incoming) {
  nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
  scenario["calls"]["media"] = true;
  scenario["calls"]["recordings"] = recordings();
  scenario["calls"]["incoming"] = incoming;
  // No call times out while the road looks at it.
  scenario["calls"]["noAnswer"] = 600000;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next step.
  std::ofstream(scenario_) << scenario.dump(2);
  std::filesystem::create_directories(recordings());
  useToneDevices();
}

void CallRoad::changeParty(const std::string& address, const nlohmann::json& members) {
  nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
  for (nlohmann::json& party : scenario["calls"]["parties"])
    if (party["address"] == address) party.update(members);
  std::ofstream(scenario_) << scenario.dump(2);
}

namespace {

// Until `done` holds of the call log's rows, read again every tenth of a
// second, within the guard.
template <class Done>
bool waitForRows(const std::string& home, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
  // The rows are tested before the clock, so they are read at least once.
  while (!done(callLogRows(home))) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

}  // namespace

bool CallRoad::waitForCallLogRows(size_t count) const {
  return waitForRows(home_, [count](const std::vector<std::string>& rows) { return rows.size() >= count; });
}

bool CallRoad::waitForCallLogRows(const std::vector<std::string>& expected) const {
  // Equality covers order and number, so one unexpected extra row makes this wait run out.
  return waitForRows(home_, [&expected](const std::vector<std::string>& rows) { return rows == expected; });
}

void CallRoad::expectSilenceBothWaysWhileHeld(const std::string& party) {
  // Sound from before the hold may still be arriving, so the lengths are noted only once the
  // party's recording has gone quiet.
  ASSERT_TRUE(waitForAudio(party, [](const Samples& s) { return isSilent(lastHalfSecond(s)); }));
  const size_t heldAt = wavSamples(party).size();
  const size_t playedAt = wavSamples(speaker()).size();
  // 8000 samples are one second: with heldAt at 40000, this waits for more than 48000.
  ASSERT_TRUE(waitForAudio(party, [&](const Samples& s) { return s.size() > heldAt + 8000; }));
  const Samples heard = wavSamples(party);
  EXPECT_TRUE(isSilent(analyse(heard, heldAt, heard.size())));
  const Samples played = wavSamples(speaker());
  // The speaker file may not grow during the hold, which leaves nothing to analyse.
  if (played.size() > playedAt) {
    EXPECT_TRUE(isSilent(analyse(played, playedAt, played.size())));
  }
}

}  // namespace VRQTest
