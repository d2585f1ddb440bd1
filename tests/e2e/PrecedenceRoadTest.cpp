// A precedence call taking the place of a routine one, as a person meets it.
// The demo user has a precedence (MLPP) service package and room for one
// session only (the run's client ini). The theme of session windows is used:
// in the docked theme the main window's call dock is too short for a
// docked call's answer buttons, so a person could not take the routine call
// there. Ben's routine call comes in and is answered in its window; David's
// FLASH call then arrives: Ben's call is told it is preempted while its
// preemption tone plays, it ends and its window closes, and David's call
// rings in a window of its own in its place.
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

// Ben calls at ROUTINE, David at FLASH.
constexpr const char* kRoutineCallerTitle = kBenWindowTitle;
constexpr const char* kFlashCallerTitle = kDavidWindowTitle;
constexpr const char* kPreemptedText = "The call was preempted";

class PrecedenceRoad : public Road {
 protected:
  // The demo with its precedence package switched on, one session at a
  // time, Ben calling at ROUTINE soon after the sign-in and David at FLASH
  // a second after Ben's call is answered, however long that took. The preemption tone lasts long enough to be looked at;
  // nothing rings out meanwhile.
  void usePrecedenceScenario() {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& user : scenario["users"])
      if (user["name"] == "demo") user["servicePackage"]["mlpp"]["enabled"] = true;
    scenario["calls"]["incoming"] = nlohmann::json::parse(R"([
        {"at": 4000, "from": "sip:ben.okafor@demo.quenby.test", "name": "Ben Okafor",
         "precedence": 0, "precedenceDomain": "dsn"},
        {"at": 1000, "afterPreviousAnswer": true, "from": "sip:david.kim@demo.quenby.test", "name": "David Kim",
         "precedence": 3, "precedenceDomain": "dsn"}])");
    scenario["calls"]["preemptionTone"] = 10000;
    scenario["calls"]["noAnswer"] = 600000;
    std::ofstream(scenario_) << scenario.dump(2);
    useClientIni("[Client]\nMaxSessions=1\n");
  }
};

TEST_P(PrecedenceRoad, TheRoutineCallGivesWayToAPrecedenceCall) {
  usePrecedenceScenario();
  // The first run makes the profile; the theme of session windows is chosen
  // in it before the next start.
  startFirstRun();
  unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  ASSERT_TRUE(storeProfilePreference("UserIntf", "Theme", "Quenby Classic"));
  startClient({});
  mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();

  // Ben's ROUTINE call opens its window minimised, calling for attention.
  ASSERT_NO_FATAL_FAILURE(turnToTheWindowCallingForAttention(kRoutineCallerTitle));
  ASSERT_NE(0u, desk_.waitForWindow(kRoutineCallerTitle, kWindowGuard)) << client_->output();
  clickIn(kRoutineCallerTitle, kSessionAnswerX, kSessionAnswerY);
  ASSERT_TRUE(waitUntilDrawn(kPreemptedText, kWindowGuard)) << client_->output();
  expectShowsBlanking(kRoutineCallerTitle, "session-routine-preempted.png", {kSessionTimer, kSessionMeters});

  // The tone played, Ben's call has gone, and David's rings in its place.
  ASSERT_NE(0u, desk_.waitForWindow(kFlashCallerTitle, kWindowGuard)) << client_->output();
  // Its window goes as the call does, which may come just after the new
  // call's window on a busy machine.
  EXPECT_TRUE(desk_.waitUntilGone(kRoutineCallerTitle, kWindowGuard)) << "the preempted call's window stayed";
  expectShowsBlanking(kFlashCallerTitle, "session-precedence-ringing.png", {kSessionTimer, kSessionMeters});

  declineInTheSessionWindow(kFlashCallerTitle, kSessionDeclineX, kSessionDeclineY);
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, PrecedenceRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
