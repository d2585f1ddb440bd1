// The chat-room controller over the simulated chat server on the manual
// clock: the session handed over by the window that joined the room, the
// room's lines, sends to everybody and to the selected participants, topic
// and invitations, expiry with a dialog open, and the controller's end only
// once the network library has let go of it.

#include <algorithm>
#include <functional>
#include <list>
#include <map>

#include "Controller/IM/ChatServices.h"
#include "Controller/IM/ChatroomController.h"
#include "Controller/IM/ChatroomFrameController.h"
#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "IMFixture.h"
#include "Misc/Functor.h"
#include "Misc/StringUtils.h"
#include "MessagingClient.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "vrqdata/IMLog.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/ServicePackage.h"
#include "vrqmisc/SecureWString.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::ChatroomController;
using VRQTest::Lines;

// The server answers after 100 ms, so the tests step the clock by 100 to see a result. The parties
// are chosen to answer an invitation in three ways: Ann declines after 1000 ms, Ben lets the 10000
// ms timeout run out, Olaf is offline. Dan's lines at 3000 and 3500 and Eve's short visit show up
// just in tests that advance that far.
const char* const kRoom = R"({"parties": [
    {"address": "sip:ann@example.test", "name": "Ann", "invitations": {"answer": "decline", "reason": "Busy", "afterMs": 1000}},
    {"address": "sip:ben@example.test", "invitations": {"answer": "none"}},
    {"address": "sip:olaf@example.test", "online": false}],
  "chatServer": {"answerMs": 100, "maxMessageLength": 40, "invitationTimeoutMs": 10000,
    "rooms": [
      {"name": "lobby", "topic": "Welcome",
       "participants": [
         {"address": "sip:dan@example.test", "name": "\"Dan Brown\" <sip:dan@example.test>",
          "says": [{"at": 3000, "text": "hello <b>room</b>"}, {"at": 3500, "text": "psst", "private": true}]},
         {"address": "sip:bo@example.test", "name": "\"Bo\" <sip:bo@example.test>"},
         {"address": "sip:eve@example.test", "name": "eve", "joinMs": 4000, "leaveMs": 5000}]}]}})";

std::string u8(const std::wstring& text) { return VRQ::toUtf8(text); }

// What the chat-room controller asks of the client, recorded; dialogs answer
// what the test scripts.
class FakeChatServices : public VRQ::Controller::ChatServices {
 public:
  Lines lines;
  // An answer of 1 is what the topic test uses for cancel, so a test that scripts no dialog of its
  // own changes no topic.
  std::function<int(unsigned long, void*)> dialog = [](unsigned long, void*) { return 1; };
  // Set by a test to make the controller believe one of its dialogs is open, which decides whether
  // expiry has to abort dialogs first.
  bool modalsPending = false;
  std::vector<VRQ::Functor> queued;

  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void* data) override {
    lines.push_back("dialog " + std::to_string(viewId));
    return dialog(viewId, data);
  }
  bool hasPendingModals(VRQ::Controller::IController*) override { return modalsPending; }
  void abortModalDialogs(VRQ::Controller::IController*) override { lines.push_back("abort dialogs"); }
  // The step is kept rather than run, so a test can let other things happen first, such as the
  // room's deletion, and then call runQueued().
  void queueModalStep(const VRQ::Functor& step, int priority) override {
    lines.push_back("queued at " + std::to_string(priority));
    queued.push_back(step);
  }
  void addCollabLogEntry(const std::wstring& address) override { lines.push_back("recent " + u8(address)); }
  std::wstring userSipAddress() override { return L"sip:alice@example.test"; }
  int popUpMode() override { return 0; }
  void runQueued() {
    std::vector<VRQ::Functor> steps;
    // Swapped out before the loop: a step that queues another one appends to the emptied member
    // and cannot disturb the iteration. The new step waits for the next runQueued().
    steps.swap(queued);
    for (VRQ::Functor& step : steps) step();
  }
  // Hands out the lines and empties the record, so each expectation covers just what happened
  // since the previous take().
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

class Owner : public VRQ::Controller::IController {
 public:
  void viewAttached() override {}
  void viewDetached() override {}
};

