// Who may see the user's presence, as a person looks: after the demo's
// sign-in, the watcher window lists the request that waited from before on
// its Pending list.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kWatchersTitle = "Presence Watchers";
// The watcher window's Close, in its own coordinates.
constexpr int kWatchersCloseX = 425, kWatchersCloseY = 216;
// Inside the main window's contact pane, where nothing answers a click.
constexpr int kEmptyPaneX = 150, kEmptyPaneY = 300;

class PresenceRoad : public Road {
 protected:
  nlohmann::json& demoUser(nlohmann::json& scenario) {
    for (nlohmann::json& user : scenario["users"])
      if (user["name"] == "demo") return user;
    ADD_FAILURE() << "the demo scenario has no demo user";
    return scenario;
  }
  // The demo's request that waited from before the sign-in, put back.
  void keepTheWaitingRequest() {
    std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
    const nlohmann::json demoScenario = nlohmann::json::parse(in);
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (const nlohmann::json& user : demoScenario["users"])
      if (user["name"] == "demo") demoUser(scenario)["lists"]["pending"] = user["lists"]["pending"];
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(PresenceRoad, TheWatcherWindowListsTheWaitingRequestOnItsPendingList) {
  keepTheWaitingRequest();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("w");
  ASSERT_NE(0u, desk_.waitForWindow(kWatchersTitle, kWindowGuard)) << client_->output();
  expectShows(kWatchersTitle, "presence-watchers-pending.png");
  const unsigned long watchers = desk_.waitForWindow(kWatchersTitle, kWindowGuard);
  clickIn(kWatchersTitle, kWatchersCloseX, kWatchersCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(watchers, kWindowGuard)) << "Close left the watcher window open";
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, PresenceRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
