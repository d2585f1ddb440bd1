/*
 * Plays the shipped demo.json and checks what a client hears from it. Most tests load it into a
 * SimulatedNetwork, sign in or ask for DNS records, advance the simulated time and compare the
 * recorder's lines. The last test instead lets VRQNetworkApi::init() load the same file and runs
 * on the real clock, so it has to wait for callbacks in a queue. Lines are matched as exact text,
 * which makes the recorder's wording part of what the tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SimulatedNetwork.h"
#include "vrqnetwork/NetLink.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace {

using Lines = std::vector<std::string>;

// A file that can't be opened gives an empty string here, not an error.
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
  // rfind with position 0 can match only at the very start, so this is a "starts with" test that
  // does not search the rest of the line.
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// What a user of the demo domain hears in the first five seconds.
Lines signInToDemo(VRQTest::SimulatedNetwork& s, const std::wstring& user, const std::wstring& password,
                   const std::string& proxy) {
  // The recorder's lines are taken out on return, so a later take() gives only what came after the
  // sign-in.
  s.signIn(user, password, proxy, L"demo.quenby.test");
  s.advance(5000);
  return s.rec().take();
}

TEST(DemoScenario, TheDemoUserSignsInToADozenContactsAndAVoiceMailNotice) {
  VRQTest::SimulatedNetwork s(demoText());
  Lines lines = signInToDemo(s, L"demo", L"demo1234", "sip.demo.quenby.test");
  EXPECT_TRUE(has(lines, "event 2/1/200"));
  EXPECT_TRUE(has(lines, "package 0x06F8B3E5"));
  EXPECT_TRUE(has(lines, "contacts 12"));
  EXPECT_TRUE(has(lines, "locations 1:Head office 2<1:Floor 1 3<1:Floor 2 4:Home office"));
  // One presence line for each of the 12 contacts.
  EXPECT_EQ(countStarting(lines, "presence "), 12u);
  EXPECT_TRUE(has(lines, "mwi yes"));
  EXPECT_TRUE(has(lines, "uris sip:demo@demo.quenby.test tel:+15550100"));

  // Presence keeps changing as time goes on.
  s.advance(10 * 60 * 1000);
  // The first 12 lines were already taken, so these are all new: more than one change per contact
  // on average within ten simulated minutes.
  EXPECT_GT(countStarting(s.rec().take(), "presence "), 12u);
}

TEST(DemoScenario, TheSecondUserHasTheFirstAmongItsContacts) {
  VRQTest::SimulatedNetwork s(demoText());
  Lines lines = signInToDemo(s, L"guest", L"guest1234", "127.0.0.1");
  EXPECT_TRUE(has(lines, "event 2/1/200"));
  EXPECT_TRUE(has(lines, "presence sip:demo@demo.quenby.test 2 Available"));
}

TEST(DemoScenario, TheDemoDomainsSrvRecordsLeadToItsProxy) {
  VRQTest::SimulatedNetwork s(demoText());
  s.net().initDNS(VRQ::NetLink("192.168.1.20", 53, "192.168.1.1", 0), &s.rec());
  // The client asks with the profile's domain as it is.
  s.net().queryDNSSRVRecords("demo.quenby.test");
  s.advance(100);
  // The service lookup gives host names with ports, and a second query turns a host name into an
  // address, as a client does before it connects.
  EXPECT_EQ(s.rec().take(), (Lines{"srv sip1.demo.quenby.test:5060 sip2.demo.quenby.test:5060"}));
  s.net().queryDNSAddressRecords("sip1.demo.quenby.test");
  s.advance(100);
  EXPECT_EQ(s.rec().take(), (Lines{"address 127.0.0.1"}));
}

// Runs callbacks as they come until `line` is among them (or a generous
// guard against hangs runs out).
void runUntil(VRQTest::ManualActionQueue& queue, VRQTest::NetworkRecorder& rec, const std::string& line) {
  // The steady clock keeps the guard right even if the system time is set meanwhile.
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!has(rec.lines, line) && std::chrono::steady_clock::now() < guard) {
    // Waits for at least one callback, then runs what is queued; the line and the guard are looked
    // at again only between such rounds.
    queue.waitForFunctors(1);
    queue.runAll();
  }
}

// The program's own road: the library made by init over the demo file, on
// the real clock. Waits only for the events themselves (with a guard).
TEST(DemoScenario, TheLibrarySignsInOnTheRealClock) {
  // The path must be in the environment before init() and is removed right after, so that it can't
  // reach other tests in this process.
  setenv("QUENBY_SCENARIO", QUENBY_RESOURCES_DIR "/scenarios/demo.json", 1);
  ASSERT_TRUE(VRQ::VRQNetworkApi::init()) << VRQ::VRQNetworkApi::lastError();
  unsetenv("QUENBY_SCENARIO");
  VRQ::Net::INetwork* net = VRQ::Net::INetwork::instance();
  VRQTest::ManualActionQueue queue;
  VRQTest::NetworkRecorder rec;
  // Queue and handler are in place before registering, so that the first events are not missed.
  net->setCallbackQueue(&queue);
  net->setConnectivityHandler(&rec);
  VRQ::Net::ProxyInfo info;
  info.domain = L"demo.quenby.test";
  info.sipUserName = L"demo";
  info.password.set(VRQ::SelfCleanWString(L"demo1234"));
  info.proxyAddress = "127.0.0.1";
  net->registerWithProxy(info);
  runUntil(queue, rec, "event 2/1/200");
  // The three events must come first and in this order. The min keeps the range inside the list
  // when fewer have arrived, so the comparison fails instead of reading past the end.
  EXPECT_EQ(Lines(rec.lines.begin(), rec.lines.begin() + std::min<std::size_t>(3, rec.lines.size())),
            (Lines{"event 1/0/0", "event 2/0/0", "event 2/1/200"}));
  net->stop(false);
  // The end is reported through the queue too, so the queue must keep running after stop().
  runUntil(queue, rec, "disconnect Quitting");
  EXPECT_TRUE(has(rec.lines, "disconnect Quitting"));
  // Queue and recorder are locals; the network drops the queue and the library is closed before
  // they are destroyed.
  net->setCallbackQueue(nullptr);
  VRQ::VRQNetworkApi::exit();
}

}  // namespace
