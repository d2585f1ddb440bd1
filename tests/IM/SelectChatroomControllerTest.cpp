// The select-chat-room window's controller over the simulated chat server:
// its own session and first list, the join rules (trimmed names, blank
// names refused, the password asked for by name in any case), failures,
// the create dialog giving the session back, and the session ended once
// when the window goes, the controller deleted only after the library let
// go of it.

#include <functional>
#include <list>
#include <string>

#include "ChatEntryFakes.h"
#include "Controller/IM/SelectChatroomController.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "IMFixture.h"
#include "support/ClientState.h"

namespace selectchatroomcontrollertest {
namespace {

using VRQ::Controller::SelectChatroomController;
using VRQTest::Lines;

const char* const kRooms = R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"}],
  "chatServer": {"answerMs": 100, "rooms": [
    {"name": "lobby", "participants": [{"address": "sip:dan@example.test"}]},
    {"name": "Board", "type": "password", "password": "board2026"},
    {"name": "busy", "joinError": {"code": 0, "reason": "Busy %n%s"}}]}})";

class Window : public SelectChatroomController::ISelectChatroomView {
 public:
  Lines lines;
  std::function<void(int)> onResult;
  void onReportResult(int result) override {
    lines.push_back("result " + std::to_string(result));
    if (onResult) onResult(result);
  }
  void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) override {
    lines.push_back("rooms " + std::to_string(rooms.size()));
  }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

class WatchedSelect : public SelectChatroomController {
 public:
  explicit WatchedSelect(int* deleted)
      : SelectChatroomController(VRQ::Controller::ClientContext::current()), deleted_(deleted) {}
  ~WatchedSelect() override { ++*deleted_; }

 private:
  int* deleted_;
};

class SelectChatroomControllerTest : public VRQTest::IMTest {
 protected:
  SelectChatroomControllerTest() : IMTest(kRooms), windows(s.net()) {}
  ~SelectChatroomControllerTest() override {
    if (deleted == 0) closeWindow();
    settle();
    windows.rooms.clear();
  }
  void SetUp() override {
    IMTest::SetUp();
    client_.context.use(windows);
    client_.context.use(dialogs);
    select = new WatchedSelect(&deleted);
    select->view_ = &window;
    select->viewAttached();
    settle();
    EXPECT_EQ(window.take(), (Lines{"rooms 3"}));
  }
  void settle() {
    for (int i = 0; i < 6; ++i) s.advance(200);
  }
  // The window's close: it goes, then the view manager's close goes on.
  void closeWindow() {
    const std::size_t before = windows.lines.size();
    select->view_ = nullptr;
    select->viewDetached();
    const bool outlives = windows.lines.size() > before;
    if (!outlives) delete select;
  }

  VRQTest::RoomWindows windows;
  VRQTest::ScriptedDialogs dialogs;
  Window window;
  int deleted = 0;
  SelectChatroomController* select = nullptr;
  VRQTest::ClientState client_;
};

TEST_F(SelectChatroomControllerTest, JoinRules) {
  struct Case {
    std::wstring typed;
    int dialogAnswer;
    bool sent;
    Lines windows;
    Lines dialogs;
  };
  const Case cases[] = {
      {L"   ", 0, false, {"box SELECTCHATROOM_INVALIDROOMNAMETITLE SELECTCHATROOM_MISSINGROOMNAME 0/3"}, {}},
      {L"9lives", 0, false, {"box SELECTCHATROOM_INVALIDROOMNAMETITLE CREATECHATROOM_ROOMNAMEALPHASTART 0/3"}, {}},
      {L"ab", 0, false, {"box CREATECHATROOM_INVALIDROOMNAMETITLE CREATECHATROOM_ROOMNAMETOOSHORT 0/3"}, {}},
      {L"BOARD", 1, false, {}, {"dialog 6124"}},
      // The server's reason is shown as it came.
      {L" busy ", 0, true, {"info CHAT_ERRORTITLE Busy %n%s 3/0"}, {}},
      {L"board", 0, true, {"room Board type 2"}, {"dialog 6124"}},
  };
  for (const Case& c : cases) {
    dialogs.answer = c.dialogAnswer;
    dialogs.typed = L"board2026";
    EXPECT_EQ(select->joinRoom(c.typed), c.sent) << VRQ::toUtf8(c.typed);
    settle();
    EXPECT_EQ(windows.take(), c.windows) << VRQ::toUtf8(c.typed);
    EXPECT_EQ(dialogs.take(), c.dialogs) << VRQ::toUtf8(c.typed);
  }
  // Joined: the window closes, and the room's window holds the session.
  EXPECT_EQ(window.take(), (Lines{"result 0", "result 1", "result -1"}));
}

