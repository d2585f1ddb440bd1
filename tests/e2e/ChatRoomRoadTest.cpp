// An invitation to a chat room as a person takes one: a while after the
// demo's sign-in, the demo's scripted contact invites the user to a room;
// the invitation pops up, Accept is clicked, and the room opens with its
// participants, its topic and its name in the title.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The tip of the day a new profile shows, and its close cross in its own
// coordinates.
constexpr const char* kInvitedRoadTipTitle = "Tip of the Day";
constexpr int kInvitedRoadTipCloseX = 321, kInvitedRoadTipCloseY = 16;
constexpr const char* kInvitationTitle = "Chat Invitation";
// Accept, in the invitation's own coordinates: from its right edge, and
// from its top.
constexpr int kAcceptFromRight = 208, kAcceptY = 112;
constexpr const char* kInviter = "sip:elena.petrova@demo.quenby.test";
// The room's title once the server's participant list has come: the list
// arrives a moment after the window opens, which shows the product's name
// until then.
constexpr const char* kDesignRoomTitle = "design <Private> [ Participants: 2 ]";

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
  const unsigned long tip = desk_.waitForWindow(kInvitedRoadTipTitle, kWindowGuard);
  ASSERT_NE(0u, tip) << client_->output();
  clickIn(kInvitedRoadTipTitle, kInvitedRoadTipCloseX, kInvitedRoadTipCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(tip, kWindowGuard)) << "the tip of the day stayed";

  const unsigned long invitation = desk_.waitForWindow(kInvitationTitle, kWindowGuard);
  ASSERT_NE(0u, invitation) << "no invitation came\n" << client_->output();
  // The pop-up widens to its text; its buttons keep to its right edge.
  clickIn(kInvitationTitle, desk_.geometry(invitation).width - kAcceptFromRight, kAcceptY);
  ASSERT_TRUE(desk_.waitUntilGone(invitation, kWindowGuard)) << "Accept left the invitation open";

  ASSERT_NE(0u, desk_.waitForWindow(kDesignRoomTitle, kWindowGuard)) << "the room never listed its participants";
  expectShows(kDesignRoomTitle, "chatroom-invited.png");
  EXPECT_TRUE(waitUntilDrawn("Elena Petrova", kPictureGuard)) << drawnSoFar();

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, ChatRoomRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
