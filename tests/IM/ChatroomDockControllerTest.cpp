// The chat-room dock's controller over the simulated chat server: one
// operation at a time, the password asked for by the room's name in any
// case, the creation checks, the failure messages (a server's reason shown
// as it came), the refresh one second after a room was entered on the
// manual clock, and a room window that cannot be made.

#include <list>
#include <string>

#include "ChatEntryFakes.h"
#include "Controller/IM/ChatroomDockController.h"
#include "IMFixture.h"
#include "Misc/MainActionQueue.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/ManualTimerClock.h"
#include "vrqmisc/SecureWString.h"

namespace {

using VRQ::Controller::ChatroomDockController;
using VRQTest::Lines;

const char* const kRooms = R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"}],
  "chatServer": {"answerMs": 100, "rooms": [
    {"name": "lobby", "topic": "Welcome", "participants": [{"address": "sip:dan@example.test"}]},
    {"name": "Board", "type": "password", "password": "board2026"},
    {"name": "busy", "joinError": {"code": 2, "reason": "The \"busy\" room is full"}}]}})";

// The dock as the controller sees it.
class DockView : public ChatroomDockController::ISelectChatroomView {
 public:
  Lines lines;
  void onReportResult(int result) override { lines.push_back("result " + std::to_string(result)); }
  void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) override {
    std::string list = "rooms";
    for (const auto& room : rooms)
      list += " " + VRQ::toUtf8(room.name) + "/" + std::to_string(room.userCount) + (room.passwordProtected ? "*" : "");
    lines.push_back(list);
  }
  void onBusy(bool busy) override { lines.push_back(busy ? "busy" : "idle"); }
  void onRecentListUpdated() override { lines.push_back("recents"); }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

class ChatroomDockControllerTest : public VRQTest::IMTest {
 protected:
  ChatroomDockControllerTest() : IMTest(kRooms), windows(s.net()) {}
  ~ChatroomDockControllerTest() override {
    if (dock != nullptr) {
      const std::size_t before = windows.lines.size();
      dock->view_ = nullptr;
      dock->viewDetached();
      // Without a session it is the view manager's to delete; with one it
      // goes by itself once the library let go.
      if (windows.lines.size() == before || windows.lines.back() != "forget 6250") delete dock;
    }
    for (int i = 0; i < 6; ++i) s.advance(200);
    windows.rooms.clear();
  }

  void SetUp() override {
    IMTest::SetUp();
    client_.context.use(windows);
    client_.context.use(dialogs);
    VRQ::setMainActionQueue(&s.queue());
    dock = new ChatroomDockController(VRQ::Controller::ClientContext::current());
    dock->view_ = &view;
    dock->viewAttached();
    settle();  // the session, then the room list
    first = view.take();
  }

  // Each request and its answer take a step of the service's clock.
  void settle() {
    for (int i = 0; i < 6; ++i) s.advance(200);
  }

  void create(const std::wstring& name, unsigned int type, const std::wstring& password = L"",
              const std::wstring& confirmation = L"") {
    dock->createChatroom(name, L"Plans", {L"sip:ann@example.test"}, type, VRQ::SelfCleanWString(password),
                         VRQ::SelfCleanWString(confirmation));
  }

  VRQTest::ManualTimerClock clock;
  VRQTest::RoomWindows windows;
  VRQTest::ScriptedDialogs dialogs;
  DockView view;
  Lines first;  // what the dock saw of its first list
  ChatroomDockController* dock = nullptr;
  VRQTest::ClientState client_;
};

TEST_F(ChatroomDockControllerTest, TheFirstListComesOverTheDocksOwnSession) {
  EXPECT_EQ(first, (Lines{"busy", "rooms lobby/1 Board/0* busy/0", "idle"}));
  EXPECT_NE(dock->session(), nullptr);
  EXPECT_EQ(dock->getChatroomTypes(), (std::vector<std::wstring>{L"Public", L"Private", L"Password"}));
}

