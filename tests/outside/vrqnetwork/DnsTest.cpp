/*
 * Drives the DNS client of the simulated network through SRV and address queries and compares what
 * reaches the recorder with short text lines. Each test builds its own SimulatedNetwork from a
 * scenario, calls initDNS with a link and the recorder as listener, sends queries and then moves
 * the simulated clock, since answers arrive by callback and not from the query call. The return
 * value of a query only tells whether it was taken: it is 0 without an initialised client.
 */
#include <gtest/gtest.h>

#include "SimulatedNetwork.h"
#include "vrqnetwork/NetLink.h"

#include "support/Lines.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::SimulatedNetwork;
using VRQTest::Lines;

// Three records whose priorities would sort them differently: the client
// must get them in the service's order.
const char* const kDns = R"("dns": {
    "server": "10.0.0.53",
    "srv": {"_sip._udp.example.test": [
      {"target": "sip3.example.test", "port": 5060, "priority": 30, "weight": 10, "ttl": 60},
      {"target": "sip1.example.test", "port": 5070, "priority": 10, "weight": 20, "ttl": 60},
      {"target": "sip2.example.test", "port": 5080, "priority": 20, "weight": 30, "ttl": 60}],
      "_sip._udp.empty.test": []},
    "addresses": {"sip2.example.test": "10.0.0.2"}},)";

// The default server is the one kDns names, so a test is answered unless it passes another
// address.
VRQ::NetLink link(const std::string& server = "10.0.0.53") { return VRQ::NetLink("192.168.1.20", 53, server, 0); }

TEST(Dns, SrvRecordsComeInTheServicesOrderWithEveryField) {
  SimulatedNetwork s(baseScenario("", kDns));
  s.net().initDNS(link(), &s.rec());
  // The name is asked in mixed case while the scenario has it in lower case, so the lookup must
  // ignore case.
  EXPECT_NE(s.net().queryDNSSRVRecords("_SIP._udp.Example.TEST"), 0u);
  // The answer is not there after 5 and is there after 10, which pins the delay from both sides.
  s.advance(5);
  EXPECT_TRUE(s.rec().take().empty());
  s.advance(5);
  EXPECT_EQ(s.rec().take(), (Lines{"srv sip3.example.test:5060 sip1.example.test:5070 sip2.example.test:5080"}));
  ASSERT_EQ(s.rec().lastSrv.size(), 3u);
  // Entry 1 is sip1, whose priority 10, weight 20 and ttl 60 all differ, so fields mixed up on the
  // way would show.
  EXPECT_EQ(s.rec().lastSrv[1].priority, 10);
  EXPECT_EQ(s.rec().lastSrv[1].weight, 20);
  EXPECT_EQ(s.rec().lastSrv[1].ttl, 60u);
  EXPECT_TRUE(s.rec().lastSrv[1].address.empty());
}

TEST(Dns, EveryQueryGetsExactlyOneAnswerOrOneFailure) {
  SimulatedNetwork s(baseScenario("", kDns));
  s.net().initDNS(link(), &s.rec());
  s.net().queryDNSSRVRecords("_sip._udp.example.test");
  s.net().queryDNSSRVRecords("_sip._udp.empty.test");
  s.net().queryDNSSRVRecords("_sip._udp.nowhere.test");
  s.net().queryDNSAddressRecords("sip3.example.test");
  s.net().queryDNSAddressRecords("sip2.example.test");
  s.net().queryDNSAddressRecords("10.1.2.3");
  s.advance(60000);
  EXPECT_EQ(s.rec().take(), (Lines{"srv sip3.example.test:5060 sip1.example.test:5070 sip2.example.test:5080", "srv",
                                   "dns failure 3", "dns failure 3", "address 10.0.0.2", "address 10.1.2.3"}));
}

// A domain is asked for its SIP service's records, UDP first, then TCP, then
// TLS; the first owner name with records answers.
TEST(Dns, ADomainIsAnsweredFromItsSipServicesRecords) {
  const char* const dns = R"("dns": {
    "srv": {"_sip._udp.both.test": [{"target": "udp.both.test", "port": 5060}],
            "_sip._tcp.both.test": [{"target": "tcp.both.test", "port": 5060}],
            "_sip._tcp.tcponly.test": [{"target": "tcp.tcponly.test", "port": 5070}],
            "_sip._udp.emptyudp.test": [],
            "_sips._tcp.emptyudp.test": [{"target": "tls.emptyudp.test", "port": 5061}],
            "_sip._udp.empty.test": [],
            "bare.test": [{"target": "bare.bare.test", "port": 5060}]}},)";
  // For emptyudp.test the UDP list is empty and there is no TCP entry, so the TLS record answers.
  // For empty.test an empty UDP list is all there is, and the result is an empty answer, not
  // failure 3.
  const struct {
    const char* name;
    std::string answer;
  } cases[] = {
      {"both.test", "srv udp.both.test:5060"},
      {"Both.TEST", "srv udp.both.test:5060"},
      {"tcponly.test", "srv tcp.tcponly.test:5070"},
      {"emptyudp.test", "srv tls.emptyudp.test:5061"},
      {"empty.test", "srv"},
      {"_sip._tcp.both.test", "srv tcp.both.test:5060"},
      {"nowhere.test", "dns failure 3"},
      // A resolver never asks the bare domain for SRV records.
      {"bare.test", "dns failure 3"},
  };
  for (const auto& c : cases) {
    SimulatedNetwork s(baseScenario("", dns));
    s.net().initDNS(link("192.168.1.1"), &s.rec());
    s.net().queryDNSSRVRecords(c.name);
    s.advance(1000);
    EXPECT_EQ(s.rec().take(), (Lines{c.answer})) << c.name;
  }
}

TEST(Dns, AServerThatIsNotTheServicesTimesOut) {
  SimulatedNetwork s(baseScenario("", kDns));
  s.net().initDNS(link("10.9.9.9"), &s.rec());
  s.net().queryDNSSRVRecords("_sip._udp.example.test");
  // The timeout falls exactly at 5000: nothing at 4999, failure 110 one step later.
  s.advance(4999);
  EXPECT_TRUE(s.rec().take().empty());
  s.advance(1);
  EXPECT_EQ(s.rec().take(), (Lines{"dns failure 110"}));
}

TEST(Dns, CloseDropsAnswersStillDueAndQueriesNeedInit) {
  SimulatedNetwork s(baseScenario("", kDns));
  EXPECT_EQ(s.net().queryDNSSRVRecords("_sip._udp.example.test"), 0u);
  s.net().initDNS(link(), &s.rec());
  s.net().queryDNSSRVRecords("_sip._udp.example.test");
  // Moves no time, so the query is under way but its answer is not yet due when the client closes.
  s.advance(0);
  s.net().closeDNS();
  s.advance(1000);
  EXPECT_TRUE(s.rec().take().empty());
  EXPECT_EQ(s.net().queryDNSAddressRecords("sip2.example.test"), 0u);

  // An answer already queued when the client closes is dropped too.
  s.net().initDNS(link(), &s.rec());
  s.net().queryDNSAddressRecords("sip2.example.test");
  // Advancing the service alone puts the answer on the callback queue without running it, which
  // leaves room to close the client between queueing and delivery.
  s.service().advance(100);
  ASSERT_EQ(s.queue().size(), 1u);
  s.net().closeDNS();
  s.advance(0);
  EXPECT_TRUE(s.rec().take().empty());
}

}  // namespace
