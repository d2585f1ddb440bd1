// The whiteboard, application sharing and plug-in collaborations of a
// conversation with ann: the whiteboard's window and lines, the sharing
// programs' stand-ins as they record their arguments and their stop, and a
// plug-in's function table.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "Controller/Share/AppShareController.h"
#include "Controller/Share/CollabPluginController.h"
#include "Controller/Whiteboard/IWhiteboardDataConsumer.h"
#include "Controller/Whiteboard/IWhiteboardEventConsumer.h"
#include "ShareWorld.h"
#include "vrqnetwork/SimulatedCollab.h"

#include "support/WaitFor.h"

namespace VRQTest {
namespace {

using DoneCode = ShareController::DoneCode;

const char* const kBoard = R"({"answerMs": 100, "taskMs": 0, "draws": ["line 1 2 3 4"], "drawMs": 200})";

class Board : public VRQ::Controller::IWhiteboardDataConsumer {
 public:
  Lines lines;
  void onWhiteboardData(const std::string& line) override { lines.push_back(line); }
};

Lines seen(ShareWorld& w) { return w.s.service().simulatedCollab().seen(); }

// What the window's controller does when the view manager builds it.
void buildBoard(ShareWorld& w, Board& board) {
  const VRQ::Controller::WhiteboardParams& params = w.services.lastBoard;
  ASSERT_NE(params.consumer_, nullptr);
  EXPECT_EQ(u8(params.remoteUser), "Ann");
  params.consumer_->setDataConsumer(&board);
}

// The board's window is titled after the party as the conversation names
// her; her address shows only when she gave no name.
TEST(ShareWhiteboard, TheBoardIsNamedAfterThePartyNotHerAddress) {
  const struct {
    const wchar_t* displayName;
    const wchar_t* nickname;
    const char* shown;
  } cases[] = {{L"Ann Smith", L"", "Ann Smith"}, {L"Ann Smith", L"Annie", "Annie"}, {L"", L"", "ann@example.test"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ShareWorld w(kBoard);
    w.session.party = VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", c.displayName);
    w.session.party.setNickname(c.nickname);
    w.share->onShareWhiteBoard();
    w.s.advance(0);
    w.s.advance(100);
    w.s.advance(0);
    EXPECT_EQ(u8(w.services.lastBoard.remoteUser), c.shown);
  }
}

TEST(ShareWhiteboard, SharedTwiceWhileTheSessionStartsItOpensOneBoardWhoseLinesTravelBothWays) {
  ShareWorld w(kBoard);
  w.share->onShareWhiteBoard();
  w.share->onShareWhiteBoard();
  w.s.advance(0);
  w.s.advance(100);
  w.s.advance(0);
  ASSERT_NE(w.only(TaskEntry::Whiteboard), nullptr);
  int boards = 0;
  for (TaskEntry* e : w.listener.entries) boards += e->getType() == TaskEntry::Whiteboard;
  EXPECT_EQ(boards, 1);
  EXPECT_EQ(describe(*w.only(TaskEntry::Whiteboard)), "Whiteboard | Opened | 8");
  EXPECT_EQ(w.services.take(), (Lines{"create 5758", "show 7000 0"}));
  Board board;
  buildBoard(w, board);
  // Pressed again while the board runs: nothing, not even to the front.
  w.share->onShareWhiteBoard();
  w.s.advance(0);
  EXPECT_TRUE(w.services.take().empty());
  w.share->onSendWhiteboardLocalData("rect 0 0 10 10");
  w.s.advance(0);
  EXPECT_EQ(seen(w), (Lines{"sip:ann@example.test rect 0 0 10 10"}));
  w.s.advance(200);
  EXPECT_EQ(board.lines, (Lines{"line 1 2 3 4"}));
}

TEST(ShareWhiteboard, ClosingTheBoardEndsTheTaskHidesTheWindowAndTheNextBoardReusesIt) {
  ShareWorld w(kBoard);
  w.share->onShareWhiteBoard();
  w.s.advance(0);
  w.s.advance(100);
  w.s.advance(0);
  const std::uint64_t first = w.only(TaskEntry::Whiteboard)->getId();
  w.services.take();
  w.share->onWhiteboardClose();
  w.s.advance(0);
  EXPECT_EQ(describe(*w.only(TaskEntry::Whiteboard)), "Whiteboard | Closed | 0");
  EXPECT_EQ(w.services.take(), (Lines{"show 7000 1"}));
  // Ended by its starter with a stop: confirmed to the service. The confirmation was posted to the
  // service's thread while the UI queue ran; wait until that thread has taken it.
  w.s.service().settle();
  EXPECT_EQ(seen(w), (Lines{"task done 3 " + std::to_string(first)}));
  // Brought forward at once, before the new task is announced.
  w.share->onShareWhiteBoard();
  EXPECT_EQ(w.services.take(), (Lines{"show 7000 0"}));
  w.s.advance(0);
  EXPECT_NE(w.only(TaskEntry::Whiteboard)->getId(), first);
  EXPECT_EQ(w.services.take(), (Lines{"show 7000 0"}));
  // The session's end closes the window for good.
  w.share->stopCollaboration();
  w.s.advance(0);
  EXPECT_EQ(w.services.take(), (Lines{"abort 7000"}));
}

TEST(ShareWhiteboard, OnlyAnEndThatIsNotACancelOfABoardStartedHereIsConfirmed) {
  const struct {
    bool incoming;
    int code;
    bool confirmed;
  } cases[] = {{false, DoneCode::Stopped, true}, {false, DoneCode::Completed, true},
               {false, DoneCode::Failed, true},  {false, DoneCode::Cancelled, false},
               {true, DoneCode::Stopped, false}, {true, DoneCode::Completed, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.incoming ? " incoming" : " outgoing"));
    ShareWorld w(kBoard);
    w.share->onShareWhiteBoard();
    w.s.advance(0);
    w.s.advance(100);
    w.s.advance(0);
    ShareController::CollabDetails details;
    details.id = 900;
    details.type = TaskEntry::Whiteboard;
    details.incoming = c.incoming;
    w.share->onNewCollaborationTask(details);
    w.share->onCollaborationTaskDone(900, static_cast<DoneCode>(c.code));
    w.s.advance(0);
    EXPECT_EQ(seen(w), c.confirmed ? Lines{"task done 3 900"} : Lines{});
  }
}

TEST(ShareWhiteboard, AnIncomingBoardOpensOnItsFirstProgressWithoutComingForward) {
  // ann does not answer: the session stays pending.
  ShareWorld w(R"({"answer": "none"})");
  w.share->onShareWhiteBoard();
  w.s.advance(0);
  ASSERT_EQ(w.share->getCollabState(), ShareController::Pending);
  ShareController::CollabDetails details;
  details.id = 900;
  details.type = TaskEntry::Whiteboard;
  details.incoming = true;
  w.share->onNewCollaborationTask(details);
  EXPECT_TRUE(w.services.take().empty());
  w.services.viewsFail = true;
  w.share->onCollaborationTaskProgress(900, 0);
  EXPECT_EQ(w.services.take(), (Lines{"create 5758 failed"}));
  w.services.viewsFail = false;
  w.share->onCollaborationTaskProgress(900, 0);
  EXPECT_EQ(w.services.take(), (Lines{"create 5758"}));
  // A line for a task nobody holds is dropped.
  Board board;
  buildBoard(w, board);
  w.share->onIncomingWhiteboardPacket(901, "line 0 0 1 1");
  w.share->onIncomingWhiteboardPacket(900, "line 5 5 6 6");
  EXPECT_EQ(board.lines, (Lines{"line 5 5 6 6"}));
}

// ---- Application sharing ----

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A generous guard against a program that never comes; the wait ends as
// soon as what it waits for is there.
constexpr auto kGuard = std::chrono::seconds(60);

class ShareAppSharing : public ::testing::Test {
 protected:
  // The stand-ins' sockets and records stay in the world's folder.
  void start(const std::string& collab, const std::string& name) {
    w_ = std::make_unique<ShareWorld>(collab, name);
    record_ = w_->folder.file("record.txt");
    setenv("QUENBY_HOME", w_->folder.path().c_str(), 1);
    setenv("QUENBY_SHARING_RECORD", record_.c_str(), 1);
    w_->services.programs = QUENBY_BIN_DIR;
  }
  void TearDown() override {
    if (w_) w_.reset();
    unsetenv("QUENBY_SHARING_RECORD");
  }
  Lines recorded() {
    Lines lines;
    std::istringstream in(readAll(record_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::unique_ptr<ShareWorld> w_;
  std::string record_;
};

TEST_F(ShareAppSharing, WatchingStartsTheViewerWithOneArgumentEachAndTheStopMessageEndsIt) {
  start(R"({"offers": [{"at": 100, "kind": "appSharing"}], "sharingPort": 5901, "sharingDisplay": 2})", "Ann van Dijk");
  ShareWorld& w = *w_;
  w.s.advance(0);
  w.s.advance(100);
  TaskEntry* row = w.only(TaskEntry::AppSharing);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(describe(*row), "Application sharing | Pending... | 6");
  EXPECT_TRUE(w.share->isAppSharingCollabAlive());
  w.share->performAction(row->getId(), TaskEntry::Accept);
  w.s.advance(0);
  EXPECT_EQ(describe(*row), "Application sharing | Accepted | 8");
  ASSERT_TRUE(VRQTest::waitFor([&] { return recorded().size() >= 7; }, kGuard)) << readAll(record_);
  EXPECT_EQ(recorded(), (Lines{std::string(QUENBY_BIN_DIR) + "/Viewral", "127.0.0.1:5901", "2", "VNCViewer.exe",
                               "Ann van Dijk", "0", "/lang/Strings en.properties"}));
  // Its window is published once it runs; the stop reaches it there.
  ASSERT_TRUE(VRQTest::waitFor([] { return FindWindowW(L"VNCAPI.Client.Notify.Window", nullptr) != nullptr; }, kGuard));
  w.share->performAction(row->getId(), TaskEntry::Stop);
  w.s.advance(0);
  ASSERT_TRUE(VRQTest::waitFor([&] { return readAll(record_).find("ended\n") != std::string::npos; }, kGuard));
  EXPECT_EQ(describe(*row), "Application sharing | Stopped | 0");
  EXPECT_FALSE(w.share->isAppSharingCollabAlive());
  EXPECT_EQ(w.listener.lines.back(), "done 0");
}

TEST_F(ShareAppSharing, SharingHereStartsTheSharingProgramOnceAnnAccepts) {
  start(R"({"answerMs": 100})", "Ann");
  ShareWorld& w = *w_;
  w.share->onShareApp();
  w.s.advance(0);
  w.s.advance(100);
  ASSERT_TRUE(VRQTest::waitFor([&] { return recorded().size() >= 7; }, kGuard)) << readAll(record_);
  const Lines args = recorded();
  EXPECT_EQ(args[0], std::string(QUENBY_BIN_DIR) + "/Sendral");
  EXPECT_EQ(args[3], "WinVNC.exe");
  ASSERT_TRUE(VRQTest::waitFor([] { return FindWindowW(L"VNCAPI.Server.Notify.Window", nullptr) != nullptr; }, kGuard));
  // The conversation's end stops it too.
  w.share->stopCollaboration();
  w.s.advance(0);
  ASSERT_TRUE(VRQTest::waitFor([&] { return readAll(record_).find("ended\n") != std::string::npos; }, kGuard));
}

TEST(AppShareController, OnlyAHostAndAPortThatMakeSenseReachTheSharingProgram) {
  const struct {
    const char* address;
    int port;
    bool started;
  } cases[] = {
      {"127.0.0.1", 5900, true},
      {"::1", 1, true},
      {"share.example.test", 65535, true},
      {"127.0.0.1", 0, false},
      {"127.0.0.1", 65536, false},
      {"127.0.0.1", -5900, false},
      {"", 5900, false},
      {"-e.example.test", 5900, false},
      {"host name", 5900, false},
      {"127.0.0.1 -via evil", 5900, false},
      {"host..test", 5900, false},
      {"a;b", 5900, false},
  };
  ShareWorld w("{}");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
    ShareController::CollabDetails details;
    details.id = 5;
    details.incoming = true;
    auto* controller = new VRQ::Controller::AppShareController(nullptr, details);
    VRQ::Net::AppSharingActivation activation;
    activation.address = c.address;
    activation.port = c.port;
    controller->onAppSharingActivated(VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", L"Ann"), activation);
    const Lines lines = w.services.take();
    EXPECT_EQ(lines.size(), c.started ? 1u : 0u);
    if (c.started && !lines.empty()) {
      EXPECT_EQ(lines[0], "start /bin/Viewral [" + std::string(c.address) + ":" + std::to_string(c.port) +
                              "] [0] [VNCViewer.exe] [Ann] [0] [/lang/Strings en.properties]");
    }
    delete controller;
  }
}

TEST(AppShareController, StopRejectsUntilActiveAndStopsAfterAndTheEndIsReportedOnce) {
  ShareWorld w(R"({"offers": [{"at": 100, "kind": "appSharing"}, {"at": 200, "kind": "plugin"}]})");
  w.s.advance(0);
  w.s.advance(100);
  TaskEntry* row = w.only(TaskEntry::AppSharing);
  ASSERT_NE(row, nullptr);
  // A plug-in offer while sharing runs is refused; the sharing goes on.
  w.s.advance(100);
  EXPECT_EQ(w.only(TaskEntry::CollabPlugin), nullptr);
  EXPECT_TRUE(w.share->isAppSharingCollabAlive());
  w.share->performAction(row->getId(), TaskEntry::Stop);  // never accepted: withdrawn
  w.s.advance(0);
  EXPECT_EQ(describe(*row), "Application sharing | Cancelled | 0");
  EXPECT_FALSE(w.share->isCollabAlive());
  EXPECT_EQ(w.listener.lines.back(), "done 4");
}

// ---- Plug-in collaborations ----

Lines pluginCalls;
bool openAnswer = true;
bool startAnswer = true;
VRQ::Net::CollabPluginSessionInfo opened;
bool openSession(VRQ::Net::CollabPluginSessionInfo* info, VRQ::Net::CollaborationHandler*, const wchar_t* text) {
  opened = *info;
  pluginCalls.push_back("open " + u8(text));
  return openAnswer;
}
bool startSession() {
  pluginCalls.push_back("start");
  return startAnswer;
}
void stopSession(int how) { pluginCalls.push_back("stop " + std::to_string(how)); }
void closeSession() { pluginCalls.push_back("close"); }

TEST(CollabPluginController, ThePluginsSessionRunsOnlyWhenItOpensAndStartsAndIsEndedThroughItsTable) {
  const struct {
    bool table;
    bool open;
    bool start;
    Lines calls;      // at activation
    const char* row;  // after it
  } cases[] = {
      {true, true, true, {"open Board", "start"}, "Application sharing | Accepted | 8"},
      {true, false, true, {"open Board"}, "Application sharing | Stopped | 0"},
      {true, true, false, {"open Board", "start"}, "Application sharing | Stopped | 0"},
      {false, true, true, {}, "Application sharing | Stopped | 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table ? "table" : "no table") + (c.open ? " opens" : "") + (c.start ? " starts" : ""));
    pluginCalls.clear();
    openAnswer = c.open;
    startAnswer = c.start;
    VRQ::Net::CollabPluginFunctions table;
    table.openSession = &openSession;
    table.startSession = &startSession;
    table.stopSession = &stopSession;
    table.closeSession = &closeSession;
    ShareWorld w(R"({"offers": [{"at": 100, "kind": "plugin", "text": "Board"}], "sharingPort": 5902,
                     "sharingDisplay": 7})");
    w.s.service().simulatedCollab().setPluginFunctions(c.table ? &table : nullptr);
    w.s.advance(0);
    w.s.advance(100);
    TaskEntry* row = w.only(TaskEntry::CollabPlugin);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(w.share->isCollabPluginAlive());
    w.share->performAction(row->getId(), TaskEntry::Accept);
    w.s.advance(0);
    EXPECT_EQ(pluginCalls, c.calls);
    w.s.advance(0);
    EXPECT_EQ(describe(*row), c.row);
    if (c.open) {
      EXPECT_EQ(opened.firstNumber, 7);
      EXPECT_EQ(opened.secondNumber, 5902);
      EXPECT_FALSE(opened.servingSide);
    }
    if (!c.table || !c.open || !c.start) {
      EXPECT_FALSE(w.share->isCollabPluginAlive());
      continue;
    }
    // The user ends it: the plug-in's session first, then the collaboration.
    pluginCalls.clear();
    w.share->performAction(row->getId(), TaskEntry::Stop);
    EXPECT_EQ(pluginCalls, (Lines{"stop 1", "close"}));
    w.s.advance(0);
    EXPECT_EQ(describe(*row), "Application sharing | Stopped | 0");
    EXPECT_FALSE(w.share->isCollabPluginAlive());
  }
}

// A done report of application sharing leaves a running plug-in
// collaboration's controller alone: only the reporting kind is forgotten.
TEST(CollabPluginController, AnApplicationSharingEndLeavesThePluginsControllerAlive) {
  ShareWorld w(R"({"offers": [{"at": 100, "kind": "plugin", "text": "Board"}]})");
  w.s.advance(0);
  w.s.advance(100);
  TaskEntry* row = w.only(TaskEntry::CollabPlugin);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(w.share->isCollabPluginAlive());
  w.share->onAppShareControllerDone(row->getId() + 1000, static_cast<int>(DoneCode::Stopped));
  EXPECT_TRUE(w.share->isCollabPluginAlive());
  EXPECT_EQ(w.only(TaskEntry::CollabPlugin), row);
}

TEST(CollabPluginController, StoppingAnActiveCollaborationWithoutATableCallsNoPluginFunction) {
  ShareController::CollabDetails details;
  details.id = 5;
  ShareWorld w("{}");
  auto* controller = new VRQ::Controller::CollabPluginController(nullptr, details);
  controller->onCollaborationActivated(5);
  pluginCalls.clear();
  controller->stop();  // would call through a null table
  EXPECT_TRUE(pluginCalls.empty());
  delete controller;
}

TEST(CollabPluginController, TheSessionInfoTakesTheSecondAddressAndNumberFirst) {
  ShareController::CollabDetails details;
  details.id = 5;
  ShareWorld w("{}");
  auto* controller = new VRQ::Controller::CollabPluginController(nullptr, details);
  VRQ::Net::CollabPluginFunctions table;
  table.openSession = &openSession;
  table.startSession = &startSession;
  openAnswer = startAnswer = true;
  VRQ::Net::CollabPluginActivation activation;
  activation.servingSide = true;
  activation.firstAddress = "10.0.0.1";
  activation.secondAddress = "10.0.0.2";
  activation.firstNumber = 1;
  activation.secondNumber = 2;
  activation.text = "Caf\xc3\xa9";
  activation.functions = &table;
  pluginCalls.clear();
  controller->onCollabPluginActivated(VRQ::Net::RemotePartyInfo(), activation);
  EXPECT_EQ(opened.firstAddress, "10.0.0.2");
  EXPECT_EQ(opened.secondAddress, "10.0.0.1");
  EXPECT_EQ(opened.firstNumber, 2);
  EXPECT_EQ(opened.secondNumber, 1);
  EXPECT_TRUE(opened.servingSide);
  EXPECT_EQ(pluginCalls, (Lines{"open Caf\xc3\xa9", "start"}));
  delete controller;
}

}  // namespace
}  // namespace VRQTest
