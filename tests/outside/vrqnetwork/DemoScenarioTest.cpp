#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MessagingClient.h"
#include "SimulatedNetwork.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/NetLink.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/VRQNetworkApi.h"

#include "support/Lines.h"

namespace {

using VRQTest::Lines;

std::string demoText() {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t countStarting(const Lines& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// What a user of the demo domain hears in the first five seconds.
Lines signInToDemo(VRQTest::SimulatedNetwork& s, const std::wstring& user, const std::wstring& password,
                   const std::string& proxy) {
  s.signIn(user, password, proxy, L"demo.quenby.test");
  s.advance(5000);
  return s.rec().take();
}

TEST(DemoScenario, TheDemoUserSignsInToADozenContactsAndAVoiceMailNotice) {
  VRQTest::SimulatedNetwork s(demoText());
  Lines lines = signInToDemo(s, L"demo", L"demo1234", "sip.demo.quenby.test");
  EXPECT_TRUE(has(lines, "event 2/1/200"));
  EXPECT_TRUE(has(lines, "package 0x06F8B3E7"));
  EXPECT_TRUE(has(lines, "contacts 12"));
  EXPECT_TRUE(has(lines, "locations 1:Head office 2<1:Floor 1 3<1:Floor 2 4:Home office"));
  EXPECT_EQ(countStarting(lines, "presence "), 12u);
  EXPECT_TRUE(has(lines, "mwi yes"));
  EXPECT_TRUE(has(lines, "uris sip:demo@demo.quenby.test tel:+15550100"));

  // Presence keeps changing as time goes on.
  s.advance(10 * 60 * 1000);
  EXPECT_GT(countStarting(s.rec().take(), "presence "), 12u);
}

TEST(DemoScenario, TheSecondUserHasTheFirstAmongItsContacts) {
  VRQTest::SimulatedNetwork s(demoText());
  Lines lines = signInToDemo(s, L"guest", L"guest1234", "127.0.0.1");
  EXPECT_TRUE(has(lines, "event 2/1/200"));
  EXPECT_TRUE(has(lines, "presence sip:demo@demo.quenby.test 2 Available"));
}

// The demo's precedence levels read the same for the user as for the call's
// network: only routine is routine, and the user may call at the highest
// level. Read the other way round, a FLASH call's window came minimised as a
// routine one does.
TEST(DemoScenario, OnlyTheRoutineLevelIsRoutineForTheDemoUser) {
  const VRQ::Net::Scenario scenario = VRQ::Net::Scenario::parse(demoText(), "demo.json");
  const VRQ::Net::Scenario::User* user = scenario.findUser(L"demo", L"demo.quenby.test");
  ASSERT_NE(user, nullptr);
  ASSERT_NE(user->servicePackage, nullptr);
  VRQ::Net::ServicePackage::MLPPNamespaceConfig dsn;
  ASSERT_TRUE(user->servicePackage->getMLPPNamespace("dsn", dsn));
  const VRQ::Net::ServicePackage::MLPPUserConfig& own = user->servicePackage->getMLPPUserConfig();
  ASSERT_FALSE(dsn.levels.empty());
  for (const auto& level : dsn.levels)
    EXPECT_EQ(dsn.isRoutine(level.value), own.isRoutine(level.value)) << level.name;
  EXPECT_FALSE(own.isRoutine()) << "the user may place no precedence call";
}

TEST(DemoScenario, TheDemoDomainsSrvRecordsLeadToItsProxy) {
  VRQTest::SimulatedNetwork s(demoText());
  s.net().initDNS(VRQ::NetLink("192.168.1.20", 53, "192.168.1.1", 0), &s.rec());
  // The client asks with the profile's domain as it is.
  s.net().queryDNSSRVRecords("demo.quenby.test");
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"srv sip1.demo.quenby.test:5060 sip2.demo.quenby.test:5060"}));
  s.net().queryDNSAddressRecords("sip1.demo.quenby.test");
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"address 127.0.0.1"}));
}

