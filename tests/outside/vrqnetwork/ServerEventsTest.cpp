/*
 * Plays JSON scenarios against a simulated service and checks what the client is told, and when.
 * Most tests follow one path: build a SimulatedNetwork, sign alice in, move the clock by hand,
 * then compare the recorder's text lines with the expected ones in order. take() hands the lines
 * over and empties the recorder, so a take before the step under test keeps earlier reports out of
 * the comparison. Most callbacks reach the client through a queue, but certificate questions come
 * on the library's own thread, which then waits until the test answers.
 */
#include <gtest/gtest.h>

#include "SimulatedNetwork.h"
#include "vrqmisc/SSLEvent.h"
#include "vrqnetwork/PresenceStatusInfo.h"

#include "support/Lines.h"

namespace servereventstest {
namespace {

using VRQTest::baseScenario;
using VRQTest::SimulatedNetwork;
using VRQTest::signedIn;
using VRQTest::Lines;

// Signs alice in and drops what the sign-in reported; her events count from
// the 200 OK, which comes 300 ms after the request.

TEST(ServerEvents, AForcedLogoutSignsTheUserOutWithItsReason) {
  SimulatedNetwork s(baseScenario(R"("events": [
      {"at": 10000, "type": "forcedLogout", "reason": "ConvergedForcedLogoutOnActiveCalls"}])"));
  signedIn(s);
  // Stops one second short of the event, so the take drops what came before and the last 1000 ms
  // can bring nothing but the logout.
  s.advance(9000);
  s.rec().take();
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), (Lines{"disconnect ConvergedForcedLogoutOnActiveCalls"}));
  EXPECT_FALSE(s.service().isRegistered());
}

TEST(ServerEvents, ReLoginRedirectIdentitiesAndVoiceMailReachTheirListeners) {
  // Two events share the time 1000; they must arrive in the order written here, the voice mail
  // before the identities.
  SimulatedNetwork s(baseScenario(R"("events": [
      {"at": 1000, "type": "messageWaiting", "waiting": true},
      {"at": 1000, "type": "associatedUris", "uris": ["sip:alice@example.test", "tel:+15550100"]},
      {"at": 2000, "type": "redirect", "url": "https://portal.example.test/welcome"},
      {"at": 2500, "type": "proxyReachability", "reachable": false},
      {"at": 3000, "type": "reLoginPermMoved"}])"));
  signedIn(s);
  s.advance(5000);
  // One take covers the whole run, so the order across different kinds of event is checked too,
  // not just that each one came.
  Lines lines = s.rec().take();
  lines.erase(lines.begin(), lines.begin() + 5);  // the services and lists after the 200
  EXPECT_EQ(lines,
            (Lines{"mwi yes", "uris sip:alice@example.test tel:+15550100",
                   "redirect https://portal.example.test/welcome", "reachable no", "disconnect ReLoginPermMoved"}));
}

TEST(ServerEvents, EventsOfAnEndedSessionNeverFire) {
  SimulatedNetwork s(baseScenario(R"("events": [{"at": 1000, "type": "forcedLogout"}])"));
  signedIn(s);
  // The user leaves before the clock has moved, while the logout is still due at 1000. The 5000 ms
  // that follow pass that time, so a leftover event would show up as a second disconnect line.
  s.net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  s.advance(5000);
  EXPECT_EQ(s.rec().take(), (Lines{"event 12/0/0", "event 13/0/0", "disconnect Manual"}));
}

// One answer to the alert and whether the session outlives it: 6 keeps alice signed in, 7 ends her
// session.
struct AlertCase {
  int answer;
  bool stillRegistered;
};

