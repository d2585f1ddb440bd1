// The park list as a person meets it: the service runs the demo user in a
// VoIP mode that lists parked calls, and two calls are parked by colleagues,
// one in the general lot and one against Ana. The Parked Calls window comes
// up by itself with both, their durations counting; a call retrieved from it
// goes on in the call dock with its audio. A call the user parks stands in
// the list too.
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

constexpr const char* kParkListTitle = "Parked Calls";
// In the park list's own coordinates: the first row, the retrieve button,
// the close cross, and the Duration column, which counts by itself.
constexpr int kFirstParkedRowX = 60, kFirstParkedRowY = 64;
constexpr int kParkListRetrieveX = 95, kParkListRetrieveY = 287;
constexpr int kParkListCloseX = 355, kParkListCloseY = 16;
const ScreenRect kParkedDurationColumn{240, 56, 110, 34};

// In the main window of the shipped theme: Ana's row in the buddy list, a
// point of the header where nothing answers, and the Park button of the
// docked call's panel once the call is answered.
constexpr int kParkRoadRowX = 100, kParkRoadAnaRowY = 214;
constexpr int kParkRoadAsideX = 150, kParkRoadAsideY = 150;
constexpr int kDockedParkX = 258, kDockedParkY = 405 + kDockedFold;
constexpr const char* kParkCallTitle = "Park Call";
constexpr const char* kCallParkedTitle = "Call Parked";

class ParkListRoad : public CallRoad {
 protected:
  void useParkedScenario(bool parkedByColleagues = true) {
    useCallScenario(nlohmann::json::array());
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& user : scenario["users"])
      if (user["name"] == "demo")
        user["events"] = nlohmann::json::parse(R"([{"at": 0, "type": "networkMode", "mode": 4}])");
    scenario["calls"]["parkTimeout"] = 0;
    if (parkedByColleagues) scenario["calls"]["parked"] = nlohmann::json::parse(R"([
        {"at": 3000, "from": "sip:ben.okafor@demo.quenby.test", "name": "Ben Okafor", "token": "501"},
        {"at": 3500, "from": "sip:farid.haddad@demo.quenby.test", "name": "Farid Haddad",
         "lot": "sip:ana.ribeiro@demo.quenby.test", "token": "502"}])");
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(ParkListRoad, TwoParkedCallsAreListedAndOneIsRetrievedFromTheList) {
  useParkedScenario();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();

  ASSERT_NE(0u, desk_.waitForWindow(kParkListTitle, kWindowGuard)) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Farid Haddad", kWindowGuard)) << client_->output();
  expectShowsBlanking(kParkListTitle, "park-list-two-calls.png", {kParkedDurationColumn});

  // Ben's call, first of the list, retrieved at the list's button: it goes
  // on in the call dock and Ben hears the client again.
  clickIn(kParkListTitle, kFirstParkedRowX, kFirstParkedRowY);
  clickIn(kParkListTitle, kParkListRetrieveX, kParkListRetrieveY);
  EXPECT_TRUE(
      waitForAudio(recordingOf("ben.okafor", 1), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
      << "the retrieved call carries no audio";
  // The list is put away at its close cross (it lies over the main window's
  // menu bar); closing only hides it.
  clickIn(kParkListTitle, kParkListCloseX, kParkListCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(kParkListTitle, kWindowGuard)) << "the close cross left the park list open";

  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-call.png", ExitDuring::ACall);
  expectCleanEnd();
}

// A call the user parks: Ana's answered call, parked from the docked call's
// Park button in the general lot (Return takes the Park Call dialog's
// default button), tells its token in the Call Parked box and stands in
// the park list, which comes up with it, behind the box, leaving it the
// keyboard.

TEST_P(ParkListRoad, ACallTheUserParksStandsInTheParkList) {
  useParkedScenario(false);
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard)) << client_->output();

  const ScreenRect at = desk_.geometry(mainWindow);
  desk_.doubleClick(at.x + kParkRoadRowX, at.y + kParkRoadAnaRowY);
  desk_.movePointer(at.x + kParkRoadAsideX, at.y + kParkRoadAsideY);
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));

  clickIn(kMainWindowTitle, kDockedParkX, kDockedParkY);
  ASSERT_NE(0u, desk_.waitForWindow(kParkCallTitle, kWindowGuard)) << client_->output();
  expectShows(kParkCallTitle, "park-call-dialog.png");
  // Return presses the dialog's default button, OK, whatever it opened on.
  restPointerOn(kParkCallTitle);
  pressIn(kParkCallTitle, "Return");
  ASSERT_NE(0u, desk_.waitForWindow(kCallParkedTitle, kWindowGuard)) << "no Call Parked box\n" << client_->output();
  expectShows(kCallParkedTitle, "call-parked.png");
  // The park list comes up with the box, before or after it, by itself:
  // behind the box either way, and without the keyboard, which stays the
  // box's (the pointer rests on it, as a bare screen's keyboard follows it).
  ASSERT_NE(0u, desk_.waitForWindow(kParkListTitle, kWindowGuard)) << client_->output();
  restPointerOn(kCallParkedTitle);
  pressIn(kCallParkedTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kCallParkedTitle, kWindowGuard)) << "Return left the Call Parked box open";

  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard)) << drawnSoFar();
  // The call dock keeps Ana's parked call alone: the list's own handle on
  // it rings nowhere, and there is nothing to answer or decline. Its meters
  // keep whatever the last second of its media gave before the park closed
  // it, which the machine's pace decides: they are not looked at.
  expectShowsBlanking(kMainWindowTitle, "park-list-own-call-dock.png", {kDockedMeters});
  // The person turns to the list and picks the call.
  clickIn(kParkListTitle, kFirstParkedRowX, kFirstParkedRowY);
  expectShowsBlanking(kParkListTitle, "park-list-own-call.png", {kParkedDurationColumn});
  clickIn(kParkListTitle, kParkListCloseX, kParkListCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(kParkListTitle, kWindowGuard)) << "the close cross left the park list open";

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// Tools > Retrieve Parked Call (Ctrl+Shift+P): the code of Ben's parked
// call, typed in its dialog, brings the call back into the call dock, and Ben
// hears the client again. With the call going on, Exit says so.
constexpr const char* kRetrieveParkedTitle = "Retrieve Parked Call";
// The dialog's code field, in its own coordinates, and its right edge,
// where under a window manager the park list, which the lot's refresh brings
// back, may lie over it.
constexpr int kRetrieveCodeX = 180, kRetrieveCodeY = 79;
const ScreenRect kRetrieveRightEdge{323, 0, 39, 152};

