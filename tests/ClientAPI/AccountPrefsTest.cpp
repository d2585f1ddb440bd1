// The account and the server entry through the client API: the user name
// and server entry change only while signed out, the active entry is
// changed in place, and the groups' notifications answer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "ApiFixture.h"
#include "Misc/DbgMsg.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/SecureWString.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using VRQ::Data::LocationSelection;
using VRQ::Data::NetworkConfig;
using VRQ::Data::PreferencesManager;
using Proxies = std::vector<NetworkConfig>;
using Locations = std::map<std::wstring, LocationSelection>;

// The manager is looked up again at each call, not kept in a variable, so the three helpers follow
// a row that begins with new managers. A reference held from one row to the next would point at
// the preferences of the earlier run.
VRQ::Data::NetworkPrefs& network() { return PreferencesManager::instance().getNetworkPrefs(); }
VRQ::Data::UserPrefs& user() { return PreferencesManager::instance().getUserPrefs(); }
VRQ::Data::ConferencePrefs& conference() { return PreferencesManager::instance().getConferencePrefs(); }

// The three ports are spread on purpose-built distances: udp 5070 gives TCP 5080 and TLS 5090. A
// port set through the API comes out differently (TCP equal to UDP, TLS one higher), so a
// rewritten entry can be told from one that was left alone.
NetworkConfig entry(const std::wstring& address, int udp, const std::wstring& domain, int timer, bool firewall) {
  NetworkConfig e;
  e.name = address;
  e.proxyAddress = address;
  e.udpPort = udp;
  e.tcpPort = udp + 10;
  e.tlsPort = udp + 20;
  e.domain = domain;
  e.firewallKeepAliveTimer = timer;
  e.firewallDetected = firewall;
  return e;
}

// The account the cases start from, in the client's preferences (the
// ones the operations reach), whatever an earlier case left there.
void demoAccount() {
  // The arguments are the user name, the display name and the SIP user name, in that order.
  user().setUserPrefsValues(L"demo", L"Demo User", L"demo");
  // The flag is the remember-password switch, the first of the two digits in a "user" event line.
  // With it and auto sign-in on, that line reads "user demo 1 1".
  user().setLoginInfo(VRQ::SelfCleanWString(L"demo1234"), true);
  user().setActiveIPAddr(L"192.168.1.20");
  network().setAutoSignIn(true);
  conference().setAddressList({});
  // The 0 is the index of the active entry, and the locations are keyed by domain. Of the two
  // switches at the end, the first is the reconnection attempt and the second auto sign-in.
  network().setNetworkPrefsValues({entry(L"127.0.0.1", 5060, L"demo.quenby.test", 150, false)}, 0,
                                  {{L"demo.quenby.test", {7, L"Lobby"}}}, true, true);
}

// Three entries, each domain with a location of its own.
Proxies threeEntries() {
  // The first two entries have the firewall flag set, so a row that changes the second one can see
  // the flag fall. The intervals differ too, which shows whether a value came from the right
  // entry.
  return {entry(L"10.0.0.1", 5060, L"a.test", 150, true), entry(L"10.0.0.2", 5070, L"b.test", 120, true),
          entry(L"10.0.0.3", 5080, L"c.test", 90, false)};
}
// The key is the domain and not the entry's index, so giving an entry another domain leaves the
// old domain's selection in the map.
Locations threeLocations() { return {{L"a.test", {1, L"Attic"}}, {L"b.test", {2, L"Basement"}}, {L"c.test", {3, L"Cellar"}}}; }

