// The network-presence pane as a person meets it: with a client ini that
// shows each device's presence, the demo's sign-in docks the network
// presence in the main window, the user's own devices above the contacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace VRQTest
