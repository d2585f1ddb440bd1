// The command facade as the connection threads use it: each operation hands
// the UI thread (the test's, through the network library's callback queue)
// a functor with its own copies of the arguments, and returns at once.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <thread>

#include "ApiFixture.h"
#include "ClientAPI/AppCallerHost.h"
#include "ClientAPI/IAppCaller2.h"
#include "Misc/Runtime.h"
#include "Misc/DbgMsg.h"
#include "VRQSoap/AfterResponse.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/INetwork2.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace VRQTest {
namespace {

using VRQ::ClientAPI::IAppCaller2;

IAppCaller2& facade() { return IAppCaller2::instance(); }

// The network library's own facade, whose callback queue is the UI thread
// (the test's, run by hand) as the shell sets it at start-up; the facade's
// implementation hears the test's dispatch interface while the fixture
// lives, and none after (it is the process's one).
struct FacadeFixture {
  FacadeFixture() {
    VRQ::VRQNetworkApi::init(std::make_unique<VRQ::Net::SimulatedService>(
        VRQ::Net::Scenario::parse(demoScenario(), "demo.json"), VRQ::Net::SimulatedService::ManualClock));
    VRQ::Net::INetwork::instance()->setCallbackQueue(&ui);
    facade().setEventDispatchIF(&a.events);
    ui.runAll();
    a.events.take();
  }
  ~FacadeFixture() {
    facade().setEventDispatchIF(nullptr);
    ui.runAll();
    VRQ::Net::INetwork::instance()->setCallbackQueue(nullptr);
    VRQ::VRQNetworkApi::exit();
  }
  ApiFixture a;
  ManualActionQueue ui;
};

// The entry lines of the facade's scopes, in order, by operation name.
Lines facadeEntries(CaptureLogger& logger) {
  const std::string scope = "(VRQ::ClientAPI::IAppCaller2::";
  Lines names;
  for (const std::string& line : logger.lines()) {
    std::size_t at = line.find(scope);
    if (at == std::string::npos || line.find("] ENTRY") == std::string::npos ||
        line.find("<ret Time:") != std::string::npos)
      continue;
    at += scope.size();
    names.push_back(line.substr(at, line.find(')', at) - at));
  }
  return names;
}

TEST(ApiFacade, TheQueuedOperationKeepsItsOwnCopiesOfTheArguments) {
  FacadeFixture x;
  std::list<std::wstring> addresses{L"sip:ann@example.test", L"sip:bob@example.test"};
  std::wstring codecs = L"G722,PCMU";
  facade().modifyPresenceSubscriptionList(addresses);
  facade().setSelectedCodecs(codecs);
  // The connection's request data goes before the UI thread runs anything.
  addresses.clear();
  addresses.push_back(L"sip:intruder@example.test");
  codecs.assign(L"garbage");
  x.ui.runAll();
  EXPECT_EQ((Lines{"subscriptions sip:ann@example.test sip:bob@example.test"}), x.a.events.take());
  EXPECT_EQ("G722,PCMU", VRQ::Data::PreferencesManager::instance().getConnectionPrefs().getSelectedCodecs());
}

// The call identity is a record of the request's: the answer, run later,
// asks for the call of the identity as it was sent (none lives, so the
// network library answers with the not-found event that names it).
TEST(ApiFacade, AQueuedAnswerKeepsItsOwnCopyOfTheCallIdentity) {
  FacadeFixture x;
  VRQ::ClientAPI::INetwork2::instance().setEventDispatchIF(&x.a.events);
  VRQClientAPI::API__DialogId dialog;
  dialog.callId = "call-1";
  dialog.fromTag = "from-1";
  facade().answer(dialog, false, L"");
  dialog.callId = "changed";
  dialog.fromTag.clear();
  x.ui.runAll();  // the answer, then the event it raised
  x.ui.runAll();
  const auto notFound = x.a.events.eventsOf<VRQClientAPI::API__CallNotFoundEvent>();
  VRQ::ClientAPI::INetwork2::instance().setEventDispatchIF(nullptr);
  ASSERT_EQ(1u, notFound.size());
  EXPECT_EQ("call-1", notFound[0].dialogId.callId);
  EXPECT_EQ("from-1", notFound[0].dialogId.fromTag);
}

// Both connections' threads return while the UI thread runs nothing; what
// they queued then runs, each connection's in its own order.
TEST(ApiFacade, TwoConnectionsQueueWithoutWaitingForEachOtherOrForTheUiThread) {
  FacadeFixture x;
  constexpr int kEach = 40;
  auto connection = [](char who) {
    for (int i = 0; i < kEach; ++i) {
      std::wstring address = L"sip:";
      address += static_cast<wchar_t>(who);
      address += std::to_wstring(100 + i) + L"@example.test";
      facade().modifyPresenceSubscriptionList({address});
    }
  };
  std::thread first(connection, 'a');
  std::thread second(connection, 'b');
  first.join();
  second.join();
  x.ui.runAll();
  Lines seen[2];
  for (const std::string& line : x.a.events.take()) {
    ASSERT_EQ(0u, line.find("subscriptions sip:"));
    seen[line[18] == 'a' ? 0 : 1].push_back(line.substr(18, 4));
  }
  for (int who = 0; who < 2; ++who) {
    ASSERT_EQ(static_cast<std::size_t>(kEach), seen[who].size());
    for (int i = 0; i < kEach; ++i)
      EXPECT_EQ(std::string(1, who == 0 ? 'a' : 'b') + std::to_string(100 + i), seen[who][i]);
  }
}

TEST(ApiFacade, EveryOperationOpensItsScopeBeforeTheHandOffButTheConnectionSpeed) {
  FacadeFixture x;
  ScopedCapture capture("ENTRY");
  facade().getLoginStatus();
  facade().setConnectionSpeed(2);
  facade().setDoNotDisturb(true);
  EXPECT_EQ(
      (Lines{"getLoginStatus", "threadSwap", "threadSwap", "setConnectionSpeed", "setDoNotDisturb", "threadSwap"}),
      facadeEntries(capture.logger()));
}

// On a connection's thread the hand-off waits for the request's response:
// the call logs' event, built by the UI thread, cannot start before the
// program has its answer, and the operations still reach the UI thread in
// the order they came.
TEST(ApiFacade, OnAConnectionsThreadTheHandOffWaitsUntilTheResponseHasGone) {
  FacadeFixture x;
  {
    VRQSoap::HeldWork held;  // as the connection's serve loop holds it
    facade().retrieveCallLogs();
    facade().getDndStatus();
    EXPECT_EQ(0u, x.ui.size());
    held.runHeld();  // where the loop stands once the response is written
    EXPECT_EQ(2u, x.ui.size());
  }
  x.ui.runAll();
  const Lines events = x.a.events.take();
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ("call logs 0 in 0 out", events[0]);
  EXPECT_EQ(0u, events[1].find("dnd "));  // the state an earlier test left
}

TEST(ApiFacade, LoginAndLogoutAlsoWriteTheirLevelOneLines) {
  FacadeFixture x;
  ScopedCapture capture("ENTRY,ADVUSERLOG");
  facade().login(false);
  facade().logout();
  EXPECT_EQ((Lines{"login", "threadSwap", "logout", "threadSwap"}), facadeEntries(capture.logger()));
  int found = 0;
  for (const auto& entry : capture.logger().entries()) {
    for (const char* text : {"API INITIATED LOGIN", "API INITIATED LOGOUT"}) {
      if (entry.line.size() < std::string(text).size() ||
          entry.line.compare(entry.line.size() - std::string(text).size(), std::string::npos, text) != 0)
        continue;
      ++found;
      EXPECT_EQ(VRQ::DbgMsg::LogLineType::LLT_Level1().prefix(), entry.prefix) << text;
      EXPECT_NE(std::string::npos, entry.line.find("(VRQ::ClientAPI::IAppCaller2::log")) << entry.line;
    }
  }
  EXPECT_EQ(2, found);
  // Queued, not run: the UI thread signs in and out only when it gets there.
  EXPECT_EQ(2u, x.ui.size());
}

TEST(ApiFacade, SetPasswordWritesNoLineOfItsOwnAndTheHandOffNone) {
  FacadeFixture x;
  ScopedCapture capture("*");
  facade().setPassword(L"Pa55-w0rd!");
  EXPECT_EQ((Lines{"threadSwap"}), facadeEntries(capture.logger()));
  EXPECT_TRUE(capture.logger().linesWith("setPassword").empty());
  EXPECT_TRUE(capture.logger().linesWith("Pa55").empty());
  // The stored password is the UI thread's to change (the sign-in
  // operations' tests); here it is only queued.
  EXPECT_EQ(1u, x.ui.size());
}

// The host the operations reach is the run's: one installed in a test's run
// and never taken back is gone from the next, and a run made inside another
// (a row of a test) reaches the host around it until it installs its own.
TEST(ApiFacade, TheHostTheOperationsReachIsTheRunsOwn) {
  using VRQ::ClientAPI::AppCallerHost;
  AppCallerHost* const empty = &AppCallerHost::current();
  AppCallerHost outer;
  AppCallerHost::install(&outer);
  {
    VRQ::Misc::Runtime row;
    EXPECT_EQ(&outer, &AppCallerHost::current()) << "the host installed around the row";
    AppCallerHost own;
    AppCallerHost::install(&own);
    EXPECT_EQ(&own, &AppCallerHost::current());
  }
  EXPECT_EQ(&outer, &AppCallerHost::current());
  AppCallerHost::install(nullptr);
  EXPECT_EQ(empty, &AppCallerHost::current());
  {
    VRQ::Misc::Runtime next;
    AppCallerHost* const nextsEmpty = &AppCallerHost::current();
    EXPECT_NE(empty, nextsEmpty) << "a run's empty host is its own";
    {
      VRQ::Misc::Runtime test;
      AppCallerHost left;
      // Installed and never taken back: it goes with its run all the same.
      AppCallerHost::install(&left);
    }
    EXPECT_EQ(nextsEmpty, &AppCallerHost::current()) << "nothing of the run before is left for the next";
  }
}

}  // namespace
}  // namespace VRQTest
