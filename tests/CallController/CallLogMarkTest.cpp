// What a ringing call's end leaves in the call log, through the session
// routing that logs the call, the controller's services and the run's real
// call log, as far as the call-logs window's lists: a call the user
// declined, redirected or answered was handled; one nobody took stays
// missed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CallFixture.h"
#include "Controller/CallLogs/CallLogsController.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Context/ClientContext.h"

namespace {

using VRQ::Controller::CallController;
using VRQ::Controller::CallLogsController;
using VRQTest::CallRig;
using VRQTest::Lines;
using VRQTest::TestController;

// The window's face of the call-logs controller: the answered marks it was told.
struct MarkWindow : CallLogsController::ICallLogEvents {
  Lines lines;
  void onLogChanged() override {}
  void onSetAddress(const CallLogsController::CallLogEntry&) override {}
  void onSetCallableUrl(const CallLogsController::CallLogEntry&) override {}
  void onNewCallLogEntry(const CallLogsController::SimpleCallLogEntry&) override {}
  void onSetEndTime(const CallLogsController::SimpleCallLogEntry&) override {}
  void onSetCallDisplayName(const CallLogsController::SimpleCallLogEntry&) override {}
  void onSetCallAnswered(const CallLogsController::SimpleCallLogEntry& e) override {
    lines.push_back("answered " + std::to_string(e.id));
  }
  void onDeleteCallLogEntry(int, bool) override {}
  std::wstring askSaveFileName(const std::wstring&) override { return L""; }
};

struct Ending {
  const char* name;
  std::function<void(CallRig&, TestController&)> end;
  bool missed;
};

TEST(CallLogMark, ARingingCallIsMissedOnlyWhenNobodyTookIt) {
  const std::vector<Ending> endings = {
      {"declined", [](CallRig&, TestController& c) { c.declineCall(false); }, false},
      {"declined with a reason",
       [](CallRig& r, TestController& c) {
         r.services.dialog = [](unsigned long, void* p) {
           static_cast<CallController::DeclineReason*>(p)->reason = L"in a meeting";
           return 0;
         };
         c.declineCall(true);
       },
       false},
      {"redirected",
       [](CallRig& r, TestController& c) {
         r.services.dialog = [](unsigned long, void* p) {
           static_cast<VRQ::Controller::MakeSessionParams*>(p)->targets = {L"sip:bob@example.test"};
           return CallController::kRedirectChosen;
         };
         c.redirectCall();
       },
       false},
      {"answered",
       [](CallRig& r, TestController& c) {
         ASSERT_TRUE(c.answerRingingCall());
         r.run(0);
         c.hangUp();
       },
       false},
      // Carol gives up before anybody answers.
      {"rang out", [](CallRig& r, TestController& c) { r.s.net().callHandler_Hangup(c.getCallHandler()); }, true},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    CallRig r;
    r.services.realLog = true;
    CallLogsController logs(VRQ::Controller::ClientContext::current());
    MarkWindow window;
    logs.callLogEventsHandlers_.add(&window);
    TestController& c = r.add(L"sip:carol@example.test", "carol");
    // The rows share the run's log: each looks at its own call, the newest.
    const std::size_t before = logs.getIncomingCalls().size();
    r.run(3000);
    ASSERT_EQ(c.getCallStatus(), 3) << "ringing";
    std::vector<CallLogsController::SimpleCallLogEntry> calls = logs.getIncomingCalls();
    ASSERT_EQ(calls.size(), before + 1);
    const int id = calls.back().id;
    EXPECT_EQ(c.callInfo_.callLogId, id);
    EXPECT_TRUE(logs.isMissedCall(id)) << "missed while it rings";
    ending.end(r, c);
    r.run(0);
    EXPECT_FALSE(c.isCallAlive());
    calls = logs.getIncomingCalls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().id, id);
    EXPECT_EQ(logs.isMissedCall(id), ending.missed);
    EXPECT_EQ(calls.back().isMissedCall, ending.missed);
    EXPECT_EQ(window.lines, ending.missed ? Lines{} : Lines{"answered " + std::to_string(id)});
    logs.callLogEventsHandlers_.remove(&window);
  }
}

}  // namespace
