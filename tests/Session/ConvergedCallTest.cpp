// The Duoline call controller and its window-less sibling against the
// simulated desk phone on the manual clock: the state queries, what its
// listeners hear, the call log, the count of logged calls and the requests
// that reach the network.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Controller/Session/ConvergedCallController.h"
#include "Controller/Session/ConvergedCallNopopController.h"
#include "NewCallCapture.h"
#include "SessionFixture.h"
#include "vrqdata/SessionLog.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::ConvergedCallController;
using VRQ::Controller::ConvergedCallNopopController;
using VRQ::Controller::SessionListenersManager;
using VRQ::Net::INewCallListener;
using VRQTest::Lines;

// carol's desk-phone call rings at one second; the phone answers a second
// later, holds and resumes, and carol hangs up (reason 4, Bye).
std::string duolineCalls(const std::string& steps, int answerAfter = 1000) {
  return R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob"}],
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol", "mode": "duoline",
                  "answerAfter": )" +
         std::to_string(answerAfter) + R"(, "steps": [)" + steps + R"(]}]
  },)";
}

const char* const kHoldAndEnd =
    R"({"after": 200, "do": "hold"}, {"after": 200, "do": "resume"}, {"after": 200, "do": "hangUp"})";

using Capture = VRQTest::NewCallCapture;

// Writes what the controller tells its listeners and its event handlers.
class Listener : public VRQ::Controller::IConvCallListener, public ConvergedCallController::IConvCallEventHandler {
 public:
  explicit Listener(Lines& journal) : journal_(journal) {}
  void convCallBegins(bool incoming) override { put(incoming ? "begins incoming" : "begins outgoing"); }
  void convCallAnswered() override { put("answered"); }
  void convCallEnds() override { put("ends"); }
  void convCallHoldEvent(bool held) override { put(held ? "held" : "resumed"); }
  void convCallVideoEvent(unsigned e) override { put("video event " + std::to_string(e)); }
  void convCallVideoSizeEvent(int s) override { put("video size " + std::to_string(s)); }
  void convCallRemotePartyChanged(const VRQ::Net::RemotePartyInfo&) override { put("party"); }
  void onVideoStatusChanged(unsigned s) override { put("video status " + std::to_string(s)); }
  void onNetworkMonitoringUpdated(int k, int v) override {
    put("monitoring " + std::to_string(k) + " " + std::to_string(v));
  }

 private:
  void put(const std::string& line) { journal_.push_back(line); }
  Lines& journal_;
};

struct World {
  explicit World(const std::string& calls) : s(VRQTest::baseScenario("", calls)) {
    services.net = &s.net();
    services.manager = &manager;
    services.queue = &s.queue();
    client_.context.use(services);
    manager.setNetwork(&s.net());
    manager.callCountHandlers_.add(&counts);
    s.net().setNewCallListener(&capture);
    s.signIn(L"alice", L"secret");
    s.advance(1500);
  }
  ~World() {
    s.net().doHangUpEveryone();
    s.advance(100);
    manager.callCountHandlers_.remove(&counts);
    s.net().setNewCallListener(nullptr);
  }
  // Moves the manual clock in small steps until `done` holds (or a long
  // guard has passed).
  template <class Done>
  bool until(Done done) {
    for (int i = 0; i < 100 && !done(); ++i) s.advance(50);
    return done();
  }
  int newEntry() {
    VRQ::Data::CallLogger::CallParty party;
    party.address = L"sip:carol@example.test";
    party.incoming = true;
    auto entry = VRQ::Data::createCallLogEntry(party);
    return VRQ::Data::SessionLog::instance().addCallLogEntry(entry);
  }
  VRQ::Data::CallLogger::CallLogEntry entry(int id) {
    VRQ::Data::CallLogger::CallLogEntry e;
    EXPECT_TRUE(VRQ::Data::SessionLog::instance().getCallLogEntry(id, e));
    return e;
  }
  struct Counts : SessionListenersManager::ICallCountHandler {
    std::vector<int> seen;
    void onCallCountChange(int c) override { seen.push_back(c); }
  } counts;

