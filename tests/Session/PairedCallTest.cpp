// The DL3 and CSTA call controllers against the simulated service on the
// manual clock, routed as session routing routes these calls: their
// statuses, the ringing and logged-call counts, the hold command by status,
// the voice-mail rules, the end of a call and the conference command.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <functional>

#include "Controller/Session/CSTACallController.h"
#include "Controller/Session/DL3CallController.h"
#include "NewCallCapture.h"
#include "SessionFixture.h"
#include "support/CaptureLogger.h"
#include "support/NoSessionWindows.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/VoiceMailPrefs.h"

namespace pairedcalltest {
namespace {

using VRQ::Controller::CallController;
using VRQ::Controller::CSTACallController;
using VRQ::Controller::DL3CallController;
using VRQ::Controller::PairedCallController;
using VRQ::Controller::SessionListenersManager;
using VRQTest::Lines;

std::string pairedCalls(const std::string& mode) {
  return R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob"}],
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol", "mode": ")" +
         mode + R"("}],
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
  // Runs while a dialog is open.
  std::function<void()> duringDialog;
  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void*) override {
    journal.push_back("dialog " + std::to_string(viewId));
    if (duringDialog) duringDialog();
    return 1;
  }
  void abortModalDialogs(VRQ::Controller::IController*) override { journal.push_back("abort dialogs"); }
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
  explicit World(const std::string& mode = "dl3") : s(VRQTest::baseScenario("", pairedCalls(mode))), dl3(mode == "dl3") {
    services.net = &s.net();
    services.manager = &manager;
    services.queue = &s.queue();
    CallController::ICallEventHandler* h = &statuses;
    if (dl3) call = std::make_unique<DL3CallController>(nullptr, &session, &services);
    else call = std::make_unique<CSTACallController>(nullptr, &session, &services);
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
    if (dl3) manager.onDL3Call(capture.call, details);
    else manager.onCSTACall(capture.call, details);
    s.advance(0);
  }
  template <class Done>
  bool until(Done done) {
    for (int i = 0; i < 100 && !done(); ++i) s.advance(50);
    return done();
  }

  VRQTest::SimulatedNetwork s;
  bool dl3;
  Lines journal;
  Services services{journal};
  VRQTest::NoSessionWindows views;  // a parked call's park list cannot open
  SessionListenersManager manager;
  VRQTest::NewCallCapture capture;
  Statuses statuses{journal};
  std::unique_ptr<PairedCallController> call;
  Session session{nullptr};
};

