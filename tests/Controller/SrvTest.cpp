#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "support/CaptureLogger.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/UserPrefs.h"

namespace {

using namespace VRQTest;

void useSrv(ControllerFixture& f, const wchar_t* domain = L"example.test") {
  f.prefs().getNetworkPrefs().setUseSRVRecords(true);
  f.prefs().getNetworkPrefs().setDNSServer(L"10.0.0.53");
  f.setActiveEntry(L"10.0.0.1", domain);
  f.storeAlice();
}

// Three records, the first two unresolvable: each target named in turn, the
// third one's address registered with.
TEST(Srv, RecordsAreTriedInTheAnswersOrderUntilOneResolves) {
  VRQTest::ScopedCapture capture("ENTRY");
  ControllerFixture f;
  useSrv(f);
  f.window.withStatus = true;
  auto& ctl = f.start();
  EXPECT_TRUE(ctl.onLoginCommand(false));
  EXPECT_EQ(ctl.srvQueryState(), MainWindowController::Querying);
  EXPECT_EQ(ctl.getProxy(), L"MAINWINDOW_SRV_QUERYPROXY");
  EXPECT_EQ(f.window.take(), (Lines{"status 0 CONNECTION_STATUS_USING_SRV", "login available"}));
  f.advance(60000);
  const Lines lines = f.window.take();
  const Lines expectedStart{"status 0 CONNECTION_STATUS_RESOLVING sip3.example.test...",
                            "status 0 CONNECTION_STATUS_RESOLVING sip1.example.test...",
                            "status 0 CONNECTION_STATUS_RESOLVING sip2.example.test...",
                            "connection 3 MAINWINDOW_STATUS_REGISTERING", "proxy changed"};
  ASSERT_GE(lines.size(), expectedStart.size());
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + expectedStart.size()), expectedStart);
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_EQ(ctl.lastRegisteredProxy(), L"10.0.0.2");
  // The record's port for UDP and TCP, the next one for TLS.
  EXPECT_FALSE(capture.logger().linesWith("proxy=10.0.0.2 ports(tls/tcp/udp)=5081/5080/5080").empty());
  // Success ends the lookup.
  EXPECT_EQ(ctl.srvQueryState(), MainWindowController::Idle);
}

TEST(Srv, TheQueryNameIsTheDomainOrTheProxyAddressByTheIniSwitch) {
  for (bool forProxy : {false, true}) {
    ControllerFixture f;
    useSrv(f, L"empty.test");
    f.setActiveEntry(L"sip.example.test", L"empty.test");
    f.setIni(std::string("[SIP]\nSRVRecInquiryForProxy=") + (forProxy ? "1" : "0") + "\n");
    auto& ctl = f.start();
    ctl.onLoginCommand(false);
    f.advance(15);
    // "sip.example.test" has a record; "empty.test" none.
    EXPECT_EQ(ctl.srvQueryState(), forProxy ? MainWindowController::Resolving : MainWindowController::Idle);
    EXPECT_EQ(f.views.take().empty(), forProxy) << forProxy;
  }
}

struct FailureCase {
  const char* name;
  const wchar_t* domain;
  int answer;
  Lines views;
  bool registered;
};