  VRQTest::SimulatedNetwork s;
  Lines journal;
  VRQTest::SessionServices services{journal};
  SessionListenersManager manager;
  Capture capture;
  VRQTest::ClientState client_;
};

TEST(ConvergedCall, AnsweredHeldAndEndedOnThePhone) {
  World w(duolineCalls(kHoldAndEnd));
  ASSERT_NE(w.capture.conv, nullptr);
  ConvergedCallController call{VRQ::Controller::ClientContext::current().calls()};
  Listener listener(w.journal);
  call.convCallListeners_.add(&listener);
  call.callEventHandlers_.add(&listener);
  EXPECT_EQ(call.getCallState(), 5);
  EXPECT_FALSE(call.isCallAlive());

  const int id = w.newEntry();
  call.onNewCall(w.capture.conv, w.capture.details, id);
  EXPECT_EQ(call.getCallState(), 1);
  EXPECT_EQ(call.getCallDirection(), 1);
  EXPECT_TRUE(call.isCallAlive());
  ASSERT_TRUE(w.until([&] { return call.getCallState() == 4; }));
  EXPECT_FALSE(w.entry(id).isMissedCall);
  EXPECT_GT(w.entry(id).startTime, 0);
  ASSERT_TRUE(w.until([&] { return call.getCallState() == 3; }));
  EXPECT_TRUE(call.isCallonHold());
  ASSERT_TRUE(w.until([&] { return call.getCallState() == 4; }));
  ASSERT_TRUE(w.until([&] { return call.getCallState() == 5; }));
  EXPECT_EQ(call.getCallDirection(), 0);
  EXPECT_EQ(w.journal, Lines({"begins incoming", "answered", "resumed", "held", "resumed", "ends"}));
  EXPECT_EQ(w.counts.seen, std::vector<int>({1, 0}));
  EXPECT_GT(w.entry(id).endTime, 0);
  // A further request without a call reaches nobody.
  call.hangUp();
  call.toggleCamera(true);
}

TEST(ConvergedCall, UnansweredAndUnloggedCallsWriteNoCountAndNoEndTime) {
  for (bool logged : {true, false}) {
    SCOPED_TRACE(logged ? "an entry" : "no entry");
    World w(duolineCalls(R"({"after": 200, "do": "hangUp"})", 0));
    ConvergedCallController call{VRQ::Controller::ClientContext::current().calls()};
    const int id = logged ? w.newEntry() : -1;
    const std::size_t entries = std::distance(VRQ::Data::SessionLog::instance().getIncomingCallBegin(),
                                              VRQ::Data::SessionLog::instance().getIncomingCallEnd());
    call.onNewCall(w.capture.conv, w.capture.details, id);
    // The caller gives up while it rings.
    w.s.net().convCall_Hangup(w.capture.conv);
    ASSERT_TRUE(w.until([&] { return !call.isCallAlive(); }));
    EXPECT_TRUE(w.counts.seen.empty());
    if (logged) {
      EXPECT_EQ(w.entry(id).endTime, 0);
    }
    EXPECT_EQ(std::distance(VRQ::Data::SessionLog::instance().getIncomingCallBegin(),
                            VRQ::Data::SessionLog::instance().getIncomingCallEnd()),
              static_cast<std::ptrdiff_t>(entries));
  }
}

TEST(ConvergedCall, AnAnsweredCallWithoutEntryIsNotCounted) {
  World w(duolineCalls(R"({"after": 200, "do": "hangUp"})"));
  ConvergedCallController call{VRQ::Controller::ClientContext::current().calls()};
  call.onNewCall(w.capture.conv, w.capture.details, -1);
  ASSERT_TRUE(w.until([&] { return !call.isCallAlive(); }));
  EXPECT_TRUE(w.counts.seen.empty());
}