// Runs callbacks as they come until `line` is among them (or a generous
// guard against hangs runs out).
void runUntil(VRQTest::ManualActionQueue& queue, VRQTest::NetworkRecorder& rec, const std::string& line) {
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!has(rec.lines, line) && std::chrono::steady_clock::now() < guard) {
    queue.waitForFunctors(1);
    queue.runAll();
  }
}

// The program's own road: the library made by init over the demo file, on
// the real clock. Waits only for the events themselves (with a guard).
TEST(DemoScenario, TheLibrarySignsInOnTheRealClock) {
  setenv("QUENBY_SCENARIO", QUENBY_RESOURCES_DIR "/scenarios/demo.json", 1);
  ASSERT_TRUE(VRQ::VRQNetworkApi::init()) << VRQ::VRQNetworkApi::lastError();
  unsetenv("QUENBY_SCENARIO");
  VRQ::Net::INetwork* net = VRQ::Net::INetwork::instance();
  VRQTest::ManualActionQueue queue;
  VRQTest::NetworkRecorder rec;
  net->setCallbackQueue(&queue);
  net->setConnectivityHandler(&rec);
  VRQ::Net::ProxyInfo info;
  info.domain = L"demo.quenby.test";
  info.sipUserName = L"demo";
  info.password.set(VRQ::SelfCleanWString(L"demo1234"));
  info.proxyAddress = "127.0.0.1";
  net->registerWithProxy(info);
  runUntil(queue, rec, "event 2/1/200");
  EXPECT_EQ(Lines(rec.lines.begin(), rec.lines.begin() + std::min<std::size_t>(3, rec.lines.size())),
            (Lines{"event 1/0/0", "event 2/0/0", "event 2/1/200"}));
  net->stop(false);
  runUntil(queue, rec, "disconnect Quitting");
  EXPECT_TRUE(has(rec.lines, "disconnect Quitting"));
  net->setCallbackQueue(nullptr);
  VRQ::VRQNetworkApi::exit();
}

// The demo's messaging: a contact who types and answers, one who is offline,
// a room with talkative participants, an invitation some time after the
// sign-in and the demo user's SMS sender number.
TEST(DemoMessaging, ContactsAnswerOrAreAwayRoomsTalkAndElenaInvites) {
  VRQTest::SimulatedNetwork s(demoText());
  VRQTest::MessagingClient client(s.net());
  VRQTest::InvitationClient invitations(s.net());
  s.net().setChatInvitationHandler(&invitations);
  Lines log;
  VRQTest::ChatClient lobby(s.net(), log, "lobby");
  s.signIn(L"demo", L"demo1234", "sip.demo.quenby.test", L"demo.quenby.test");
  s.advance(5000);
  ASSERT_TRUE(s.service().isRegistered());

  s.net().sendIM(L"sip:ana.ribeiro@demo.quenby.test", L"Hi Ana");
  s.net().sendIM(L"sip:ben.okafor@demo.quenby.test", L"Hi Ben");
  s.advance(3000);
  EXPECT_EQ(client.take(), (Lines{"sent 1 to sip:ana.ribeiro@demo.quenby.test: Hi Ana",
                                  "sent 1 to sip:ben.okafor@demo.quenby.test: Hi Ben",
                                  "result sip:ana.ribeiro@demo.quenby.test 0", "result sip:ben.okafor@demo.quenby.test 1",
                                  "im from sip:ana.ribeiro@demo.quenby.test (Ana Ribeiro): Hi Dana! Give me a second."}));

  lobby.create();
  s.advance(200);
  s.net().chatSessionHandler_joinRoom(lobby.session, L"lobby", VRQ::SelfCleanWString());
  s.advance(60000);
  Lines heard = log;
  EXPECT_GE(heard.size(), 5u);
  EXPECT_EQ(heard[1], "lobby: joined lobby 0");

  s.advance(30000);
  EXPECT_EQ(invitations.lines, (Lines{"invite from sip:elena.petrova@demo.quenby.test to design"}));

  long id = 0;
  EXPECT_TRUE(s.net().sendSms(++id, L"+15550100", L"+15550111", L"Running late", &client));
  s.advance(1500);
  EXPECT_EQ(client.take(), (Lines{"sms 1 1000"}));
  s.net().setChatInvitationHandler(nullptr);
}

}  // namespace
