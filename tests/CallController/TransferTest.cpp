// Transfers (direct, to voice mail, announced), their results, the remote
// side's transfer request and conferences through the service's bridge,
// over the simulated service's scripted parties on the manual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "CallFixture.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "vrqnetwork/Handles.h"

namespace {

using VRQ::Controller::CallController;
using VRQ::Net::HandleKind;
using VRQ::Net::MlppResourcePriority;
using VRQTest::CallRig;
using VRQTest::has;
using VRQTest::Lines;
using VRQTest::TestController;


// bob, dave (forwards to erin) and erin as in the calls' scenario; frank
// asks, a second after he answers, to transfer alice to erin.
const std::string kTransferScenario = R"("calls": {
    "voiceMail": "sip:vm@example.test",
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000},
                {"address": "sip:erin@example.test", "name": "Erin", "ring": 500},
                {"address": "sip:gina@example.test", "name": "Gina", "ring": 500},
                {"address": "sip:frank@example.test", "name": "Frank", "ring": 500,
                 "steps": [{"after": 1000, "do": "transferRequest", "target": "sip:erin@example.test"}]}]
  },)";

// The call and its events are over; every reference on a call handle was
// given back.
void expectHandlesBalanced(CallRig& r) {
  r.run(0);
  r.run(0);
  EXPECT_EQ(r.s.net().handles().liveCount(HandleKind::Call), 0u);
  EXPECT_EQ(r.s.net().handles().addRefs(), r.s.net().handles().releases());
}

TEST(Conference, TheCommandWithinAndBeyondThePorts) {
  struct Row {
    int calls;
    int ports;
    Lines journal;
    bool started;
  };
  const Row rows[] = {
      {1, 4, {"dialog 5804"}, false},
      {3, 4, {}, true},
      {4, 4, {"message <CALLVIEW_TOOMANYCONFPORT_MSG> 4 <CALLVIEW_TOOMANYCONFPORT_TITLE> 0 3"}, false},
      {5, 8, {}, true},
      {3, -1, {}, false},  // no service package yet
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.calls) + " of " + std::to_string(row.ports));
    CallRig r(kTransferScenario);
    r.services.ports = row.ports;
    TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
    r.take();
    c.onCallCountChange(row.calls);
    VRQTest::ScopedCapture capture("ENTRY,ERROR");
    c.onConferenceCommand();
    EXPECT_EQ(r.take(), row.journal);
    EXPECT_EQ(!capture.logger().linesWith("startConference").empty(), row.started);
    EXPECT_EQ(capture.logger().contains("Service package shouldn't be null at this time"), row.ports < 0);
  }
}

TEST(Conference, ChosenCallsWithinAndBeyondThePorts) {
  struct Row {
    int others;
    bool started;
  };
  for (const Row row : {Row{2, true}, Row{3, false}}) {
    SCOPED_TRACE(row.others);
    CallRig r(kTransferScenario);
    r.services.ports = 4;
    TestController& bob = r.connect(L"sip:bob@example.test", "bob", 1500);
    std::vector<VRQ::Net::CallHandler*> chosen;
    const wchar_t* others[] = {L"sip:erin@example.test", L"sip:gina@example.test", L"sip:frank@example.test"};
    const char* names[] = {"erin", "gina", "frank"};
    for (int i = 0; i < row.others; ++i) chosen.push_back(r.connect(others[i], names[i], 800).getCallHandler());
    r.take();
    VRQTest::ScopedCapture capture("ENTRY");
    bob.makeConference(chosen);
    // The refusal's box waits for the second queue.
    EXPECT_TRUE(r.take().empty());
    EXPECT_EQ(!capture.logger().linesWith("startConference").empty(), row.started);
    r.run(0);
    const Lines got = r.take();
    EXPECT_EQ(has(got, "message <CALLVIEW_TOOMANYCONFPORT_MSG> 4 <CALLVIEW_TOOMANYCONFPORT_TITLE> 0 3"),
              !row.started);
    for (auto& c : r.controllers) c->hangUp();
    expectHandlesBalanced(r);
  }
}

