// The call logs as a person opens them: after the demo's sign-in a caller
// gives up before an answer, and Ctrl+L shows the call logs docked in the
// main window with the missed call marked.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

class CallLogsRoad : public Road {
 protected:
  // The demo's caller rings once, early, and gives up.
  void useMissedCallScenario() {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    scenario["calls"]["incoming"] = nlohmann::json::array(
        {{{"at", 300}, {"from", "sip:ben.okafor@demo.quenby.test"}, {"name", "Ben Okafor"}, {"cancelAfter", 700}}});
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(CallLogsRoad, CtrlLShowsTheCallLogsWithTheMissedCall) {
  useMissedCallScenario();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << "no main window";
  // The call commands, Ctrl+L among them, come with the account's features.
  expectShows(kMainWindowTitle, "main.png");
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("l");
  expectShows(kMainWindowTitle, "main-call-logs.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, CallLogsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
