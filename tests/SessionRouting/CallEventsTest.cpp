// The call event proxy, the call count with its sleep inhibitor, call-log
// events, emergency mode and the call status and hang-up reason names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Controller/SessionRouting/CallEventProxy.h"
#include "Controller/Calls/CallStatus.h"
#include "RoutingFixture.h"
#include "SimulatedNetwork.h"
#include "power/ExecutionState.h"
#include "vrqdata/SessionLog.h"

namespace {

using VRQ::Controller::CallEventProxy;
using VRQ::Controller::SessionListenersManager;
using VRQTest::EventLine;
using VRQTest::Lines;
using VRQTest::SimulatedNetwork;
using VRQTest::TestCall;
using VRQTest::TestSession;
using VRQTest::TestViews;

// The manager takes carol's call itself; test windows take it on.
struct Routed {
  // Members die in reverse order, so the network declared here outlives the manager and the views
  // built from it.
  SimulatedNetwork s{VRQTest::baseScenario("", VRQTest::kCarolCalls)};
  Lines journal;
  SessionListenersManager manager;
  TestViews views{journal, manager, s.net()};
  explicit Routed(int eventListeners) {
    views.eventListeners = eventListeners;
    manager.setNetwork(&s.net());
    manager.setViews(&views);
    s.net().setNewCallListener(&manager);
    s.signIn(L"alice", L"secret");
  }
  // Runs before the members are destroyed, so the network, which goes last, is not left with a
  // pointer to a dead manager.
  ~Routed() { s.net().setNewCallListener(nullptr); }
  // Moves the clock on and hands over what the listeners wrote since the last run, minus the call
  // count reports. The journal is emptied afterwards, so a test sees just the events of its latest
  // step; run(0) collects what is already due without letting time pass.
  Lines run(long long ms) {
    s.advance(ms);
    Lines got;
    for (const std::string& line : journal)
      if (line.find("count") == std::string::npos) got.push_back(line);
    journal.clear();
    return got;
  }
};

TEST(CallEventProxy, OneListenerGetsTheCallWithoutAProxy) {
  Routed r(1);
  // The live count covers the whole process, so the tests compare it with a starting value instead
  // of with zero.
  const int proxies = CallEventProxy::liveCount();
  // This run brings the call in and its result is dropped, which also clears the arrival from the
  // journal before the hang-up is compared.
  r.run(1500);
  EXPECT_EQ(CallEventProxy::liveCount(), proxies);
  r.s.net().callHandler_Hangup(r.views.calls.at(0)->call);
  // Reason 6 is HUR_LocalDeclined: the call is hung up here without being answered. After an
  // answer, as in the next test, the same request reports 5, HUR_LocalBye.
  EXPECT_EQ(r.run(0), (Lines{"new/1 hangup 6", "new/1 done"}));
}

TEST(CallEventProxy, TwoListenersGetEachEventOnceAndTheProxyGoesAfterTheLast) {
  Routed r(2);
  const int proxies = CallEventProxy::liveCount();
  r.run(1500);
  EXPECT_EQ(CallEventProxy::liveCount(), proxies + 1);
  TestCall& call = *r.views.calls.at(0);
  r.s.net().callHandler_Answer(call.call, false, false, false, L"");
  Lines got = r.run(0);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Lines{"new/1 activated 1", "new/2 activated 1"}));
  r.s.net().callHandler_Hangup(call.call);
  got = r.run(0);
  // Each listener: the hang-up, then done (the listeners' order among
  // themselves is the handler list's).
  ASSERT_EQ(got.size(), 4u);
  for (const char* who : {"new/1", "new/2"}) {
    // Both searches give positions in the same journal, so hangup < done checks the order for one
    // listener. Each is also checked against the end, since a missing report would otherwise
    // compare as the last one.
    const auto hangup = std::find(got.begin(), got.end(), std::string(who) + " hangup 5");
    const auto done = std::find(got.begin(), got.end(), std::string(who) + " done");
    EXPECT_TRUE(hangup != got.end() && done != got.end() && hangup < done) << who;
  }
  EXPECT_EQ(CallEventProxy::liveCount(), proxies);
  EXPECT_EQ(r.s.net().handles().liveCount(), 0u);
}

// A call still up when the sessions shut down (a parked one) is never done:
// its proxy goes with the shutdown, and the call's later reports reach
// neither it nor the listeners behind it.
TEST(CallEventProxy, TheProxyOfACallStillUpGoesWithTheSessionsShutdown) {
  Routed r(2);
  const int proxies = CallEventProxy::liveCount();
  r.run(1500);
  ASSERT_EQ(CallEventProxy::liveCount(), proxies + 1);
  r.manager.shutdown();
  EXPECT_EQ(CallEventProxy::liveCount(), proxies);
  r.s.net().callHandler_Hangup(r.views.calls.at(0)->call);
  EXPECT_EQ(r.run(0), Lines{});
}