TEST(Conference, ThreePartiesThroughTheBridge) {
  CallRig r(kTransferScenario);
  TestController& bridge = r.add(L"sip:conference@example.test", "bridge");
  TestController& bob = r.connect(L"sip:bob@example.test", "bob", 1500);
  TestController& erin = r.connect(L"sip:erin@example.test", "erin", 800);
  r.take();
  // This call listed again, and a call of nobody's, change nothing.
  bob.makeConference({erin.getCallHandler(), bob.getCallHandler()});
  r.run(0);
  r.run(0);
  const Lines got = r.take();
  EXPECT_TRUE(has(got, "bridge 6"));
  EXPECT_TRUE(has(got, "bob 10"));
  EXPECT_TRUE(has(got, "erin 10"));
  EXPECT_EQ(bridge.getCallStatus(), 6);
  EXPECT_FALSE(bob.isCallAlive());
  EXPECT_FALSE(erin.isCallAlive());
  bridge.hangUp();
  expectHandlesBalanced(r);
}

TEST(Transfer, KindsWithAndWithoutDeskPhoneModes) {
  struct Row {
    int type;
    int telvox;
    const char* request;
    bool transferred;
  };
  const Row rows[] = {
      {0, 0, "callHandler_Transfer", true},
      {2, 0, "callHandler_Transfer", true},
      {0, 3, "callHandler_singleStepTransfer", true},
      {2, 6, "callHandler_singleStepTransfer", true},
      {7, 0, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + " in mode " + std::to_string(row.telvox));
    CallRig r(kTransferScenario);
    r.services.telvox = row.telvox;
    TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
    r.take();
    VRQTest::ScopedCapture capture("ENTRY");
    // Only the first target is used: the second is nobody the service knows.
    c.transferCall({L"sip:erin@example.test", L"sip:nobody@example.test"}, row.type, MlppResourcePriority(-1));
    EXPECT_EQ(capture.logger().linesWith("callHandler_Transfer").size() +
                  capture.logger().linesWith("callHandler_singleStepTransfer").size(),
              row.request != nullptr ? 1u : 0u);
    if (row.request != nullptr) {
      EXPECT_FALSE(capture.logger().linesWith(row.request).empty());
    }
    r.run(500);
    EXPECT_EQ(has(r.take(), "bob 10"), row.transferred);
    EXPECT_EQ(c.isCallAlive(), !row.transferred);
  }
}

TEST(Transfer, TheDialogChoosesTheKind) {
  struct Row {
    int result;
    bool endsCall;
    bool quickDials;
  };
  for (const Row row : {Row{4, true, false}, Row{6, true, true}, Row{1, false, false}, Row{-1, false, false}}) {
    CallRig r(kTransferScenario);
    r.services.transferQuickDials = row.quickDials;
    TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
    r.take();
    r.services.dialog = [&](unsigned long, void* p) {
      auto* choice = static_cast<VRQ::Controller::MakeSessionParams*>(p);
      EXPECT_FALSE(choice->onBehalf);
      choice->targets.push_back(L"sip:erin@example.test");
      return row.result;
    };
    c.onTransferCommand();
    r.run(500);
    const Lines got = r.take();
    EXPECT_EQ(got.front(), row.quickDials ? "dialog 5810" : "dialog 5809");
    EXPECT_EQ(has(got, "bob 10"), row.endsCall) << row.result;
  }
}

TEST(Transfer, TheCallEndingWhileTheDialogIsOpenTransfersNothing) {
  CallRig r(kTransferScenario);
  TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
  r.services.dialog = [&](unsigned long, void* p) {
    static_cast<VRQ::Controller::MakeSessionParams*>(p)->targets.push_back(L"sip:erin@example.test");
    r.s.net().callHandler_Hangup(c.getCallHandler());
    r.run(0);
    return CallController::kTransferDirect;
  };
  VRQTest::ScopedCapture capture("ENTRY");
  c.onTransferCommand();
  EXPECT_TRUE(capture.logger().linesWith("callHandler_Transfer").empty());
}

