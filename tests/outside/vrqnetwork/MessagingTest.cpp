// Instant messages, is-composing and broadcasts over the simulated service,
// on the manual clock. Alice's sign-in reaches its 200 OK at 300 ms; the
// parties' scripts count from there.

#include <gtest/gtest.h>


#include "MessagingClient.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "vrqnetwork/SimulatedMessaging.h"

#include "support/Lines.h"
#include "support/TextPattern.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::MessagingClient;
using VRQTest::SimulatedNetwork;
using VRQTest::signedIn;
using VRQTest::Lines;

std::string withMessaging(const std::string& messaging) { return baseScenario("", R"("messaging": )" + messaging + ","); }

VRQ::Net::RemotePartyInfo party(const std::wstring& address) {
  VRQ::Net::RemotePartyInfo p;
  p.setUserInfo(address, 0);
  return p;
}

TEST(Messages, ASentMessageComesBackAsSentIsDeliveredAndAnsweredAfterTheScriptsTyping) {
  SimulatedNetwork s(withMessaging(R"({"isComposingPaceMs": 100000, "parties": [
      {"address": "sip:ann@example.test", "name": "Ann", "replyMs": 1000, "typingMs": 400,
       "replies": ["Hi there", "<b>bold</b> & %s%n \"quoted\""]}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.net().registerIMIsComposingListeners(&client, party(L"sip:ann@example.test"));
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"composing created"}));

  s.net().sendIM(L"sip:ann@example.test", L"Hello <i>Ann</i>");
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"sent 1 to sip:ann@example.test: Hello <i>Ann</i>"}));
  s.advance(100);
  EXPECT_EQ(client.take(), (Lines{"result sip:ann@example.test 0"}));
  s.advance(599);
  EXPECT_EQ(client.take(), Lines{});
  s.advance(1);
  EXPECT_EQ(client.take(), (Lines{"typing sip:ann@example.test active"}));
  s.advance(399);
  EXPECT_EQ(client.take(), Lines{});
  s.advance(1);
  EXPECT_EQ(client.take(), (Lines{"typing sip:ann@example.test idle", "im from sip:ann@example.test (Ann): Hi there"}));

  // The next answer is the next text, passed on as the party wrote it.
  s.net().sendIM(L"sip:ann@example.test", L"again");
  s.advance(1100);
  Lines lines = client.take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "im from sip:ann@example.test (Ann): <b>bold</b> & %s%n \"quoted\"");
}

TEST(Messages, AnEchoingPartyAnswersWithWhatItGot) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:echo@example.test", "echo": true, "replyMs": 50}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.net().sendIM(L"echo@example.test", L"ping");
  s.advance(150);
  EXPECT_EQ(client.take(), (Lines{"sent 1 to sip:echo@example.test: ping", "result sip:echo@example.test 0",
                                  "im from sip:echo@example.test: ping"}));
}

struct FailureCase {
  const wchar_t* to;
  const char* result;
};

class MessageFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(MessageFailures, EndInTheirResult) {
  SimulatedNetwork s(withMessaging(R"({"parties": [
      {"address": "sip:olaf@example.test", "online": false, "replies": ["never"]},
      {"address": "sip:gone@example.test", "presence": [{"at": 1000, "online": false}, {"at": 5000, "online": true}]},
      {"address": "sip:busy@example.test", "result": {"kind": 2, "reason": "In a meeting %s"}},
      {"address": "sip:busy2@example.test", "result": {"kind": 2}},
      {"address": "sip:old@example.test", "result": {"kind": 7}},
      {"address": "sip:reg@example.test", "result": {"kind": 9, "problemKey": "REGISTRATION_PROBLEM_TITLE"}}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.advance(1500);
  s.net().sendIM(GetParam().to, L"hi");
  s.advance(2000);
  Lines lines = client.take();
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
  EXPECT_EQ(lines[1], GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageFailures,
    ::testing::Values(FailureCase{L"sip:olaf@example.test", "result sip:olaf@example.test 1"},
                      FailureCase{L"sip:gone@example.test", "result sip:gone@example.test 1"},
                      FailureCase{L"sip:nobody@example.test", "result sip:nobody@example.test 3"},
                      FailureCase{L"sip:bob@example.test", "result sip:bob@example.test 1"},
                      FailureCase{L"sip:busy@example.test", "result sip:busy@example.test 2 In a meeting %s"},
                      FailureCase{L"sip:busy2@example.test", "result sip:busy2@example.test 2"},
                      FailureCase{L"sip:old@example.test", "result sip:old@example.test 7"},
                      FailureCase{L"sip:reg@example.test",
                                  "result sip:reg@example.test 9 REGISTRATION_PROBLEM_TITLE"}));

TEST(Messages, APartyBackOnlineGetsMessagesAgain) {
  SimulatedNetwork s(withMessaging(
      R"({"parties": [{"address": "sip:gone@example.test", "presence": [{"at": 0, "online": false}, {"at": 1000, "online": true}]}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.advance(1000);
  s.net().sendIM(L"sip:gone@example.test", L"back?");
  s.advance(100);
  EXPECT_EQ(client.take().back(), "result sip:gone@example.test 0");
}

TEST(Messages, WithoutASignInAMessageFailsAsARegistrationProblem) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:ann@example.test"}]})"));
  MessagingClient client(s.net());
  s.net().sendIM(L"sip:ann@example.test", L"hi");
  s.advance(100);
  EXPECT_EQ(client.take(), (Lines{"sent 1 to sip:ann@example.test: hi", "result sip:ann@example.test 9"}));
}

TEST(Messages, MessagesOnTheirWayFailAtSignOut) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:ann@example.test"}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.net().sendIM(L"sip:ann@example.test", L"hi");
  s.net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  s.advance(1000);
  EXPECT_EQ(client.take(), (Lines{"sent 1 to sip:ann@example.test: hi", "result sip:ann@example.test 9"}));
}

TEST(Messages, APartyWritesOnItsOwnAndChangesItsName) {
  SimulatedNetwork s(withMessaging(R"({"resultMs": 200, "parties": [{"address": "sip:ann@example.test", "name": "Ann",
      "says": [{"at": 1000, "text": "tick", "count": 3, "everyMs": 10}],
      "renames": [{"at": 2000, "name": "Ann B."}]}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.advance(1020);
  EXPECT_EQ(client.take(), (Lines{"im from sip:ann@example.test (Ann): tick", "im from sip:ann@example.test (Ann): tick",
                                  "im from sip:ann@example.test (Ann): tick"}));
  // A message still waiting for its result learns the new name.
  s.advance(880);
  s.net().sendIM(L"sip:ann@example.test", L"hi");
  s.advance(200);
  EXPECT_EQ(client.take(), (Lines{"sent 1 to sip:ann@example.test: hi", "party sip:ann@example.test Ann B.",
                                  "result sip:ann@example.test 0"}));
}

TEST(Messages, AResultBeforeItsListenerWaitsForIt) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:ann@example.test"}]})"));
  struct Late : VRQ::Net::INewMessageListener, VRQ::Net::IIMEventListener {
    VRQ::Net::InstantMessageHandler* handler = nullptr;
    std::vector<int> results;
    void onIM(VRQ::Net::InstantMessageHandler* h, const IMDetails&) override { handler = h; }
    void onMessageResult(const IMResult& r) override { results.push_back(r.kind); }
    void onIMPartyChanged(const VRQ::Net::RemotePartyInfo&) override {}
  } late;
  s.net().setIMListeners(&late);
  signedIn(s);
  s.net().sendIM(L"sip:ann@example.test", L"hi");
  s.advance(500);
  ASSERT_NE(late.handler, nullptr);
  EXPECT_TRUE(late.results.empty());
  s.net().instantMessageHandler_RegisterListener(late.handler, &late);
  s.advance(0);
  EXPECT_EQ(late.results, (std::vector<int>{0}));
  EXPECT_EQ(s.net().instantMessageHandler_Release(late.handler), 0);
  s.net().setIMListeners(nullptr);
}

TEST(Broadcasts, GiveOneExchangeAndOneResultPerRecipient) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:ann@example.test"},
      {"address": "sip:olaf@example.test", "online": false}, {"address": "sip:cid@example.test"}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  std::vector<std::wstring> to{L"sip:ann@example.test", L"sip:olaf@example.test", L"sip:cid@example.test"};
  s.net().sendBroadcastIM(to, L"all hands", &client);
  s.advance(100);
  EXPECT_EQ(client.take(),
            (Lines{"broadcast 2 to sip:ann@example.test", "broadcast 2 to sip:olaf@example.test",
                   "broadcast 2 to sip:cid@example.test", "result sip:ann@example.test 0",
                   "result sip:olaf@example.test 1", "result sip:cid@example.test 0"}));
}

TEST(Broadcasts, ASenderThatIsGoneHearsNothingAndHoldsNothing) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:ann@example.test"}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  std::vector<std::wstring> to{L"sip:ann@example.test"};
  s.net().sendBroadcastIM(to, L"all hands", &client);
  s.net().forgetBroadcastIMHandler(&client);
  s.advance(100);
  EXPECT_EQ(client.take(), Lines{});
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::InstantMessage), 0u);
}