TEST_F(SelectChatroomControllerTest, TheSessionEndsOnceWhenTheWindowGoesAndTheControllerAfterIt) {
  closeWindow();
  EXPECT_EQ(windows.take(), (Lines{"forget 6233"}));
  EXPECT_EQ(deleted, 0);  // the library still calls it
  settle();
  EXPECT_EQ(deleted, 1);
}

// The window closes through the view manager, whose destroying the window
// is what tells the controller that the library still calls it: closed with
// the library's notice still on its way, the controller stays until the
// notice came, rather than being deleted under it.
TEST_F(SelectChatroomControllerTest, ClosedThroughTheViewManagerItStaysUntilTheLibraryLetGo) {
  struct Case {
    const char* name;
    bool joined;  // closed as the room's window took the session over
    Lines windows;
  };
  const Case cases[] = {
      {"cancelled", false, {"destroy 6233", "forget 6233"}},
      {"joined", true, {"room lobby type 0", "destroy 6233", "forget 6233"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (select == nullptr) {
      deleted = 0;
      select = new WatchedSelect(&deleted);
      select->view_ = &window;
      select->viewAttached();
      settle();
      window.take();
    }
    windows.whileDestroying = [this] {
      select->view_ = nullptr;
      select->viewDetached();
    };
    int deletedByClose = -1;
    auto closeNow = [&] {
      select->close();
      deletedByClose = deleted;
    };
    if (c.joined) {
      window.onResult = [&](int result) {
        if (result == SelectChatroomController::ReportJoined) closeNow();
      };
      EXPECT_TRUE(select->joinRoom(L"lobby"));
    } else {
      closeNow();
    }
    settle();
    EXPECT_EQ(windows.take(), c.windows);
    ASSERT_EQ(deletedByClose, 0) << "deleted while the library still called it";
    EXPECT_EQ(deleted, 1);
    windows.whileDestroying = nullptr;
    window.onResult = nullptr;
    window.take();
    select = nullptr;
  }
  // The room's window kept its session.
  ASSERT_EQ(windows.rooms.size(), 1u);
}

TEST_F(SelectChatroomControllerTest, TheCreateDialogGivesTheSessionBackUnlessItMadeARoom) {
  struct Case {
    int answer;
    Lines window;
  };
  // The dialog listens to the session while it runs; with 13 its room's
  // window keeps it.
  VRQTest::ChatClient made(s.net(), windows.roomLog, "made");
  for (const Case& c : {Case{0, {"result 0"}}, Case{13, {"result 2"}}}) {
    dialogs.answer = c.answer;
    dialogs.whileOpen = [&](void* data) {
      auto* params = static_cast<VRQ::Controller::MakeSessionParams*>(data);
      if (c.answer == 13) made.takeOver(params->session);
      settle();
    };
    select->createRoom();
    EXPECT_EQ(dialogs.take(), (Lines{"dialog 5816"}));
    EXPECT_EQ(window.take(), c.window);
  }
  // The room's window listens to the session now, not this controller.
  EXPECT_FALSE(select->listening());
}

TEST_F(SelectChatroomControllerTest, ADialogThatCannotRunClosesTheWindow) {
  dialogs.answer = -1;
  EXPECT_FALSE(select->joinRoom(L"Board"));
  EXPECT_EQ(window.take(), (Lines{"result -1"}));
}

TEST_F(SelectChatroomControllerTest, ARoomWindowThatCannotBeMadeLeavesTheRoomAndClosesTheWindow) {
  windows.roomsOpen = false;
  EXPECT_TRUE(select->joinRoom(L"lobby"));
  settle();
  EXPECT_EQ(windows.take(), (Lines{"room lobby type 0 failed"}));
  EXPECT_EQ(window.take(), (Lines{"result -1"}));
  EXPECT_FALSE(select->listening());
}

}  // namespace
}  // namespace selectchatroomcontrollertest
