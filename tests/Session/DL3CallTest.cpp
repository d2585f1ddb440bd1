// The DL3 call controller against the simulated service on the manual
// clock, routed as session routing routes DL3 calls: its statuses, the
// ringing and logged-call counts, the hold command by status, the
// voice-mail address rule and the conference command against the ports.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Controller/Session/DL3CallController.h"
#include "NewCallCapture.h"
#include "SessionFixture.h"
#include "Misc/StringUtils.h"

namespace {

using VRQ::Controller::CallController;
using VRQ::Controller::DL3CallController;
using VRQ::Controller::SessionListenersManager;
using VRQTest::Lines;

std::string dl3Calls() {
  return R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob"}],
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol", "mode": "dl3"}],
    "conferencePorts": 3
  },)";
}

class Services : public VRQTest::SessionServices {
 public:
  using SessionServices::SessionServices;
  int ports = 3;
  int conferencePorts() override { return ports; }
  int messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring&, int, int) override {
    journal.push_back("box " + VRQ::toUtf8(text));
    return 1;
  }
  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void*) override {
    journal.push_back("dialog " + std::to_string(viewId));
    return 1;
  }
};

// The session that holds the DL3 controller, as routing finds it.
class Session : public VRQ::Controller::ISessionListener {
 public:
  explicit Session(VRQ::Controller::INewCallListener* call) : call_(call) {}
  VRQ::Controller::INewCallListener* getNewCallListener() override { return call_; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo&) override {}
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override {
    return VRQ::Net::RemotePartyInfo(L"sip:carol@example.test", L"");
  }
  void stopSession(bool) override {}

 private:
  VRQ::Controller::INewCallListener* call_;
};

// No windows: a parked call's park list cannot open.
class NoViews : public VRQ::Controller::ISessionViews {
 public:
  bool canOpenMoreWindows(int) override { return true; }
  unsigned long createSessionView(int, VRQ::Controller::SessionViewParams*, bool) override { return INVALID_VIEW_ID; }
  bool showView(unsigned long, int) override { return true; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  void infoBox(const std::wstring&, const std::wstring&, int, int) override {}
};

class Statuses : public CallController::ICallEventHandler {
 public:
  explicit Statuses(Lines& journal) : journal_(journal) {}
  void onCallStatusChanged(CallController::CallStatus s) override {
    journal_.push_back("status " + std::to_string(static_cast<int>(s)));
  }
  void onCallIsVoiceMail() override { journal_.push_back("voice mail"); }

 private:
  Lines& journal_;
};

struct World {
  World() : s(VRQTest::baseScenario("", dl3Calls())) {
    services.net = &s.net();
    services.manager = &manager;
    services.queue = &s.queue();
    CallController::ICallEventHandler* h = &statuses;
    call = std::make_unique<DL3CallController>(nullptr, &session, &services);
    call->callEventHandlers_.add(h);
    manager.setNetwork(&s.net());
    manager.setViews(&views);
    manager.registerListener(&session);
    s.net().setNewCallListener(&capture);
    s.signIn(L"alice", L"secret");
    s.advance(1500);
    journal.clear();
  }
  ~World() {
    s.net().doHangUpEveryone();
    s.advance(100);
    call.reset();
    manager.unregisterListener(&session);
    s.net().setNewCallListener(nullptr);
  }
  void route(bool incoming = true, bool parked = false) {
    auto details = capture.details;
    details.incoming = incoming;
    details.callPark = parked;
    manager.onDL3Call(capture.call, details);
    s.advance(0);
  }
  template <class Done>
  bool until(Done done) {
    for (int i = 0; i < 100 && !done(); ++i) s.advance(50);
    return done();
  }

