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
// In the main window's coordinates, with a call docked: the call dock's
// tool row and its Pick up button; the group the demo user picks up in, as
// the dock lists it.
constexpr int kDockToolRowY = 668;
constexpr int kDockPickupX = 155;
constexpr const char* kPickupGroupText = "Front desk";
// A place of the main window's banner, where the pointer lights up nothing.
constexpr int kPickupPointerAsideX = 200, kPickupPointerAsideY = 40;
// The first row of the dock's pickup-group list.
constexpr int kDockGroupRowX = 145, kDockGroupRowY = 328 + kDockedFold;
// The offered call's button back to the call list.
constexpr int kDockCallListX = 158, kDockCallListY = 635;
// The tool row, its Groups arrow, and the offered call's Pick up.
const ScreenRect kDockToolRow{8, 650, 284, 38};
constexpr int kDockGroupsX = 188;
constexpr int kDockedPickUpX = 85, kDockedPickUpY = 405 + kDockedFold;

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
  // In the main window's own coordinates; the pointer then rests where it
  // lights up nothing, so that no button keeps its hover look.
  void doubleClickIn(unsigned long mainWindow, int x, int y) {
    const ScreenRect at = desk_.geometry(mainWindow);
    desk_.doubleClick(at.x + x, at.y + y);
    desk_.movePointer(at.x + kPickupPointerAsideX, at.y + kPickupPointerAsideY);
  }
  void clickAndAside(unsigned long mainWindow, int x, int y) {
    clickIn(kMainWindowTitle, x, y);
    const ScreenRect at = desk_.geometry(mainWindow);
    desk_.movePointer(at.x + kPickupPointerAsideX, at.y + kPickupPointerAsideY);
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
  expectShowsBlanking(kMainWindowTitle, "main-call-pickup.png",
                      {kPickupTimeColumn, kDockedDisplay, kDockedTimer, kDockedMeters});

  // The row chosen, Enter picks its call up: it goes on in the call dock,
  // with the client's microphone reaching the caller.
  clickIn(kMainWindowTitle, kPickupRowX, kPickupRowY);
  desk_.press("Return");
  EXPECT_TRUE(waitForAudio(recordingOf("+15550177", 1), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
      << "Enter on the row picked nothing up";
  expectShowsBlanking(kMainWindowTitle, "main-call-picked-up.png",
                      {kPickupTimeColumn, kDockedDisplay, kDockedTimer, kDockedMeters});

  // The picked-up call goes on: Exit speaks of it.
  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-call.png", ExitDuring::ACall);
  expectCleanEnd();
}

// The same call picked up in the call dock itself. Pick up with the box
// empty offers the user's pickup groups; the active group's row lists its
// call in place of the call list; back at the call list the Groups arrow
// beside Pick up leads to that list again, and Enter on its row picks the
// call up, the client heard by the caller.
TEST_P(CallPickupRoad, AGroupCallIsListedInTheDockAndPickedUpFromItsList) {
  usePickupScenario();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilDrawn(kPickupCaller, kWindowGuard)) << client_->output();
  expectShowsBlanking(kMainWindowTitle, "dock-pickup-offered.png", {kDockedDisplay, kDockedTimer, kDockedMeters});

  clickAndAside(mainWindow, kDockPickupX, kDockToolRowY);
  ASSERT_TRUE(waitUntilDrawn(kPickupGroupText, kWindowGuard)) << "the dock offered no pickup group";
  expectShowsBlanking(kMainWindowTitle, "dock-pickup-groups.png", {kDockedDisplay, kDockedTimer, kDockedMeters});

  // The active group's row closes the group list and lists the group's call
  // in place of the call list (which, for a single call, stays folded).
  doubleClickIn(mainWindow, kDockGroupRowX, kDockGroupRowY);
  expectShowsBlanking(kMainWindowTitle, "dock-pickup-list.png", {kDockedDisplay, kDockedTimer, kDockedMeters});

  // Back at the call list, the call waits in the pickup list: the Groups
  // arrow beside Pick up leads there.
  clickAndAside(mainWindow, kDockCallListX, kDockCallListY);
  expectShowsBlanking(kMainWindowTitle, "dock-pickup-back.png", {kDockedDisplay, kDockedTimer, kDockedMeters});
  const ScreenRect window = desk_.geometry(mainWindow);
  expectAreaShowsBlanking({window.x + kDockToolRow.x, window.y + kDockToolRow.y, kDockToolRow.width, kDockToolRow.height},
                          "dock-tool-row-groups.png", {});

  // The arrow shows the pickup list and goes; the call's own Pick up takes
  // it over, with the client's microphone reaching the caller.
  clickAndAside(mainWindow, kDockGroupsX, kDockToolRowY);
  expectAreaShowsBlanking({window.x + kDockToolRow.x, window.y + kDockToolRow.y, kDockToolRow.width, kDockToolRow.height},
                          "dock-tool-row.png", {});
  clickAndAside(mainWindow, kDockedPickUpX, kDockedPickUpY);
  EXPECT_TRUE(waitForAudio(recordingOf("+15550177", 1), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
      << "the dock's Pick up picked nothing up";
  expectShowsBlanking(kMainWindowTitle, "dock-picked-up.png", {kDockedDisplay, kDockedTimer, kDockedMeters});

  // The picked-up call goes on: Exit speaks of it.
  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-call.png", ExitDuring::ACall);
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, CallPickupRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
