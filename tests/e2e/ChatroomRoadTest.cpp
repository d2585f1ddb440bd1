// An invitation to a chat room as a person takes one: a while after the
// demo's sign-in, the demo's scripted contact invites the user to a room;
// the invitation pops up naming her as the address book does, Accept is
// clicked, and the room opens with its participants by their names, its
// topic and its name in the title.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kInvitationTitle = "Chat Invitation";
// Accept, in the invitation's own coordinates: from its right edge, and
// from its top.
constexpr int kAcceptFromRight = 208, kAcceptY = 112;
constexpr const char* kInviter = "sip:elena.petrova@demo.quenby.test";
// The room's title once the server's participant list has come: the list
// arrives a moment after the window opens, which shows the product's name
// until then.
constexpr const char* kDesignRoomTitle = "design <Private> [ Participants: 2 ]";
// The pop-up's time of arrival, left out of its picture: it is the clock's.
constexpr ScreenRect kInvitationTime{90, 60, 300, 24};

// Quick Start's button in the main window's bar, and its Chat Rooms entry
// below, in the main window's own coordinates.
constexpr int kQuickStartButtonX = 143, kQuickStartButtonY = 600;
constexpr int kQuickStartChatX = 150, kQuickStartChatY = 389;
constexpr const char* kSelectRoomTitle = "Select Chat Room";
// The select window's Cancel, in its own coordinates.
constexpr int kSelectCancelX = 285, kSelectCancelY = 265;

class ChatroomRoad : public Road {
 protected:
  // Elena invites the user to the demo's design room soon after the sign-in,
  // or, with `inviting` false, never.
  void useInvitationScenario(bool inviting = true) {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (nlohmann::json& party : scenario["messaging"]["parties"])
      if (party["address"] == kInviter)
        party["invites"] = inviting ? nlohmann::json::array({{{"at", 4000}, {"room", "design"}}})
                                    : nlohmann::json::array();
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(ChatroomRoad, AnInvitationFromTheDemosContactIsAcceptedAndOpensTheRoom) {
  useInvitationScenario();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();

  const unsigned long invitation = desk_.waitForWindow(kInvitationTitle, kWindowGuard);
  ASSERT_NE(0u, invitation) << "no invitation came\n" << client_->output();
  EXPECT_TRUE(waitUntilDrawn("Elena Petrova has invited you", kPictureGuard)) << drawnSoFar();
  expectShowsBlanking(kInvitationTitle, "chat-invitation.png", {kInvitationTime});
  // The pop-up widens to its text; its buttons keep to its right edge.
  clickIn(kInvitationTitle, desk_.geometry(invitation).width - kAcceptFromRight, kAcceptY);
  ASSERT_TRUE(desk_.waitUntilGone(invitation, kWindowGuard)) << "Accept left the invitation open";

  ASSERT_NE(0u, desk_.waitForWindow(kDesignRoomTitle, kWindowGuard)) << "the room never listed its participants";
  expectShows(kDesignRoomTitle, "chatroom-invited.png");
  EXPECT_TRUE(waitUntilDrawn("Elena Petrova", kPictureGuard)) << drawnSoFar();
  // Names, not the service's quoted name-and-address texts.
  EXPECT_EQ(std::string::npos, drawnSoFar().find("\"Elena Petrova\"")) << drawnSoFar();

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// The room list as a person finds it: Quick Start's Chat Rooms opens the
// select window with the demo's public rooms; Cancel closes it.
TEST_P(ChatroomRoad, QuickStartsChatroomsListsTheDemosRooms) {
  useInvitationScenario(false);
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  clickIn(kMainWindowTitle, kQuickStartButtonX, kQuickStartButtonY);
  ASSERT_TRUE(waitUntilDrawn("Chat Rooms", kWindowGuard)) << drawnSoFar();
  clickIn(kMainWindowTitle, kQuickStartChatX, kQuickStartChatY);
  const unsigned long select = desk_.waitForWindow(kSelectRoomTitle, kWindowGuard);
  ASSERT_NE(0u, select) << "Chat Rooms opened no window\n" << client_->output();
  expectShows(kSelectRoomTitle, "select-chatroom.png");
  clickIn(kSelectRoomTitle, kSelectCancelX, kSelectCancelY);
  ASSERT_TRUE(desk_.waitUntilGone(select, kWindowGuard)) << "Cancel left the select window open";

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, ChatroomRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