// A listener that goes while its call lives on (a call controller deleted
// after the hang-up, while another owner keeps the call) leaves the proxy:
// the call's last report reaches only the listener still there.
TEST(CallEventProxy, AListenerThatGoesFirstIsForgottenBeforeTheLastReport) {
  Lines journal;
  const int proxies = CallEventProxy::liveCount();
  // Nothing here deletes the proxy: onCallDone ends its life, which the count at the end confirms,
  // so it must come from new and must not be used after that call.
  auto* proxy = new CallEventProxy(nullptr);
  EventLine stays(journal, "stays");
  auto goes = std::make_unique<EventLine>(journal, "goes");
  proxy->add(&stays);
  proxy->add(goes.get());
  proxy->onHangUp(VRQ::Net::ICallEventListener::HUR_Bye);
  // forget is given just the listener and finds the proxy that holds it, returning whether there
  // was one. It has to come before the reset, or onCallDone would report to a destroyed object.
  EXPECT_TRUE(CallEventProxy::forget(goes.get()));
  goes.reset();
  EventLine elsewhere(journal, "elsewhere");
  EXPECT_FALSE(CallEventProxy::forget(&elsewhere)) << "held by no proxy";
  proxy->onCallDone();
  // Just the two hang-up reports are sorted, since their order is open; the done report must stay
  // third, after both.
  std::sort(journal.begin(), journal.begin() + 2);
  EXPECT_EQ(journal, (Lines{"goes hangup 4", "stays hangup 4", "stays done"}));
  EXPECT_EQ(CallEventProxy::liveCount(), proxies);
}

// A count handler and a desk-phone face that write what they are told.
struct CountLine : SessionListenersManager::ICallCountHandler {
  Lines& journal;
  explicit CountLine(Lines& j) : journal(j) {}
  void onCallCountChange(int count) override { journal.push_back("main " + std::to_string(count)); }
};

struct Counts {
  SimulatedNetwork s{VRQTest::baseScenario("", VRQTest::kCarolCalls)};
  Lines journal;
  SessionListenersManager manager;
  TestCall sessionCall{journal, "session", manager, s.net()};
  TestSession session{VRQ::Net::RemotePartyInfo(L"sip:dave@example.test", L""), &sessionCall};
  // A session without a call is registered as well. The expected journals hold no entry for it, so
  // the manager has to pass over the null call and still tell the others.
  TestSession callless{VRQ::Net::RemotePartyInfo(L"sip:erin@example.test", L""), nullptr};
  TestCall deskPhone{journal, "desk", manager, s.net()};
  CountLine main{journal};
  Counts() {
    manager.setNetwork(&s.net());
    manager.registerListener(&callless);
    manager.registerListener(&session);
    manager.callCountHandlers_.add(&main);
    manager.setDeskPhone(&deskPhone);
    // Clears the process-wide taken and released totals, so a test counts from zero whatever ran
    // before it.
    power::resetExecutionStateForTest(false);
  }
  // The handler and the sessions are declared after the manager and die before it, so they are
  // taken off its lists first.
  ~Counts() {
    manager.callCountHandlers_.remove(&main);
    manager.unregisterListener(&session);
    manager.unregisterListener(&callless);
  }
};

TEST(CallCount, TheSleepInhibitorIsTakenAtTheFirstCallAndGivenBackAtTheLast) {
  Counts c;
  // The totals are cumulative: going from 1 to 2 calls and back takes nothing more, and the final
  // 0 raises released to 1 while taken stays 1.
  const struct {
    int count;
    int taken, released;
  } steps[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 1}};
  for (const auto& step : steps) {
    c.manager.onCallCountChange(step.count);
    const std::string n = std::to_string(step.count);
    EXPECT_EQ(c.journal, (Lines{"session count " + n, "main " + n, "desk count " + n}));
    c.journal.clear();
    const power::ExecutionStateRecord record = power::executionStateRecord();
    EXPECT_EQ(record.taken, step.taken) << step.count;
    EXPECT_EQ(record.released, step.released) << step.count;
    EXPECT_FALSE(record.busLock);  // recorded only
  }
}

TEST(CallCount, TheInhibitorIsGivenBackAtExitWithCallsUp) {
  Counts c;
  c.manager.onCallCountChange(1);
  power::releaseExecutionState();
  EXPECT_EQ(power::executionStateRecord().released, 1);
  EXPECT_FALSE(power::executionStateRecord().held);
}

TEST(CallCount, RemovingALoggedCallAtZeroReportsZero) {
  Counts c;
  // With no call counted, the removal stops at 0 instead of going to -1, and the listeners are
  // still told.
  c.manager.removeLoggedCall();
  EXPECT_EQ(c.journal, (Lines{"session count 0", "main 0", "desk count 0"}));
}

