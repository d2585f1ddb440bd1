// An invitation to a chat room as a person takes one: a while after the
// demo's sign-in, the demo's scripted contact invites the user to a room;
// the invitation pops up, Accept is clicked, and the room opens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <thread>
#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The tip of the day a new profile shows, and its close cross in its own
// coordinates.
constexpr const char* kTipTitle = "Tip of the Day";
constexpr int kTipCloseX = 321, kTipCloseY = 16;
constexpr const char* kInvitationTitle = "Chat Invitation";
// Accept, in the invitation's own coordinates: from its right edge, and
// from its top.
constexpr int kAcceptFromRight = 208, kAcceptY = 112;
constexpr const char* kInviter = "sip:elena.petrova@demo.quenby.test";

class ChatRoomRoad : public Road {
 protected:
  // Elena invites the user to the demo's design room soon after the sign-in.
  void useInvitationScenario() {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& party : scenario["messaging"]["parties"])
      if (party["address"] == kInviter)
        party["invites"] = nlohmann::json::array({{{"at", 4000}, {"room", "design"}}});
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(ChatRoomRoad, AnInvitationFromTheDemosContactIsAcceptedAndOpensTheRoom) {
  useInvitationScenario();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  const unsigned long tip = desk_.waitForWindow(kTipTitle, kWindowGuard);
  ASSERT_NE(0u, tip) << client_->output();
  clickIn(kTipTitle, kTipCloseX, kTipCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(tip, kWindowGuard)) << "the tip of the day stayed";

  const unsigned long invitation = desk_.waitForWindow(kInvitationTitle, kWindowGuard);
  ASSERT_NE(0u, invitation) << "no invitation came\n" << client_->output();
  const size_t shown = desk_.shownTitles().size();
  // The pop-up widens to its text; its buttons keep to its right edge.
  clickIn(kInvitationTitle, desk_.geometry(invitation).width - kAcceptFromRight, kAcceptY);
  ASSERT_TRUE(desk_.waitUntilGone(invitation, kWindowGuard)) << "Accept left the invitation open";
  ASSERT_TRUE(desk_.waitForMoreWindows(shown - 1, kWindowGuard)) << "no room window opened";
  for (const std::string& title : desk_.shownTitles()) std::fprintf(stderr, "DIAG title '%s'\n", title.c_str());
  { const unsigned long other = desk_.waitForWindowOver(mainWindow, kMainWindowTitle, 10);
    auto g = desk_.geometry(other); std::fprintf(stderr, "DIAG other %lx %d,%d %dx%d\n", other, g.x, g.y, g.width, g.height);
    savePicture(desk_.capture(other), "/tmp/room.png"); }
  std::this_thread::sleep_for(std::chrono::seconds(4));
  { std::ofstream("/tmp/room-client.txt") << client_->output(); }

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, ChatRoomRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