// Each paired controller takes only the calls of its own kind: one of the
// other kind is a routing fault, asserted under the controller's name and
// dropped, and the controller stays free for a call of its own kind.
TEST(PairedCall, ACallOfTheOtherKindIsAssertedAndDropped) {
  struct Case {
    const char* mode;
    const char* assertion;
  } cases[] = {
      {"dl3", "DL3CallController received a CSTA call!"},
      {"csta", "CSTACallController received a DL3 call!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    VRQTest::ScopedCapture capture("ERROR");
    World w(c.mode);
    w.session = Session(w.call.get());
    ASSERT_NE(w.capture.call, nullptr);
    if (w.dl3) w.call->onNewCSTACall(w.capture.call, w.capture.details, 7);
    else w.call->onNewDL3Call(w.capture.call, w.capture.details, 7);
    w.s.advance(0);
    EXPECT_TRUE(capture.logger().contains(c.assertion));
    EXPECT_FALSE(w.call->isCallAlive());
    EXPECT_EQ(w.journal, Lines{});
    w.route();
    EXPECT_TRUE(w.call->isCallAlive());
    EXPECT_EQ(w.journal, Lines({"status 3"}));
  }
}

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

// The end of a CSTA call by reason: a time-out ends the call but leaves the
// session to its dialogs (no 20); every other reason finishes it.
TEST(CSTACall, HangUpReasons) {
  struct Case {
    int reason;
    Lines lines;
  } cases[] = {
      {0, {"status 10"}},
      {4, {"status 10", "status 20"}},
      {9, {"status 10", "status 20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    World w("csta");
    w.session = Session(w.call.get());
    w.route();
    w.journal.clear();
    w.call->onHangUp(c.reason);
    EXPECT_EQ(w.journal, c.lines);
    EXPECT_FALSE(w.call->isCallAlive());
  }
}

// A hang-up while a dialog of the call is open closes the dialogs and
// finishes the call only once the dialog is back.
TEST(CSTACall, HangUpDuringAnOpenDialog) {
  World w("csta");
  w.session = Session(w.call.get());
  w.route();
  w.journal.clear();
  w.services.duringDialog = [&] { w.call->onHangUp(VRQ::Net::ICallEventListener::HUR_Bye); };
  w.call->onCallCountChange(1);
  w.call->onConferenceCommand();
  EXPECT_EQ(w.journal, Lines({"dialog 5811", "status 10", "abort dialogs", "status 20"}));
}

TEST(CSTACall, EndTimesAndTheUsersOwnHold) {
  auto& log = VRQ::Data::SessionLog::instance();
  for (bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "answered" : "never answered");
    World w("csta");
    w.session = Session(w.call.get());
    w.route();
    ASSERT_NE(w.call->getCallInfo().callLogId, -1);
    if (answered) {
      w.call->onActivated(1, false);
      // The user's own hold and resume keep the start time.
      log.setCallStartTime(w.call->getCallInfo().callLogId, true, 1);
      w.call->onHold(0);
      w.call->onActivated(1, false);
      VRQ::Data::CallLogger::CallLogEntry e;
      ASSERT_TRUE(log.getCallLogEntry(w.call->getCallInfo().callLogId, e));
      EXPECT_EQ(e.startTime, 1);
      // A hold of the far end does not count as the user's.
      w.call->onHold(1);
      w.call->onActivated(1, false);
      ASSERT_TRUE(log.getCallLogEntry(w.call->getCallInfo().callLogId, e));
      EXPECT_GT(e.startTime, 1);
    }
    w.call->onHangUp(VRQ::Net::ICallEventListener::HUR_Bye);
    VRQ::Data::CallLogger::CallLogEntry e;
    ASSERT_TRUE(log.getCallLogEntry(w.call->getCallInfo().callLogId, e));
    if (answered) EXPECT_GT(e.endTime, 0);
    else EXPECT_EQ(e.endTime, 0);
  }
}

TEST(CSTACall, VoiceMailByCallableAddress) {
  auto& prefs = VRQ::Data::PreferencesManager::instance().getVoiceMailPrefs();
  for (bool voiceMail : {true, false}) {
    SCOPED_TRACE(voiceMail);
    World w("csta");
    w.session = Session(w.call.get());
    prefs.setPhoneNumber(voiceMail ? w.capture.details.remoteParty.getCallableURL() : L"sip:5000@example.test");
    w.route();
    EXPECT_EQ(w.journal, voiceMail ? Lines({"status 3", "voice mail"}) : Lines({"status 3"}));
  }
  prefs.setPhoneNumber(L"");
}

TEST(CSTACall, HoldTypesAndConference) {
  World w("csta");
  w.session = Session(w.call.get());
  VRQ::Net::CallHandler* const ringing = w.capture.call;
  w.route();
  w.journal.clear();
  for (int type : {0, 1, 2, 3}) w.call->onHold(type);
  EXPECT_EQ(w.journal, Lines({"status 8", "status 9"}));
  w.journal.clear();
  w.call->onCallCountChange(1);
  w.call->onConferenceCommand();
  EXPECT_EQ(w.journal, Lines({"dialog 5811"}));
  w.journal.clear();
  w.call->onCallCountChange(2);
  w.call->onConferenceCommand();
  EXPECT_EQ(w.journal, Lines());
  // The conference comes back as a call of its own.
  w.s.advance(100);
  ASSERT_NE(w.capture.call, ringing);
  w.s.net().callHandler_Release(w.capture.call);
}

}  // namespace
}  // namespace pairedcalltest
