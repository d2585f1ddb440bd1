// The assistant console as an assistant opens it: after the demo's sign-in,
// Ctrl+B in the main window opens the console on the demo's attended user,
// which then shows a call of that user as it comes, and the user alone again
// once the call has gone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kConsoleTitle = "Assistant Console";
constexpr const char* kCallerName = "Northwind Traders";
// The service's console feature.
constexpr unsigned long kAssistantConsoleFeature = 0x2;

class AssistantConsoleRoad : public Road {
 protected:
  // The demo's account, whose package grants the console as run.sh starts
  // it, and its attended user with one call that is answered there a while
  // after the sign-in and ends a little later; nothing rings for the
  // assistant. The console opens a few seconds after the sign-in, before
  // the call comes (were it later, it would show the call at once), and its
  // picture of the call is taken well before the call ends.
  void useConsoleScenario() {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& user : scenario["users"]) {
      if (user["name"] != "demo") continue;
      const unsigned long features =
          std::stoul(user["servicePackage"]["enabledFeatures"].get<std::string>(), nullptr, 16);
      ASSERT_NE(0u, features & kAssistantConsoleFeature) << "the demo's package grants no assistant console";
      nlohmann::json& attended = user["attendedUsers"];
      ASSERT_FALSE(attended.empty()) << "the demo attends nobody";
      attended.erase(attended.begin() + 1, attended.end());
      attended[0]["calls"] = nlohmann::json::array({{{"id", "road-1"},
                                                     {"remote", "sip:+15550142@demo.quenby.test"},
                                                     {"remoteName", kCallerName},
                                                     {"steps", {{{"at", 8000}, {"state", "talking"}},
                                                                {{"at", 16000}, {"state", "ended"}}}}}});
    }
    std::ofstream(scenario_) << scenario.dump(2);
  }

  // Whether the client has drawn the text, within the guard.
  bool waitForDrawnText(const std::string& text) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(drawnText_);
      const std::string drawn((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (drawn.find(text) != std::string::npos) return true;
      if (!client_->running()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

TEST_P(AssistantConsoleRoad, TheConsoleFollowsTheAttendedUsersCallAsItComesAndGoes) {
  ASSERT_NO_FATAL_FAILURE(useConsoleScenario());
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  // The main window takes input again a moment after the tip has gone: a
  // key that finds it still closed is lost, and the person presses again.
  unsigned long console = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
  while (console == 0 && std::chrono::steady_clock::now() < end) {
    clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
    desk_.pressWithControl("b");
    console = desk_.waitForWindow(kConsoleTitle, 2);
  }
  ASSERT_NE(0u, console) << "Ctrl+B in the main window opened no console";
  // The call as it comes: its party, its state and how long it lasts.
  expectShows(kConsoleTitle, "assistant-console-call.png");
  EXPECT_TRUE(waitForDrawnText(kCallerName)) << "the console never named the call's party";
  // Gone again: the user alone.
  expectShows(kConsoleTitle, "assistant-console-user.png");
  // Closed, it leaves the main window's menu free: once the keyboard is its.
  ASSERT_TRUE(desk_.waitForKeyboard(console, kWindowGuard)) << "the console never got the keyboard";
  desk_.pressWithAlt("F4");
  ASSERT_TRUE(desk_.waitUntilGone(console, kWindowGuard)) << "Alt+F4 left the console open";
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, AssistantConsoleRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