TEST(Transfer, AnnouncedTransferEndsBothCallsAsTransferredAndBalancesTheHandles) {
  CallRig r(kTransferScenario);
  r.services.mlpp = true;
  TestController& bob = r.connect(L"sip:bob@example.test", "bob", 1500);
  TestController& erin = r.add(L"sip:erin@example.test", "erin");
  r.take();
  bob.transferCall({L"sip:erin@example.test"}, 1, MlppResourcePriority("dsn", 2));
  r.run(0);
  Lines got = r.take();
  EXPECT_TRUE(has(got, "make call sip:erin@example.test related 1 hold 1 quality 0 priority 2"));
  EXPECT_TRUE(has(got, "bob 8"));  // waits on hold
  r.run(600);
  EXPECT_EQ(erin.getCallStatus(), 17);  // the consultation call is up
  EXPECT_TRUE(erin.hasRelatedCall());
  erin.completeTransfer();
  r.run(500);
  got = r.take();
  EXPECT_TRUE(has(got, "bob 10"));
  EXPECT_TRUE(has(got, "erin 10"));
  expectHandlesBalanced(r);
}

TEST(Transfer, AParkedCallIsNotTransferredByAnnouncing) {
  CallRig r(kTransferScenario);
  TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
  c.fireCallStatusChanged(13);
  r.take();
  c.transferCall({L"sip:erin@example.test"}, 1, MlppResourcePriority(-1));
  EXPECT_EQ(r.take(), (Lines{"box <CALLVIEW_TRANSFER_NOT_ALLOWED_PARKED_CALL> <CALLVIEW_TRANSFER_NOT_ALLOWED_TITLE> 3 0"}));
}

TEST(Transfer, TheFailedSecondLegLetsTheFirstGoAndResumes) {
  struct Row {
    bool heldHere;
  };
  for (const Row row : {Row{true}, Row{false}}) {
    SCOPED_TRACE(row.heldHere);
    CallRig r(kTransferScenario);
    TestController& bob = r.connect(L"sip:bob@example.test", "bob", 1500);
    TestController& erin = r.add(L"sip:erin@example.test", "erin");
    bob.transferCall({L"sip:erin@example.test"}, 1, MlppResourcePriority(-1));
    r.run(600);
    ASSERT_TRUE(erin.hasRelatedCall());
    if (row.heldHere) {
      erin.onHoldCommand();
      r.run(0);
      ASSERT_EQ(erin.getCallStatus(), 8);
    }
    r.take();
    VRQTest::ScopedCapture capture("ENTRY");
    erin.onTransferResult(1, L"Busy Here", 486);
    EXPECT_FALSE(erin.hasRelatedCall());
    EXPECT_EQ(r.take(), (Lines{"erin 19", "box <CALLVIEW_COMPLETETRANSFER_FAILED_MSG> "
                                          "<CALLVIEW_COMPLETETRANSFER_FAILED_TITLE> 3 0"}));
    EXPECT_EQ(capture.logger().linesWith("callHandler_Activate audio quality 2").size(), row.heldHere ? 1u : 0u);
    r.run(0);
    if (row.heldHere) {
      EXPECT_EQ(erin.getCallStatus(), 6);
    }
    bob.hangUp();
    erin.hangUp();
    expectHandlesBalanced(r);
  }
}

TEST(Transfer, ResultTexts) {
  struct Row {
    int result;
    const wchar_t* phrase;
    int code;
    bool keyKnown;
    const char* box;  // null: none
  };
  const Row rows[] = {
      {0, L"OK", 0, false, nullptr},
      {1, L"CP5 - the park place is taken", 0, false,
       "<INSESSION_STATUS_CALLPARK_ERROR_CP5> <INSESSION_STATUS_CALLPARK_ERROR_TITLE>"},
      {1, L"CP5", 0, false, "<INSESSION_STATUS_CALLPARK_ERROR_CP5> <INSESSION_STATUS_CALLPARK_ERROR_TITLE>"},
      {1, L"Unable to put call on hold", 0, false, "<CALLVIEW_HOLD_FAILED_MSG> <CALLVIEW_HOLD_FAILED_TITLE>"},
      {1, L"Busy Here", 486, true, "<CALLVIEW_TRANSFER_FAILED_486> <CALLVIEW_TRANSFER_FAILED_TITLE>"},
      {1, L"Busy Here", 486, false, "<CALLVIEW_TRANSFER_FAILED_MSG> <CALLVIEW_TRANSFER_FAILED_TITLE>"},
      {1, L"Busy Here", 0, true, "<CALLVIEW_TRANSFER_FAILED_MSG> <CALLVIEW_TRANSFER_FAILED_TITLE>"},
      {1, L"Call Retrieved elsewhere", 486, true, "<CALLVIEW_TRANSFER_FAILED_MSG> <CALLVIEW_TRANSFER_FAILED_TITLE>"},
      {2, L"No bridge", 0, false, "<CONFERENCE_FAILED_CSTA_MSG> <CONFERENCE_FAILED_CSTA_TITLE>"},
  };
  CallRig r(kTransferScenario);
  TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
  r.take();
  for (const Row& row : rows) {
    r.services.knownKeys = row.keyKnown ? std::vector<std::wstring>{L"CALLVIEW_TRANSFER_FAILED_486"}
                                        : std::vector<std::wstring>{};
    c.onTransferResult(row.result, row.phrase, row.code);
    const Lines expected = row.box == nullptr ? Lines{} : Lines{std::string("box ") + row.box + " 3 0"};
    EXPECT_EQ(r.take(), expected) << VRQ::toUtf8(row.phrase) << " " << row.code;
  }
}