TEST(Srv, FailurePaths) {
  const char* ask = "ask MAINWINDOW_SRVFAIL_MSG / MAINWINDOW_SRVFAIL_TITLE type 2 icon 2";
  const FailureCase cases[] = {
      {"empty answer, No", L"empty.test", 3, {ask}, false},
      {"no such name, No", L"nowhere.test", 3, {ask}, false},
      {"empty answer, Yes: the default proxy", L"empty.test", 2, {ask, "close error box"}, true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    useSrv(f, c.domain);
    f.views.messageAnswer = c.answer;
    auto& ctl = f.start();
    ctl.onLoginCommand(false);
    f.advance(60000);
    EXPECT_EQ(f.views.take(), c.views);
    EXPECT_EQ(f.service->isRegistered(), c.registered);
    EXPECT_EQ(ctl.srvQueryState(), MainWindowController::Idle);
    if (!c.registered) {
      // No keeps the lookup for the next sign-in.
      ctl.onLoginCommand(false);
      EXPECT_EQ(ctl.srvQueryState(), MainWindowController::Querying);
    } else {
      EXPECT_EQ(ctl.lastRegisteredProxy(), L"10.0.0.1");
    }
  }
}

// A refused registration at a found proxy moves on to the next record
// without a new SRV query; with none left the lookup has failed.
TEST(Srv, ARefusedRegistrationTriesTheNextRecord) {
  ControllerFixture f(controllerScenario(R"("attempts": [{"respond": 503}])"));
  useSrv(f, L"example.test");
  auto& ctl = f.start();
  ctl.onLoginCommand(false);
  f.advance(60000);
  EXPECT_EQ(f.views.take(), (Lines{"ask MAINWINDOW_SRVFAIL_MSG / MAINWINDOW_SRVFAIL_TITLE type 2 icon 2"}));
  EXPECT_FALSE(f.service->isRegistered());
}

}  // namespace

// The sign-in a lookup carries on asks for credentials (no automatic
// sign-in): whoever started it hears how the sign-in window was answered,
// after a found proxy and after the default proxy was taken alike.
TEST(Srv, TheSignInALookupCarriesOnTellsHowItsWindowWasAnswered) {
  struct Case {
    const char* name;
    const wchar_t* domain;
    int dialogAnswer;  // 0 OK, 1 Cancel
    std::vector<bool> told;
  };
  const Case cases[] = {
      {"found proxy, Cancel", L"example.test", 1, {false}},
      {"found proxy, OK", L"example.test", 0, {true}},
      {"default proxy, Cancel", L"empty.test", 1, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    useSrv(f, c.domain);
    f.prefs().getNetworkPrefs().setAutoSignIn(false);
    f.views.messageAnswer = 2;  // Yes: the default proxy
    if (c.dialogAnswer == 0) f.answerDialog(L"alice", L"secret", true);
    auto& ctl = f.start();
    std::vector<bool> told;
    ctl.lookupSignInDone_ = [&](bool underWay) { told.push_back(underWay); };
    EXPECT_TRUE(ctl.onLoginCommand(false));
    f.advance(60000);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(ctl.isLogout(), c.dialogAnswer != 0);
  }
}

// The shipped demo service, as run.sh signs in to it, but with the profile
// asking for SRV records: the client asks with the profile's domain as it
// is, and the demo's SIP service over UDP leads to its first proxy.
TEST(Srv, TheDemoUserSignsInThroughTheDemoDomainsRecords) {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  std::stringstream demo;
  demo << in.rdbuf();
  ASSERT_FALSE(demo.str().empty());
  VRQTest::ScopedCapture capture("ENTRY");
  ControllerFixture f(demo.str());
  f.prefs().getNetworkPrefs().setUseSRVRecords(true);
  f.prefs().getNetworkPrefs().setDNSServer(L"192.168.1.1");
  f.setActiveEntry(L"sip.demo.quenby.test", L"demo.quenby.test");
  VRQ::Data::UserPrefs& user = f.prefs().getUserPrefs();
  user.setUserName(L"demo");
  user.setSipUserName(L"demo");
  f.prefs().getNetworkPrefs().setAutoSignIn(true);
  user.setLoginInfo(VRQ::SelfCleanWString(L"demo1234"), true);
  user.setSipPassword(VRQ::SelfCleanWString(L"demo1234"));
  auto& ctl = f.start();
  EXPECT_TRUE(ctl.onLoginCommand(false));
  f.advance(60000);
  const Lines views = f.views.take();
  for (const std::string& line : views) EXPECT_EQ(line.find("SRVFAIL"), std::string::npos) << line;
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_EQ(ctl.lastRegisteredProxy(), L"127.0.0.1");
  EXPECT_FALSE(capture.logger().linesWith("name=demo.quenby.test").empty());
}