TEST(CallLogEvents, CreatedConnectedTwiceEndedCountOneCallAndAnUnknownIdNothing) {
  Counts c;
  auto& log = VRQ::Data::SessionLog::instance();
  const auto outgoing = [&log] { return std::distance(log.getOutgoingCallBegin(), log.getOutgoingCallEnd()); };
  const auto before = outgoing();
  using E = VRQ::Net::INewCallListener::CallLogEvent;
  E event;
  event.callId = L"c1";
  event.remoteAddress = L"sip:frank@example.test;user=phone";
  // Four events lead to two rounds of reports: the count goes to 1 once, the repeated Connected
  // adds nothing, and Ended brings it back to 0.
  const int kinds[] = {E::Created, E::Connected, E::Connected, E::Ended};
  for (int kind : kinds) {
    event.kind = kind;
    c.manager.onCallLogEvent(event);
  }
  EXPECT_EQ(c.journal, (Lines{"session count 1", "main 1", "desk count 1", "session count 0", "main 0",
                              "desk count 0"}));
  ASSERT_EQ(outgoing(), before + 1);
  const auto& entry = std::prev(log.getOutgoingCallEnd())->second;
  EXPECT_EQ(entry.userName, L"sip:frank");
  EXPECT_EQ(entry.displayName, L"sip:frank");
  EXPECT_GT(entry.endTime, 0);
  c.journal.clear();
  event.callId = L"unknown";
  event.kind = E::Connected;
  c.manager.onCallLogEvent(event);
  EXPECT_TRUE(c.journal.empty());
}

struct EmergencyLine : SessionListenersManager::IEmergencyCallHandler {
  Lines journal;
  void onEmergencyModeActivated(unsigned long viewId) override { journal.push_back("on " + std::to_string(viewId)); }
  void onEmergencyModeDeactivated() override { journal.push_back("off"); }
};

TEST(EmergencyMode, ListenersAreToldOnAndOff) {
  SessionListenersManager manager;
  EmergencyLine a, b;
  manager.emergencyCallHandlers_.add(&a);
  manager.emergencyCallHandlers_.add(&b);
  manager.activateEmergencyMode(7001);
  EXPECT_TRUE(manager.isEmergencyMode());
  manager.deactivateEmergencyMode();
  EXPECT_FALSE(manager.isEmergencyMode());
  EXPECT_EQ(a.journal, (Lines{"on 7001", "off"}));
  EXPECT_EQ(b.journal, (Lines{"on 7001", "off"}));
  manager.emergencyCallHandlers_.remove(&a);
  manager.emergencyCallHandlers_.remove(&b);
}

TEST(CallStatus, NamesAreOneTable) {
  using namespace VRQ::Controller;
  // Position is the status number, so CS_Active must stand at 6. The loop bound comes from
  // kCallStatusCount, so a new status needs its name here too.
  const char* const statuses[] = {
      "CS_None",          "CS_PrackStarted",     "CS_PrackCompleted",      "CS_Ringing",
      "CS_PickupOffered", "CS_PickingUp",        "CS_Active",              "CS_EmergencyActive",
      "CS_HeldLocally",   "CS_HeldRemotely",     "CS_Ended",               "CS_Muted",
      "CS_Unmuted",       "CS_Parked",           "CS_HeldParked",          "CS_RetrievingParked",
      "CS_TransferInProgress", "CS_ConsultationActive", "CS_OutgoingFailed", "CS_TransferCompleted",
      "CS_Done",          "CS_Preempted",        "CS_EndedAwaitingClose"};
  for (int i = 0; i < kCallStatusCount; ++i) EXPECT_STREQ(callStatusName(i), statuses[i]) << i;
  // The pairs cover 0 to 13 and then 14 and -1, the values just past either end, which get the
  // fallback text.
  const struct {
    int reason;
    const char* name;
  } reasons[] = {{0, "HUR_Timeout"},        {1, "HUR_Cancel"},    {2, "HUR_Pickedup"},
                 {3, "HUR_LocalCancel"},    {4, "HUR_Bye"},       {5, "HUR_LocalBye"},
                 {6, "HUR_LocalDeclined"},  {7, "HUR_Ignored"},   {8, "HUR_MediaError"},
                 {9, "HUR_Retrieved"},      {10, "HUR_Transferred"}, {11, "HUR_ConvergedByeBeforeNotify"},
                 {12, "HUR_Preempted"},     {13, "HUR_SessionExpires"}, {14, "undefined hangup reason"},
                 {-1, "undefined hangup reason"}};
  for (const auto& r : reasons) EXPECT_STREQ(hangUpReasonToString(r.reason), r.name) << r.reason;
  // The network library's numbers are the table's.
  EXPECT_STREQ(hangUpReasonToString(VRQ::Net::ICallEventListener::HUR_SessionExpires), "HUR_SessionExpires");
}

}  // namespace

namespace {

TEST(NewCallError, TheDeskPhoneDownAndTooManyCallsBoxes) {
  VRQTest::SimulatedNetwork s{VRQTest::baseScenario()};
  Lines journal;
  SessionListenersManager manager;
  TestViews views{journal, manager, s.net()};
  manager.setViews(&views);
  // Code 3 picks the desk phone box and code 1 the one for too many calls. The boxes go through
  // the views, and no network is set on the manager for this.
  manager.onNewCallError(L"sip:bob@example.test", 3);
  manager.onNewCallError(L"sip:bob@example.test", 1);
  EXPECT_EQ(journal, (Lines{"box CALLVIEW_CSTASESSIONDOWN_MSG", "box CALLVIEW_MULTIPLECALLS_MSG"}));
}

}  // namespace
