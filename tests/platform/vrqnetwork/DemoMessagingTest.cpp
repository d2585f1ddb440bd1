// The demo scenario's messaging: a contact who types and answers, one who is
// offline, a room with talkative participants, an invitation some time after
// the sign-in and the demo user's SMS sender number.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MessagingClient.h"
#include "SimulatedNetwork.h"
#include "vrqmisc/SecureWString.h"

namespace {

using VRQTest::ChatClient;
using VRQTest::InvitationClient;
using VRQTest::MessagingClient;
using Lines = std::vector<std::string>;

// The whole scenario is read as one string. The directory macro has to be a string literal, as it
// is joined to the path at compile time.
std::string demoText() {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DemoMessaging, ContactsAnswerOrAreAwayRoomsTalkAndElenaInvites) {
  VRQTest::SimulatedNetwork s(demoText());
  MessagingClient client(s.net());
  InvitationClient invitations(s.net());
  s.net().setChatInvitationHandler(&invitations);
  Lines log;
  ChatClient lobby(s.net(), log, "lobby");
  s.signIn(L"demo", L"demo1234", "sip.demo.quenby.test", L"demo.quenby.test");
  // Simulated milliseconds: nothing happens between the calls unless the test advances the time.
  s.advance(5000);
  ASSERT_TRUE(s.service().isRegistered());

  s.net().sendIM(L"sip:ana.ribeiro@demo.quenby.test", L"Hi Ana");
  s.net().sendIM(L"sip:ben.okafor@demo.quenby.test", L"Hi Ben");
  s.advance(3000);
  // Both messages are sent, but only Ana's result is 0; Ben is offline and gets 1. Ana's answer
  // also has to fall within these three seconds.
  EXPECT_EQ(client.take(), (Lines{"sent 1 to sip:ana.ribeiro@demo.quenby.test: Hi Ana",
                                  "sent 1 to sip:ben.okafor@demo.quenby.test: Hi Ben",
                                  "result sip:ana.ribeiro@demo.quenby.test 0", "result sip:ben.okafor@demo.quenby.test 1",
                                  "im from sip:ana.ribeiro@demo.quenby.test (Ana Ribeiro): Hi Dana! Give me a second."}));

  lobby.create();
  s.advance(200);
  // The lobby takes no password, hence the empty string.
  s.net().chatSessionHandler_joinRoom(lobby.session, L"lobby", VRQ::SelfCleanWString());
  s.advance(60000);
  Lines heard = log;
  EXPECT_GE(heard.size(), 5u);
  EXPECT_EQ(heard[1], "lobby: joined lobby 0");

  s.advance(30000);
  // By now 5000 + 3000 + 200 + 60000 + 30000 = 98200 ms have passed, and exactly one invitation
  // may have come.
  EXPECT_EQ(invitations.lines, (Lines{"invite from sip:elena.petrova@demo.quenby.test to design"}));

  long id = 0;
  // The id is raised before the call, so 1 is sent and comes back in "sms 1 1000".
  EXPECT_TRUE(s.net().sendSms(++id, L"+15550100", L"+15550111", L"Running late", &client));
  s.advance(1500);
  EXPECT_EQ(client.take(), (Lines{"sms 1 1000"}));
  // The handler is a local that is destroyed before the network, so the network must let go of it
  // first.
  s.net().setChatInvitationHandler(nullptr);
}

}  // namespace
