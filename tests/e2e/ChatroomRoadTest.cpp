// An invitation to a chat room as a person takes one: a while after the
// demo's sign-in, the demo's scripted contact invites the user to a room;
// the invitation pops up naming her as the address book does, Accept is
// clicked, and the room opens with its participants by their names, its
// topic and its name in the title. Its Invite opens the invite dialog;
// closed with Alt+F4, the room leaves the keyboard's letters to the main
// window's fields.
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
// The room's Invite, in its own coordinates (left out of the room's
// picture after it was clicked: the pointer stays over it).
constexpr int kInviteX = 342, kInviteY = 35;
constexpr ScreenRect kInviteButton{304, 24, 78, 22};
constexpr const char* kInviteTitle = "Invite to Chat Room";
// The room's entry field, in its own coordinates; in the main window's,
// its directory button.
constexpr int kRoomEntryX = 190, kRoomEntryY = 350;
constexpr int kDirectoryButtonX = 185, kDirectoryButtonY = 115;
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

// Under openbox the window manager keeps the F4 of Alt+F4 and asks the room
// to close: the Alt press and release before that request are the room's,
// and do not start the main window's menu-bar mode (which would take the
// next click).
class ChatroomInvitationRoad : public ChatroomRoad {};

TEST_P(ChatroomInvitationRoad, AnInvitationFromTheDemosContactIsAcceptedAndOpensTheRoom) {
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

  // Invite opens the invite dialog over the room; Escape closes it and
  // leaves the room as it was, not ended.
  clickIn(kDesignRoomTitle, kInviteX, kInviteY);
  const unsigned long dialog = desk_.waitForWindow(kInviteTitle, kWindowGuard);
  ASSERT_NE(0u, dialog) << "Invite opened no dialog\n" << client_->output();
  expectShows(kInviteTitle, "invite-to-room.png");
  pressIn(kInviteTitle, "Escape");
  ASSERT_TRUE(desk_.waitUntilGone(dialog, kWindowGuard)) << "Escape left the invite dialog open";
  expectShowsBlanking(kDesignRoomTitle, "chatroom-after-invite.png", {kInviteButton});

  // Alt+F4 in the room closes it; the letters then typed into the main
  // window's search field stand there, none of them taken for a menu's.
  const unsigned long room = desk_.findWindow(kDesignRoomTitle);
  clickIn(kDesignRoomTitle, kRoomEntryX, kRoomEntryY);
  ASSERT_TRUE(desk_.waitForKeyboard(room, kWindowGuard));
  desk_.pressWithAlt("F4");
  ASSERT_TRUE(desk_.waitUntilGone(room, kWindowGuard)) << "Alt+F4 left the room open";
  clickIn(kMainWindowTitle, kDirectoryButtonX, kDirectoryButtonY);
  clickIn(kMainWindowTitle, kDirectorySearchX, kDirectorySearchY);
  ASSERT_TRUE(desk_.waitForKeyboard(mainWindow, kWindowGuard));
  desk_.type("Helpdesk");
  expectShows(kMainWindowTitle, "main-typed-after-room.png");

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

INSTANTIATE_TEST_SUITE_P(, ChatroomInvitationRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });
INSTANTIATE_TEST_SUITE_P(, ChatroomRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
