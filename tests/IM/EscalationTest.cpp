// Moving a conversation with ann on: into a chat room proposed under the
// user's name (the create-chat-room dialog answered by the test), or to the
// conference. The room creator must stay until the network library has let
// go of it, and a cancelled conference move changes nothing.

#include <functional>
#include <vector>

#include "Controller/IM/ChatServices.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "IMFixture.h"
#include "MessagingClient.h"
#include "Misc/Functor.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::InstantMessageController;
using VRQTest::Lines;

// The chat server answers after 100 ms, which is what the repeated advance(100) waits for. It
// expires the session at 5000, so just the test that advances 6000 gets that far.
const char* const kService = R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"}],
  "chatServer": {"answerMs": 100, "expiries": [{"at": 5000, "reason": "Idle"}], "rooms": [{"name": "lobby"}]}})";

// Replaces the chat services with recorded and scripted ones. A step queued for later is held
// until the test calls runQueued(), which lets a test put events such as an expiry between the
// start of the session and the dialog.
class EscalationServices : public VRQ::Controller::ChatServices {
 public:
  Lines lines;
  int rand = 0;
  bool privacy = false;
  std::wstring name = L"alice";
  // The dialog's answer, 1 for Cancel unless a test replaces it. It receives the real parameters,
  // so a test can act on the session while the dialog is open.
  std::function<int(VRQ::Controller::MakeSessionParams&)> dialog = [](VRQ::Controller::MakeSessionParams&) {
    return 1;
  };
  std::vector<VRQ::Functor> queued;

  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void* data) override {
    auto* params = static_cast<VRQ::Controller::MakeSessionParams*>(data);
    lines.push_back("dialog " + std::to_string(viewId) + " " + VRQ::toUtf8(params->roomName) + " " +
                    VRQ::toUtf8(params->participants.empty() ? std::wstring() : params->participants.front()));
    return dialog(*params);
  }
  void queueModalStep(const VRQ::Functor& step, int priority) override {
    lines.push_back("queued at " + std::to_string(priority));
    queued.push_back(step);
  }
  bool privacyForbidsChat() override { return privacy; }
  std::wstring userName() override { return name; }
  int random() override { return rand; }
  void runQueued() {
    std::vector<VRQ::Functor> steps;
    // The queue is emptied before the steps run, so a step that queues another cannot disturb the
    // loop, and the new one waits for the next call.
    steps.swap(queued);
    for (VRQ::Functor& step : steps) step();
  }
};

class EscalationTest : public VRQTest::IMTest {
 protected:
  EscalationTest() : IMTest(kService) {}
  void SetUp() override {
    // In before the controller is made, which takes its services then.
    client_.context.use(chat);
    IMTest::SetUp();
  }

  int liveSessions() { return static_cast<int>(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession)); }

  EscalationServices chat;
  VRQTest::ClientState client_;
};

// The two digits agree with the random number times 99, divided by 32767 and rounded down: 16384
// gives 49, 5000 gives 15 and 32767 gives 99. In the user's name the hyphen and apostrophe are
// dropped and the dot stays. The name of twenty digits is left out completely rather than cut
// short, which leaves "Room00".
TEST_F(EscalationTest, TheProposedRoomIsTheUserNameRoomAndTwoDigits) {
  struct Case {
    int rand;
    const wchar_t* user;
    const char* dialog;  // empty: no room could be named
  };
  const Case cases[] = {
      {0, L"alice", "dialog 5816 aliceRoom00 sip:ann@example.test"},
      {16384, L"alice", "dialog 5816 aliceRoom49 sip:ann@example.test"},
      {32767, L"alice", "dialog 5816 aliceRoom99 sip:ann@example.test"},
      {5000, L"jean-luc.o'brien", "dialog 5816 jeanluc.obrienRoom15 sip:ann@example.test"},
      {0, L"12345678901234567890", "dialog 5816 Room00 sip:ann@example.test"},
  };
  for (const Case& c : cases) {
    chat.rand = c.rand;
    chat.name = c.user;
    im->createChatroom();
    s.advance(100);
    chat.runQueued();
    s.advance(100);
    // One line for the queued step and one for the dialog. Asserted, because the second is read
    // next.
    ASSERT_EQ(chat.lines.size(), 2u);
    EXPECT_EQ(chat.lines[1], c.dialog);
    chat.lines.clear();
  }
  EXPECT_EQ(InstantMessageController::chatroomCreatorsAlive(), 0);
  EXPECT_EQ(liveSessions(), 0);
}