TEST_F(ChatroomDockControllerTest, ASecondOperationWhileOneWaitsForItsSessionIsDropped) {
  // After a join the session belongs to the room; the next operation waits
  // for a new one.
  dock->joinRoom(L"lobby");
  settle();
  EXPECT_EQ(dock->session(), nullptr);
  view.take();
  dock->joinRoom(L"busy");
  EXPECT_TRUE(dock->operationPending());
  {
    VRQTest::ScopedCapture capture;
    dock->refreshRoomList();
    EXPECT_TRUE(capture.logger().contains("A chat operation is already in progress."));
  }
  EXPECT_EQ(view.take(), (Lines{"busy"}));  // the join's only
  settle();
  EXPECT_EQ(windows.take(), (Lines{"room lobby type 0", "info CHAT_ERRORTITLE The \"busy\" room is full 3/0"}));
  EXPECT_EQ(view.take(), (Lines{"result 0", "idle"}));
}

TEST_F(ChatroomDockControllerTest, APasswordIsAskedForByTheRoomsNameInAnyCase) {
  struct Case {
    std::wstring typed;
    int dialogAnswer;
    Lines dialogs;
    Lines windows;
  };
  const Case cases[] = {
      // Trimmed, matched without regard to case, sent as typed.
      {L"  bOARD ", 0, {"dialog 6124"}, {"room Board type 2"}},
      {L"board", 1, {"dialog 6124"}, {}},
      // Not in the list: joined without asking.
      {L"lobby", 0, {}, {"room lobby type 0"}},
  };
  for (const Case& c : cases) {
    dialogs.answer = c.dialogAnswer;
    dialogs.typed = L"board2026";
    dock->refreshRoomList();
    settle();
    view.take();
    dock->joinRoom(c.typed);
    settle();
    EXPECT_EQ(dialogs.take(), c.dialogs) << VRQ::toUtf8(c.typed);
    EXPECT_EQ(windows.take(), c.windows) << VRQ::toUtf8(c.typed);
    EXPECT_FALSE(dock->operationPending());
  }
}

TEST_F(ChatroomDockControllerTest, CreationChecksStopBeforeTheServer) {
  struct Case {
    std::wstring name;
    unsigned int type;
    std::wstring password, confirmation;
    Lines windows;
  };
  const Case cases[] = {
      {L"   ", 0, L"", L"", {"box CREATECHATROOM_INVALIDROOMNAMETITLE CREATECHATROOM_MISSINGROOMNAME 0/3"}},
      {L"a b c", 0, L"", L"", {"box CREATECHATROOM_INVALIDROOMNAMETITLE CREATECHATROOM_ROOMNAMEHASBLANK 0/3"}},
      {L"ab", 0, L"", L"", {"box CREATECHATROOM_INVALIDROOMNAMETITLE CREATECHATROOM_ROOMNAMETOOSHORT 0/3"}},
      {L"vault", 2, L"secret1", L"secret2",
       {"box CREATECHATROOM_INVALIDPASSWORDTITLE CREATECHATROOM_PASSWORDNOTCONFIRMED 0/3"}},
      {L"vault", 2, L"", L"", {"box CREATECHATROOM_INVALIDPASSWORDTITLE CREATECHATROOM_MISSINGPASSWORD 0/3"}},
      // The private type reads no password at all.
      {L" plans ", 1, L"x y", L"zz", {"room plans type 1 topic Plans invite sip:ann@example.test"}},
  };
  for (const Case& c : cases) {
    view.take();
    create(c.name, c.type, c.password, c.confirmation);
    settle();
    EXPECT_EQ(windows.take(), c.windows) << VRQ::toUtf8(c.name);
    const Lines seen = view.take();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "idle") << VRQ::toUtf8(c.name);
    settle();  // the refresh after a creation
  }
}

