// Invitations into chat rooms over the simulated chat server, each answered
// by its own controller: two at once, accepted into the room's window,
// declined plainly or with a reason (or not, when the reason is cancelled),
// ignored, failed joins that close or keep the pop-up, and expiry. Each
// controller goes exactly once, after the library has let go of it.

#include <list>
#include <memory>
#include <string>

#include "ChatEntryFakes.h"
#include "Controller/SessionRouting/ChatListenersFactory.h"
#include "Controller/IM/IncomingChatInvitationController.h"
#include "IMFixture.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::IncomingChatInvitationController;
using VRQTest::Lines;

const char* const kInvites = R"({"parties": [
    {"address": "sip:ann@example.test", "name": "Ann", "invites": [{"at": 1000, "room": "lobby"}]},
    {"address": "sip:ben@example.test", "name": "Ben", "invites": [{"at": 1000, "room": "full"}]},
    {"address": "sip:cy@example.test", "invites": [{"at": 1000, "room": "lobby", "acceptedElsewhere": true}]}],
  "chatServer": {"answerMs": 100, "invitationTimeoutMs": 30000, "rooms": [
    {"name": "lobby"},
    {"name": "full", "capacity": 1, "participants": [{"address": "sip:dan@example.test"}]}]}})";

// One pop-up as its controller sees it; counts the controller's end.
struct Popup : IncomingChatInvitationController::IIncomingChatInvitationView {
  Lines lines;
  int deleted = 0;
  void onReportResult(int result) override { lines.push_back("result " + std::to_string(result)); }
  void onInvitationText(const std::wstring& text, const std::wstring& time) override {
    lines.push_back(VRQ::toUtf8(text) + (time.empty() ? " (no time)" : ""));
  }
};

class WatchedInvitation : public IncomingChatInvitationController {
 public:
  WatchedInvitation(const VRQ::Controller::ChatInvitation* invitation, Popup* popup)
      : IncomingChatInvitationController(VRQ::Controller::ClientContext::current(), invitation), popup_(popup) {}
  ~WatchedInvitation() override { ++popup_->deleted; }

 private:
  Popup* popup_;
};

// Opens a pop-up per invitation, as the listener factory does.
class Popups : public VRQ::Net::IIncomingChatInvitationHandler {
 public:
  std::map<std::string, Popup> byRoom;
  std::map<std::string, IncomingChatInvitationController*> controllers;
  unsigned long nextId = 15001;
  void onInvite(const std::wstring& inviter, const std::wstring& roomName,
                VRQ::Net::ChatSessionHandler* session) override {
    VRQ::Controller::ChatInvitation invitation{session, inviter, roomName};
    // By the inviter's user name.
    const std::string who = VRQ::toUtf8(inviter.substr(4, inviter.find(L'@') - 4));
    Popup& popup = byRoom[who];
    auto* controller = new WatchedInvitation(&invitation, &popup);
    controller->view_ = &popup;
    controller->viewAttached(nextId++);
    controllers[who] = controller;
  }
};

class IncomingChatInvitationTest : public VRQTest::IMTest {
 protected:
  IncomingChatInvitationTest() : IMTest(kInvites), windows(s.net()) {}
  ~IncomingChatInvitationTest() override {
    for (auto& entry : popups.controllers)
      if (popups.byRoom[entry.first].deleted == 0) closeWindow(entry.first);
    settle();
    windows.rooms.clear();
    s.net().setChatInvitationHandler(nullptr);
  }
  void SetUp() override {
    IMTest::SetUp();
    client_.context.use(windows);
    client_.context.use(dialogs);
    s.net().setChatInvitationHandler(&popups);
    settle();
    ASSERT_EQ(popups.controllers.size(), 3u);
  }
  void settle() {
    for (int i = 0; i < 6; ++i) s.advance(200);
  }
  IncomingChatInvitationController& invitation(const std::string& room) { return *popups.controllers[room]; }
  Popup& popup(const std::string& room) { return popups.byRoom[room]; }
  // What the window's going does: the view leaves, then the controller is told.
  void closeWindow(const std::string& room) {
    IncomingChatInvitationController& controller = invitation(room);
    controller.view_ = nullptr;
    controller.viewDetached(15000);
  }

  VRQTest::RoomWindows windows;
  VRQTest::ScriptedDialogs dialogs;
  Popups popups;
  VRQTest::ClientState client_;
};

