/*
 * Drives calls against the simulated service and compares two accounts of each: the lines of the
 * client's call listener and the events of the client API. The fixture signs alice in; a test
 * opens a call or waits for one, takes the dialog identity from the last API event and steers the
 * call with it through `INetwork2`, mostly from a second thread. Results are queued, so they
 * appear once `run` has moved the clock, even by 0 ms. The two accounts number their reasons
 * differently, which is why both are spelled out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "ApiRecorder.h"
#include "CallRecorder.h"
#include "Misc/StringUtils.h"
#include "SimulatedCalls.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/EsvcFunctorFactory.h"
#include "vrqnetwork/INetwork2.h"

#include "support/Lines.h"

namespace apicalls {
namespace {

using VRQ::ClientAPI::INetwork2;
using VRQTest::ApiRecorder;
using VRQTest::CallRecorder;
using VRQTest::SimulatedNetwork;
using VRQTest::Lines;
using namespace VRQClientAPI;

// Passed as `topExtra`, so it ends with its own comma. The address a test dials picks the outcome:
// bob answers after ringing for 1000 ms, busy refuses, fwd sends the call on to bob. Times are
// milliseconds on the manual clock.
const char* kCalls = R"("calls": {
    "voiceMail": "sip:vm@example.test",
    "conferencePorts": 3,
    "noAnswer": 20000,
    "parties": [
      {"address": "sip:bob@example.test", "name": "Bob", "ring": 1000},
      {"address": "sip:dee@example.test", "name": "Dee", "ring": 0},
      {"address": "sip:busy@example.test", "answer": "busy"},
      {"address": "sip:decliner@example.test", "answer": "decline", "ring": 500, "comment": "In a meeting"},
      {"address": "sip:nobody@example.test", "answer": "noAnswer"},
      {"address": "sip:fwd@example.test", "answer": "forward", "ring": 500, "forwardTo": "sip:bob@example.test"},
      {"address": "sip:holder@example.test", "ring": 0,
       "steps": [{"after": 1000, "do": "hold"}, {"after": 1000, "do": "resume"}, {"after": 1000, "do": "hangUp"}]},
      {"address": "sip:xfer@example.test", "ring": 0,
       "steps": [{"after": 1000, "do": "transferRequest", "target": "sip:bob@example.test"}]}
    ],
    "incoming": [
      {"at": 60000, "from": "sip:carol@example.test", "name": "Carol", "subject": "Lunch?"}
    ]
  },)";

// Alice signed in to the library's own facade, her calls taken by the
// client's listener and the API's events recorded beside it.
struct Fixture {
  // Declared first, so it is built before the recorder that needs its facade and destroyed after
  // both recorders.
  SimulatedNetwork s{VRQTest::baseScenario("", kCalls), SimulatedNetwork::Life::Library};
  CallRecorder rec{s.net()};
  ApiRecorder api;

  Fixture() {
    // Both listeners are in place before the sign-in, and its events are then discarded, so a test
    // begins with empty lists.
    s.net().setNewCallListener(&rec);
    INetwork2::instance().setEventDispatchIF(&api);
    s.signIn(L"alice", L"secret");
    s.advance(2000);  // the sign-in's phases all told
    s.rec().take();
    // The sign-in's own events are another test's.
    api.take();
  }
  // The stop and the drain come while both recorders are still registered, so the ends of open
  // calls have somewhere to go. The pointers are cleared after that, because the recorders are
  // destroyed before the facade.
  ~Fixture() {
    s.net().stop(false);
    // Moves no time but still runs the queued callbacks.
    s.advance(0);
    INetwork2::instance().setEventDispatchIF(nullptr);
    s.net().setNewCallListener(nullptr);
  }
  // Just places the call; what becomes of it is seen in the next `run`.
  void call(const std::wstring& to) {
    VRQ::Net::NewCallParams p;
    p.target = to;
    s.net().newCall(p, false);
  }
  // Moves the clock; the client's lines and the API's, each in order.
  std::pair<Lines, Lines> run(long long ms) {
    // Both lists are taken after the same advance, so they cover the same stretch of time. With 0
    // ms this delivers what earlier requests have caused.
    s.advance(ms);
    return {rec.take(), api.take()};
  }
  // As a connection thread of the client API steers calls.
  template <class Work>
  void fromAnotherThread(Work work) {
    std::thread t(work);
    // Joining here means the work has been handed over before the test goes on, so the two threads
    // do not overlap and the line order stays fixed.
    t.join();
  }
};

// One dialled address with the lines expected from each side.
struct OutgoingCase {
  const wchar_t* target;
  Lines listener;
  Lines api;
};

TEST(ApiCalls, OutgoingCallsRaiseTheEventsTheListenersHear) {
  const OutgoingCase cases[] = {
      {L"sip:bob@example.test",
       {"call out sip:bob@example.test", "count 1", "ringing", "activated 1"},
       {"new Calling sip:bob@example.test out", "count 1", "ringing Ringing", "activated 1 0 Connected"}},
      {L"sip:busy@example.test",
       {"call out sip:busy@example.test", "count 1", "failed 7 Busy Here"},
       {"new Calling sip:busy@example.test out", "count 1", "failed 7 Busy Here"}},
      {L"sip:decliner@example.test",
       {"call out sip:decliner@example.test", "count 1", "ringing", "failed 1 Decline (In a meeting)"},
       {"new Calling sip:decliner@example.test out", "count 1", "ringing Ringing", "failed 1 Decline (In a meeting)"}},
      {L"sip:nobody@example.test",
       {"call out sip:nobody@example.test", "count 1", "ringing", "failed 4 Temporarily Unavailable"},
       {"new Calling sip:nobody@example.test out", "count 1", "ringing Ringing", "failed 4 Temporarily Unavailable"}},
      // A forward reaches another far end: a new To tag.
      {L"sip:fwd@example.test",
       {"call out sip:fwd@example.test", "count 1", "ringing", "party sip:bob@example.test", "ringing", "activated 1"},
       {"new Calling sip:fwd@example.test out", "count 1", "ringing Ringing", "dialog updated new tag",
        "party sip:bob@example.test", "ringing Ringing", "activated 1 0 Connected"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.target));
    // A new fixture per case, so the call count starts from zero and "count 1" holds for each.
    Fixture f;
    f.call(c.target);
    // Covers the slowest case, the party that does not answer, which fails after the scenario's
    // `noAnswer` of 20000 ms.
    auto lines = f.run(25000);
    EXPECT_EQ(lines.first, c.listener);
    EXPECT_EQ(lines.second, c.api);
    // The call's end, asked for by its dialog identity from a connection thread.
    API__DialogId id = f.api.lastDialog();
    f.fromAnotherThread([&] { INetwork2::instance().callHandler_Hangup(id); });
    lines = f.run(0);
    ASSERT_FALSE(lines.first.empty());
    // A failed call stays live until it is hung up, and then ends with reason 1 on both sides. A
    // connected one ends with 5 for the listener and 4 for the API.
    const bool failed = lines.first.front() == "hangup 1";
    EXPECT_EQ(lines.first, (Lines{failed ? "hangup 1" : "hangup 5", "done", "count 0"}));
    EXPECT_EQ(lines.second, (Lines{failed ? "hangup 1 Disconnected" : "hangup 4 Disconnected", "count 0"}));
  }
}

// Every event of one call names it by the same identity, the one its SIP
// log lines carry, with its far party and the last SIP message.
TEST(ApiCalls, EveryCallEventCarriesTheDialogTheSipLogShows) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  std::string callId;
  int events = 0;
  for (const auto& e : f.api.events()) {
    auto* c = dynamic_cast<const API__CallEventBase*>(e.get());
    // The recorder also holds events that are not about one call, such as the call count; the cast
    // filters them out.
    if (c == nullptr) continue;
    ++events;
    // The first call event sets the identity that the later ones must repeat.
    if (callId.empty()) callId = c->dialogId.callId;
    EXPECT_EQ(c->dialogId.callId, callId);
    EXPECT_FALSE(c->dialogId.fromTag.empty());
    // Holds from the first event on, before the far end has answered.
    EXPECT_FALSE(c->dialogId.toTag.empty());
    EXPECT_EQ(c->dialogId.sipAddress, L"sip:bob@example.test");
    EXPECT_EQ(c->dialogId.fromAddress, L"sip:alice@example.test");
    EXPECT_EQ(c->remotePartyInfo.displayName, L"Bob");
    EXPECT_NE(c->sipMessage.find(L"Call-ID: " + VRQ::fromUtf8(callId)), std::wstring::npos)
        << VRQ::toUtf8(c->sipMessage);
    EXPECT_FALSE(c->stateName.empty());
  }
  // New, ringing and activated; the count event between them is not a call event.
  EXPECT_EQ(events, 3);
  ASSERT_FALSE(callId.empty());
  const auto& sip = f.s.rec().sipMessages;
  // The log marks sent messages with "> ", and `rfind` with position 0 matches at the start, so
  // this finds an INVITE that alice sent with the same Call-ID as the events.
  EXPECT_NE(sip.end(), std::find_if(sip.begin(), sip.end(), [&](const std::string& m) {
              return m.rfind("> INVITE sip:bob@example.test SIP/2.0\r\n", 0) == 0 &&
                     m.find("Call-ID: " + callId) != std::string::npos;
            }));
}

TEST(ApiCalls, TheFarEndHoldsResumesAndHangsUp) {
  Fixture f;
  f.call(L"sip:holder@example.test");
  // The party's three scripted steps add up to 3000 ms at most, so its hang-up falls inside this
  // run and the test sends none itself.
  auto lines = f.run(5000);
  EXPECT_EQ(lines.first, (Lines{"call out sip:holder@example.test", "count 1", "ringing", "activated 1", "hold 1",
                                "activated 1", "hangup 4", "done", "count 0"}));
  EXPECT_EQ(lines.second,
            (Lines{"new Calling sip:holder@example.test out", "count 1", "ringing Ringing", "activated 1 0 Connected",
                   "held 1 Held", "activated 1 0 Connected", "hangup 3 Disconnected", "count 0"}));
}

TEST(ApiCalls, HoldMuteAndResumeByDialogIdentity) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  API__DialogId id = f.api.lastDialog();
  f.fromAnotherThread([&] {
    INetwork2::instance().callHandler_Hold(id);
    INetwork2::instance().callHandler_Mute(id, true);
  });
  auto lines = f.run(0);
  // The digit tells whose hold it is: 0 for alice's own here, 1 for the far end's in the test
  // above.
  EXPECT_EQ(lines.first, (Lines{"hold 0", "muted"}));
  EXPECT_EQ(lines.second, (Lines{"held 0 Held", "muted 1"}));
  f.fromAnotherThread([&] { INetwork2::instance().callHandler_Activate(id, AQHighQuality); });
  lines = f.run(0);
  // Activating a held call resumes it. The 0 marks it as alice's doing, where an answer or the far
  // end's resume gives 1.
  EXPECT_EQ(lines.first, (Lines{"activated 0"}));
  EXPECT_EQ(lines.second, (Lines{"activated 0 0 Connected"}));
}

TEST(ApiCalls, ATransferRequestIsAnsweredEitherWay) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    Fixture f;
    f.call(L"sip:xfer@example.test");
    // Long enough to connect but short of the request at 1000 ms. The set-up lines are dropped
    // here, so the next run shows the request alone.
    f.run(300);
    auto lines = f.run(1000);
    ASSERT_EQ(lines.second, (Lines{"transfer request 1 sip:bob@example.test"}));
    EXPECT_EQ(lines.first, (Lines{"transfer request sip:xfer@example.test to sip:bob@example.test"}));
    API__DialogId id = f.api.lastDialog();
    f.fromAnotherThread([&] { INetwork2::instance().completeTransfer(id, accept, 1); });
    // On acceptance the old call ends and a new one goes to bob, whose 1000 ms of ringing fit into
    // this run. A refusal raises no API event.
    lines = f.run(2000);
    if (accept) {
      EXPECT_EQ(lines.second, (Lines{"hangup 9 Disconnected", "count 0", "new Calling sip:bob@example.test out",
                                     "count 1", "ringing Ringing", "activated 1 0 Connected"}));
    } else {
      EXPECT_EQ(lines.second, Lines{});
    }
  }
}

TEST(ApiCalls, ABlindTransferTellsItsResult) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  API__DialogId id = f.api.lastDialog();
  f.fromAnotherThread([&] { INetwork2::instance().callHandler_Transfer(id, L"sip:dee@example.test", false); });
  auto lines = f.run(1000);
  // Success reads differently on the two sides: the listener gets result 0 and hang-up reason 10,
  // the API gets 1 and 9.
  EXPECT_EQ(lines.first, (Lines{"transfer initiated", "transfer result 0 0", "hangup 10", "done", "count 0"}));
  EXPECT_EQ(lines.second, (Lines{"transfer initiated sip:dee@example.test", "transfer result 1",
                                 "hangup 9 Disconnected", "count 0"}));
}

TEST(ApiCalls, AConferenceJoinsItsParticipants) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  // Saved before the second call, because `lastDialog` then moves on to the newer one.
  API__DialogId bob = f.api.lastDialog();
  f.call(L"sip:dee@example.test");
  f.run(1000);
  API__DialogId dee = f.api.lastDialog();
  // With equal identities the conference would list one call twice and the checks below would mean
  // little.
  ASSERT_NE(bob.callId, dee.callId);
  API__ConferenceParams p;
  p.quality = AQLowQuality;
  p.participants.listMember = {bob, dee};
  f.fromAnotherThread([&] { INetwork2::instance().startConference(p); });
  auto lines = f.run(3000);
  // The bridge is a call of its own; the participants' calls end in it.
  ASSERT_FALSE(lines.second.empty());
  EXPECT_EQ(lines.second.front().rfind("new ", 0), 0u) << lines.second.front();
  // Both identities were matched to live calls.
  EXPECT_EQ(std::count(lines.second.begin(), lines.second.end(), "not found"), 0);
  // Each call the listener sees finished must have a hang-up event in the API. Comparing the two
  // counts avoids fixing how many calls the bridge involves.
  EXPECT_EQ(std::count(lines.first.begin(), lines.first.end(), "done"),
            std::count_if(lines.second.begin(), lines.second.end(),
                          [](const std::string& l) { return l.rfind("hangup ", 0) == 0; }));
}

TEST(ApiCalls, AnIncomingCallIsAnsweredWithTheDeskPhoneFlagAndACustomHeader) {
  Fixture f;
  // The sign-in has already used 2000 ms, so the call scripted for 60000 has come by the end of
  // this run.
  auto lines = f.run(60000);
  EXPECT_EQ(lines.second, (Lines{"new Incoming sip:carol@example.test in", "count 1"}));
  API__DialogId id = f.api.lastDialog();
  // For an incoming call the from side is the far party; for an outgoing one it is alice herself.
  EXPECT_EQ(id.fromAddress, L"sip:carol@example.test");
  EXPECT_EQ(id.from, L"Carol");
  f.fromAnotherThread([&] { INetwork2::instance().callHandler_Answer(id, false, true, L"X-Agent: desk 7"); });
  lines = f.run(0);
  EXPECT_EQ(lines.first, (Lines{"activated 1"}));
  EXPECT_EQ(lines.second, (Lines{"activated 1 0 Connected"}));
  // Neither event list shows the flag or the header, so they are read back from the service that
  // received the answer.
  auto answer = f.s.service().simulatedCalls().answerOf(L"sip:carol@example.test");
  EXPECT_TRUE(answer.deskPhoneActive);
  EXPECT_EQ(answer.customHeader, L"X-Agent: desk 7");
  const auto& sip = f.s.rec().sipMessages;
  // The search includes the line break before the header, so it has to stand at the start of a
  // line of its own in the 200 OK.
  EXPECT_NE(sip.end(), std::find_if(sip.begin(), sip.end(), [&](const std::string& m) {
              return m.rfind("> SIP/2.0 200 OK\r\n", 0) == 0 && m.find("\r\nX-Agent: desk 7") != std::string::npos;
            }));
}

// One way of turning a call away. `steer` is a plain function pointer, so its lambdas cannot
// capture and get the identity as an argument.
struct IncomingCase {
  const char* what;
  void (*steer)(const API__DialogId& id);
  const char* listener;
  std::string api;
};

// A ringing incoming call turned away by its dialog identity, each way.
TEST(ApiCalls, AnIncomingCallIsTurnedAwayByDialogIdentity) {
  // Hanging up a call that still rings counts as declining it: the last case expects the same
  // reasons as the first. Ignoring and redirecting have reasons of their own.
  const IncomingCase cases[] = {
      {"decline", [](const API__DialogId& id) { INetwork2::instance().callHandler_Decline(id, L"Busy now"); },
       "hangup 6", "hangup " + std::to_string(HURLocalDeclined) + " Disconnected"},
      {"ignore", [](const API__DialogId& id) { INetwork2::instance().callHandler_Ignore(id, false); }, "hangup 7",
       "hangup " + std::to_string(HURIgnored) + " Disconnected"},
      {"redirect",
       [](const API__DialogId& id) { INetwork2::instance().callHandler_Redirect(id, L"sip:dee@example.test"); },
       "hangup 10", "hangup " + std::to_string(HURTransferred) + " Disconnected"},
      {"hang up", [](const API__DialogId& id) { INetwork2::instance().callHandler_Hangup(id); }, "hangup 6",
       "hangup " + std::to_string(HURLocalDeclined) + " Disconnected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // Brings the incoming call in and leaves it ringing; its lines are dropped, so the later run
    // shows just the way it ended.
    f.run(60000);
    const API__DialogId id = f.api.lastDialog();
    f.fromAnotherThread([&] { c.steer(id); });
    auto lines = f.run(0);
    EXPECT_EQ(lines.first, (Lines{c.listener, "done", "count 0"}));
    EXPECT_EQ(lines.second, (Lines{c.api, "count 0"}));
  }
}

// A header that would start another header line, or the body, is not
// carried: the answer goes without it.
TEST(ApiCalls, ACustomHeaderCannotAddLinesToTheAnswer) {
  Fixture f;
  f.run(60000);
  API__DialogId id = f.api.lastDialog();
  // SIP ends a header line with CR LF, so this value would read as two headers if it went out as
  // given.
  INetwork2::instance().callHandler_Answer(id, false, false, L"X-A: 1\r\nX-Injected: 2");
  f.run(0);
  for (const auto& m : f.s.rec().sipMessages) EXPECT_EQ(m.find("X-Injected"), std::string::npos) << m;
}

// The digits sent reach the far end; the SIP message an event carries
// afterwards says a digit went, never which.
TEST(ApiCalls, DigitsSentStayOutOfTheEvents) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  API__DialogId id = f.api.lastDialog();
  INetwork2::instance().callHandler_SendDTMFTone(id, 7);
  // The mute is there to raise an event after the digit: the event carries the last SIP message,
  // which is still the digit's.
  INetwork2::instance().callHandler_Mute(id, true);
  f.run(0);
  // The service receives the real digit, while the event checked below shows a star in its place.
  EXPECT_EQ(f.s.service().digitsReceivedBy(L"sip:bob@example.test"), "7");
  auto events = f.api.events();
  auto* muted = dynamic_cast<const API__CallMutedEvent*>(events.back().get());
  ASSERT_NE(muted, nullptr);
  EXPECT_NE(muted->sipMessage.find(L"Signal=*"), std::wstring::npos);
  EXPECT_EQ(muted->sipMessage.find(L"Signal=7"), std::wstring::npos);
}

// An identity of no live call acts on nothing: one API__CallNotFoundEvent
// with that identity, whatever it holds.
TEST(ApiCalls, AnIdentityOfNoLiveCallGivesCallNotFoundAndNothingElse) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  API__DialogId live = f.api.lastDialog();
  API__DialogId wrongTag = live;
  // The Call-ID still matches a live call; one changed tag is enough for the identity to be
  // refused.
  wrongTag.toTag += "x";
  API__DialogId empty;
  API__DialogId huge;
  // 1 << 20 is 1048576 characters, to show that length alone does no more than miss.
  huge.callId.assign(1 << 20, 'a');
  // The length is given because the text begins with a zero byte, where a plain C string would
  // end.
  huge.fromTag = std::string("\0\xff\r\n", 4);
  for (const API__DialogId& id : {wrongTag, empty, huge}) {
    INetwork2::instance().callHandler_Hangup(id);
    INetwork2::instance().callHandler_Hold(id);
    auto lines = f.run(0);
    EXPECT_EQ(lines.first, Lines{});
    // One event for each of the two requests, while the listener hears nothing, so bob's call was
    // left as it was.
    EXPECT_EQ(lines.second, (Lines{"not found", "not found"}));
    auto* nf = dynamic_cast<const API__CallNotFoundEvent*>(f.api.events().back().get());
    ASSERT_NE(nf, nullptr);
    // The event returns the identity as it was asked for, which lets a client match it to its
    // request; the megabyte comes back whole.
    EXPECT_EQ(nf->dialogId.callId, id.callId);
  }
  // An ended call is not live either.
  INetwork2::instance().callHandler_Hangup(live);
  // Lets the hang-up take effect and drops its lines, so the last check sees the second request
  // alone.
  f.run(0);
  INetwork2::instance().callHandler_Hangup(live);
  EXPECT_EQ(f.run(0).second, (Lines{"not found"}));
}

// The video operations, by dialog identity: the size in the API's numbering,
// the transmission both ways; the preview only toggles when it changes.
TEST(ApiCalls, VideoIsSteeredByDialogIdentity) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.run(2000);
  API__DialogId id = f.api.lastDialog();
  f.fromAnotherThread([&] {
    INetwork2::instance().callHandler_ActivateVideoTransmission(id, true);
    INetwork2::instance().callHandler_SetVideoWindowSize(id, VWSExternal2x);
    API__VideoWindows windows;
    windows.handle = 0;  // no window: the video stand-in draws nowhere
    INetwork2::instance().callHandler_SetWindows(id, windows);
    INetwork2::instance().callHandler_ShowVideoPreview(id, true);  // shown already
    INetwork2::instance().callHandler_ShowVideoPreview(id, false);
  });
  auto lines = f.run(0);
  // The window and preview requests leave no line on either side. The size shows the two
  // numberings: the listener hears 3 for what the API calls `VWSExternal2x`.
  EXPECT_EQ(lines.first, (Lines{"video direction 3", "video status 0", "video size 3"}));
  EXPECT_EQ(lines.second,
            (Lines{"video direction " + std::to_string(VDSendReceive), "video status " + std::to_string(VSRemoteBegins),
                   "video size " + std::to_string(VWSExternal2x)}));
}

// The server's functor factory makes the functors of the events it serves.
class CountingFactory : public VRQ::ClientAPI::EsvcFunctorFactory {
 public:
  using EsvcFunctorFactory::EsvcFunctorFactory;
  // Counts and then leaves the work to the base class, so the events still reach the interface
  // given to the constructor.
  VRQ::Functor makeEventFunctor(const API__Event& event) const override {
    ++made;
    return EsvcFunctorFactory::makeEventFunctor(event);
  }
  // Mutable because the method that counts is const.
  mutable int made = 0;
};

TEST(ApiCalls, TheInstalledFactoryMakesOneFunctorPerEvent) {
  Fixture f;
  // Declared after the fixture and so destroyed before it; it has to be uninstalled by hand before
  // the test ends, or the fixture's own stop would meet a dangling pointer.
  CountingFactory factory(&f.api);
  VRQ::Net::IAppCaller::instance().setFunctorFactory2(&factory);
  f.call(L"sip:bob@example.test");
  auto lines = f.run(2000);
  // The sign-in's events came before the factory was installed, so both sides count this call
  // alone: new, count, ringing and activated.
  EXPECT_EQ(factory.made, static_cast<int>(lines.second.size()));
  EXPECT_EQ(lines.second.size(), 4u);
  // An interface the factory does not serve gets functors of its own.
  ApiRecorder other;
  INetwork2::instance().setEventDispatchIF(&other);
  f.s.net().callHandler_Hangup(f.rec.last());
  f.run(0);
  // Still the four from before: the two events for `other` were made without this factory, which
  // was built for `f.api`.
  EXPECT_EQ(factory.made, 4);
  EXPECT_EQ(other.take(), (Lines{"hangup 4 Disconnected", "count 0"}));
  // Put back while `other` still exists, since the fixture's stop can raise further events.
  INetwork2::instance().setEventDispatchIF(&f.api);
  VRQ::Net::IAppCaller::instance().setFunctorFactory2(nullptr);
}

TEST(ApiCalls, NothingReachesAClearedInterfaceAndAReplacementGetsTheRest) {
  Fixture f;
  f.call(L"sip:bob@example.test");
  f.s.advance(100);  // the new call's events wait in the callback queue
  // Cleared with events already queued for it. They are dropped when the queue runs, so the
  // interface is decided at delivery and not when the event arises.
  INetwork2::instance().setEventDispatchIF(nullptr);
  f.run(2000);
  EXPECT_EQ(f.api.take(), Lines{});
  ApiRecorder second;
  INetwork2::instance().setEventDispatchIF(&second);
  f.s.net().callHandler_Hangup(f.rec.last());
  f.run(0);
  // The call went on unheard, so the new interface starts in the middle of it and gets its end
  // without a "new" line first.
  EXPECT_EQ(second.take(), (Lines{"hangup 4 Disconnected", "count 0"}));
  EXPECT_EQ(f.api.take(), Lines{});
  // Replaced while events wait: the first hears nothing of them.
  f.call(L"sip:dee@example.test");
  // Moves the service's clock without running the callback queue, unlike `run`, so the events of
  // dee's call are still waiting when the interface is replaced.
  f.s.service().advance(500);
  INetwork2::instance().setEventDispatchIF(&f.api);
  f.s.queue().runAll();
  EXPECT_EQ(second.take(), Lines{});
  INetwork2::instance().setEventDispatchIF(nullptr);
}

}  // namespace
}  // namespace apicalls