// The room's view and its frame as the controller sees them: lines as text.
class RoomView : public ChatroomController::IChatroomView, public ChatroomController::IChatroomInfoHandler {
 public:
  Lines lines;
  std::wstring styleSheet;
  void onRefreshMessages(const std::wstring&) override { lines.push_back("refresh"); }
  void onMessageSent() override { lines.push_back("sent"); }
  const std::wstring& getStyleSheetHtml() override { return styleSheet; }
  // Without the time stamp in front.
  void onChatMessage(const std::wstring& html) override {
    std::string line = u8(VRQ::Data::htmlToText(html));
    // Cuts the stamp up to and including the first "] ", as in "[10:15] Me: hi", where the bracket
    // is at index 6 and 8 characters go, leaving "Me: hi". A line that does not start with a
    // bracket, or has no "] ", stays whole, and the empty check keeps line[0] valid.
    if (!line.empty() && line[0] == '[' && line.find("] ") != std::string::npos) line.erase(0, line.find("] ") + 2);
    lines.push_back(line);
  }
  void onParticipantList(const std::list<VRQ::Net::ChatParticipantEntry>& participants) override {
    // Each row becomes "[name|address]" in the order received. The entry for everybody has an
    // empty address and so reads "[All Participants|]".
    std::string list = "rows";
    for (const auto& p : participants) list += " [" + u8(p.name) + "|" + u8(p.address) + "]";
    lines.push_back(list);
  }
  void onChatExpired() override { lines.push_back("expired"); }
  void onTopic(const std::wstring& topic) override { lines.push_back("frame topic " + u8(topic)); }
  void onParticipantNumber(std::size_t count) override { lines.push_back("frame count " + std::to_string(count)); }
  // Counted instead of recorded, so these signals do not mix into the expected lines. This
  // overload without arguments is separate from the one above that takes the line's text.
  void onChatMessage() override { ++activity; }
  void onChatEnded() override { lines.push_back("frame ended"); }
  int activity = 0;
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

// Tells when it is deleted.
class WatchedRoom : public ChatroomController {
 public:
  // The flag belongs to the caller and must outlive the room, because the destructor writes to it,
  // possibly well after the test let go of the pointer.
  WatchedRoom(IController* owner, const VRQ::Controller::ChatroomSessionData* data, bool* deleted)
      : ChatroomController(VRQ::Controller::ClientContext::current(), owner, data), deleted_(deleted) {}
  ~WatchedRoom() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

// The dock joins the lobby first and the room's controller then takes over its session. A test
// that closes the room itself must set room to null, or the fixture's destructor would use a
// deleted controller.
class ChatroomTest : public VRQTest::IMTest {
 protected:
  ChatroomTest() : IMTest(kRoom), dock(s.net(), dockLog, "dock") {}
  ~ChatroomTest() override {
    // Closes a room the test left open while the members it uses are still alive. The handler and
    // view are taken off first so the closing reports nothing to them. The final advance(0)
    // delivers the pending listener removal, on which the controller deletes itself.
    if (room != nullptr) {
      room->removeInfoHandler(&view);
      room->setView(nullptr);
      room->endChat();
      room->releaseWhenDone();
      s.advance(0);
    }
  }

  void SetUp() override {
    IMTest::SetUp();
    // Has to come before any room is made: the controller is built over the current context and
    // would otherwise find the default chat services.
    client_.context.use(chat);
    dock.create();
    // Lets the session's creation be answered before the join, which needs dock.session. The
    // second advance lets the join complete.
    s.advance(100);
    s.net().chatSessionHandler_joinRoom(dock.session, L"lobby", VRQ::SelfCleanWString());
    s.advance(100);
    // Forgets the joining, so that what the dock logs next comes from the handover.
    dockLog.clear();
  }

  // Opens the room's controller with the dock's session, as the window would.
  void open(const std::wstring& topic = std::wstring(), const std::list<std::wstring>& invitees = {}) {
    VRQ::Controller::ChatroomSessionData data;
    data.chatSession = dock.session;
    data.roomName = L"lobby";
    data.roomType = 0;
    data.topic = topic;
    data.invitees = invitees;
    room = new WatchedRoom(&owner, &data, &deleted);
    // Handler and view are registered before viewAttached(), because attaching writes the welcome
    // line at once and the tests expect to receive it.
    room->addInfoHandler(&view);
    room->setView(&view);
    room->viewAttached();
  }