TEST(ServerEvents, ACertificateAlertHoldsTheLibraryThreadUntilWokenOnce) {
  for (AlertCase c : {AlertCase{6, true}, AlertCase{7, false}}) {
    // The message event has the same time as the alert but stands after it. It serves as the
    // probe: its line may appear only once the alert has been answered with yes.
    SimulatedNetwork s(baseScenario(R"("events": [{"at": 1000, "type": "certificateAlert",
        "alert": {"reason": 3, "certificates": ["MIIBAQ==", "AAEC"]}},
        {"at": 1000, "type": "messageWaiting", "waiting": true}])"));
    signedIn(s);
    s.advance(1000);  // returns while the library's thread waits for the answer
    // The pointer is set from another thread than the test's, hence the load. It is null until an
    // alert has come, so the assertion must stand before the first use.
    VRQ::SSLCertificateAlertEvent* alert = s.rec().alert.load();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(s.rec().alertOnCallbackThread);
    EXPECT_EQ(alert->reason, 3);
    ASSERT_EQ(alert->certificateCount, 2);
    // The client gets each certificate as bytes with a size of its own: the eight characters of
    // the first text arrive as 4 bytes.
    EXPECT_EQ(alert->certificateSizes[0], 4);
    EXPECT_EQ(alert->certificates[1][2], 2);
    EXPECT_EQ(s.service().questionsAsked(), 1);
    EXPECT_EQ(s.service().questionsAnswered(), 0);

    // Nothing after the alert runs while it waits.
    s.queue().runAll();
    // This take also removes the sign-in lines, so that the one after the answer holds nothing but
    // what the answer caused.
    for (const auto& line : s.rec().take()) EXPECT_NE(line, "mwi yes");

    s.answerAlert(c.answer);
    // No time passes here. The voice mail was already due at 1000, so letting the woken thread
    // carry on is enough to deliver it.
    s.advance(0);
    Lines after = s.rec().take();
    if (c.stillRegistered)
      EXPECT_EQ(after, (Lines{"mwi yes"}));
    else
      EXPECT_EQ(after, (Lines{"disconnect AlreadyDisconnected"}));
    EXPECT_EQ(s.service().isRegistered(), c.stillRegistered);
    // Still one question after the answer: waking the thread must not make it ask again.
    EXPECT_EQ(s.service().questionsAsked(), 1);
    EXPECT_EQ(s.service().questionsAnswered(), 1);
  }
}

TEST(ServerEvents, ACertificateAlertOnConnectingAnsweredNoFailsTheConnection) {
  // Here the alert belongs to the proxy and not to a user's events, so it comes while the
  // connection is being made, before any sign-in. No certificates are listed, which gives a count
  // of 0 below.
  SimulatedNetwork t(R"({"service": {"stepMs": 100},
    "proxies": [{"address": "10.0.0.1", "certificateAlert": {"reason": 2}}],
    "users": [{"name": "alice", "domain": "example.test", "password": "secret"}]})");
  t.signIn(L"alice", L"secret");
  // One step of the service, 100 ms by stepMs, is enough to reach the alert.
  t.advance(100);
  VRQ::SSLCertificateAlertEvent* alert = t.rec().alert.load();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->certificateCount, 0);
  t.answerAlert(VRQ::SSLCertificateAlertEvent::kRefuse);
  // Far more time than a step needs, so that a connection going on despite the refusal would add
  // lines after the two expected.
  t.advance(1000);
  EXPECT_EQ(t.rec().take(), (Lines{"event 1/0/0", "event 1/2/0"}));
}

TEST(ServerEvents, AnUnansweredAlertIsRefusedWhenTheLibraryEnds) {
  // Held by pointer so that the test can destroy the network at a moment of its choosing, with the
  // question still open.
  auto s = std::make_unique<SimulatedNetwork>(R"({"proxies": [{"address": "10.0.0.1", "certificateAlert": {}}],
    "users": [{"name": "alice", "domain": "example.test", "password": "secret"}]})");
  s->signIn(L"alice", L"secret");
  s->advance(1000);
  // Without a waiting alert the reset below would prove nothing, so its presence is asserted
  // first. The test passes by returning from the destructor.
  ASSERT_NE(s->rec().alert.load(), nullptr);
  s.reset();  // must not hang
}