TEST(Transfer, TheRemoteRequestIsAnsweredFromTheSecondQueue) {
  struct Row {
    int answer;  // the box's answer: 2 Yes, 3 No, -1 closed
    bool transferred;
  };
  for (const Row row : {Row{2, true}, Row{3, false}, Row{-1, false}}) {
    SCOPED_TRACE(row.answer);
    CallRig r(kTransferScenario);
    r.services.boxAnswer = row.answer;
    TestController& frank = r.connect(L"sip:frank@example.test", "frank", 1000);
    r.add(L"sip:erin@example.test", "erin");
    r.take();
    VRQTest::ScopedCapture capture("ENTRY");
    r.s.advance(1000);  // the request; its box runs from the queue after it
    const Lines got = r.take();
    // No is the default button: Enter never transfers the user away.
    EXPECT_TRUE(has(got, "message <CALLVIEW_TRANSFERINGYOU_MSG> <CALLVIEW_TRANSFERINGYOU_TITLE> 4 0"));
    EXPECT_EQ(capture.logger().linesWith("completeTransfer").size(), 1u);
    // The library ends the call when it has the answer, in this turn or the next.
    r.run(0);
    r.run(0);
    Lines all = got;
    for (const std::string& line : r.take()) all.push_back(line);
    EXPECT_EQ(has(all, "frank 10"), row.transferred);
    EXPECT_EQ(frank.isCallAlive(), !row.transferred);
  }
}

// The request's box waits on the second queue while the call's window
// closes and its controller goes: reached later, it asks nothing (on the
// freed controller it showed the box, or crashed).
TEST(Transfer, TheRemoteRequestWaitingWhenTheControllerGoesAsksNothing) {
  CallRig r(kTransferScenario);
  VRQTest::ManualActionQueue second;
  r.services.second = &second;
  TestController& frank = r.connect(L"sip:frank@example.test", "frank", 1000);
  r.s.advance(1000);
  ASSERT_EQ(second.size(), 1u);
  frank.hangUp();
  r.run(0);
  r.manager.unregisterListener(r.sessions.front().get());
  r.controllers.clear();
  r.take();
  VRQTest::ScopedCapture capture("ENTRY");
  EXPECT_EQ(second.runAll(), 1u);
  EXPECT_EQ(r.with("message"), (Lines{}));
  EXPECT_TRUE(capture.logger().linesWith("completeTransfer").empty());
}

}  // namespace

namespace {

struct PanelViews : VRQ::Controller::CallController::IShowViewHandler,
                    VRQ::Controller::CallController::IRecentTransferListUpdatedHandler {
  Lines seen;
  void showConference() override { seen.push_back("conference"); }
  void showTransfer() override { seen.push_back("transfer"); }
  void onRecentTransferListUpdated() override { seen.push_back("recent"); }
};

TEST(Transfer, PanelsAndTheRecentListReachTheirViewWhenOneIsSet) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  c.showViewConference();  // none set: nothing happens
  c.onRecentCallsChanged();
  PanelViews views;
  c.setShowViewHandler(&views);
  c.setRecentTransferListUpdatedHandler(&views);
  c.showViewConference();
  c.showViewTransfer();
  c.onRecentCallsChanged();
  c.onRecentCollabsChanged();
  EXPECT_EQ(views.seen, (Lines{"conference", "transfer", "recent"}));
}

}  // namespace