  // Goes through the message buffer as typed input does, which is why tests can check with
  // getMessage() that the text is gone afterwards.
  void type(const std::wstring& text) {
    room->addTextToMessage(text, 0, 0, 0, 0, false);
    room->sendMessage();
  }

  // Declared before dock, which is constructed with it and writes to it, so it is also destroyed
  // after dock.
  Lines dockLog;
  VRQTest::ChatClient dock;
  FakeChatServices chat;
  Owner owner;
  RoomView view;
  // Not owned here: the controller deletes itself after releaseWhenDone(), so this pointer is
  // stale from then on and must not be deleted by a test.
  ChatroomController* room = nullptr;
  bool deleted = false;
  // Declared last and therefore destroyed first, so the context that refers to chat is gone before
  // chat itself.
  VRQTest::ClientState client_;
};

TEST_F(ChatroomTest, TakesTheSessionOverAndMapsParticipantsFromTheirNameTexts) {
  open();
  // The welcome line needs no answer from the server: it is there before the clock moves.
  EXPECT_EQ(view.take(), (Lines{"Welcome to the \"lobby\" room."}));
  s.advance(100);
  // The controller's taking over ends the dock's part as the session's listener.
  EXPECT_EQ(dockLog, (Lines{"dock: removed"}));
  // Bo's quoted name has two characters, too few to be used, so his address stands in for it, as
  // Alice's does for her. The entry for everybody is a row but not a participant: four rows, count
  // 3.
  EXPECT_EQ(view.take(), (Lines{"frame topic Welcome", "rows [All Participants|] [Dan Brown|sip:dan@example.test] "
                                "[sip:bo@example.test|sip:bo@example.test] [sip:alice@example.test|sip:alice@example.test]",
                                "frame count 3"}));
  const std::map<std::wstring, std::wstring> expected = {{L"sip:alice@example.test", L"sip:alice@example.test"},
                                                         {L"sip:bo@example.test", L"sip:bo@example.test"},
                                                         {L"sip:dan@example.test", L"Dan Brown"}};
  EXPECT_EQ(room->getParticipants(), expected);
  EXPECT_EQ(view.activity, 1);  // the welcome line

  // Senders are shown by their display names; private lines say so.
  s.advance(5000);
  // Dan's tags act as markup and do not appear in the text. Eve's name has no quotes, so her lines
  // carry her address.
  EXPECT_EQ(view.take(), (Lines{"Dan Brown: hello room", "(private from Dan Brown): psst", "sip:eve@example.test has joined.",
                                "sip:eve@example.test has left."}));
}

// The two expected texts are separate because a plain name without quotes is good enough for the
// list but not for the conversation.
struct NameTextCase {
  std::wstring name;
  std::wstring shown;  // in the conversation's lines
  std::string row;     // in the participants' list
};

TEST_F(ChatroomTest, DisplayNamesNeedThreeCharactersBetweenTheQuotes) {
  open();
  // The name runs from the first quote to the last, so inner quotes survive in the last case. "Bo"
  // is too short and an unclosed quote gives no name, so both fall back to the address. The
  // unquoted Bob stays in the row, while the conversation shows the address.
  const NameTextCase cases[] = {
      {L"\"Bo\" <sip:p@example.test>", L"sip:p@example.test", "sip:p@example.test"},
      {L"\"Bob\" <sip:p@example.test>", L"Bob", "Bob"},
      {L"\"Bob <sip:p@example.test>", L"sip:p@example.test", "sip:p@example.test"},
      {L"Bob", L"sip:p@example.test", "Bob"},
      {L"", L"sip:p@example.test", "sip:p@example.test"},
      {L"x \"A \"B\" C\" y", L"A \"B\" C", "A \"B\" C"},
  };
  for (const NameTextCase& c : cases) {
    view.take();
    // Called directly, without the server. Each call describes the same address with another name,
    // so the entry checked is the one the latest list left.
    room->onParticipantList({VRQ::Net::ChatParticipantEntry{c.name, L"sip:p@example.test"}});
    EXPECT_EQ(room->getParticipants().at(L"sip:p@example.test"), c.shown) << u8(c.name);
    const Lines told = view.take();
    // Searched for rather than compared with the whole record, since a new list may cause other
    // lines beside the rows.
    EXPECT_NE(told.end(), std::find(told.begin(), told.end(),
                                    "rows [All Participants|] [" + c.row + "|sip:p@example.test]"))
        << u8(c.name);
  }
  // A sender with tags and blanks around it, known or not.
  view.take();
  // Relies on the loop's last case, which left this address known as A "B" C. The tags are removed
  // whatever their case and the blanks trimmed before the lookup. An unknown sender is shown by
  // the address, and the message whose first flag is true gets no sender at all.
  room->onChatMessage(VRQ::Net::ChatMessage{false, false, L" <B>sip:p@example.test</b> ", L"one"});
  room->onChatMessage(VRQ::Net::ChatMessage{false, false, L"<b>sip:zed@example.test</B>", L"two"});
  room->onChatMessage(VRQ::Net::ChatMessage{true, false, L"server", L"three"});
  EXPECT_EQ(view.take(), (Lines{"A \"B\" C: one", "sip:zed@example.test: two", "three"}));
}

TEST_F(ChatroomTest, SendsToEverybodyOrToTheSelectedAndShowsTheLineOnlyOnItsResult) {
  open();
  s.advance(100);
  view.take();
  type(L"hi all");
  EXPECT_EQ(view.take(), (Lines{}));  // nothing before the result
  s.advance(100);
  EXPECT_EQ(view.take(), (Lines{"Me: hi all", "sent"}));

  room->setSelectedParticipants({L"sip:dan@example.test"});
  type(L"just you");
  s.advance(100);
  const Lines lines = view.take();
  ASSERT_EQ(lines.size(), 2u);
  // With a selection the line names the recipient, here by address, so it differs from the plain
  // "Me:" of a message to everybody.
  EXPECT_NE(lines[0].find("sip:dan@example.test"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("just you"), std::string::npos) << lines[0];
  EXPECT_EQ(room->getMessage(), L"");
}

TEST_F(ChatroomTest, TooLongForTheServerIsReportedFromTheModalQueueAndDiscarded) {
  open();
  s.advance(100);
  view.take();
  // The text has 47 characters and the server takes 40, so the refusal comes back with the
  // server's answer, not from a check while typing.
  type(L"far too long for this server, which takes forty");
  s.advance(100);
  EXPECT_EQ(view.take(), (Lines{}));  // neither a line nor "sent"
  // The refusal itself only queues the report. The typed text is dropped right away, without
  // waiting for that report to run.
  EXPECT_EQ(chat.take(), (Lines{"queued at 5"}));
  EXPECT_EQ(room->getMessage(), L"");
  view.lines.clear();
  chat.runQueued();
  EXPECT_EQ(view.take(), (Lines{}));
  ASSERT_FALSE(room->getLog()->getLines().empty());
  // The report ends up as the log's last line, although the view was sent nothing when the queued
  // step ran.
  EXPECT_NE(u8(VRQ::Data::IMLog::toText(room->getLog()->getLines().back())).find("too long"), std::string::npos);
}

TEST_F(ChatroomTest, ASlashCommandIsRefusedLocally) {
  open();
  s.advance(100);
  view.take();
  type(L"/kick dan");
  s.advance(100);
  // The refusal is the single line even after the server has had its 100 ms: no "sent" follows,
  // and the text is discarded.
  EXPECT_EQ(view.take(),
            (Lines{"The \"/\" at the beginning of your input is not allowed in current version of Orvelle."}));
  EXPECT_EQ(room->getMessage(), L"");
}

TEST_F(ChatroomTest, TopicAndInvitationAnswersBecomeLines) {
  open(L"Plans", {L"sip:ann@example.test", L"sip:ben@example.test", L"sip:olaf@example.test"});
  // The invitees enter the recent list during open(), before any answer and whether or not they
  // can be reached: Olaf is offline and listed all the same.
  EXPECT_EQ(chat.take(), (Lines{"recent sip:ann@example.test", "recent sip:ben@example.test",
                                "recent sip:olaf@example.test"}));
  s.advance(100);
  Lines lines = view.take();
  // The topic reaches the frame first; the change is written as a line too.
  const Lines expectedStart = {"Welcome to the \"lobby\" room.", "frame topic Plans",
                               "sip:alice@example.test has changed the topic to Plans"};
  ASSERT_GE(lines.size(), 3u);
  // Just the first three lines are pinned in order. The invitation lines after them are looked up
  // wherever they fall.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), expectedStart);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "An invitation to join this room has been sent to sip:ann@example.test"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "User sip:olaf@example.test is not available."), lines.end());
  // Long enough for the full 10000 ms timeout, so the lines come in the order of their times:
  // Ann's refusal after 1000 ms, Dan's and Eve's lines between 3000 and 5000, and Ben's silence
  // last.
  s.advance(10000);
  EXPECT_EQ(view.take(), (Lines{"sip:ann@example.test has declined your invitation and sent the following response: Busy.",
                                "Dan Brown: hello room", "(private from Dan Brown): psst",
                                "sip:eve@example.test has joined.", "sip:eve@example.test has left.",
                                "sip:ben@example.test did not respond to your invitation."}));

  // A topic change without a changer only updates the frame.
  room->onTopic(L"Quiet", L"");
  room->onTopicRejected();
  // A refusal without a response text leaves out the part about the response. An answer code with
  // no text of its own, here 9, still produces a line, an empty one.
  room->onInvitationResponse(2, L"sip:x@example.test", L"");
  room->onInvitationResponse(9, L"sip:x@example.test", L"");
  EXPECT_EQ(view.take(), (Lines{"frame topic Quiet",
                                "The topic you entered is not valid. Topics must not contain \";\" or \"|\" symbols, "
                                "and must be less than 50 characters in length.",
                                "sip:x@example.test has declined your invitation.", ""}));
}

TEST_F(ChatroomTest, TheTopicDialogSetsTheTopicOnOk) {
  open();
  s.advance(100);
  view.take();
  chat.dialog = [](unsigned long id, void* data) {
    // The dialog's data is untyped, so the cast has to match the view id: 6123 comes with a
    // SingleEditRequest, 5815 with MakeSessionParams.
    auto* request = static_cast<VRQ::Controller::SingleEditRequest*>(data);
    EXPECT_EQ(id, 6123u);
    EXPECT_EQ(request->maxLength, 50u);
    request->text = L"Lunch";
    // 0 is this dialog's OK. The controller reads the text back from the same request after the
    // call returns.
    return 0;
  };
  room->setTopic();
  s.advance(100);
  EXPECT_EQ(view.take(), (Lines{"frame topic Lunch", "sip:alice@example.test has changed the topic to Lunch"}));

  // Cancel sets nothing.
  chat.dialog = [](unsigned long, void* data) {
    // The text is filled in on purpose: the answer alone must decide, so an edited text is ignored
    // on cancel.
    static_cast<VRQ::Controller::SingleEditRequest*>(data)->text = L"Never";
    return 1;
  };
  room->setTopic();
  s.advance(100);
  EXPECT_EQ(view.take(), (Lines{}));
}

TEST_F(ChatroomTest, ExpiryWithADialogOpenAbortsItAndNothingIsSetOrInvited) {
  open();
  s.advance(100);
  view.take();
  chat.take();
  // The session expires while the topic dialog runs; its abort answers -1.
  chat.dialog = [this](unsigned long, void* data) {
    static_cast<VRQ::Controller::SingleEditRequest*>(data)->text = L"Late";
    chat.modalsPending = true;
    // Expiry arrives inside setTopic(), which is still waiting for its dialog to return, so the
    // controller is entered a second time here.
    room->onChatSessionExpired(L"Idle too long");
    return -1;
  };
  room->setTopic();
  s.advance(100);
  EXPECT_EQ(chat.take(), (Lines{"dialog 6123", "abort dialogs"}));
  // The view is told "expired" once, although both the expiry and the aborted dialog pass through
  // the controller.
  EXPECT_EQ(view.take(), (Lines{"Your session has expired. Goodbye.", "expired"}));

  chat.dialog = [](unsigned long, void* data) {
    // A target is chosen before the abort, so the missing "recent" entry below shows that -1 wins
    // over the dialog's contents.
    static_cast<VRQ::Controller::MakeSessionParams*>(data)->targets.push_back(L"sip:ann@example.test");
    return -1;
  };
  room->invite();
  s.advance(100);
  EXPECT_EQ(chat.take(), (Lines{"dialog 5815"}));
  // The answer -1 alone makes the controller tell the view of the expiry: no new expiry was
  // reported here.
  EXPECT_EQ(view.take(), (Lines{"expired"}));

  // Without a dialog the view hears the expiry directly.
  chat.modalsPending = false;
  // The reason selects the text: an empty one gives the logged-out line, while "Idle too long"
  // above gave the expired line without being quoted itself.
  room->onChatSessionExpired(L"");
  EXPECT_EQ(view.take(), (Lines{"You logged out and the chat session is ended !", "expired"}));
  EXPECT_EQ(chat.take(), (Lines{}));
}

TEST_F(ChatroomTest, TheInviteDialogsChoiceIsInvited) {
  open();
  s.advance(100);
  view.take();
  chat.take();
  chat.dialog = [](unsigned long, void* data) {
    static_cast<VRQ::Controller::MakeSessionParams*>(data)->targets.push_back(L"sip:olaf@example.test");
    // Inviting has its own accepting answer. The chosen targets then go the same way as the
    // invitees given at opening: recent list first, then the server's answer.
    return ChatroomController::kInviteAnswer;
  };
  room->invite();
  s.advance(100);
  EXPECT_EQ(chat.take(), (Lines{"dialog 5815", "recent sip:olaf@example.test"}));
  EXPECT_EQ(view.take(), (Lines{"User sip:olaf@example.test is not available."}));
}

TEST_F(ChatroomTest, DeletionWaitsForTheListenerRemovalWhileTheSessionIsHeld) {
  open();
  s.advance(100);
  ChatroomController* closing = room;
  // Cleared before the release, so the fixture's destructor does not close the same controller
  // again.
  room = nullptr;
  closing->removeInfoHandler(&view);
  closing->setView(nullptr);
  closing->endChat();
  // Still the session's listener: the controller must stay until confirmed.
  closing->releaseWhenDone();
  EXPECT_FALSE(deleted);
  // No time passes, but what is already due is delivered, including the confirmation the
  // controller waits for.
  s.advance(0);
  EXPECT_TRUE(deleted);
  // The session's handle must be given back too, not just the controller deleted.
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 0u);
}

TEST_F(ChatroomTest, DeletionIsImmediateOnceTheSessionWasReleased) {
  open();
  s.advance(100);
  room->endChat();
  // Delivers the listener removal before the release this time, so getChatSession() is already
  // null and releaseWhenDone() has nothing to wait for.
  s.advance(0);
  EXPECT_EQ(room->getChatSession(), nullptr);
  room->removeInfoHandler(&view);
  // The controller is deleted inside this call, so no advance is needed and the pointer is dead on
  // return.
  room->releaseWhenDone();
  room = nullptr;
  EXPECT_TRUE(deleted);
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 0u);
}

// The report of a message too long waits on the modal queue while the room
// is closed and deletes itself: reached later, it finds the room gone
// (called on the freed controller, it crashed).
TEST_F(ChatroomTest, AReportStillQueuedWhenTheRoomDeletesItselfDoesNothing) {
  open();
  s.advance(100);
  type(L"far too long for this server, which takes forty");
  s.advance(100);
  // Asserted, because the rest proves nothing unless the report is really still waiting when the
  // room goes.
  ASSERT_EQ(chat.take(), (Lines{"queued at 5"}));
  room->endChat();
  s.advance(0);
  room->removeInfoHandler(&view);
  room->setView(nullptr);
  room->releaseWhenDone();
  room = nullptr;
  ASSERT_TRUE(deleted);
  view.take();
  // The step runs with its controller already deleted. It must notice that and leave view and
  // services untouched.
  chat.runQueued();
  EXPECT_EQ(view.take(), (Lines{}));
  EXPECT_EQ(chat.take(), (Lines{}));
}

}  // namespace