// Creating the room starts a session first; when the server answers, the dialog is queued rather
// than opened on the spot. Cancel asks for the session to end, and the confirmation arrives with
// the next advance, which frees the creator.
TEST_F(EscalationTest, CancelEndsTheSessionAndTheCreatorGoesOnlyOnTheConfirmation) {
  im->createChatroom();
  s.advance(100);
  EXPECT_EQ(chat.lines, (Lines{"queued at 5"}));
  chat.dialog = [](VRQ::Controller::MakeSessionParams& params) {
    EXPECT_NE(params.session, nullptr);
    return 1;  // Cancel
  };
  chat.runQueued();
  // Still the session's listener: it must stay until the library lets go.
  EXPECT_EQ(InstantMessageController::chatroomCreatorsAlive(), 1);
  s.advance(0);
  EXPECT_EQ(InstantMessageController::chatroomCreatorsAlive(), 0);
  EXPECT_EQ(liveSessions(), 0);
}

// The other way out: the window becomes the session's listener while the dialog is still open, so
// the creator has nothing to wait for and is gone as soon as the dialog returns. The session lives
// on until the room ends it.
TEST_F(EscalationTest, ARoomCreatedWithTheSessionKeepsItAndTheCreatorGoes) {
  Lines log;
  VRQTest::ChatClient room(s.net(), log, "room");
  im->createChatroom();
  s.advance(100);
  chat.dialog = [&](VRQ::Controller::MakeSessionParams& params) {
    // The dialog creates the room and opens its window, which takes over.
    s.net().chatSessionHandler_createRoom(params.session, params.roomName, false, VRQ::SelfCleanWString());
    room.takeOver(params.session);
    // Time moves on inside the dialog so that the server can answer the room request before the
    // dialog closes.
    s.advance(100);
    return InstantMessageController::kRoomCreatedAnswer;
  };
  chat.runQueued();
  EXPECT_EQ(InstantMessageController::chatroomCreatorsAlive(), 0);
  EXPECT_EQ(liveSessions(), 1);  // the room's
  room.end();
  s.advance(0);
  EXPECT_EQ(liveSessions(), 0);
}

// An answer of -1 is handled like Cancel: the session is ended and the creator goes with the
// confirmation.
TEST_F(EscalationTest, ADialogThatCouldNotRunLeavesNoSessionBehind) {
  im->createChatroom();
  s.advance(100);
  chat.dialog = [](VRQ::Controller::MakeSessionParams&) { return -1; };
  chat.runQueued();
  s.advance(0);
  EXPECT_EQ(InstantMessageController::chatroomCreatorsAlive(), 0);
  EXPECT_EQ(liveSessions(), 0);
}

TEST_F(EscalationTest, ExpiryBeforeTheDialogShowsNoDialogAndTheCreatorWaitsForTheConfirmation) {
  im->createChatroom();
  s.advance(6000);  // the server expires the session
  // The step was queued when the session started, before the expiry, and still runs. It has to
  // notice that the session is gone and skip the dialog.
  chat.runQueued();
  EXPECT_EQ(chat.lines, (Lines{"queued at 5"}));  // no dialog
  EXPECT_EQ(InstantMessageController::chatroomCreatorsAlive(), 1);
  s.advance(0);
  EXPECT_EQ(InstantMessageController::chatroomCreatorsAlive(), 0);
  EXPECT_EQ(liveSessions(), 0);
}

// The refusal comes before any session is started: nothing is queued, and the user sees one line
// in the conversation instead of a box.
TEST_F(EscalationTest, PrivacyForbidsTheRoomWithAnErrorLine) {
  chat.privacy = true;
  im->createChatroom();
  s.advance(100);
  EXPECT_EQ(chat.lines, (Lines{}));
  const Lines lines = view.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Chat sessions are not allowed while privacy is enabled"), std::string::npos) << lines[0];
  EXPECT_EQ(liveSessions(), 0);
}

TEST_F(EscalationTest, AConferenceMoveRoutesThePartyOnlyWhenConfirmed) {
  boxes.answer = 1;  // Cancel
  im->redirectToConference();
  EXPECT_FALSE(chat.routedToConference(L"sip:ann@example.test"));
  EXPECT_EQ(session.lines, (Lines{}));
  ASSERT_EQ(boxes.lines.size(), 1u);
  EXPECT_NE(boxes.lines[0].find("sip:ann@example.test"), std::string::npos) << boxes.lines[0];
  EXPECT_NE(boxes.lines[0].find(" 1/1"), std::string::npos) << boxes.lines[0];

  boxes.answer = 0;  // OK
  im->redirectToConference();
  // Asked with different capitals than the party's address, so the lookup must ignore case. The
  // conversation's own session is stopped once the move is confirmed, and not after Cancel.
  EXPECT_TRUE(chat.routedToConference(L"SIP:Ann@example.test"));
  EXPECT_EQ(session.lines, (Lines{"stop"}));
}

}  // namespace