TEST(ApiAccountPrefs, SetNetworkPrefsChangesTheActiveEntryInPlaceAndKeepsTheOthersAndTheirLocations) {
  const struct Case {
    const char* name;
    Proxies proxies;
    int active;
    std::wstring address;
    long port;
    std::wstring domain;
    long interval;
    // What the stored entries and locations become, from what they were.
    std::function<void(Proxies&, Locations&)> expect;
    // The line is made of address:port, domain, ping interval, firewall flag and local interface.
    // In the first row only the interval goes from 120 to 45: the flag stays 1 and the TCP and TLS
    // ports keep 5080 and 5090, because address, port and domain are the present ones.
    const char* event;
  } cases[] = {
      {"the present address, port and domain with a new interval", threeEntries(), 1, L"10.0.0.2", 5070, L"b.test",
       45, [](Proxies& p, Locations&) { p[1].firewallKeepAliveTimer = 45; }, "network 10.0.0.2:5070 b.test 45 1 192.168.1.20"},
      {"port 5060: UDP and TCP 5060, TLS 5061", threeEntries(), 1, L"10.0.0.2", 5060, L"b.test", 120,
       [](Proxies& p, Locations& l) {
         // Entry 1 had 5070, 5080 and 5090; the new port replaces the three of them with 5060,
         // 5060 and 5061. The detected firewall and the chosen location belonged to the old
         // server, so both are reset although the domain is still b.test.
         p[1].udpPort = p[1].tcpPort = 5060;
         p[1].tlsPort = 5061;
         p[1].firewallDetected = false;
         l[L"b.test"] = LocationSelection();
       },
       "network 10.0.0.2:5060 b.test 120 0 192.168.1.20"},
      {"a new domain: no location there, every other selection kept", threeEntries(), 1, L"sip.new.test", 5060,
       L"new.test", 30,
       [](Proxies& p, Locations& l) {
         // Index 1 is overwritten and the list keeps its length of three. The b.test selection
         // stays in the map beside the new empty one, so the map grows from three domains to four.
         p[1].proxyAddress = L"sip.new.test";
         p[1].udpPort = p[1].tcpPort = 5060;
         p[1].tlsPort = 5061;
         p[1].domain = L"new.test";
         p[1].firewallKeepAliveTimer = 30;
         p[1].firewallDetected = false;
         l[L"new.test"] = LocationSelection();
       },
       "network sip.new.test:5060 new.test 30 0 192.168.1.20"},
      {"the last entry active", threeEntries(), 2, L"10.0.0.9", 5080, L"c.test", 90,
       [](Proxies& p, Locations& l) {
         // The firewall flag of this entry was already false, so no line for it is needed here.
         // The interval of 90 and the domain are passed in unchanged.
         p[2].proxyAddress = L"10.0.0.9";
         p[2].udpPort = p[2].tcpPort = 5080;
         p[2].tlsPort = 5081;
         l[L"c.test"] = LocationSelection();
       },
       "network 10.0.0.9:5080 c.test 90 0 192.168.1.20"},
      // Nothing to change: refused with the stored values, an empty entry.
      {"no entry at all", {}, 0, L"10.0.0.9", 5060, L"x.test", 30, [](Proxies&, Locations&) {},
       "network :-1  150 0 192.168.1.20"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    ApiFixture a;
    LivePrefs live;
    // The change is accepted only while signed out, so a signed-in fixture would test the refusal
    // instead.
    ASSERT_FALSE(a.signedIn());
    demoAccount();
    // This replaces the single entry that demoAccount stored and turns auto sign-in off, which the
    // check of the switches further down relies on.
    network().setNetworkPrefsValues(c.proxies, c.active, threeLocations(), true, false);
    // The expectation is built from what the store returns, not from the row's own list. Whatever
    // storing does to an entry is then part of both sides of the comparison.
    Proxies proxies = network().getProxies();
    Locations locations = network().getLocations();
    c.expect(proxies, locations);
    // Events are connected after the preferences are set up, so the setup leaves no lines among
    // those compared.
    a.api.setEventDispatchIF(&a.events);
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    a.api.setNetworkPrefsImpl(c.address, c.port, c.domain, c.interval);
    EXPECT_EQ(proxies, network().getProxies());
    EXPECT_EQ(c.active, network().getActiveProxy()) << "the changed entry stays the active one";
    EXPECT_EQ(locations, network().getLocations());
    EXPECT_TRUE(network().getAttemptReconnection()) << "the switches keep their values";
    EXPECT_FALSE(network().getAutoSignIn());
    // Only the "network" lines are compared here, as a change may bring events of other kinds as
    // well. In the row without entries the address and domain are empty, hence the bare ":-1" and
    // the two spaces before 150.
    EXPECT_EQ(Lines{c.event}, linesOf(a.events.take(), "network"));
    EXPECT_TRUE(capture.logger().contains("NetworkPrefs changes from API: proxy=" + VRQ::toUtf8(c.address) + ":" +
                                          std::to_string(c.port) + " domain=" + VRQ::toUtf8(c.domain) +
                                          " pingTimer=" + std::to_string(c.interval)));
    // The list was emptied by the previous take(), so the whole of it is compared: a retrieval
    // sends this one event and nothing else.
    a.api.retrieveNetworkPrefsImpl();
    EXPECT_EQ(Lines{c.event}, a.events.take()) << "the retrieval reports the entry changed";
    EXPECT_TRUE(capture.logger().contains("API initiated NetworkPrefs retrieval"));
  }
}

TEST(ApiAccountPrefs, WhileSignedInTheUserNameAndServerEntryAreRefusedWithTheStoredValuesAtOnce) {
  ApiFixture a;
  a.startSignedIn();
  LivePrefs live;
  demoAccount();
  const Proxies proxies = network().getProxies();
  const Locations locations = network().getLocations();
  a.api.setEventDispatchIF(&a.events);
  // Discards what connecting the events may have sent, so that the answer below stands alone.
  a.events.take();
  ScopedCapture capture("ADVUSERLOG");
  VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
  a.api.setNetworkPrefsImpl(L"10.9.9.9", 5099, L"other.test", 33);
  // The events are read without advancing the clock or running a queue, which is what makes the
  // answer immediate.
  const Lines answer = a.events.take();
  // An ASSERT, because front() on an empty list would be undefined behaviour.
  ASSERT_EQ(1u, answer.size());
  EXPECT_EQ("network 127.0.0.1:5060 demo.quenby.test 150 0 192.168.1.20", answer.front());
  EXPECT_TRUE(capture.logger().contains("Attempt to change active proxy info has been rejected"));
  a.api.setUsernameImpl(L"mallory");
  // The refusal answers with the stored name, not the one asked for, followed by the
  // remember-password and auto sign-in digits.
  EXPECT_EQ(Lines{"user demo 1 1"}, a.events.take());
  EXPECT_TRUE(capture.logger().contains("API attempt to change user name while logged in has been rejected"));
  EXPECT_EQ(proxies, network().getProxies());
  EXPECT_EQ(locations, network().getLocations());
  EXPECT_EQ(L"demo", user().getUserName());
  EXPECT_EQ(L"demo", user().getSipUserName());
}

TEST(ApiAccountPrefs, SetUsernameSignedOutStoresTheNamesAndEmptiesTheDisplayName) {
  ApiFixture a;
  LivePrefs live;
  demoAccount();
  network().setAutoSignIn(false);
  user().setLoginInfo(VRQ::SelfCleanWString(L"demo1234"), false);
  // Three different names are stored, so it shows that the user name and the SIP user name are
  // both overwritten and the display name is emptied rather than left.
  user().setUserPrefsValues(L"old", L"Old Name", L"old-sip");
  conference().setAddressList({L"sip:bridge@demo.quenby.test", L"sip:room@demo.quenby.test"});
  a.api.setEventDispatchIF(&a.events);
  ScopedCapture capture("ADVUSERLOG");
  VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
  a.api.setUsernameImpl(L"j\u00fcrgen");
  EXPECT_EQ(L"j\u00fcrgen", user().getUserName());
  EXPECT_EQ(L"j\u00fcrgen", user().getSipUserName());
  EXPECT_EQ(L"", user().getDisplayName());
  // The u-umlaut is one wide character but two UTF-8 bytes, c3 bc. The hex escape ends at the "r"
  // because that is no hex digit. The two zeros are the switches turned off above.
  EXPECT_EQ(Lines{"user j\xc3\xbcrgen 0 0 sip:bridge@demo.quenby.test sip:room@demo.quenby.test"}, a.events.take())
      << "the user-name notification's event, the conference addresses as redirected sources";
  EXPECT_TRUE(capture.logger().contains("username change from API: username=j\xc3\xbcrgen"));
  // A conference address added later is reported with the user event too.
  conference().addSIPAddress(L"sip:a-room@demo.quenby.test");
  // The address added last is listed first: the event gives a-room, bridge, room, not the order of
  // adding.
  EXPECT_EQ(Lines{"user j\xc3\xbcrgen 0 0 sip:a-room@demo.quenby.test sip:bridge@demo.quenby.test "
                  "sip:room@demo.quenby.test"},
            a.events.take());
  a.api.retrieveUserPrefsImpl();
  EXPECT_EQ(1u, a.events.take().size());
  EXPECT_TRUE(capture.logger().contains("API initiated UserPrefs retrieval "));
}

TEST(ApiAccountPrefs, SetAutoSignInIsAcceptedWhileSignedInAndAnsweredAtOnceKeepingThePassword) {
  const struct Case {
    bool remember;
    bool autoSignIn;
    const char* logLine;
  } cases[] = {
      {true, true, "autoSignIn change from API: rememberPassword=11"},
      {false, true, "autoSignIn change from API: rememberPassword=01"},
      {true, false, "autoSignIn change from API: rememberPassword=10"},
  };
  // The first row asks for the values demoAccount has already stored, so no group has a change to
  // report and the answer must still come.
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.logLine);
    ApiFixture a;
    a.startSignedIn();
    LivePrefs live;
    demoAccount();
    a.api.setEventDispatchIF(&a.events);
    a.events.take();
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    a.api.setAutoSignInImpl(c.remember, c.autoSignIn);
    EXPECT_EQ(c.remember, user().getRememberPassword());
    EXPECT_EQ(c.autoSignIn, network().getAutoSignIn());
    // The password stays in the preferences of this run even in the row that turns remembering
    // off.
    EXPECT_EQ(L"demo1234", std::wstring(user().getPassword().c_str()));
    const std::string expected = std::string("user demo ") + (c.remember ? "1" : "0") + (c.autoSignIn ? " 1" : " 0");
    const Lines users = linesOf(a.events.take(), "user");
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(users.empty());
    for (const std::string& line : users) EXPECT_EQ(expected, line) << "the groups' events may come first";
    EXPECT_TRUE(capture.logger().contains(c.logLine));
    // The same values again: the groups stay silent, the answer comes alone.
    a.api.setAutoSignInImpl(c.remember, c.autoSignIn);
    EXPECT_EQ(Lines{expected}, a.events.take());
  }
}