namespace {

// The frame window as its controller sees it.
class FrameWindow : public VRQ::Controller::ChatroomFrameController::IChatroomFrameWindow {
 public:
  Lines lines;
  void onTopic(const std::wstring& text) override { lines.push_back("topic " + u8(text)); }
  void onChatroomTitle(const std::wstring& text) override { lines.push_back("title " + u8(text)); }
  void onNewChatMessage() override { lines.push_back("new line"); }
  void setActivateOnShow(bool activate) override { lines.push_back(activate ? "activate" : "no activate"); }
};

// Uses the fixture for the joined dock and the services but never calls open(), so room stays null
// and the destructor has nothing to close. The frame controller makes its own room controller.
class ChatroomFrameTest : public ChatroomTest {};

TEST_F(ChatroomFrameTest, TitleAndTopicFollowTheRoomAndCloseEndsTheChat) {
  struct Case {
    int type;
    const char* title;
  };
  const Case cases[] = {{0, "title lobby <Public> [ Participants: 3 ]"},
                        {1, "title lobby <Private> [ Participants: 3 ]"},
                        {2, "title lobby <Password-protected> [ Participants: 3 ]"}};
  for (const Case& c : cases) {
    // The first round uses the session joined in SetUp(). Each frame takes the dock's session
    // over, so later rounds must create and join a new one.
    if (dock.session == nullptr) {
      dock.create();
      s.advance(100);
      s.net().chatSessionHandler_joinRoom(dock.session, L"lobby", VRQ::SelfCleanWString());
      s.advance(100);
    }
    VRQ::Controller::ChatroomSessionData data;
    data.chatSession = dock.session;
    data.roomName = L"lobby";
    data.roomType = c.type;
    auto* frame = new VRQ::Controller::ChatroomFrameController(VRQ::Controller::ClientContext::current(), &data);
    FrameWindow window;
    frame->setWindow(&window);
    // 42 is an arbitrary view id. It comes back in the "destroy 42" and "forget 42" expected after
    // the close.
    frame->viewAttached(42);
    // Before the topic arrives the line reads the label alone.
    EXPECT_EQ(window.lines, (Lines{"topic Topic:", "activate"}));
    window.lines.clear();
    frame->getChatroomController()->viewAttached();  // the welcome line
    s.advance(100);
    // The welcome line signals activity first, then the server's answer brings the topic and the
    // participant count, which completes the title. Here too the count leaves out the entry for
    // everybody.
    EXPECT_EQ(window.lines, (Lines{"new line", "topic Topic: Welcome", c.title}));
    window.lines.clear();
    boxes.take();
    // The window is a local of this round and is detached before the close, so the frame keeps no
    // pointer to it.
    frame->setWindow(nullptr);
    frame->close();
    EXPECT_EQ(boxes.take(), (Lines{"destroy 42", "forget 42"}));
    s.advance(0);
    EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 0u);
  }
}

}  // namespace

