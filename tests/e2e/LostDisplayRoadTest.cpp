// The X server ends under the client (a crash of the server, a logout, a
// closed remote session): the client ends as a termination request ends it,
// with a non-zero status and a line saying why, its preferences saved and
// its lock files gone, without running away with the processor or memory
// and, in the sanitizer build, without a report.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The resident memory of a process in kB, 0 when it is gone.
long residentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

class LostDisplay : public Road {
 protected:
  // A preference's stored value, read from the profile's database file.
  static std::string storedPreference(const std::string& home, const char* group, const char* key) {
    std::string file;
    for (const std::string& path : Road::filesUnder(home)) {
      if (path.size() >= 10 && path.compare(path.size() - 10, 10, "profile.db") == 0) file = home + "/" + path;
    }
    std::string value = "(no profile.db)";
    sqlite3* db = nullptr;
    if (file.empty() || sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return value;
    }
    sqlite3_stmt* read = nullptr;
    value = "(not stored)";
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE grp = ? AND key = ?", -1, &read, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(read, 1, group, -1, SQLITE_STATIC);
      sqlite3_bind_text(read, 2, key, -1, SQLITE_STATIC);
      if (sqlite3_step(read) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return value;
  }

  // Ends the desk's X server and follows the client to its end; what it
  // used at most on the way is kept in peakKb_.
  int endServerUnderTheClient() {
    const long before = residentKb(client_->pid());
    desk_.endServer();
    peakKb_ = before;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (client_->running() && std::chrono::steady_clock::now() < end) {
      peakKb_ = std::max(peakKb_, residentKb(client_->pid()));
      // A client running away is stopped before it takes the machine's memory.
      if (peakKb_ - before > kRunawayKb) ::kill(client_->pid(), SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    growthKb_ = peakKb_ - before;
    return client_->waitForExit(0);
  }

  void expectEndedAsAskedTo(int status) {
    EXPECT_NE(-1, status) << "the client still runs after its X server ended";
    EXPECT_NE(0, status) << "a lost screen is no success";
    const std::string output = client_->output();
    EXPECT_NE(std::string::npos, output.find("quenby: the connection to the X display " + desk_.displayName() +
                                             " was lost; the client ended"))
        << output;
    // A loop that ran away grew by gigabytes within seconds.
    EXPECT_LT(growthKb_, kRunawayKb) << "grew from its size at the loss to " << peakKb_ << " kB";
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "ThreadSanitizer"}) {
      EXPECT_EQ(std::string::npos, output.find(report)) << output;
    }
    EXPECT_EQ(std::vector<std::string>{}, filesUnder(home_ + "/run")) << "lock files left behind";
    // The clean-up ran: the run's mark of an unclean end was taken back.
    EXPECT_EQ("0", storedPreference(home_, "User", "InstabilityDetected"));
  }

  static constexpr long kRunawayKb = 300 * 1024;
  long peakKb_ = 0;
  long growthKb_ = 0;
};

TEST_P(LostDisplay, WhileTheSignInWindowIsOpen) {
  startFirstRun();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  expectEndedAsAskedTo(endServerUnderTheClient());
}

TEST_P(LostDisplay, WhileSignedIn) {
  startFirstRun();
  ASSERT_NE(0u, signInAtFirstRun()) << client_->output();
  ASSERT_TRUE(waitForSignedIn(desk_, *client_, kWindowGuard)) << client_->output();
  expectEndedAsAskedTo(endServerUnderTheClient());
}

// The window manager's run adds nothing this road shows.
INSTANTIATE_TEST_SUITE_P(, LostDisplay, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