// Hang-up reasons from the far side: the controller ends its own side for
// the cancelling and local reasons, not for a plain Bye.
TEST(ConvergedCall, HangUpReasons) {
  struct Case {
    int reason;
    bool hangsUp;
  } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, true}, {9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    World w(duolineCalls("", 0));
    ConvergedCallController call{VRQ::Controller::ClientContext::current().calls()};
    call.onNewCall(w.capture.conv, w.capture.details, -1);
    w.s.advance(0);
    call.onHangup(c.reason);
    // The phone's end comes back as the call's end.
    if (c.hangsUp) EXPECT_TRUE(w.until([&] { return !call.isCallAlive(); }));
    else {
      w.s.advance(500);
      EXPECT_TRUE(call.isCallAlive());
    }
  }
}

TEST(ConvergedCall, VideoStatesAndStatusMessages) {
  struct Case {
    int code;
    const char* fromState;    // what a video state change gives
    const char* fromMessage;  // what a video status message gives
  } cases[] = {
      {0, "video event 0|video status 12", "video status 12"},
      {3, "video event 3|video status 10", "video status 10"},
      {6, "video event 6|video status 15", "video status 15"},
      {7, "info box <PREFERENCES_NOVIDEOCAMUSABLE>|video event 7|video status 19",
       "info box <PREFERENCES_NOVIDEOCAMUSABLE>|video status 19"},
      {8, "info box <PREFERENCES_NOVIDEOCAMCONNECTED>|video event 8|video status 20",
       "info box <PREFERENCES_NOVIDEOCAMCONNECTED>|video status 20"},
      {9, "", ""},
  };
  World w(duolineCalls("", 0));
  ConvergedCallController call{VRQ::Controller::ClientContext::current().calls()};
  Listener listener(w.journal);
  call.convCallListeners_.add(&listener);
  call.callEventHandlers_.add(&listener);
  call.onNewCall(w.capture.conv, w.capture.details, -1);
  w.journal.clear();
  auto joined = [&] {
    std::string s;
    for (const std::string& l : w.journal) s += (s.empty() ? "" : "|") + l;
    w.journal.clear();
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    call.onVideoStateChange(c.code);
    EXPECT_EQ(joined(), c.fromState);
    call.onVideoStatusMessage(c.code);
    EXPECT_EQ(joined(), c.fromMessage);
  }
  for (int direction : {0, 1, 2, 3, 4}) call.onVideoDirectionChanged(direction);
  EXPECT_EQ(joined(), "video status 5|video status 7|video status 6|video status 8");
  call.onVideoStatus(3);
  EXPECT_EQ(joined(), "monitoring 5 3");
}

TEST(ConvergedCall, WindowsGivenBeforeTheCallReachItsStart) {
  World w(duolineCalls("", 0));
  ConvergedCallController call{VRQ::Controller::ClientContext::current().calls()};
  VRQ::Net::VideoWindows windows;
  call.setWindows(&windows);
  call.onNewCall(w.capture.conv, w.capture.details, -1);
  EXPECT_EQ(call.getConvCallHandler(), w.capture.conv);
  call.hangUp();
  EXPECT_TRUE(w.until([&] { return !call.isCallAlive(); }));
}

// The window-less controller frees itself after the call's last event;
// the logged-call count stays balanced.
TEST(ConvergedCall, WithoutAWindowTheControllerGoesAtTheEnd) {
  World w(duolineCalls(R"({"after": 200, "do": "hangUp"})"));
  const int id = w.newEntry();
  auto* call = new ConvergedCallNopopController(VRQ::Controller::ClientContext::current().calls());
  call->onNewCall(w.capture.conv, w.capture.details, id);
  call->onHoldEvent(true);
  EXPECT_FALSE(call->isCallonHold());
  ASSERT_TRUE(w.until([&] { return !w.counts.seen.empty(); }));
  EXPECT_EQ(w.counts.seen, std::vector<int>({1}));
  // The last event deletes it (the sanitizer builds see a leak otherwise).
  ASSERT_TRUE(w.until([&] { return w.counts.seen.size() == 2; }));
  EXPECT_EQ(w.counts.seen, std::vector<int>({1, 0}));
  EXPECT_GT(w.entry(id).endTime, 0);
}

}  // namespace
