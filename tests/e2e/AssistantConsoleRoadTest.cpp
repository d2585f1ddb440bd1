// Signed in to the demo service, whose demo user attends Elena Petrova: the
// console opens from the main window (Ctrl+B) and shows the call that comes
// in for her ringing, then talking, without anyone touching the client.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kConsoleTitle = "Assistant Console";

// Where the text was first drawn, once it has been; npos after `seconds`
// (a guard against hangs on a loaded machine, never a pace).
std::size_t waitForDrawnAt(const std::string& drawnFile, const std::string& text, std::size_t from, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  for (;;) {
    std::ifstream in(drawnFile);
    std::stringstream drawn;
    drawn << in.rdbuf();
    const std::size_t at = drawn.str().find(text, from);
    if (at != std::string::npos || std::chrono::steady_clock::now() > end) return at;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TEST_P(Road, TheAssistantConsoleFollowsTheAttendedUsersCall) {
  useDemoScenario();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  desk_.pressWithControl("b");
  ASSERT_NE(0u, desk_.waitForWindow(kConsoleTitle, kWindowGuard)) << client_->output();
  const std::size_t user = waitForDrawnAt(drawnText_, "sip:elena.petrova@demo.quenby.test (", 0, kWindowGuard);
  ASSERT_NE(std::string::npos, user) << "the attended user was never shown";
  // The service rings her a while after the sign-in and she answers.
  const std::size_t ringing = waitForDrawnAt(drawnText_, "Northwind Traders", user, kWindowGuard);
  ASSERT_NE(std::string::npos, ringing) << "the call never came";
  EXPECT_NE(std::string::npos, waitForDrawnAt(drawnText_, "Ringing", ringing, kWindowGuard));
  EXPECT_NE(std::string::npos, waitForDrawnAt(drawnText_, "Talking", ringing, kWindowGuard));
}

}  // namespace
}  // namespace VRQTest