TEST_P(ParkListRoad, RetrieveParkedCallTakesBackTheCallParkedUnderTheCodeTyped) {
  useParkedScenario();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  // The park list comes up with the parked calls; the person turns to the
  // main window and its Tools menu's shortcut.
  ASSERT_NE(0u, desk_.waitForWindow(kParkListTitle, kWindowGuard)) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Farid Haddad", kWindowGuard)) << client_->output();
  // Each parked call that comes brings the list to the front: it is put away
  // once both have come (Farid's name above may be the buddy list's).
  expectShowsBlanking(kParkListTitle, "park-list-two-calls.png", {kParkedDurationColumn});
  clickIn(kParkListTitle, kParkListCloseX, kParkListCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(kParkListTitle, kWindowGuard)) << "the close cross left the park list open";
  clickIn(kMainWindowTitle, kParkRoadAsideX, kParkRoadAsideY);
  ASSERT_TRUE(desk_.waitForKeyboard(mainWindow, kWindowGuard)) << "the main window never had the keyboard";
  desk_.pressWithControlShift("p");
  ASSERT_NE(0u, desk_.waitForWindow(kRetrieveParkedTitle, kWindowGuard)) << client_->output();
  clickIn(kRetrieveParkedTitle, kRetrieveCodeX, kRetrieveCodeY);
  typeIn(kRetrieveParkedTitle, "501");
  expectShowsBlanking(kRetrieveParkedTitle, "retrieve-parked-call.png", {kRetrieveRightEdge});
  pressIn(kRetrieveParkedTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kRetrieveParkedTitle, kWindowGuard)) << "Return left the dialog open";
  EXPECT_TRUE(
      waitForAudio(recordingOf("ben.okafor", 1), [](const Samples& s) { return isTone(lastHalfSecond(s), 1000); }))
      << "the call parked under 501 was not retrieved\n"
      << client_->output();

  // The call goes on: Exit speaks of it before asking.
  exitThroughTheLoginMenu(mainWindow, "exit-question-during-a-call.png", ExitDuring::ACall);
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, ParkListRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
