/*
 * Calls are played against a simulated phone service on a clock the tests move by hand, and what
 * the client's listeners hear is compared with expected text lines. A JSON scenario scripts the
 * far ends, the incoming callers, the parked calls and the pickups. Requests made on the network
 * bring nothing by themselves: their events reach the recorders when the clock is advanced, even
 * by 0 ms, so a request is followed by an advance and then a take of the lines. The order of the
 * lines matters as much as their content. Most tests work through Fixture, which signs in and, at
 * its end, checks that the call handles were given back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CallRecorder.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "vrqnetwork/Scenario.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/ServerStore.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::CallRecorder;
using VRQTest::SimulatedNetwork;
using VRQTest::Lines;
using H = VRQ::Net::ICallEventListener;

// The text is spliced into a larger JSON object, hence the trailing comma. Times are milliseconds,
// and tests lean on them: bob answers after 1000, so a test that wants him talking runs longer
// than that, and one that wants no incoming call ends before Carol's 60000. A party with no
// "answer" picks up once its "ring" is over, and a step's "after" counts from the step before it,
// or from the start of the talk for the first.
const char* kCalls = R"("calls": {
    "voiceMail": "sip:vm@example.test",
    "conferencePorts": 3,
    "noAnswer": 20000,
    "parties": [
      {"address": "sip:bob@example.test", "name": "Bob", "ring": 1000},
      {"address": "sip:busy@example.test", "answer": "busy"},
      {"address": "sip:dee@example.test", "answer": "decline", "ring": 500, "comment": "In a meeting"},
      {"address": "sip:dan@example.test", "answer": "decline", "ring": 500},
      {"address": "sip:nobody@example.test", "answer": "noAnswer"},
      {"address": "sip:fwd@example.test", "answer": "forward", "ring": 500, "forwardTo": "sip:bob@example.test"},
      {"address": "sip:vmu@example.test", "answer": "voiceMail", "ring": 500},
      {"address": "sip:holder@example.test", "ring": 0,
       "steps": [{"after": 1000, "do": "hold"}, {"after": 1000, "do": "resume"}, {"after": 1000, "do": "hangUp"}]},
      {"address": "sip:xfer@example.test", "ring": 0,
       "steps": [{"after": 1000, "do": "transferRequest", "target": "sip:bob@example.test"}]}
    ],
    "incoming": [
      {"at": 60000, "from": "sip:carol@example.test", "name": "Carol", "subject": "Lunch?"},
      {"at": 61000, "from": "sip:ed@example.test", "cancelAfter": 3000}
    ],
    "pickups": [
      {"callId": "p1", "from": "sip:frank@example.test", "at": 0},
      {"callId": "p2", "from": "sip:gina@example.test", "at": 0, "pickedElsewhereAfter": 1000}
    ]
  },)";

// Alice signed in to a scenario, her calls recorded (and, when given, what
// the service reports of what it keeps); every handle given back at the end.
struct Fixture {
  // The order of these members matters: rec is built from s.net(), so s has to be constructed
  // first, and it is destroyed last, after the recorder that refers to it.
  SimulatedNetwork s;
  CallRecorder rec{s.net()};
  // Not owned. Tests that pass a store listener declare it before the Fixture, so that it still
  // exists when the destructor below runs the last events and takes it off the network.
  VRQ::Net::IServerStoreListener* store = nullptr;

  // The listeners go in before the sign-in because some reports come with it: a test further down
  // reads "groups 2" without moving the clock itself. The 300 ms spent here count towards the
  // scenario's times, so a call due at 1000 has come after a further advance(1000), at 1300. The
  // take empties the network's own record, s.rec(), but leaves rec as it is; tests that care clear
  // rec themselves.
  explicit Fixture(const std::string& scenario = baseScenario("", kCalls),
                   VRQ::Net::IServerStoreListener* storeListener = nullptr)
      : s(scenario), store(storeListener) {
    s.net().setNewCallListener(&rec);
    if (store != nullptr) s.net().setServerStoreListener(store);
    s.signIn(L"alice", L"secret");
    s.advance(300);
    s.rec().take();
  }
  // Stopping ends the calls a test left open, and the advance by 0 delivers those last events
  // while the listeners are still registered, which gives the recorder its chance to release its
  // handles. Taking the listeners off before that would lose the events. The count then has to be
  // zero, so a test that adds a reference fails here if nobody gives it back.
  ~Fixture() {
    s.net().stop(false);
    s.advance(0);
    s.net().setNewCallListener(nullptr);
    if (store != nullptr) s.net().setServerStoreListener(nullptr);
    EXPECT_EQ(s.net().handles().liveCount(), 0u) << "call handles left live";
  }
  // This places the call and returns with nothing recorded yet. The handle, and with it
  // rec.last(), is there to use once the clock has been advanced.
  void call(const std::wstring& to) {
    VRQ::Net::NewCallParams p;
    p.target = to;
    s.net().newCall(p, false);
  }
  // Returns what was recorded since the last take, not just during these ms: the first run after
  // the sign-in also covers whatever the sign-in brought. Calling it and dropping the result is
  // how tests skip events they have no interest in.
  Lines run(long long ms) {
    s.advance(ms);
    return rec.take();
  }
};

// One row per target dialled, with the complete record of the call up to its answer or refusal.
// The flag tells whether a hang-up by the client is still to be tested.
struct OutgoingCase {
  const wchar_t* target;
  Lines lines;
  bool failed;  // refused: the call waits for its hang-up
};

// A refused call tells its reason (onOutgoingCallFailed's, not the SIP
// code), the response's phrase and the far end's comment, and stays until
// the client hangs it up.
TEST(Calls, OutgoingCallsEndAsTheirPartyAnswers) {
  const OutgoingCase cases[] = {
      {L"sip:bob@example.test", {"call out sip:bob@example.test", "count 1", "ringing", "activated 1"}, false},
      {L"sip:busy@example.test", {"call out sip:busy@example.test", "count 1", "failed 7 Busy Here"}, true},
      {L"sip:dee@example.test",
       {"call out sip:dee@example.test", "count 1", "ringing", "failed 1 Decline (In a meeting)"}, true},
      {L"sip:dan@example.test", {"call out sip:dan@example.test", "count 1", "ringing", "failed 1 Decline"}, true},
      {L"sip:nobody@example.test",
       {"call out sip:nobody@example.test", "count 1", "ringing", "failed 4 Temporarily Unavailable"}, true},
      {L"sip:fwd@example.test",
       {"call out sip:fwd@example.test", "count 1", "ringing", "party sip:bob@example.test", "ringing",
        "activated 1"},
       false},
      {L"sip:vmu@example.test",
       {"call out sip:vmu@example.test", "count 1", "ringing", "party sip:vm@example.test", "ringing",
        "activated 1"},
       false},
      // URI parameters (a bridge's access code) still reach the party.
      {L"sip:bob@example.test;accesscode=12",
       {"call out sip:bob@example.test;accesscode=12", "count 1", "ringing", "activated 1"}, false},
      {L"sip:stranger@example.test", {"call out sip:stranger@example.test", "count 1", "failed 2 Not Found"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.target));
    Fixture f;
    f.call(c.target);
    // 25000 ms outlasts the slowest row, nobody's 20000 of "noAnswer", and stays well short of
    // Carol's call at 60000, which would add lines of its own. The forwarded call needs 500 at fwd
    // and then bob's 1000, which is why "ringing" appears twice with the new party between.
    EXPECT_EQ(f.run(25000), c.lines);
    if (!c.failed) continue;
    // The refused call still counts as one until this hang-up, and "count 0" comes after it. The
    // reason is that of a cancelled call, not of an ended talk, since it was not connected.
    f.s.net().callHandler_Hangup(f.rec.last());
    EXPECT_EQ(f.run(0), (Lines{"hangup " + std::to_string(H::HUR_Cancel), "done", "count 0"}));
  }
}

// The mapping is a plain function of the status code, so no network is needed. The last two rows
// hold the fallback: 499 and 0 have no reason of their own and give FR_Error, so a caller gets a
// usable reason even without a real status.
TEST(Calls, FinalResponsesGiveTheFailureReasonsTheCallersKnow) {
  using L = VRQ::Net::ICallEventListener;
  const std::pair<int, int> cases[] = {
      {408, L::FR_Timeout},          {603, L::FR_Declined},          {404, L::FR_UserNotFound},
      {480, L::FR_UserUnavailable},  {407, L::FR_AuthError},         {486, L::FR_UserBusy},
      {487, L::FR_RequestTerminated}, {500, L::FR_ServerInternalError}, {503, L::FR_ServiceUnavailable},
      {403, L::FR_Forbidden},        {600, L::FR_BusyEverywhere},    {302, L::FR_RedirectError},
      {488, L::FR_NotAcceptableHere}, {415, L::FR_UnsupportedMediaType}, {499, L::FR_Error},
      {0, L::FR_Error},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, L::failureReasonOf(c.first)) << c.first;
}

// The user's voice-mail access number, dialled at the voice mail's domain,
// reaches the voice mail; elsewhere, or another number, reaches nobody.
TEST(Calls, TheAccessNumberOfThePackageReachesTheVoiceMail) {
  std::string scenario = baseScenario("", kCalls);
  const std::string package = R"("enabledFeatures": "0x00803000")";
  // The number is added behind the features entry by text replacement, so that entry has to stand
  // in the base scenario exactly as written here. If it were absent, find would give npos and
  // replace would throw, which ends the test instead of running it without the number.
  scenario.replace(scenario.find(package), package.size(), package + R"(, "voiceMailNumber": "*98")");
  const struct {
    const wchar_t* target;
    bool reaches;
  } cases[] = {{L"sip:*98@example.test", true}, {L"sip:*98@elsewhere.test", false}, {L"sip:*99@example.test", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.target));
    Fixture f(scenario);
    f.call(c.target);
    // The two expectations below are opposites, so each target must either connect or be refused
    // with 404's reason; a call that did neither would fail one of them. Both outcomes leave a
    // call that the hang-up then has to end.
    const Lines l = f.run(5000);
    EXPECT_EQ(c.reaches, std::find(l.begin(), l.end(), "activated 1") != l.end()) << ::testing::PrintToString(l);
    EXPECT_EQ(!c.reaches, std::find(l.begin(), l.end(), "failed 2 Not Found") != l.end())
        << ::testing::PrintToString(l);
    f.s.net().callHandler_Hangup(f.rec.last());
    f.run(0);
  }
}

TEST(Calls, HangingUpEndsWithHangUpThenDoneAndNothingAfter) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  VRQ::Net::CallHandler* call = f.rec.last();
  // Four requests are queued with no advance between them, and the lines must come out in the
  // order of the requests. The 2 handed to Activate is not what comes back: the call reports
  // "activated 1", as it did when it was first answered.
  f.s.net().callHandler_Hold(call);
  f.s.net().callHandler_Activate(call, 2);
  f.s.net().callHandler_Hangup(call);
  // Requests after the end find no call.
  f.s.net().callHandler_Hold(call);
  EXPECT_EQ(f.run(0), (Lines{"hold 0", "activated 1", "hangup " + std::to_string(H::HUR_LocalBye), "done",
                             "count 0"}));
  // Time goes on for 5000 ms after the end, so a timer of the ended call that was still running
  // would show up here as an extra line.
  EXPECT_EQ(f.run(5000), Lines{});
}

TEST(Calls, TheFarEndHoldsResumesAndHangsUp) {
  Fixture f;
  f.call(L"sip:holder@example.test");
  // The steps add up: the party answers at once, holds after 1000, resumes after 2000 and hangs up
  // after 3000, all within the 4000. The number behind "hold" tells who holds: 1 is the far end
  // here, while a hold by this client reads "hold 0" in the other tests.
  EXPECT_EQ(f.run(4000), (Lines{"call out sip:holder@example.test", "count 1", "ringing", "activated 1", "hold 1",
                                "activated 1", "hangup 4", "done", "count 0"}));
}

// A step may wait for another party's call to end, however long that lasts:
// its delay counts from that end, and a call with that party that ended
// before the step began waiting does not count.
const char* kWaitingForAnotherCall = R"("calls": {"parties": [
    {"address": "sip:first@example.test", "ring": 0,
     "steps": [{"afterEndOf": "sip:Second@example.test;user=phone", "after": 500, "do": "hangUp"}]},
    {"address": "sip:second@example.test", "ring": 0}]},)";

// The first call to second ends before first is even dialled, so the 60000 ms that follow must not
// release the step. Only the later call's end starts the 500 ms: nothing more at 499, the hang-up
// at 500. The scenario names the other party with a capital S and a ";user=phone", so this also
// shows that case and URI parameters do not keep the two addresses from matching.
TEST(Calls, AStepAfterTheEndOfAnotherPartysCallWaitsForThatEnd) {
  Fixture f(baseScenario("", kWaitingForAnotherCall));
  f.call(L"sip:second@example.test");
  f.run(100);
  f.s.net().callHandler_Hangup(f.rec.last());
  f.run(0);
  f.call(L"sip:first@example.test");
  EXPECT_EQ(f.run(60000), (Lines{"call out sip:first@example.test", "count 1", "ringing", "activated 1"}));
  f.call(L"sip:second@example.test");
  f.run(1000);
  f.s.net().callHandler_Hangup(f.rec.last());
  const std::string byUs = "hangup " + std::to_string(H::HUR_LocalBye);
  // The waiting call is still up at this point, hence "count 1" after the end of the other one.
  // Splitting the 500 ms into 499 and 1 pins the delay to the exact millisecond.
  EXPECT_EQ(f.run(499), (Lines{byUs, "done", "count 1"}));
  EXPECT_EQ(f.run(1), (Lines{"hangup " + std::to_string(H::HUR_Bye), "done", "count 0"}));
}

// A call that ends while its step still waits leaves nothing behind that the
// other call's end could set off.
TEST(Calls, AStepWaitingForAnotherCallGoesWithItsOwnCall) {
  Fixture f(baseScenario("", kWaitingForAnotherCall));
  f.call(L"sip:first@example.test");
  f.run(100);
  VRQ::Net::CallHandler* first = f.rec.last();
  f.call(L"sip:second@example.test");
  f.run(100);
  VRQ::Net::CallHandler* second = f.rec.last();
  // The steps below need two separate handles, so the test stops here if the second call was not
  // recorded as a new one.
  ASSERT_NE(first, second);
  f.s.net().callHandler_Hangup(first);
  f.run(0);
  f.rec.take();
  f.s.net().callHandler_Hangup(second);
  // The step's delay is 500 ms, so 5000 would be ample for a leftover wait to fire. The lines hold
  // the second call's own end and nothing from the first.
  EXPECT_EQ(f.run(5000), (Lines{"hangup " + std::to_string(H::HUR_LocalBye), "done", "count 0"}));
}

TEST(Calls, AReplacedListenerIsNeverCalledAgain) {
  Fixture f;
  // With listen off, the recorder keeps the handle of a new call but registers no listener on it,
  // which lets the test choose when and with which listener to register.
  f.rec.listen = false;
  f.call(L"sip:holder@example.test");
  f.s.advance(0);  // the new call reaches the client; no listener yet
  VRQ::Net::CallHandler* call = f.rec.last();
  VRQTest::CallLeg* first = f.rec.listenTo(call);
  f.run(1500);  // ringing, activated, hold 1
  // This recorder is not the network's new-call listener; it serves just to make a second listener
  // for the same call. By now the call is held by the far end, whose resume comes at 2000 and
  // hang-up at 3000, so both fall to the second listener.
  VRQTest::CallRecorder other(f.s.net());
  VRQTest::CallLeg* second = other.listenTo(call);
  // The second listener is taken off and put back, and it must still hear each later event once,
  // not twice. What happened before it was registered, the ringing and the hold, is not repeated
  // to it.
  f.s.net().callHandler_RegisterListener(call, nullptr);
  f.s.net().callHandler_RegisterListener(call, second);
  f.run(5000);
  EXPECT_EQ(other.take(), (Lines{"activated 1", "hangup 4", "done"}));
  EXPECT_FALSE(first->done());
  // The first listener holds the recorder's reference: give it back.
  f.s.net().callHandler_Release(call);
}

TEST(Calls, AListenerRegisteredOnAnEndedCallHearsTheEndAtOnce) {
  Fixture f;
  f.rec.listen = false;
  f.call(L"sip:busy@example.test");
  f.run(1000);
  VRQ::Net::CallHandler* call = f.rec.last();
  // Refused, the call waits for its hang-up.
  f.s.net().callHandler_Hangup(call);
  f.run(0);
  // The call is over when the listener arrives, yet its end is not lost: the hang-up and "done"
  // are delivered to it with the next advance of 0 ms. That matters for the references too,
  // because the recorder gives its own back at "done", which the count of 0 below confirms.
  f.rec.listenTo(call);
  EXPECT_EQ(f.run(0), (Lines{"hangup 1", "done"}));
  EXPECT_EQ(f.s.net().handles().refCount(call), 0);
}

TEST(Calls, ReleaseCallEndsACallCarriedHereAtTheFarEnd) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  f.s.net().callHandler_ReleaseCall(f.rec.last());
  // Although the request is named a release, a connected call is ended by it and leaves the count.
  // Compare the park list's watched call further down, where the same request ends the reports and
  // leaves the parked call where it is.
  EXPECT_EQ(f.run(0), (Lines{"hangup 5", "done", "count 0"}));
}

// The text picks the operation done on the ringing call. The reason is the hang-up it must lead
// to, or -1 when the call is to go on instead, as an answered one does.
struct IncomingCase {
  const char* what;
  int reason;
};

TEST(Calls, IncomingCallsAreAnsweredIgnoredDeclinedOrRedirected) {
  const IncomingCase cases[] = {{"ignore", H::HUR_Ignored},
                                {"decline", H::HUR_LocalDeclined},
                                {"redirect", H::HUR_Transferred},
                                {"answer", -1}};
  for (const auto& c : cases) {
    Fixture f;
    // With the sign-in's 300 ms the clock stands at 60300: Carol's call from 60000 rings, and Ed's
    // at 61000 has not come. That is why calls.at(0) is hers and why the count falls to 0 once her
    // call is gone.
    Lines got = f.run(60000);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "call in sip:carol@example.test");
    EXPECT_EQ(f.rec.lastDetails.subject, L"Lunch?");
    VRQ::Net::CallHandler* carol = f.rec.calls.at(0);
    std::string w = c.what;
    if (w == "ignore") f.s.net().callHandler_Ignore(carol, false);
    if (w == "decline") f.s.net().callHandler_Decline(carol, L"Busy now");
    if (w == "redirect") f.s.net().callHandler_Redirect(carol, L"sip:bob@example.test");
    if (w == "answer") f.s.net().callHandler_Answer(carol, false, false, false, L"");
    Lines after = f.run(0);
    if (c.reason >= 0)
      EXPECT_EQ(after, (Lines{"hangup " + std::to_string(c.reason), "done", "count 0"})) << w;
    else
      EXPECT_EQ(after, (Lines{"activated 1"})) << w;
  }
}

TEST(Calls, TheCallerCancelsARingingCall) {
  Fixture f;
  f.run(61000);
  // Both callers ring after the first run, at 61300. Ed gives up 3000 ms after his 61000, so his
  // end falls inside this run, at 64000, while Carol has no such limit and remains as the one call
  // counted.
  EXPECT_EQ(f.run(3000), (Lines{"hangup 1", "done", "count 1"}));
}

// The SIP log tells of each call placed, as of its answer.
TEST(Calls, AnOutgoingCallsInviteIsInTheSipLog) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(100);
  // Each message of the call carries its dialog's headers.
  const auto& sip = f.s.rec().sipMessages;
  // rfind with position 0 looks at the start of the message and nowhere else, so the request line
  // and the Call-ID header must open it in this order. The other headers may stand anywhere
  // behind. Bob rings for 1000 ms and the clock has moved 100, so the INVITE is logged before he
  // has picked up.
  EXPECT_NE(sip.end(), std::find_if(sip.begin(), sip.end(), [](const std::string& m) {
              return m.rfind("> INVITE sip:bob@example.test SIP/2.0\r\nCall-ID: ", 0) == 0 &&
                     m.find("\r\nFrom: \"alice\" <sip:alice@example.test>;tag=") != std::string::npos &&
                     m.find("\r\nTo: <sip:bob@example.test>;tag=") != std::string::npos &&
                     m.find("\r\nCSeq: 1 INVITE") != std::string::npos;
            }));
}

TEST(Calls, BlindAndVoiceMailTransfersEndTransferred) {
  for (bool toVoiceMail : {false, true}) {
    Fixture f;
    f.call(L"sip:bob@example.test");
    f.run(2000);
    f.s.net().callHandler_Transfer(f.rec.last(), L"sip:dee@example.test", toVoiceMail, nullptr);
    EXPECT_EQ(f.run(1000), (Lines{"transfer initiated", "transfer result 0 0", "hangup 10", "done", "count 0"}));
    // The SIP log tells where the call went.
    const std::string referTo =
        std::string("\r\nRefer-To: <") + (toVoiceMail ? "sip:vm@example.test" : "sip:dee@example.test") + ">";
    const auto& sip = f.s.rec().sipMessages;
    EXPECT_NE(sip.end(), std::find_if(sip.begin(), sip.end(),
                                      [&](const std::string& m) {
                                        return m.rfind("> REFER sip:bob@example.test SIP/2.0\r\n", 0) == 0 &&
                                               m.find("\r\nCSeq: 2 REFER") != std::string::npos &&
                                               m.find(referTo) != std::string::npos;
                                      }))
        << toVoiceMail;
  }
}

TEST(Calls, AnAnnouncedTransferJoinsBothCallsAndGivesBackTheRelatedCall) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  VRQ::Net::CallHandler* first = f.rec.last();
  // The parameters carry a reference of their own to the first call, and the network gives it back
  // when it is finished with it. Without this AddRef the network would give back a reference that
  // was not its own; if it kept the one added here, the handle count in Fixture's destructor would
  // not be zero.
  f.s.net().callHandler_AddRef(first);  // handed over with the parameters
  VRQ::Net::NewCallParams p;
  p.target = L"sip:dee@example.test";
  p.relatedCall = first;
  p.autoHold = true;
  f.s.net().newCall(p, false);
  Lines l = f.run(100);
  EXPECT_EQ(l, (Lines{"call out sip:dee@example.test", "count 2", "hold 0", "ringing"}));
  f.rec.take();
  // dee declines after 500 ms: announce to bob's own voice mail instead.
  f.run(1000);
  f.call(L"sip:holder@example.test");
  // 100 ms is enough for holder to answer and too short for its first step, the hold at 1000, so
  // the transfer joins two calls in a known state. Two hang-ups with reason 10 are expected, one
  // for each joined call; the refused call to dee is not among them.
  f.run(100);
  f.s.net().consultativeTransfer(first, f.rec.last());
  Lines done = f.run(200);
  EXPECT_EQ(std::count(done.begin(), done.end(), "hangup 10"), 2) << ::testing::PrintToString(done);
}

// A new call with auto-hold and no related call holds every call the client
// talks on, each with its re-INVITE that sends only; without auto-hold they
// stay as they are. Resuming a held call holds the one talking.
TEST(Calls, AutoHoldAndResumeLeaveOneCallTalking) {
  // Both calls of the test go to bob, so this count covers them together, and it is a running
  // total for the whole log. After one hold it is 1; after a hold of the other call it is 2.
  const auto sendOnlyInvites = [](Fixture& f) {
    const auto& sip = f.s.rec().sipMessages;
    return std::count_if(sip.begin(), sip.end(), [](const std::string& m) {
      return m.rfind("> INVITE sip:bob@example.test SIP/2.0\r\n", 0) == 0 && m.find("a=sendonly") != std::string::npos;
    });
  };
  for (bool autoHold : {true, false}) {
    Fixture f;
    f.call(L"sip:bob@example.test");
    f.run(2000);
    VRQ::Net::CallHandler* first = f.rec.last();
    VRQ::Net::NewCallParams p;
    p.target = L"sip:bob@example.test";
    p.autoHold = autoHold;
    f.s.net().newCall(p, false);
    const Lines l = f.run(2000);
    EXPECT_EQ(std::count(l.begin(), l.end(), "hold 0"), autoHold ? 1 : 0) << ::testing::PrintToString(l);
    EXPECT_EQ(sendOnlyInvites(f), autoHold ? 1 : 0);
    if (!autoHold) continue;
    // Resuming the first call makes the second give way, and the order counts: "hold 0" comes
    // before "activated 1", so the client does not hear of two talking calls. The second send-only
    // INVITE in the log is the one that holds the second call.
    f.s.net().callHandler_Activate(first, VRQ::Net::AudioQuality::Resumed);
    EXPECT_EQ(f.run(100), (Lines{"hold 0", "activated 1"})) << "the second call waits now";
    EXPECT_EQ(sendOnlyInvites(f), 2);
  }
}

TEST(Calls, ARemoteTransferRequestIsAnsweredYesOrNo) {
  for (bool yes : {true, false}) {
    Fixture f;
    f.call(L"sip:xfer@example.test");
    // The party answers at once and asks for the transfer 1000 ms later, so after 1200 its request
    // is the latest line. The recorder has kept the request's id by then, and the answer below
    // must carry it to be matched to this request.
    Lines l = f.run(1200);
    EXPECT_EQ(l.back(), "transfer request sip:xfer@example.test to sip:bob@example.test");
    f.s.net().completeTransfer(f.rec.last(), yes, f.rec.lastTransferId, VRQ::Net::MlppResourcePriority());
    if (yes)
      EXPECT_EQ(f.run(2000), (Lines{"hangup 10", "done", "count 0", "call out sip:bob@example.test", "count 1",
                                    "ringing", "activated 1"}));
    else
      EXPECT_EQ(f.run(2000), Lines{});
  }
}

TEST(Calls, AConferenceWithinThePortsJoinsTheCallsBeyondThemIsRefused) {
  // The calls section allows 3 ports, so 2 calls fit and 4 do not. Each call gets 1200 ms, longer
  // than bob's ring, because it is meant to be talking when it is joined. The reference added per
  // call belongs to the conference parameters.
  for (int joined : {2, 4}) {
    Fixture f;
    VRQ::Net::ConferenceParams params;
    for (int i = 0; i < joined; ++i) {
      f.call(L"sip:bob@example.test");
      f.run(1200);
      f.s.net().callHandler_AddRef(f.rec.last());
      params.calls.push_back(f.rec.last());
    }
    f.rec.take();
    f.s.net().startConference(params);
    Lines l = f.run(0);
    // The conference call itself is placed in both variants, so its line comes first even when the
    // bridge then refuses with 503. In the refused case no handle counts are read here, but the
    // Fixture still demands that the references come back by its end.
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "call out sip:conference@example.test");
    if (joined <= 3) {
      EXPECT_EQ(std::count(l.begin(), l.end(), "hangup 10"), joined) << ::testing::PrintToString(l);
      // The references handed over with the parameters came back with the set-up.
      for (VRQ::Net::CallHandler* c : params.calls) EXPECT_EQ(f.s.net().handles().refCount(c), 0);
    } else
      EXPECT_NE(std::find(l.begin(), l.end(), "transfer result 2 503"), l.end()) << ::testing::PrintToString(l);
  }
}

// The rows show which limit wins: a package with 2 refuses 3 calls although the calls section
// would allow them, and one with 5 lets 4 in although the section says 3. The section's number
// holds when the package names none.
struct PortsCase {
  const char* packagePorts;  // the package's key, or nothing
  int calls;                 // joined in the conference
  int portsSeen;             // what the client's package says
  bool started;
};

TEST(Calls, TheBridgeTakesThePortsOfTheServicePackageTheClientReceives) {
  const PortsCase cases[] = {
      {R"(, "conferencePorts": 2)", 2, 2, true},
      {R"(, "conferencePorts": 2)", 3, 2, false},
      {R"(, "conferencePorts": 5)", 4, 5, true},
      {"", 3, 3, true},  // a package that says nothing carries the calls section's 3
      {"", 4, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.packagePorts) + " calls " + std::to_string(c.calls));
    std::string text = baseScenario("", kCalls);
    const std::string pack = R"("enabledFeatures": "0x00803000")";
    // The key is put directly behind the features entry, so it lands inside the service package
    // and not in the calls section. This relies on that entry standing in the base scenario
    // exactly as spelled in pack; the empty string leaves the text as it was.
    text.insert(text.find(pack) + pack.size(), c.packagePorts);
    Fixture f(text);
    SimulatedNetwork& s = f.s;
    CallRecorder& rec = f.rec;
    // The service package reaches the client some time after the sign-in, so the clock is moved on
    // before it is read. The assertion that follows keeps the test from reading a package that has
    // not arrived.
    s.advance(700);
    ASSERT_TRUE(s.rec().package);
    EXPECT_EQ(s.rec().package->getMaxConferencePorts(), c.portsSeen);
    VRQ::Net::ConferenceParams params;
    for (int i = 0; i < c.calls; ++i) {
      VRQ::Net::NewCallParams p;
      p.target = L"sip:bob@example.test";
      s.net().newCall(p, false);
      s.advance(1200);
      s.net().callHandler_AddRef(rec.last());
      params.calls.push_back(rec.last());
    }
    rec.take();
    s.net().startConference(params);
    s.advance(0);
    const Lines l = rec.take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "hangup 10"), c.started ? c.calls : 0) << ::testing::PrintToString(l);
    EXPECT_EQ(std::count(l.begin(), l.end(), "transfer result 2 503"), c.started ? 0 : 1);
  }
}

TEST(Calls, ACallHeldHereIsParkedOnHold) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  // Hold and park are queued together, and the park finds the call already held. That shows in the
  // number: "hold 3" for a call parked while on hold, where one parked from a talk reads "hold 2".
  // Retrieving it leads straight to "activated 1", not back to the hold.
  f.s.net().callHandler_Hold(f.rec.last());
  f.s.net().callHandler_ParkCall(f.rec.last(), L"");
  EXPECT_EQ(f.run(0), (Lines{"hold 0", "park token", "hold 3"}));
  // Taken back here: being retrieved, then active again.
  f.s.net().callHandler_RetrieveCall(f.rec.last(), 1);
  EXPECT_EQ(f.run(0), (Lines{"park event 0", "activated 1"}));
}

TEST(Calls, AHandleLeftLiveIsNamedOnceWhenTheLibraryEnds) {
  VRQTest::ScopedCapture capture("ERROR");
  VRQTest::ManualActionQueue queue;
  // Fixture is not used because this test has to destroy the network itself and read the log
  // afterwards. The service is handed over to the network, so the plain pointer sim stays valid
  // just as long as net does. Callbacks go to the manual queue and are run by runAll, which is why
  // each move of the clock is followed by one.
  auto service = std::make_unique<VRQ::Net::SimulatedService>(
      VRQ::Net::Scenario::parse(baseScenario("", kCalls), "t.json"), VRQ::Net::SimulatedService::ManualClock);
  VRQ::Net::SimulatedService* sim = service.get();
  auto net = std::make_unique<VRQ::Net::INetwork>(std::move(service));
  net->setCallbackQueue(&queue);
  CallRecorder rec(*net);
  net->setNewCallListener(&rec);
  VRQ::Net::NewCallParams p;
  p.target = L"sip:bob@example.test";
  net->newCall(p, false);
  sim->advance(0);
  queue.runAll();
  VRQ::Net::CallHandler* call = rec.last();
  net->callHandler_AddRef(call);  // one reference never given back
  net->stop(false);
  sim->settle();
  // With the last callbacks run, the recorder has given its own reference back, and the one handle
  // still live is held by the extra reference from above and nothing else. That is what makes
  // "refs 1" in the log line certain.
  queue.runAll();
  EXPECT_EQ(net->handles().liveCount(), 1u);
  EXPECT_TRUE(capture.logger().linesWith("Handles still live").empty()) << "nothing is named before the end";
  net->setNewCallListener(nullptr);
  // The report is tied to the destruction of the network, so the log is searched after this line.
  // The listener was taken off just before, as the recorder lives on. The handle's address is used
  // below as a number to search for; the handle behind it must not be touched any more.
  net.reset();
  std::ostringstream hex;
  hex << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(call) << std::dec << "(kind 0, refs 1)";
  auto lines = capture.logger().linesWith("Handles still live");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(hex.str()), std::string::npos) << lines[0];
}

TEST(Calls, AParkedCallIsRetrievedByItsToken) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  VRQ::Net::CallHandler* call = f.rec.last();
  f.s.net().callHandler_ParkCall(call, L"");
  EXPECT_EQ(f.run(0), (Lines{"park token", "hold 2"}));
  f.s.net().callHandler_Hold(call);
  f.run(0);
  // Retrieving by token makes a new call instead of reviving the old one: the new one is
  // announced, the parked one ends with reason 9, and then the new one is active. There is no
  // "ringing", since the far end is already on the line.
  f.s.net().retrieveCallWithToken(f.rec.lastParkToken, VRQ::Net::NewCallParams());
  // The retrieved call takes the parked one's place: the count stays.
  EXPECT_EQ(f.run(200), (Lines{"call out sip:bob@example.test", "hangup 9", "done", "activated 1"}));
  // A token that nobody holds is refused like an unknown address: the call is placed and fails
  // with "Not Found" rather than the request being dropped without a word.
  f.s.net().retrieveCallWithToken(L"999", VRQ::Net::NewCallParams());
  Lines l = f.run(200);
  EXPECT_NE(std::find(l.begin(), l.end(), "failed 2 Not Found"), l.end());
}

TEST(Calls, APickupOfferIsPickedUpOrWasTakenElsewhere) {
  Fixture f;
  VRQ::Net::NewPickUpCallParams p;
  // Both offers are open from the start, but p2 is taken by somebody else after 1000 ms. The first
  // pickup connects at once. By the second the offer has gone, so its call appears, raises the
  // count to 2, fails, and drops back to 1, with the first call untouched.
  p.callId = L"p1";
  f.s.net().newPickUpCall(p);
  EXPECT_EQ(f.run(0), (Lines{"pickup call", "count 1", "party sip:frank@example.test", "activated 1"}));
  f.run(2000);
  p.callId = L"p2";
  f.s.net().newPickUpCall(p);
  EXPECT_EQ(f.run(0), (Lines{"pickup call", "count 2", "pickup failed", "hangup 2", "done", "count 1"}));
}

// What the service reports of its park lots and pickup groups, as lines.
struct LotRecorder : VRQ::Net::IServerStoreListener {
  Lines lines;
  // The kind of the event decides which of its fields are read, so an event gives at most one line
  // and kinds not named here leave none. A list with no calls still gives its opening word:
  // "offered" alone means that nothing is on offer any more, which differs from no report at all.
  void onServerStoreEvent(const VRQ::Net::ServerStoreEvent& e) override {
    using E = VRQ::Net::ServerStoreEvent;
    if (e.kind == E::ParkingLot) lines.push_back("lot " + VRQ::toUtf8(e.lot) + " " + std::to_string(e.code));
    if (e.kind == E::PickupGroups) lines.push_back("groups " + std::to_string(e.pickupGroups.size()));
    if (e.kind == E::PickupCalls) {
      std::string l = "offered";
      for (const auto& c : e.pickupCalls) l += " " + VRQ::toUtf8(c.callId) + "@" + VRQ::toUtf8(c.groupName);
      lines.push_back(l);
    }
    if (e.kind == E::AdHocPickupCalls) {
      std::string l = std::string(e.pickupDirected ? "directed " : "targeted ") + VRQ::toUtf8(e.pickupTarget) + ":";
      for (const auto& c : e.pickupCalls) l += " " + VRQ::toUtf8(c.callId);
      lines.push_back(l);
    }
    if (e.kind == E::AdHocPickupFailure) lines.push_back("refused " + VRQ::toUtf8(e.text));
  }
  // The swap hands the lines over and leaves the member empty, so two takes in a row return an
  // empty list the second time. Tests use this to show that a step brought no report.
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

// Zed and Yan give no lot and are counted under "general", while the third call names a lot of its
// own. The tokens are the keys for retrieving them, and Yan's call is fetched by another user 3000
// ms after it was parked, at 5000.
const char* kParkLot = R"("calls": {"parkTimeout": 0,
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 0}],
    "parked": [{"at": 1000, "from": "sip:zed@example.test", "name": "Zed", "token": "501"},
               {"at": 2000, "from": "sip:yan@example.test", "token": "502", "retrievedElsewhereAfter": 3000},
               {"at": 2000, "from": "sip:xia@example.test", "lot": "sip:desk@example.test", "token": "503"}]},)";

TEST(Calls, CallsParkedByOthersReachTheParkListAndTheLotsCountsFollowEveryChange) {
  LotRecorder lots;
  Fixture f(baseScenario("", kParkLot), &lots);
  SimulatedNetwork& s = f.s;
  CallRecorder& rec = f.rec;
  rec.take();
  lots.take();
  // The clock stands at 1500 after this, past Zed's 1000 and before the two calls at 2000. No
  // "count" line is expected, because a parked call that is merely watched is not one of the
  // client's calls.
  s.advance(1200);  // the registration's 200 comes within the first half second
  // A parked call is a handle that only watches: no call of the client's.
  EXPECT_EQ(rec.take(), (Lines{"call in sip:zed@example.test", "hold 2"}));
  EXPECT_TRUE(rec.lastDetails.callPark);
  EXPECT_EQ(lots.take(), Lines{"lot general 1"});
  VRQ::Net::CallHandler* zed = rec.last();
  s.advance(1000);
  // The general lot's other watcher hears its list changed; the desk's lot is a lot of its own.
  EXPECT_EQ(rec.take(), (Lines{"call in sip:yan@example.test", "hold 2", "park event 4", "call in sip:xia@example.test",
                               "hold 2"}));
  EXPECT_EQ(lots.take(), (Lines{"lot general 2", "lot sip:desk@example.test 1"}));
  // This client parks its own call in the general lot too.
  VRQ::Net::NewCallParams p;
  p.target = L"sip:bob@example.test";
  s.net().newCall(p, false);
  s.advance(200);
  rec.take();
  s.net().callHandler_ParkCall(rec.last(), L"");
  s.advance(0);
  // "park event 4" goes to each watcher of a lot whose list has changed. Zed and Yan both wait in
  // the general lot, so the client's own parking gives two of them; the call in the desk's lot
  // hears nothing.
  EXPECT_EQ(rec.take(), (Lines{"park token", "hold 2", "park event 4", "park event 4"}));
  EXPECT_EQ(lots.take(), Lines{"lot general 3"});
  // Yan's call is taken elsewhere: its watcher is told, then ends.
  s.advance(3000);
  EXPECT_EQ(rec.take(), (Lines{"park event 1", "hangup 9", "done", "park event 4"}));
  EXPECT_EQ(lots.take(), Lines{"lot general 2"});
  // The park list lets Zed's call go: the reports stop, the call stays parked.
  s.net().callHandler_ReleaseCall(zed);
  // Two separate things end here: the request above stops the reports about the parked call, and
  // this gives back the reference to its handle. The call stays in the lot, so neither the lot's
  // count nor the record changes.
  s.net().callHandler_Release(zed);  // the park list's own reference
  s.advance(0);
  EXPECT_EQ(rec.take(), Lines{});
  EXPECT_EQ(lots.take(), Lines{});
  // ... and is still retrieved by its token, which empties its place.
  s.net().retrieveCallWithToken(L"501", VRQ::Net::NewCallParams());
  s.advance(200);
  // The count is 2 because the client's own parked call is still counted next to the retrieved
  // one. The general lot falls from 2 to 1, leaving just that own call in it.
  EXPECT_EQ(rec.take(), (Lines{"call out sip:zed@example.test", "count 2", "activated 1"}));
  EXPECT_EQ(lots.take(), Lines{"lot general 1"});
}

TEST(Calls, AParkListCallRetrievedThroughItsHandleBecomesTheClientsCall) {
  LotRecorder lots;
  Fixture f(baseScenario("", kParkLot), &lots);
  SimulatedNetwork& s = f.s;
  CallRecorder& rec = f.rec;
  s.advance(1200);
  rec.take();
  lots.take();
  s.net().callHandler_RetrieveCall(rec.last(), 1);
  s.advance(0);
  // "count 1" comes with the retrieval and not before: the watched handle turns into a call of the
  // client's at this moment and keeps its identity, so no new call is announced. The lot's count
  // falls to 0 in the same step.
  EXPECT_EQ(rec.take(), (Lines{"park event 0", "activated 1", "count 1"}));
  EXPECT_EQ(lots.take(), Lines{"lot general 0"});
}

// In a mode whose service lists the lots, a call the client parks reaches
// the park list as anybody's does; the parked call and the list's handle on
// it are one call: retrieved through either, the other goes, and so does
// the handle when the parked call ends.
TEST(Calls, TheClientsOwnParkedCallReachesTheParkListInTheModesThatListTheLots) {
  // Text for the first parameter of baseScenario goes without a trailing comma, unlike the calls
  // section in the second. The event is due at 0, so the mode is in force before a call is parked.
  const std::string listingMode = R"("events": [{"at": 0, "type": "networkMode", "mode": 4}])";
  enum Then { RetrieveFromTheList, RetrieveHere, HangUpHere };
  const struct {
    Then then;
    Lines lines;
  } cases[] = {
      {RetrieveFromTheList, {"park event 0", "activated 1", "hangup 9", "done"}},
      {RetrieveHere, {"park event 0", "activated 1", "hangup 9", "done"}},
      {HangUpHere, {"hangup 5", "done", "count 0", "hangup 9", "done"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.then));
    LotRecorder lots;
    Fixture f(baseScenario(listingMode, kParkLot), &lots);
    f.call(L"sip:bob@example.test");
    // The clock stands at 500 here, and what follows in this round advances by 0 ms. Zed's call,
    // due at 1000, therefore does not come, and the general lot's count of 1 is the client's call
    // alone.
    f.run(200);
    VRQ::Net::CallHandler* own = f.rec.last();
    lots.take();
    f.s.net().callHandler_ParkCall(own, L"");
    EXPECT_EQ(f.run(0), (Lines{"park token", "hold 2", "call in sip:bob@example.test", "hold 2"}));
    EXPECT_TRUE(f.rec.lastDetails.callPark);
    EXPECT_EQ(lots.take(), Lines{"lot general 1"});
    VRQ::Net::CallHandler* listed = f.rec.last();
    // Whichever handle is retrieved reports the retrieval and the other one ends with reason 9, so
    // the lines read the same from both sides. No count appears in those rows since one of the
    // client's calls takes over from the other; the hang-up row is the one that brings it to 0.
    if (c.then == RetrieveFromTheList) f.s.net().callHandler_RetrieveCall(listed, 1);
    if (c.then == RetrieveHere) f.s.net().callHandler_RetrieveCall(own, 1);
    if (c.then == HangUpHere) f.s.net().callHandler_Hangup(own);
    EXPECT_EQ(f.run(0), c.lines);
    EXPECT_EQ(lots.take(), Lines{"lot general 0"});
  }
  // Elsewhere the lots are not listed: the parked call stays the client's alone.
  Fixture f(baseScenario("", kParkLot));
  f.call(L"sip:bob@example.test");
  f.run(200);
  f.s.net().callHandler_ParkCall(f.rec.last(), L"");
  EXPECT_EQ(f.run(0), (Lines{"park token", "hold 2"}));
}

TEST(Calls, TheUsersPickupGroupsAndTheCallsRingingInTheActiveOnesAreReported) {
  LotRecorder groups;
  Fixture f(baseScenario("", R"("calls": {
      "pickupGroups": [{"name": "sales", "displayText": "Sales", "dirNumber": "4100", "aliases": ["shop"]},
                       {"name": "night", "active": false}],
      "pickups": [{"callId": "p1", "from": "sip:frank@example.test", "at": 1000, "group": "sales",
                   "callee": "sip:sam@example.test"},
                  {"callId": "p2", "from": "sip:gina@example.test", "at": 2000, "group": "sales",
                   "pickedElsewhereAfter": 1000},
                  {"callId": "p3", "from": "sip:hal@example.test", "at": 2000, "group": "night"}]},)"), &groups);
  SimulatedNetwork& s = f.s;
  // This report came while the Fixture signed in, so the listener had to be given to its
  // constructor. The inactive group is included in the 2; being inactive affects the offers, not
  // the list of groups.
  EXPECT_EQ(groups.take(), Lines{"groups 2"});
  s.advance(1000);
  EXPECT_EQ(groups.take(), Lines{"offered p1@sales"});
  s.advance(1000);
  EXPECT_EQ(groups.take(), Lines{"offered p1@sales p2@sales"});  // the inactive group's call is not offered
  s.advance(1000);
  // Gina's call was offered from 2000 and is picked up elsewhere 1000 ms later. Each report is the
  // full list of the moment, not a difference, so a call that has gone is simply absent from the
  // next one.
  EXPECT_EQ(groups.take(), Lines{"offered p1@sales"});
  VRQ::Net::NewPickUpCallParams p;
  p.callId = L"p1";
  s.net().newPickUpCall(p);
  s.advance(0);
  EXPECT_EQ(groups.take(), Lines{"offered"});
}

// These are members of the "calls" object without its braces, so that a test can put further keys
// in front. Kim is written once with a capital and once without, and p3 and p4 belong to no group.
// The call at 9000 must be missing from answers given shortly after 1000.
const char* kRingingElsewhere = R"("pickupGroups": [{"name": "sales", "dirNumber": "+1 (555) 4100", "aliases": ["shop"]},
                       {"name": "night", "active": false}],
      "pickups": [{"callId": "p1", "from": "sip:frank@example.test", "at": 1000, "group": "sales",
                   "callee": "sip:sam@example.test"},
                  {"callId": "p2", "from": "sip:gina@example.test", "at": 1000, "group": "night",
                   "callee": "sip:Kim@example.test"},
                  {"callId": "p3", "from": "sip:hal@example.test", "at": 1000, "callee": "sip:kim@example.test"},
                  {"callId": "p4", "from": "sip:ivy@example.test", "at": 9000, "callee": "sip:kim@example.test"}])";

struct AdHocPickupCase {
  const wchar_t* target;
  bool directed;
  const char* answer;
};

TEST(Calls, AnAdHocPickupRequestIsAnsweredWithTheCallsRingingForItsTarget) {
  // A target is compared with the callee and with a group's name, alias and number. For the
  // number, "+1 (555) 4100" loses its separators and so equals "+15554100", while "555-4101"
  // matches nothing. The directed flag shows in the first word of the answer; Kim's two calls are
  // found with it set and with it clear.
  const AdHocPickupCase cases[] = {
      {L"sip:kim@example.test", true, "directed sip:kim@example.test: p2 p3"},  // any group, or none
      {L"KIM", false, "targeted KIM: p2 p3"},                                  // the user part, case ignored
      {L"kim@other.test", false, "targeted kim@other.test:"},                  // a domain of its own
      {L"night", true, "directed night: p2"},                                  // an inactive group by name
      {L"shop@example.test", false, "targeted shop@example.test: p1"},         // an alias, the domain added
      {L"+15554100", false, "targeted +15554100: p1"},                         // the number, separators aside
      {L"555-4101", false, "targeted 555-4101:"},
      {L"nobody", false, "targeted nobody:"},                                  // no match is still answered
  };
  for (const AdHocPickupCase& c : cases) {
    LotRecorder lots;
    Fixture f(baseScenario("", std::string(R"("calls": {)") + kRingingElsewhere + "},"), &lots);
    f.s.advance(1000);
    lots.take();
    f.s.net().requestAdHocPickup(c.target, c.directed);
    f.s.advance(0);
    EXPECT_EQ(lots.take(), Lines{}) << "answered after a step, not at once";
    f.s.advance(100);
    // An empty answer is a line too, ending at the colon, so the client can tell "nothing rings
    // there" from a request still waiting for its answer.
    EXPECT_EQ(lots.take(), Lines{c.answer});
  }
}

struct AdHocModeCase {
  const char* mode;  // the scenario's "adHocPickup"
  bool p3Taken;      // the client picked up p3 first
  long long waitMs;
  Lines heard;
};

TEST(Calls, AnAdHocPickupRequestLeavesOutCallsTakenAndIsRefusedOrIgnoredAsTheScenarioSays) {
  // In the first row p3 has been picked up by the client, so of Kim's two ringing calls p2
  // remains. The silent row waits a full minute, past p4's start at 9000; that call is in no
  // group, so it brings no offer that would disturb the empty record.
  const AdHocModeCase cases[] = {
      {"answer", true, 100, {"targeted kim: p2"}},
      {"refuse", false, 100, {"refused Call pickup is not available for kim."}},
      {"silent", false, 60000, {}},
  };
  for (const AdHocModeCase& c : cases) {
    LotRecorder lots;
    Fixture f(baseScenario("", std::string(R"("calls": {"adHocPickup": ")") + c.mode + "\", " + kRingingElsewhere +
                                   "},"),
              &lots);
    f.s.advance(1000);
    if (c.p3Taken) {
      VRQ::Net::NewPickUpCallParams p;
      p.callId = L"p3";
      f.s.net().newPickUpCall(p);
      f.s.advance(0);
    }
    lots.take();
    f.s.net().requestAdHocPickup(L"kim", false);
    f.s.advance(c.waitMs);
    EXPECT_EQ(lots.take(), c.heard) << c.mode;
  }
}

// The attended user's calls the service reports, as "<id> <state>" per call.
struct AttendedRecorder : VRQ::Net::IServerStoreListener {
  Lines lines;
  void onServerStoreEvent(const VRQ::Net::ServerStoreEvent& e) override {
    // Events of other kinds are passed over. The scenario has one attended user, so at(0) is that
    // user; an event of this kind with an empty list would throw. A bare "boss" line means the
    // user has no calls left.
    if (e.kind != VRQ::Net::ServerStoreEvent::AttendedUserChanged) return;
    std::string l = "boss";
    for (const auto& c : e.attended.at(0).calls) l += " " + VRQ::toUtf8(c.id) + ":" + std::to_string(c.state);
    lines.push_back(l);
  }
};

struct AttendedCase {
  const char* what;
  const char* secondStep;  // what the attended user's call does 2 s after it rang
  bool routed;             // the assistant route of the attended user is on
  Lines offered;           // what the offered call hears by then
  Lines boss;              // the attended user's calls as reported
};

TEST(Calls, AnAttendedUsersRingingCallIsOfferedToTheAssistantUntilItStopsRinging) {
  const AttendedCase cases[] = {
      {"taken there", "talking", true, {"hangup 2", "done", "count 0"}, {"boss c1:2", "boss c1:1"}},
      {"ended there", "ended", true, {"hangup 1", "done", "count 0"}, {"boss c1:2", "boss"}},
      // The assistant answers first: the call leaves the attended user, whose script stops.
      {"answered here", "talking", true, {"activated 1"}, {"boss c1:2", "boss"}},
      // Without the route nothing is offered.
      {"not routed", "talking", false, {}, {"boss c1:2", "boss c1:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string w = c.what;
    std::string attended = R"("attendedUsers": [{"uri": "sip:boss@example.test", "name": "The Boss",
        "calls": [{"id": "c1", "remote": "sip:client@outside.example", "remoteName": "A Client",
                   "picture": "http://pics.example/client.png",
                   "steps": [{"at": 1000, "state": "ringing"}, {"at": 3000, "state": "SECOND"}]}]}])";
    // The placeholder's 6 letters are swapped for the row's state, which may be shorter or longer.
    // It is the second step, at 3000, that differs between rows; the ringing at 1000 is common to
    // them.
    attended.replace(attended.find("SECOND"), 6, c.secondStep);
    // The key is put in front of "calls", inside the attended user's object, because the route is
    // a property of that user. Rows without it show that the ringing is still reported while no
    // call reaches the assistant.
    if (c.routed) attended.insert(attended.find(R"("calls")"), R"("routeEnabled": true, )");
    AttendedRecorder boss;
    Fixture f(baseScenario(attended), &boss);
    SimulatedNetwork& s = f.s;
    CallRecorder& rec = f.rec;
    rec.take();
    // The store's timeline starts when the contacts are located; give it time to ring.
    for (int i = 0; i < 50 && boss.lines.empty(); ++i) s.advance(100);
    if (c.routed) {
      EXPECT_EQ(rec.take(), (Lines{"call in sip:client@outside.example", "count 1"}));
      EXPECT_EQ(rec.lastDetails.remoteParty.getAssistedUser(), L"sip:boss@example.test");
      EXPECT_EQ(rec.lastDetails.remoteParty.getRawDisplayName(), L"A Client");
      EXPECT_EQ(rec.lastDetails.remoteParty.getPictureUrl(), L"http://pics.example/client.png");
    }
    // Answering before the second step takes the call away from the attended user. The script then
    // stops, so "boss c1:1" is not reported although the row's second step says "talking".
    if (w == "answered here") {
      s.net().callHandler_Answer(rec.last(), false, false, false, L"");
      s.advance(0);
    }
    // The loop above stopped within 100 ms of the ringing, and the second step follows the ringing
    // by 2000, so this advance is enough to pass it. The boss's lines are compared without a take
    // and hold the whole story from the ringing on.
    s.advance(2000);
    EXPECT_EQ(rec.take(), c.offered);
    EXPECT_EQ(boss.lines, c.boss);
  }
}

TEST(Calls, DtmfDigitsReachThePartyInOrderAndNeverATrace) {
  Fixture f;
  f.call(L"sip:vmu@example.test");
  f.run(2000);
  // Seven tones go out and six characters arrive: 11 is "#", 10 is "*", and 12 adds nothing to the
  // digits. They are read at the voice mail's address, not at the one dialled, because the call
  // was diverted there before the tones were sent.
  for (int tone : {1, 2, 3, 4, 11, 10, 12}) f.s.net().callHandler_SendDTMFTone(f.rec.last(), tone);
  f.run(0);
  EXPECT_EQ(f.s.service().digitsReceivedBy(L"sip:vm@example.test"), "1234#*");
}

struct PreemptionCase {
  const char* what;
  Lines atArrival;  // what the precedence call brings
  Lines atOnce;     // after the client asks for the preemption (or the far end's network preempts)
  Lines afterTone;  // once the preemption tone has played
};

TEST(Calls, APrecedenceCallRingsAndTheCallTheClientPreemptsEndsAfterThePreemptionTone) {
  const std::string preempted = "hangup " + std::to_string(H::HUR_Preempted);
  const PreemptionCase cases[] = {
      // The client's preemption manager gives the connected call up for the precedence call.
      {"connected", {"call in sip:general@example.test", "count 2"}, {"preempted"}, {preempted, "done", "count 1"}},
      {"held", {"call in sip:general@example.test", "count 2"}, {"preempted"}, {preempted, "done", "count 1"}},
      // An incoming call still ringing ends at once.
      {"ringing", {"call in sip:general@example.test", "count 3"}, {"preempted", preempted, "done", "count 2"}, {}},
      // The far end's network preempts: the same road, without the client asking.
      {"far end", {"call in sip:general@example.test", "count 2"}, {"preempted"}, {preempted, "done", "count 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string w = c.what;
    // The times drive the order of the steps below. At 1300 the client's call is up, at 3300 the
    // first incoming call rings, at 5300 the precedence call has come too. Counts follow from
    // that: 2 when the first incoming call was ignored, 3 when it is the victim and still rings.
    // The far party's step waits 8000, so its preemption comes last.
    Fixture f(baseScenario("", R"("calls": {"preemptionTone": 2000,
        "parties": [{"address": "sip:bob@example.test", "ring": 0},
                    {"address": "sip:far@example.test", "ring": 0, "steps": [{"after": 8000, "do": "preempt"}]}],
        "incoming": [{"at": 3000, "from": "sip:low@example.test"},
                     {"at": 5000, "from": "sip:general@example.test", "precedence": 4}]},)"));
    SimulatedNetwork& s = f.s;
    CallRecorder& rec = f.rec;
    VRQ::Net::NewCallParams p;
    p.target = w == "far end" ? L"sip:far@example.test" : L"sip:bob@example.test";
    s.net().newCall(p, false);
    s.advance(1000);
    VRQ::Net::CallHandler* victim = rec.last();
    if (w == "held") s.net().callHandler_Hold(victim);
    s.advance(2000);
    VRQ::Net::CallHandler* low = rec.last();
    if (w != "ringing") s.net().callHandler_Ignore(low, false);
    else victim = low;
    s.advance(0);
    rec.take();
    s.advance(2000);
    EXPECT_EQ(rec.take(), c.atArrival);
    if (w != "far end") s.net().callHandler_Preempt(victim);
    // The call has been given up already, so this must leave no "activated" line; the expected
    // lines for the held row are the same as for the connected one.
    if (w == "held") s.net().callHandler_Activate(victim, 1);  // too late: the call only waits for its end
    s.advance(0);
    // The far end's step comes a little later, at a time of the party's script.
    for (int i = 0; i < 100 && w == "far end" && rec.lines.empty(); ++i) s.advance(100);
    EXPECT_EQ(rec.take(), c.atOnce);
    // The tone lasts 2000 ms, so the call must still be there after 1999 and end with the next
    // one. For the far end this holds as long as the loop above stopped at the very moment of the
    // preemption; a script time that falls between its steps of 100 ms would upset the count.
    s.advance(1999);
    EXPECT_EQ(rec.take(), Lines{}) << "the tone plays";
    s.advance(1);
    EXPECT_EQ(rec.take(), c.afterTone);
  }
}

// A caller marked to follow the one before rings only once that call has
// ended, however long it lasted; the first still counts from the sign-in.
TEST(Calls, AnIncomingCallAfterThePreviousOneWaitsForItsEnd) {
  Fixture f(baseScenario("", R"("calls": {"incoming": [
      {"at": 1000, "from": "sip:first@example.test"},
      {"at": 500, "from": "sip:second@example.test", "afterPrevious": true}]},)"));
  CallRecorder& rec = f.rec;
  rec.take();
  f.s.advance(1000);
  EXPECT_EQ(rec.take(), (Lines{"call in sip:first@example.test", "count 1"}));
  // Long past the second's own delay, it has not come while the first rings.
  f.s.advance(20000);
  EXPECT_EQ(rec.take(), Lines{});
  f.s.net().callHandler_Decline(rec.calls.at(0), L"");
  // The second caller's 500 ms start at the end of the first call, so nothing but the decline is
  // heard up to 499 and the call arrives at 500. Measured from the sign-in it would have come long
  // before, during the 20000 ms.
  f.s.advance(499);
  EXPECT_EQ(rec.take(), (Lines{"hangup " + std::to_string(H::HUR_LocalDeclined), "done", "count 0"}));
  f.s.advance(1);
  EXPECT_EQ(rec.take(), (Lines{"call in sip:second@example.test", "count 1"}));
  // The list still holds the first call, which has ended; a request on an ended call finds no call
  // and changes nothing. The second one is still ringing and is ended by this.
  for (VRQ::Net::CallHandler* c : rec.calls) f.s.net().callHandler_Decline(c, L"");
  f.s.advance(0);
}

// A caller marked to follow the answer of the one before rings that long
// after the user answered it, while it is talking; one never answered is
// followed from its end.
TEST(Calls, AnIncomingCallAfterThePreviousAnswerWaitsForIt) {
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "answered" : "declined");
    Fixture f(baseScenario("", R"("calls": {"incoming": [
        {"at": 1000, "from": "sip:first@example.test"},
        {"at": 500, "from": "sip:second@example.test", "afterPreviousAnswer": true}]},)"));
    CallRecorder& rec = f.rec;
    rec.take();
    f.s.advance(1000);
    EXPECT_EQ(rec.take(), (Lines{"call in sip:first@example.test", "count 1"}));
    f.s.advance(20000);
    EXPECT_EQ(rec.take(), Lines{});
    if (answer)
      f.s.net().callHandler_Answer(rec.calls.at(0), false, false, false, L"");
    else
      f.s.net().callHandler_Decline(rec.calls.at(0), L"");
    // The same 500 ms count from the answer in one round and from the decline in the other. The
    // difference shows in the final count: an answered first call is still talking when the second
    // rings, which makes 2, and a declined one has gone, which leaves 1.
    f.s.advance(499);
    const Lines answered = answer ? Lines{"activated 1"}
                                  : Lines{"hangup " + std::to_string(H::HUR_LocalDeclined), "done", "count 0"};
    EXPECT_EQ(rec.take(), answered);
    f.s.advance(1);
    EXPECT_EQ(rec.take(), (Lines{"call in sip:second@example.test", answer ? "count 2" : "count 1"}));
    for (VRQ::Net::CallHandler* c : rec.calls) f.s.net().callHandler_Hangup(c);
    f.s.advance(0);
  }
}

TEST(Calls, DeskPhoneCallsArriveInTheirModes) {
  Fixture f(baseScenario("", R"("calls": {"incoming": [
      {"at": 1000, "from": "sip:d1@example.test", "mode": "duoline", "answerAfter": 500},
      {"at": 2000, "from": "sip:d2@example.test", "mode": "dl3"},
      {"at": 3000, "from": "sip:d3@example.test", "mode": "csta"}]},)"));
  SimulatedNetwork& s = f.s;
  CallRecorder& rec = f.rec;
  rec.take();
  // The log numbers follow the desk phone's call: 4 when it arrives, 2 when it is answered and 3
  // when it ends. They come in front of the client's own lines, so the answer at 1500 of the first
  // call is the first thing the next advance brings.
  s.advance(1000);
  EXPECT_EQ(rec.take(), (Lines{"log 4", "duoline in sip:d1@example.test", "count 1"}));
  s.advance(1000);
  Lines l = rec.take();
  EXPECT_EQ(l[0], "log 2");  // the desk phone answered the Duoline call
  EXPECT_NE(std::find(l.begin(), l.end(), "dl3 in sip:d2@example.test"), l.end());
  s.net().dl3call_Answer(rec.last());
  s.advance(0);
  EXPECT_EQ(rec.take(), (Lines{"answered", "log 2", "activated 1"}));
  // A DL3 operation on a call of another kind is refused.
  s.advance(1000);
  rec.take();
  // The latest call is the csta one from 3000. The first request belongs to another kind of call
  // and leaves no line; the second fits and ends it. The other two desk phone calls stay, hence
  // "count 2".
  s.net().dl3call_Hangup(rec.last());
  s.net().cstacall_Hangup(rec.last());
  s.advance(0);
  EXPECT_EQ(rec.take(), (Lines{"log 3", "hangup 6", "done", "count 2"}));
  s.net().stop(false);
  s.advance(0);
}

struct TelvoxCase {
  int mode;          // the network mode the service sends
  const char* kind;  // how the desk phone's call reaches the client
};

TEST(Calls, TheDeskPhonesCallsComeInTheKindOfTheTelvoxModeTheServiceSent) {
  // The scenario says just "deskPhone", and the mode sent by the service decides the kind: modes 3
  // and 6 share one, and 0 and 4 bring an ordinary call. An ordinary call has no "log 4", which is
  // what the last check counts.
  const TelvoxCase cases[] = {{0, "call"}, {1, "duoline"}, {2, "dl3"}, {3, "csta"}, {6, "csta"}, {4, "call"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Fixture f(baseScenario(R"("events": [{"at": 0, "type": "networkMode", "mode": )" + std::to_string(c.mode) +
                                        "}]",
                                    R"("calls": {"incoming": [{"at": 2000, "from": "sip:d1@example.test", "mode": "deskPhone"}]},)"));
    SimulatedNetwork& s = f.s;
    CallRecorder& rec = f.rec;
    s.advance(2700);
    const Lines l = rec.take();
    EXPECT_NE(std::find(l.begin(), l.end(), std::string(c.kind) + " in sip:d1@example.test"), l.end())
        << ::testing::PrintToString(l);
    // Only the desk phone's calls are logged by the network.
    EXPECT_EQ(std::count(l.begin(), l.end(), "log 4"), (c.mode >= 1 && c.mode <= 3) || c.mode == 6 ? 1 : 0);
  }
}

TEST(Calls, ADl3CallIsAnsweredOnceAndHeldAndResumedThroughTheDeskPhone) {
  Fixture f(baseScenario("", R"("calls": {"incoming": [{"at": 1000, "from": "sip:d2@example.test", "mode": "dl3"}]},)"));
  SimulatedNetwork& s = f.s;
  CallRecorder& rec = f.rec;
  s.advance(1700);
  rec.take();
  VRQ::Net::CallHandler* call = rec.last();
  // The four requests run one after the other in a single advance. "answered" and "log 2" appear
  // once: resuming after the hold gives "activated 1" again but does not count as another answer.
  // The log's end comes before the hang-up is told.
  s.net().dl3call_Answer(call);
  s.net().dl3call_Hold(call);
  s.net().dl3call_Activate(call, 1);
  s.net().dl3call_Hangup(call);
  s.advance(0);
  EXPECT_EQ(rec.take(), (Lines{"answered", "log 2", "activated 1", "hold 0", "activated 1", "log 3",
                               "hangup " + std::to_string(H::HUR_LocalBye), "done", "count 0"}));
}

TEST(Calls, ACstaCallTheClientMakesRingsAndIsLoggedByTheDeskPhone) {
  Fixture f(baseScenario("", R"("calls": {"parties": [{"address": "sip:bob@example.test", "ring": 500}]},)"));
  SimulatedNetwork& s = f.s;
  CallRecorder& rec = f.rec;
  rec.take();
  VRQ::Net::NewCallParams p;
  p.target = L"sip:bob@example.test";
  s.net().newCSTACall(p);
  // Bob's ring of 500 ms fits into this advance, so the call is seen from its first log entry to
  // the talk. The log entry for the start comes even before the client is told of the call, for
  // outgoing calls as for incoming ones.
  s.advance(1000);
  EXPECT_EQ(rec.take(), (Lines{"log 4", "csta out sip:bob@example.test", "count 1", "ringing", "answered", "log 2",
                               "activated 1"}));
  s.net().cstacall_Hangup(rec.last());
  s.advance(0);
  EXPECT_EQ(rec.take(), (Lines{"log 3", "hangup " + std::to_string(H::HUR_LocalBye), "done", "count 0"}));
}

TEST(Calls, ThePairedDeskPhoneCallsTheTargetAsAnOutgoingDuolineCall) {
  Fixture f(baseScenario("", R"("calls": {"parties": [{"address": "sip:bob@example.test", "ring": 500}]},)"));
  f.rec.take();
  // The client places no call itself here; the desk phone does, and the client learns of it as a
  // Duoline call going out. An advance of 0 ms is enough for that, well before bob's 500 ms of
  // ringing are over.
  f.s.net().newDeskPhoneCall(L"sip:bob@example.test", 0);
  f.s.advance(0);
  const Lines lines = f.rec.take();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "duoline out sip:bob@example.test"), lines.end())
      << testing::PrintToString(lines);
}

// Follows the desk phone's Duoline calls: each one's events as lines, its
// handle kept until its end.
struct DuolineFollower : CallRecorder, VRQ::Net::IConvCallEventListener {
  using CallRecorder::CallRecorder;
  // The constructors are those of CallRecorder and do not set this, so it has to be set before the
  // first Duoline call arrives: onConvergedCall goes through it without a check.
  VRQ::Net::INetwork* net = nullptr;
  std::vector<VRQ::Net::ConvCallHandler*> duoline;
  // One listener serves all the calls, so its lines do not say which call they belong to, and the
  // tests rely on the order. The handles are kept for later requests and are not released here;
  // whoever uses this type has to do it.
  void onConvergedCall(VRQ::Net::ConvergedCall* call, const CallDetails& details) override {
    lines.push_back("duoline in " + VRQ::toUtf8(details.remoteParty.getSipAddress()));
    duoline.push_back(call);
    net->convCall_RegisterListener(call, this);
  }
  void onCallDone() override { lines.push_back("done"); }
  void onHangup(int reason) override { lines.push_back("hangup " + std::to_string(reason)); }
  void onCallAnswered() override { lines.push_back("answered"); }
  // An answered call also reports that it is not on hold, so "resumed" appears right after the
  // answer and not just after a hold.
  void onHoldEvent(bool onHold) override { lines.push_back(onHold ? "held" : "resumed"); }
  void onVideoStateChange(int) override {}
  void onVideoSizeChange(int) override {}
  void onVideoDirectionChanged(int) override {}
  void onConvCallPartyChanged(const VRQ::Net::RemotePartyInfo&) override {}
  void onVideoStatusMessage(int) override {}
};

TEST(Calls, TheDeskPhoneAnswersHoldsAndHangsUpADuolineCallAndObeysTheClientsOperations) {
  SimulatedNetwork s(baseScenario("", R"("calls": {"incoming": [
      {"at": 1000, "from": "sip:d1@example.test", "mode": "duoline", "answerAfter": 500,
       "steps": [{"after": 1000, "do": "hold"}, {"after": 1000, "do": "resume"}, {"after": 1000, "do": "hangUp"}]},
      {"at": 6000, "from": "sip:d2@example.test", "mode": "duoline"},
      {"at": 7000, "from": "sip:d3@example.test", "mode": "duoline", "answerAfter": 100}]},)"));
  // The listener has to understand Duoline events, which Fixture's recorder does not report, so
  // the sign-in and the ending are written out here. The listener is again in place before the
  // sign-in.
  DuolineFollower rec(s.net());
  rec.net = &s.net();
  s.net().setNewCallListener(&rec);
  s.signIn(L"alice", L"secret");
  s.advance(300);
  rec.take();
  s.advance(5000);
  // The first call is answered at 1500, held at 2500, resumed at 3500 and hung up at 4500, and the
  // clock stands at 5300. The next call is due at 6000, so these lines belong to the first one
  // alone.
  EXPECT_EQ(rec.take(), (Lines{"log 4", "duoline in sip:d1@example.test", "count 1", "answered", "log 2", "resumed",
                               "held", "resumed", "log 3", "hangup " + std::to_string(H::HUR_Bye), "done", "count 0"}));
  // Do-not-disturb on a call still ringing at the desk phone; hang-up of one it answered.
  s.advance(1000);
  // The second call has been ringing since 6000 and has no "answerAfter", so it is still
  // unanswered and ends as declined. The third is answered at 7100, before the clock reaches 7800,
  // and its hang-up therefore ends a talk, with the reason of a local one.
  s.net().convCall_DoNotDisturb(rec.duoline.at(1));
  s.advance(1500);
  s.net().convCall_Hangup(rec.duoline.at(2));
  s.advance(0);
  EXPECT_EQ(rec.take(), (Lines{"log 4", "duoline in sip:d2@example.test", "count 1", "log 3",
                               "hangup " + std::to_string(H::HUR_LocalDeclined), "done", "count 0", "log 4",
                               "duoline in sip:d3@example.test", "count 1", "answered", "log 2", "resumed", "log 3",
                               "hangup " + std::to_string(H::HUR_LocalBye), "done", "count 0"}));
  // Each handle kept by the follower is released once, after its call has ended. Leaving one out
  // would make the count of live handles below differ from zero.
  for (VRQ::Net::ConvCallHandler* c : rec.duoline) s.net().convCall_Release(c);
  s.net().stop(false);
  s.advance(0);
  s.net().setNewCallListener(nullptr);
  EXPECT_EQ(s.net().handles().liveCount(), 0u);
}

TEST(Calls, TheFuzzSeedWithEveryCallKeyIsAScenario) {
  // The seed is found relative to the resources directory given at build time, so moving either
  // one breaks this test. Loading throws if the file breaks a rule of the format; the checks after
  // it make sure that the values were really read, down to the sixth step of its party.
  const VRQ::Net::Scenario s =
      VRQ::Net::Scenario::load(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/../tests/fuzz/seeds/scenario/calls.json"));
  EXPECT_EQ(s.calls.preemptionToneMs, 3000);
  ASSERT_EQ(s.calls.parties.size(), 1u);
  EXPECT_EQ(s.calls.parties[0].steps.at(5).type, VRQ::Net::ScenarioCalls::Step::Preempt);
}

TEST(Calls, ScenarioCallSectionsAreChecked) {
  // A row should break a single rule, or it would go on passing for another reason if the rule it
  // stands for were lost. Among them are an address without "sip:", a digit that is no tone, a
  // negative time, a forward with no destination, an unknown key, and two ways of following the
  // previous call at once.
  const char* bad[] = {
      R"("calls": {"parties": [{"address": "bob@example.test"}]},)",
      R"("calls": {"parties": [{"address": "sip:bob@example.test", "answer": "maybe"}]},)",
      R"("calls": {"parties": [{"address": "sip:b@x", "steps": [{"do": "dtmf", "digits": "12a"}]}]},)",
      R"("calls": {"incoming": [{"at": -1, "from": "sip:b@x"}]},)",
      R"("calls": {"parties": [{"address": "sip:b@x", "answer": "forward"}]},)",
      R"("calls": {"nonsense": 1},)",
      R"("calls": {"adHocPickup": "sometimes"},)",
      R"("calls": {"parties": [{"address": "sip:b@x", "steps": [{"afterEndOf": "b@x", "do": "hangUp"}]}]},)",
      R"("calls": {"incoming": [{"from": "sip:b@x", "afterPrevious": true, "afterPreviousAnswer": true}]},)",
  };
  for (const char* b : bad)
    EXPECT_THROW(VRQ::Net::Scenario::parse(baseScenario("", b), "t.json"), VRQ::Net::ScenarioError) << b;
}

}  // namespace