TEST(ServerEvents, AClientCertificateRequestWaitsForTheSelection) {
  // Selection 0 lets the session go on and the voice mail through; 5 ends the session, and the
  // voice mail is never reported.
  for (int selection : {0, 5}) {
    SimulatedNetwork s(baseScenario(R"("events": [{"at": 1000, "type": "clientCertificateRequest"},
        {"at": 1000, "type": "messageWaiting", "waiting": true}])"));
    signedIn(s);
    s.advance(1000);
    ASSERT_NE(s.rec().certificateRequest.load(), nullptr);
    EXPECT_EQ(s.service().questionsAnswered(), 0);
    // Drops the sign-in lines while the thread still waits, leaving the recorder empty for the
    // result of the selection.
    s.rec().take();
    s.answerCertificateRequest(selection);
    s.advance(0);
    Lines expected = selection == 0 ? Lines{"mwi yes"} : Lines{"disconnect AlreadyDisconnected"};
    EXPECT_EQ(s.rec().take(), expected);
    EXPECT_EQ(s.service().isRegistered(), selection == 0);
    EXPECT_EQ(s.service().questionsAnswered(), 1);
  }
}

TEST(ServerEvents, TlsNoticesComeOnTheLibraryThreadAndModeChangesOnTheQueue) {
  // The second mode event lists modes 0, 3 and 6, which the client gets as bits: 1 + 8 + 64 = 73.
  // The first lists none and so reports 0. The word choose goes with multipleModes.
  SimulatedNetwork s(baseScenario(R"("events": [{"at": 1000, "type": "clientCertificateRefused"},
      {"at": 1000, "type": "fipsModeFailed"}, {"at": 1000, "type": "networkMode", "mode": 3},
      {"at": 1000, "type": "networkMode", "mode": 6, "enabledModes": [0, 3, 6], "multipleModes": true},
      {"at": 1000, "type": "firewallDetection", "result": 1}])"));
  signedIn(s);
  s.advance(1000);
  // The two TLS notices are counted by the recorder and leave no text line, so they are checked
  // apart from the queue's reports.
  EXPECT_EQ(s.rec().certificateRefusals, 1);
  EXPECT_EQ(s.rec().fipsFailures, 1);
  // The sign-in lines are still in front, since nothing was taken after signedIn; hence the
  // comparison looks at the last three lines only.
  Lines lines = s.rec().take();
  // The modes offered go with the mode: bit n for mode n, none when the
  // service did not say.
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            (Lines{"network mode 3 offered 0", "network mode 6 offered 73 choose", "firewall 1"}));
}

TEST(Presence, ContactsPresenceChangesOnTheClockAndArrivesOnTheCallbackQueue) {
  // Carol's steps start over every 3000 ms. Counted from her first state she is available at 0,
  // busy at 1000, available at 3000 and busy at 4000, which the advances of 999, 1, 2000 and 1000
  // below walk through.
  SimulatedNetwork s(baseScenario(R"("contacts": [
      {"uri": "sip:carol@example.test", "name": "Carol", "repeatMs": 3000, "presence": [
        {"at": 0, "state": 2, "note": "Available"},
        {"at": 1000, "state": 2, "note": "Busy"}]}])"));
  signedIn(s);
  // Moves the service's clock alone. Advancing the whole network would run the queue as well, and
  // the callbacks could not be seen waiting.
  s.service().advance(300);  // the lists, then the first state
  EXPECT_GT(s.queue().size(), 0u) << "callbacks wait on the queue";
  EXPECT_TRUE(s.rec().lines.empty());
  s.queue().runAll();
  EXPECT_EQ(s.rec().take(), (Lines{"event 3/0/0", "package 0x00803000", "event 5/0/0", "contacts 1", "event 6/0/0",
                                   "presence sip:carol@example.test 2 Available"}));
  // One millisecond short of the change: nothing may come early.
  s.advance(999);
  EXPECT_TRUE(s.rec().take().empty());
  s.advance(1);
  EXPECT_EQ(s.rec().take(), (Lines{"presence sip:carol@example.test 2 Busy"}));
  s.advance(2000);
  EXPECT_EQ(s.rec().take(), (Lines{"presence sip:carol@example.test 2 Available"}));
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), (Lines{"presence sip:carol@example.test 2 Busy"}));
}