TEST(ApiAccountPrefs, TheAddressAndNetworkGroupsNotificationsSendTheNetworkEventThenTheUserEvent) {
  ApiFixture a;
  LivePrefs live;
  demoAccount();
  // Auto sign-in starts off so that switching it on below is a real change; setting an equal value
  // would notify nobody.
  network().setAutoSignIn(false);
  network().setNetworkPrefsValues(threeEntries(), 0, threeLocations(), true, false);
  a.api.setEventDispatchIF(&a.events);
  user().setActiveIPAddr(L"10.1.2.3");
  // A new local address concerns the network event alone, so no "user" line follows it.
  EXPECT_EQ(Lines{"network 10.0.0.1:5060 a.test 150 1 10.1.2.3"}, a.events.take());
  network().setAutoSignIn(true);
  // The auto sign-in switch is stored with the network group but reported in the user event, so
  // this change sends both, in this order.
  EXPECT_EQ((Lines{"network 10.0.0.1:5060 a.test 150 1 10.1.2.3", "user demo 1 1"}), a.events.take());
  // Only while the server runs.
  a.api.setEventDispatchIF(nullptr);
  // Both values differ from the stored ones, so the groups do notify; the empty list shows that
  // nothing is sent once the interface is gone.
  user().setActiveIPAddr(L"10.1.2.4");
  network().setAutoSignIn(false);
  EXPECT_TRUE(a.events.take().empty());
}

}  // namespace
}  // namespace VRQTest