TEST_F(IncomingChatInvitationTest, TwoInvitationsAtOnceAreAnsweredApart) {
  EXPECT_EQ(popup("ann").lines, (Lines{"sip:ann@example.test has invited you to join the \"lobby\" chat room."}));
  EXPECT_EQ(popup("ben").lines, (Lines{"sip:ben@example.test has invited you to join the \"full\" chat room."}));
  invitation("ann").accept();
  settle();
  EXPECT_EQ(windows.take(), (Lines{"room lobby type 0"}));
  EXPECT_EQ(popup("ann").lines.back(), "result 2");
  EXPECT_EQ(popup("ben").lines.size(), 1u);
  // The room's window took the session over; closing the pop-up ends
  // nothing, and its controller goes with the library's confirmation.
  closeWindow("ann");
  settle();
  EXPECT_EQ(popup("ann").deleted, 1);
  EXPECT_EQ(windows.roomLog.size(), 0u);
  EXPECT_EQ(popup("ben").deleted, 0);
}

TEST_F(IncomingChatInvitationTest, FailedJoinsCloseOrKeepThePopup) {
  invitation("ben").accept();
  invitation("cy").accept();
  settle();
  EXPECT_EQ(windows.take(), (Lines{"info CHAT_ERRORTITLE The \"full\" room is full 3/0",
                                   "info CHAT_ERRORTITLE You have already accepted this invitation from another client! 3/0"}));
  EXPECT_EQ(popup("ben").lines.back(), "result 0");   // another try
  EXPECT_EQ(popup("cy").lines.back(), "result 1");  // closes
}

TEST_F(IncomingChatInvitationTest, DeclineIgnoreAndCloseEachEndTheControllerOnce) {
  struct Case {
    std::function<void(IncomingChatInvitationController&)> answer;
    int dialogAnswer;
    Lines dialogs;
  };
  const Case cases[] = {
      {[](IncomingChatInvitationController& c) { c.decline(true); }, 0, {"dialog 6120"}},
      {[](IncomingChatInvitationController& c) { c.decline(true); }, 1, {"dialog 6120"}},  // nothing sent
      {[](IncomingChatInvitationController& c) { c.decline(false); }, 0, {}},
  };
  const char* const rooms[] = {"ann", "ben", "cy"};
  for (std::size_t i = 0; i < 3; ++i) {
    dialogs.answer = cases[i].dialogAnswer;
    dialogs.typed = L"In a meeting %n";
    cases[i].answer(invitation(rooms[i]));
    EXPECT_EQ(dialogs.take(), cases[i].dialogs) << i;
    closeWindow(rooms[i]);
  }
  EXPECT_EQ(dialogs.lastMaxLength, 255u);
  settle();
  for (const char* room : rooms) EXPECT_EQ(popup(room).deleted, 1) << room;
}

TEST_F(IncomingChatInvitationTest, IgnoringDetachesWithoutAnAnswer) {
  invitation("ann").ignore();
  closeWindow("ann");
  settle();
  EXPECT_EQ(popup("ann").deleted, 1);
  // The invitation is still open on the server's side: it expires there.
  s.advance(30000);
  settle();
  EXPECT_EQ(popup("ben").lines.back(), "result -1");
}

TEST_F(IncomingChatInvitationTest, AnExpiredInvitationStaysUntilClosed) {
  dialogs.whileOpen = [this](void*) { s.advance(30000); };
  invitation("ann").decline(true);  // the reason dialog is open when it expires
  // All three invitations expire; each aborts its own dialogs.
  EXPECT_EQ(dialogs.take(), (Lines{"dialog 6120", "abort dialogs", "abort dialogs", "abort dialogs"}));
  EXPECT_EQ(popup("ann").lines.back(), "result -1");
  EXPECT_EQ(popup("ann").deleted, 0);
  closeWindow("ann");
  EXPECT_EQ(popup("ann").deleted, 1);
}

TEST_F(IncomingChatInvitationTest, ARoomWindowThatCannotBeMadeEndsTheInvitation) {
  windows.roomsOpen = false;
  invitation("ann").accept();
  settle();
  EXPECT_EQ(windows.take(), (Lines{"room lobby type 0 failed"}));
  EXPECT_EQ(popup("ann").lines.back(), "result -1");
  closeWindow("ann");
  settle();
  EXPECT_EQ(popup("ann").deleted, 1);
}

}  // namespace