// With presence ticks, the changes that fall due within one tick go out
// together at its end, and none before it.
TEST(Presence, ChangesOfOneTickGoOutTogetherAtItsEnd) {
  SimulatedNetwork s(baseScenario(R"("contacts": [
      {"uri": "sip:carol@example.test", "name": "Carol", "repeatMs": 3000, "presence": [
        {"at": 0, "state": 2, "note": "Available"},
        {"at": 1030, "state": 2, "note": "Busy"}]},
      {"uri": "sip:dave@example.test", "name": "Dave", "repeatMs": 3000, "presence": [
        {"at": 0, "state": 2, "note": "Available"},
        {"at": 1120, "state": 2, "note": "Away"}]}])"));
  // Set before the sign-in so that the first states are already held back to a tick.
  s.service().setPresenceTick(250);
  signedIn(s);
  // Time moves on by 10 ms at a time: the presence lines come in two steps,
  // each on a tick: the first states together, then the two changes, 90 ms
  // apart in the scenario, together, each step handed to the client as one
  // callback.
  std::vector<std::pair<std::int64_t, Lines>> arrivals;
  std::vector<std::size_t> callbacks;
  // Gives up after 300 steps, 3 seconds of service time, so that missing changes fail the
  // assertion below and do not loop forever.
  for (int step = 0; step < 300 && arrivals.size() < 2; ++step) {
    s.service().advance(10);
    // Read before runAll, which empties the queue. It counts the callbacks and not the lines: two
    // presence lines from one callback still give 1.
    const std::size_t queued = s.queue().size();
    s.queue().runAll();
    Lines presence;
    for (const std::string& line : s.rec().take())
      if (line.rfind("presence ", 0) == 0) presence.push_back(line);
    // Most steps bring no presence; only those that do are kept, with the service's time, so both
    // vectors stay the same length.
    if (!presence.empty()) {
      arrivals.emplace_back(s.service().now(), presence);
      callbacks.push_back(queued);
    }
  }
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(callbacks, (std::vector<std::size_t>{1, 1}));
  EXPECT_EQ(arrivals[0].second, (Lines{"presence sip:carol@example.test 2 Available",
                                       "presence sip:dave@example.test 2 Available"}));
  EXPECT_EQ(arrivals[1].second,
            (Lines{"presence sip:carol@example.test 2 Busy", "presence sip:dave@example.test 2 Away"}));
  // The time of arrival must be a multiple of the 250 ms tick on the service's clock, whatever the
  // time of the changes themselves.
  EXPECT_EQ(arrivals[0].first % 250, 0);
  EXPECT_EQ(arrivals[1].first % 250, 0);
}

TEST(Presence, SubscriptionsAnswerForKnownAddressesAndRefuseOthers) {
  SimulatedNetwork s(baseScenario());
  // Asked before anyone has signed in: the same address that is answered further down is refused
  // here with 503.
  s.net().subscribePresence(L"sip:bob@example.test", 3600);
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"subscribe error sip:bob@example.test 503"}));
  signedIn(s);
  s.advance(1000);
  s.rec().take();
  s.net().subscribePresence(L"sip:bob@example.test", 3600);
  s.net().subscribePresence(L"sip:nobody@example.test", 3600);
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"subscribed sip:bob@example.test", "presence sip:bob@example.test 1 Offline",
                                   "subscribe error sip:nobody@example.test 404"}));
}

// A subscription to a contact answers with the state the contact's steps
// gave last, not the first one.
TEST(Presence, ASubscriptionToAContactAnswersWithItsLatestState) {
  SimulatedNetwork s(baseScenario(R"("contacts": [
      {"uri": "sip:carol@example.test", "name": "Carol", "presence": [{"at": 0, "state": 2, "note": "Available"}]},
      {"uri": "sip:dave@example.test", "name": "Dave", "presence": [
        {"at": 0, "state": 2, "note": "Available"},
        {"at": 2000, "state": 2, "note": "Away"}]}])"));
  signedIn(s);
  // Goes past Dave's second step at 2000, so Away is his latest state when the subscription asks.
  s.advance(3000);
  s.rec().take();
  s.net().subscribePresence(L"sip:dave@example.test", 3600);
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"subscribed sip:dave@example.test", "presence sip:dave@example.test 2 Away"}));
}

