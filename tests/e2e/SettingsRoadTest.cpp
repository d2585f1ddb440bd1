// What a person changes lasts however the client ends: a ticked "Don't show
// this message again" is in the profile at once, so a run killed outright
// keeps it; a termination request keeps the main window's place as Exit does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// One value of the profile's preferences as they are on the disk; empty when
// there is none.
std::string storedPreference(const std::string& home, const std::string& group, const std::string& key) {
  std::string database;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    if (entry.path().filename() == "profile.db") database = entry.path().string();
  if (database.empty()) return "";
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE grp = ? AND key = ?", -1, &read, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(read, 1, group.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(read, 2, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(read) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    }
    sqlite3_finalize(read);
  }
  sqlite3_close(db);
  return value;
}

// The first run up to the main window, with the emergency warning ticked
// away on the way.
class SettingsRoad : public Road {
 protected:
  unsigned long signInTickingTheWarning() {
    startFirstRun();
    signInWith(kPassword);
    EXPECT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard)) << client_->output();
    clickIn(kEmergencyWarningTitle, kDontWarnAgain);
    expectShows(kEmergencyWarningTitle, "emergency-warning-ticked.png");
    clickIn(kEmergencyWarningTitle, kEmergencyOk);
    const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
    EXPECT_NE(0u, mainWindow) << client_->output();
    return mainWindow;
  }
};

TEST_P(SettingsRoad, ATickedWarningIsKeptByARunKilledOutright) {
  startFirstRun();
  signInWith(kPassword);
  ASSERT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard)) << client_->output();
  // Ticked once the sign-in has completed (and saved what it saves) behind
  // the warning, as a person reading the warning does.
  ASSERT_NE(0u, desk_.waitForWindow(kMainWindowTitle, kWindowGuard)) << client_->output();
  ASSERT_NE(0u, desk_.findWindow(kEmergencyWarningTitle));
  clickIn(kEmergencyWarningTitle, kDontWarnAgain);
  clickIn(kEmergencyWarningTitle, kEmergencyOk);
  ASSERT_TRUE(desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard));
  // The box goes a moment before its answer is written: the kill comes once
  // the profile holds it, with no exit to save anything more.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
  while (storedPreference(home_, "UserIntf", "DontWarnAboutEmergency") != "1" &&
         std::chrono::steady_clock::now() < guard)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::kill(client_->pid(), SIGKILL);
  EXPECT_EQ(128 + SIGKILL, client_->waitForExit(kWindowGuard));
  EXPECT_EQ("1", storedPreference(home_, "UserIntf", "DontWarnAboutEmergency"));
}

TEST_P(SettingsRoad, ATerminationRequestKeepsTheMainWindowsPlaceAsExitDoes) {
  const unsigned long mainWindow = signInTickingTheWarning();
  ASSERT_NE(0u, mainWindow);
  ::kill(client_->pid(), SIGTERM);
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  // Left, top, width, height and the maximised state, as Exit keeps them.
  const std::string place = storedPreference(home_, "UserSettings", "Window.5326");
  std::istringstream fields(place);
  int left = -1, top = -1, width = 0, height = 0, state = -1;
  fields >> left >> top >> width >> height >> state;
  EXPECT_TRUE(fields && left >= 0 && top >= 0 && width > 0 && height > 0 && state == 0) << "kept: \"" << place << "\"";
  expectCleanEnd();
}

// The window manager's run adds nothing this road shows.
INSTANTIATE_TEST_SUITE_P(, SettingsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