TEST(IsComposing, TheLibraryAsksAtItsPaceAndThePartySeesWhatTheClientSends) {
  SimulatedNetwork s(withMessaging(R"({"isComposingPaceMs": 1000, "parties": [{"address": "sip:ann@example.test"}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.net().registerIMIsComposingListeners(&client, party(L"sip:ann@example.test"));
  s.advance(2000);
  EXPECT_EQ(client.take(), (Lines{"composing created", "composing ready", "composing ready"}));
  s.net().notifyIsComposing(client.composing, VRQ::Net::IIMIsComposingListener::Active);
  s.net().notifyIsComposingResetState(client.composing);
  s.net().notifyIsComposing(client.composing, VRQ::Net::IIMIsComposingListener::Idle);
  s.net().unRegisterIMIsComposingListeners(&client, client.composing);
  s.advance(5000);
  EXPECT_EQ(client.take(), (Lines{"composing destroyed"}));
  EXPECT_EQ(s.service().simulatedMessaging().typingSeen(),
            (Lines{"sip:ann@example.test 0", "sip:ann@example.test reset", "sip:ann@example.test 1"}));
}

TEST(IsComposing, ARegistrationUnregisteredBeforeItsSessionCameEndsWithOneDestroyed) {
  SimulatedNetwork s(withMessaging(R"({"isComposingPaceMs": 1000, "parties": [{"address": "sip:ann@example.test"}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  s.net().registerIMIsComposingListeners(&client, party(L"sip:ann@example.test"));
  s.net().unRegisterIMIsComposingListeners(&client, nullptr);
  s.advance(3000);
  EXPECT_EQ(client.take(), (Lines{"composing destroyed"}));
}

TEST(IsComposing, FailsWithoutASignInAndEndsAtSignOut) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:ann@example.test"}]})"));
  MessagingClient client(s.net());
  s.net().registerIMIsComposingListeners(&client, party(L"sip:ann@example.test"));
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"composing failed"}));
  signedIn(s);
  s.net().registerIMIsComposingListeners(&client, party(L"sip:ann@example.test"));
  s.advance(0);
  s.net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"composing created", "composing destroyed"}));
}

TEST(Sms, TheServiceAcceptsKnownSendersAndDestinationsAndRejectsOthers) {
  SimulatedNetwork s(withMessaging(R"({"sms": {"senders": ["+15550100"], "destinations": ["+15550111", "+15550122"],
      "answerMs": 500, "rejection": "Not a %s destination"}})"));
  MessagingClient client(s.net());
  signedIn(s);
  EXPECT_TRUE(s.net().sendSms(1, L"+15550100", L"+15550111; +15550122", L"hello", &client));
  EXPECT_TRUE(s.net().sendSms(2, L"+15550100", L"+15550111;+15550999", L"hello", &client));
  EXPECT_TRUE(s.net().sendSms(3, L"+15550199", L"+15550111", L"hello", &client));
  s.advance(499);
  EXPECT_EQ(client.take(), Lines{});
  s.advance(1);
  EXPECT_EQ(client.take(), (Lines{"sms 1 1000", "sms 2 400 Not a %s destination",
                                  "sms 3 403 Sender number +15550199 is not allowed"}));
}

// The SIP log reads a party's messages while it listens; messages that came
// while nothing listened still count in the dialog's sequence.
TEST(Messages, TheSipLogReadsAPartysMessagesWhileItListensAndTheirSequenceHoldsAcrossAGap) {
  SimulatedNetwork s(withMessaging(R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann",
      "says": [{"at": 1000, "text": "tick", "count": 4, "everyMs": 10}]}]})"));
  MessagingClient client(s.net());
  signedIn(s);
  const auto messagesLogged = [&s] {
    std::vector<int> sequence;
    const VRQTest::TextPattern cseq("CSeq: ([0-9]+) MESSAGE");
    for (const std::string& m : s.rec().sipMessages) {
      std::vector<std::string> match;
      if (m.rfind("< MESSAGE ", 0) == 0 && cseq.foundIn(m, match)) sequence.push_back(std::stoi(match[1]));
    }
    s.rec().sipMessages.clear();
    return sequence;
  };
  s.rec().sipMessages.clear();
  s.advance(1000);
  const std::vector<int> first = messagesLogged();
  ASSERT_EQ(1u, first.size());
  s.net().setSipMessageHandler(nullptr);
  s.advance(20);
  s.net().setSipMessageHandler(&s.rec());
  EXPECT_EQ(std::vector<int>{}, messagesLogged());
  s.advance(10);
  EXPECT_EQ(std::vector<int>{first[0] + 3}, messagesLogged());
  EXPECT_EQ(4u, client.take().size()) << "every message reached the client";
}

}  // namespace