TEST(Presence, APermanentStateIsStoredByAnXcapRequest) {
  // The code the service gives to a request to store a permanent state. Seeing 409 in the report
  // shows that the service's answer is passed on.
  SimulatedNetwork s(baseScenario(R"("permanentPresenceCode": 409)"));
  signedIn(s);
  s.advance(1000);
  s.rec().take();
  VRQ::Net::PresenceStatusInfo busy(2, VRQ::Net::PresenceStatusInfo::Note_Busy_);
  s.net().publishPresence(busy);
  s.advance(100);
  // A state that is not permanent is published without any report, so the 409 below can come only
  // from the second publish.
  EXPECT_TRUE(s.rec().take().empty());
  busy.setPermanent(true);
  s.net().publishPresence(busy);
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"perm 409"}));
}

TEST(Xcap, RetriedAndCancelledRequestsGiveTheirHandlesBack) {
  // With two failures the first request fails when it is made and again on the first retry; the
  // second retry goes through.
  SimulatedNetwork s(baseScenario(R"("events": [
      {"at": 1000, "type": "xcapError", "error": 12045, "failures": 2},
      {"at": 1000, "type": "xcapError", "error": 12057}])"));
  signedIn(s);
  s.advance(1000);
  Lines lines = s.rec().take();
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"xcap 12045", "xcap 12057"}));
  auto& handles = s.net().handles();
  // Each failed request stays open with a live handle until it succeeds, is cancelled or the
  // library stops.
  EXPECT_EQ(handles.liveCount(VRQ::Net::HandleKind::XCAPRequest), 2u);
  auto first = s.rec().xcap[0].requestHandler;
  auto second = s.rec().xcap[1].requestHandler;
  EXPECT_EQ(s.rec().xcap[0].requestHandle, first);

  // The client may hold its own reference while it asks the user.
  EXPECT_EQ(s.net().xcapRequestHandler_AddRef(first), 2);
  s.net().xcapRequestHandler_retryRequest(first);
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"xcap 12045"})) << "fails once more";
  s.net().xcapRequestHandler_retryRequest(first);
  // Nobody took an extra reference to the second request, so cancelling it brings its count
  // straight to 0.
  s.net().xcapRequestHandler_cancelRequest(second);
  s.advance(100);
  EXPECT_TRUE(s.rec().take().empty());
  EXPECT_EQ(handles.refCount(first), 1);
  EXPECT_EQ(handles.refCount(second), 0);
  EXPECT_EQ(s.net().xcapRequestHandler_Release(first), 0);
  EXPECT_EQ(handles.liveCount(), 0u);
  // Beyond no handle being live, the totals must balance: every reference added was released
  // exactly once.
  EXPECT_EQ(handles.addRefs(), handles.releases());

  // A stale handle is refused, never followed.
  EXPECT_EQ(s.net().xcapRequestHandler_Release(first), -1);
  s.net().xcapRequestHandler_retryRequest(first);
  s.advance(100);
  EXPECT_TRUE(s.rec().take().empty());
}

TEST(Xcap, RequestsLeftOpenAreReleasedWhenTheLibraryStops) {
  SimulatedNetwork s(baseScenario(R"("events": [{"at": 500, "type": "xcapError", "error": 12045}])"));
  signedIn(s);
  s.advance(500);
  EXPECT_EQ(s.net().handles().liveCount(), 1u);
  // The request is neither retried nor cancelled here, so stopping is the only thing that can give
  // its handle back.
  s.net().stop(true);
  s.advance(0);
  EXPECT_EQ(s.net().handles().liveCount(), 0u);
  EXPECT_EQ(s.net().handles().addRefs(), s.net().handles().releases());
}

}  // namespace
}  // namespace servereventstest