  VRQTest::SimulatedNetwork s;
  Lines journal;
  Services services{journal};
  NoViews views;
  SessionListenersManager manager;
  VRQTest::NewCallCapture capture;
  Statuses statuses{journal};
  std::unique_ptr<DL3CallController> call;
  Session session{nullptr};
};

TEST(DL3Call, RingsIsAnsweredHeldResumedAndHungUpFromTheClient) {
  World w;
  w.session = Session(w.call.get());
  ASSERT_NE(w.capture.call, nullptr);
  w.route();
  EXPECT_EQ(w.journal, Lines({"status 3"}));
  EXPECT_EQ(w.manager.incomingDL3CallCount(), 1);
  EXPECT_FALSE(w.manager.isParkedCallRetrievalPossible());
  // Other parts cannot answer or ignore it: only the phone or the view.
  w.call->answerCall();
  w.call->ignoreCall();
  w.s.advance(200);
  EXPECT_EQ(w.call->getCallStatus(), 3);

  w.call->onAnswerCommand();
  ASSERT_TRUE(w.until([&] { return w.call->getCallStatus() == 6; }));
  EXPECT_EQ(w.manager.incomingDL3CallCount(), 0);
  w.call->onHoldCommand();
  ASSERT_TRUE(w.until([&] { return w.call->getCallStatus() == 8; }));
  w.call->onHoldCommand();
  ASSERT_TRUE(w.until([&] { return w.call->getCallStatus() == 6; }));
  w.journal.clear();
  w.call->hangUp();
  ASSERT_TRUE(w.until([&] { return !w.call->isCallAlive(); }));
  w.s.advance(100);
  EXPECT_EQ(w.manager.incomingDL3CallCount(), 0);
  EXPECT_EQ(w.manager.loggedCallCount(), 0);
  ASSERT_FALSE(w.journal.empty());
  EXPECT_EQ(w.journal.front(), "status 10");
  EXPECT_EQ(w.journal.back(), "status 20");
}

TEST(DL3Call, EndedUnansweredTakesBackTheRingingCountOnce) {
  for (bool incoming : {true, false}) {
    SCOPED_TRACE(incoming ? "incoming" : "outgoing");
    World w;
    w.session = Session(w.call.get());
    w.route(incoming);
    EXPECT_EQ(incoming ? w.manager.incomingDL3CallCount() : w.manager.outgoingDL3CallCount(), 1);
    // An outgoing call fires nothing until it is answered.
    EXPECT_EQ(w.journal, incoming ? Lines({"status 3"}) : Lines());
    w.call->hangUp();
    ASSERT_TRUE(w.until([&] { return !w.call->isCallAlive(); }));
    w.s.advance(100);
    EXPECT_EQ(w.manager.incomingDL3CallCount(), 0);
    EXPECT_EQ(w.manager.outgoingDL3CallCount(), 0);
  }
}

// The answer and the end may both be told twice (hang-up and done): the
// call counts once among the logged calls and leaves once.
TEST(DL3Call, AnsweredCallCountsOnceThroughHangUpAndDone) {
  World w;
  w.session = Session(w.call.get());
  w.route(false);
  w.call->onCallAnswered();
  w.call->onCallAnswered();
  EXPECT_EQ(w.manager.loggedCallCount(), 1);
  EXPECT_EQ(w.manager.outgoingDL3CallCount(), 0);
  w.call->onHangUp(VRQ::Net::ICallEventListener::HUR_Bye);
  w.call->onCallDone();
  EXPECT_EQ(w.manager.loggedCallCount(), 0);
}

TEST(DL3Call, AParkedCallComingBackIsNotCountedAsRinging) {
  World w;
  w.session = Session(w.call.get());
  w.route(true, true);
  EXPECT_EQ(w.manager.incomingDL3CallCount(), 0);
  EXPECT_EQ(w.journal, Lines());
  w.call->onCallAnswered();
  EXPECT_EQ(w.manager.loggedCallCount(), 1);
  w.call->onHangUp(VRQ::Net::ICallEventListener::HUR_Bye);
  EXPECT_EQ(w.manager.loggedCallCount(), 0);
}

TEST(DL3Call, HoldTypesGiveTheirStatuses) {
  World w;
  w.session = Session(w.call.get());
  w.route();
  w.journal.clear();
  for (int type : {0, 1, 2, 3, 4}) w.call->onHold(type);
  EXPECT_EQ(w.journal, Lines({"status 8", "status 9", "status 13", "status 14"}));
}

TEST(DL3Call, VoiceMailAddress) {
  struct Case {
    const wchar_t* remote;
    bool voiceMail;
  } cases[] = {
      {L"sip:5000@example.test", true},
      {L"5000@example.test", true},
      {L"sip:5000@example.test.evil", false},
      {L"sip:50001@example.test", false},
      {L"sip:5000@other.test", false},
      {L"5000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.remote));
    EXPECT_EQ(DL3CallController::isVoiceMailAddress(c.remote, L"5000@example.test"), c.voiceMail);
  }
  // A voice-mail number without a server domain matches nothing.
  EXPECT_FALSE(DL3CallController::isVoiceMailAddress(L"sip:5000@example.test", L"5000"));
}

TEST(DL3Call, ConferenceAgainstThreePorts) {
  struct Case {
    int count;
    const char* line;  // what the user sees; empty: the conference starts
  } cases[] = {{0, "dialog 5804"}, {1, "dialog 5804"}, {2, ""}, {3, "box <CALLVIEW_TOOMANYCONFPORT_MSG> 3"}};
  World w;
  VRQ::Net::CallHandler* const ringing = w.capture.call;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    w.journal.clear();
    w.call->onCallCountChange(c.count);
    w.call->onConferenceCommand();
    EXPECT_EQ(w.journal, *c.line ? Lines({c.line}) : Lines());
  }
  // The conference the count of 2 started comes back as a call of its own.
  w.s.advance(100);
  EXPECT_NE(w.capture.call, ringing);
  w.s.net().callHandler_Release(w.capture.call);
  w.s.net().dl3call_Release(ringing);
}

}  // namespace
