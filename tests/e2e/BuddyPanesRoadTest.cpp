// The network-presence pane as a person meets it: with a client ini that
// shows each device's presence, the demo's sign-in docks the network
// presence in the main window, the user's own devices above the contacts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;
namespace fs = std::filesystem;

class BuddyPanesRoad : public Road {
 protected:
  // The demo's contacts reported per device: each from this client's kind
  // of program, the first from three devices at once; the user's desk phone
  // beside this client.
  void withDevices() {
    nlohmann::json scenario;
    std::ifstream(scenario_) >> scenario;
    nlohmann::json& user = scenario["users"][0];
    bool first = true;
    for (nlohmann::json& contact : user["contacts"]) {
      nlohmann::json& step = contact["presence"][0];
      step["device"] = 6;
      if (first) {
        step["devices"] = nlohmann::json::array(
            {{{"device", 5}, {"state", 2}, {"note", "Available"}},
             {{"device", 6}, {"state", 2}, {"note", "Available"}},
             {{"device", 8}, {"state", 2}, {"note", "On the Phone"}},
             {{"device", 7}, {"state", 1}, {"note", "Offline"}}});
        first = false;
      }
    }
    user["ownDevices"] = nlohmann::json::array(
        {{{"at", 0}, {"devices", nlohmann::json::array({{{"device", 8}, {"state", 2}, {"note", "Available"}}})}}});
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(BuddyPanesRoad, TheNetworkPresenceIsDockedAtSignInWhenTheIniShowsDevices) {
  installOfItsOwn("[Presence]\nAllowMultiPresence=true\nUseNetworkPresence=true\n");
  useDemoScenario();
  withDevices();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main-network-presence.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, BuddyPanesRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

// A person double-clicks a contact as soon as the buddy list shows its rows
// (each sign-in draws them anew): the double click reaches the row, every
// time. The profile's double click sends an instant message, whose window
// opens and is closed again.
constexpr int kSignInsInARow = 10;
constexpr int kAnasRowX = 100, kAnasRowY = 214;
// A window opens well within this, or not at all.
constexpr double kSessionGuard = 20;

class FirstDoubleClickRoad : public Road {
 protected:
  size_t drawnCount(const std::string& text) const {
    const std::string drawn = drawnSoFar();
    size_t count = 0;
    for (size_t at = drawn.find(text); at != std::string::npos; at = drawn.find(text, at + text.size())) ++count;
    return count;
  }
  // Waits until the text has been drawn more often than `before`.
  bool waitForMoreDrawn(const std::string& text, size_t before) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (drawnCount(text) <= before) {
      if (!client_->running() || std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

TEST_P(FirstDoubleClickRoad, ADoubleClickAsSoonAsTheListIsDrawnReachesTheRow) {
  // The first run makes the profile, warned once; the next start's double
  // click sends an instant message.
  startFirstRun();
  unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  ASSERT_TRUE(storeProfilePreference("Misc", "DoubleClickAction", "1"));
  startClient({});
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  typeIn(kSignInTitle, kPassword);
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
  mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow) << client_->output();
  if (desk_.waitForWindow("Tip of the Day", 5) != 0) {
    ASSERT_TRUE(closeTheTipOfTheDay());
  }
  const std::string shown = "Ana Ribeiro (Available)";
  for (int round = 0; round < kSignInsInARow; ++round) {
    SCOPED_TRACE("sign-in " + std::to_string(round + 1));
    // Signed out, the button offers the sign-in again.
    const size_t offers = drawnCount("\nSign In\n");
    clickIn(kMainWindowTitle, kConnectButtonX, kConnectButtonY);
    ASSERT_TRUE(waitForMoreDrawn("\nSign In\n", offers)) << "the sign-out never came";
    // Counted from the sign-out on: the list drawn again before it (the
    // keyboard coming back to it as the session window closed) is not the
    // sign-in's.
    const size_t before = drawnCount(shown);
    clickIn(kMainWindowTitle, kConnectButtonX, kConnectButtonY);
    ASSERT_TRUE(waitForMoreDrawn(shown, before)) << "the list was not drawn again";
    const ScreenRect at = desk_.geometry(mainWindow);
    desk_.doubleClick(at.x + kAnasRowX, at.y + kAnasRowY);
    const unsigned long session = desk_.waitForWindow(kAnasSessionTitle, kSessionGuard);
    ASSERT_NE(0u, session) << "the double click reached no row";
    // Closed as its frame's close button would.
    desk_.askToClose(session);
    ASSERT_TRUE(desk_.waitUntilGone(session, kWindowGuard)) << "the session window stayed open";
  }
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, FirstDoubleClickRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
