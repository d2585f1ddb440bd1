// Call pickup as a person meets it: a call rings for a colleague of the
// demo user's "front-desk" group; Ctrl+Shift+K on the main window opens the
// Call Pickup window, which docks in the main window in place of the
// contacts and lists the call; Enter on its row picks it up, and the call
// goes on in the call dock, the client heard by the caller.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "CallRoad.h"
#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// A blank place of the main window's contact pane, which takes the keyboard.
constexpr int kPickupRoadPaneX = 150, kPickupRoadPaneY = 300;
constexpr const char* kPickupCaller = "Contoso Ltd";
constexpr const char* kAnotherRetrieveText = "Pick Up Another Call";
// In the main window's coordinates, with the pickup window docked there: the
// first row of its call list, and the row's time, the local time it came.
constexpr int kPickupRowX = 60, kPickupRowY = 233;
const ScreenRect kPickupTimeColumn{200, 225, 92, 17};

class CallPickupRoad : public CallRoad {
 protected:
  // The demo with its calls' audio, and one call ringing in the front-desk
  // group soon after the sign-in that nobody else takes.
  void usePickupScenario() {
    useCallScenario(nlohmann::json::array());
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    scenario["calls"]["pickups"] = nlohmann::json::parse(R"([
        {"callId": "front-desk-1", "from": "sip:+15550177@demo.quenby.test", "name": "Contoso Ltd",
         "at": 2000, "group": "front-desk", "callee": "sip:elena.petrova@demo.quenby.test"}])");
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(CallPickupRoad, AGroupCallRingingElsewhereIsPickedUpFromThePickupWindow) {
  usePickupScenario();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();

  // The call rings in the group: the call dock offers it, the account's
  // features have come, and with them the Tools menu's pickup and its key.
  ASSERT_TRUE(waitUntilDrawn(kPickupCaller, kWindowGuard)) << client_->output();
  clickIn(kMainWindowTitle, kPickupRoadPaneX, kPickupRoadPaneY);
  desk_.pressWithControlShift("k");
  // The pickup window docks in the main window in place of the contacts.
  ASSERT_TRUE(waitUntilDrawn(kAnotherRetrieveText, kWindowGuard))
      << "Ctrl+Shift+K did not open the pickup window; the client said:\n"
      << client_->output();
  expectShowsBlanking(kMainWindowTitle, "main-call-pickup.png", {kPickupTimeColumn, kDockedTimes, kDockedMeters});

  // The row chosen, Enter picks its call up: it goes on in the call dock,
  // with the client's microphone reaching the caller.
  clickIn(kMainWindowTitle, kPickupRowX, kPickupRowY);
  desk_.press("Return");
  EXPECT_TRUE(waitForAudio(recordingOf("+15550177", 1), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
      << "Enter on the row picked nothing up";
  expectShowsBlanking(kMainWindowTitle, "main-call-picked-up.png", {kPickupTimeColumn, kDockedTimes, kDockedMeters});

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, CallPickupRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