TEST_F(ChatroomDockControllerTest, ServerFailuresShowTheirTextsAndAReasonAsItCame) {
  struct Case {
    bool join;
    int code;
    std::wstring reason;
    Lines windows;
  };
  const Case cases[] = {
      {true, 1, L"The \"gone\" room does not exist", {"info CHAT_ERRORTITLE The \"gone\" room does not exist 3/0"}},
      {true, 4, L"no quotes", {"info CHAT_ERRORTITLE password is required for the \"\" room 3/0"}},
      {true, 6, L"Odd %n %s \"x\" %d", {"info CHAT_ERRORTITLE Odd %n %s \"x\" %d 3/0"}},
      {true, 0, L"", {}},
      {true, 42, L"%n%n", {"info CHAT_ERRORTITLE %n%n 3/0"}},
      {false, 5, L"Room \"%n\" exists", {"info CHAT_ERRORTITLE The \"%n\" room already exists 3/0"}},
      {false, 5, L"Room %n exists", {}},
      {false, 3, L"", {"info CHAT_ERRORTITLE The maximum number of rooms has been reached 3/0"}},
      {false, 0, L"%n", {}},
      {false, 9, L"%n", {}},
  };
  for (const Case& c : cases) {
    if (c.join)
      dock->onJoinRoomFailed(c.code, c.reason);
    else
      dock->onRoomCreateFailed(c.code, c.reason);
    EXPECT_EQ(windows.take(), c.windows) << c.code << " " << VRQ::toUtf8(c.reason);
    EXPECT_EQ(view.take(), (Lines{"result 0", "idle"}));
  }
  EXPECT_NE(dock->session(), nullptr);
}

TEST_F(ChatroomDockControllerTest, ARoomListErrorKeepsOrEmptiesTheList) {
  view.take();
  dock->onRoomListError(VRQ::Net::IChatroomListHandler::ServerError);
  EXPECT_EQ(windows.take(), (Lines{"info CHAT_ERRORTITLE SELECTCHATROOM_GETROOMLISTFAIL 1/0"}));
  EXPECT_EQ(view.take(), (Lines{"idle"}));
  dock->onRoomListError(VRQ::Net::IChatroomListHandler::NoRooms);
  EXPECT_EQ(windows.take(), Lines{});
  EXPECT_EQ(view.take(), (Lines{"rooms", "idle"}));
}

TEST_F(ChatroomDockControllerTest, TheListIsAskedForAgainASecondAfterARoomWasEntered) {
  create(L"plans", 0);
  settle();
  EXPECT_TRUE(dock->refreshArmed());
  // The timer fires while an operation waits for its session: it waits too.
  dock->joinRoom(L"lobby");
  clock.advance(ACE_Time_Value(1));
  ASSERT_TRUE(s.queue().waitForFunctors(1));
  s.queue().runAll();
  EXPECT_TRUE(dock->refreshArmed());
  settle();  // the session comes and the join goes through
  EXPECT_EQ(windows.take(), (Lines{"room plans type 0 topic Plans invite sip:ann@example.test", "room lobby type 0"}));
  // The dock's answer to the join asked for a list already; the timer stays.
  settle();
  view.take();
  clock.advance(ACE_Time_Value(1));
  ASSERT_TRUE(s.queue().waitForFunctors(1));
  s.queue().runAll();
  EXPECT_FALSE(dock->refreshArmed());
  settle();
  EXPECT_EQ(view.take(), (Lines{"busy", "rooms lobby/2 Board/0* busy/0 plans/1", "idle"}));
  EXPECT_EQ(windows.roomLog, Lines{});
}

TEST_F(ChatroomDockControllerTest, ARoomWindowThatCannotBeMadeLeavesTheDockUsable) {
  windows.roomsOpen = false;
  view.take();
  dock->joinRoom(L"lobby");
  settle();
  EXPECT_EQ(windows.take(), (Lines{"room lobby type 0 failed"}));
  EXPECT_EQ(view.take(), (Lines{"busy", "result 0", "idle"}));
  EXPECT_EQ(dock->session(), nullptr);
  // The next operation gets a new session.
  windows.roomsOpen = true;
  dock->joinRoom(L"lobby");
  settle();
  EXPECT_EQ(windows.take(), (Lines{"room lobby type 0"}));
}

}  // namespace