namespace {

// The view manager may drop the window's controller without a close (at its
// own end): the room is left and the room's controller goes once let go.
TEST_F(ChatroomFrameTest, AFrameControllerDroppedWithoutCloseLeavesTheRoom) {
  VRQ::Controller::ChatroomSessionData data;
  data.chatSession = dock.session;
  data.roomName = L"lobby";
  auto* frame = new VRQ::Controller::ChatroomFrameController(VRQ::Controller::ClientContext::current(), &data);
  frame->getChatroomController()->viewAttached();
  delete frame;
  // Passes Dan's messages at 3000 and 3500 ms, so a listener left behind by the deleted frame
  // would be called here.
  s.advance(5000);  // the room goes on talking meanwhile
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 0u);
}

}  // namespace

namespace {

// The client's own chat services read the service package's privacy flag,
// as the service's caller-identity privacy sets it: an anonymous user makes
// no chat room.
TEST(ChatServicesPrivacy, TheServicesCallerIdPrivacyForbidsChatRooms) {
  VRQ::Controller::ChatServices services;
  // The provisioning manager is shared, so the package is cleared at the start for a known state
  // and again at the end, leaving nothing to later tests.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  EXPECT_FALSE(services.privacyForbidsChat()) << "no package";
  for (bool privacy : {false, true}) {
    VRQ::Net::ServicePackage received;
    // Chat is enabled in both rounds, so the result can differ only through the privacy flag.
    received.setEnabledFeatures(VRQ::Data::ServicePackage::Chat);
    VRQ::Net::ServicePackage::Records records;
    records.clid.namePrivacy = privacy;
    received.setRecords(records);
    // The flag is set on the network side's package and converted, so the test covers the
    // conversion as well as the reading of the result.
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::toDataServicePackage(received)));
    EXPECT_EQ(privacy, services.privacyForbidsChat());
  }
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
}

}  // namespace
