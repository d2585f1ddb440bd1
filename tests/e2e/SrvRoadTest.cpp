// The demo user signs in with every trace channel open and the profile
// asking DNS SRV records for its proxy: the client reaches its sign-in
// window, the lookup finds the demo domain's SIP service, the user signs in
// through the proxy it found, and Exit ends the client as always.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"
#include "support/FileContents.h"

namespace VRQTest {
namespace {

using namespace demo;

// What a person would set in the network options: SRV records, asked of a
// DNS server.
bool askForSrvRecords(const std::string& profileDatabase) {
  sqlite3* db = nullptr;
  bool done = sqlite3_open_v2(profileDatabase.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db,
                           "INSERT OR REPLACE INTO prefs (grp, key, value) VALUES"
                           " ('Network', 'UseSRVRecords', '1'), ('Network', 'DNSServer', '192.168.1.1')",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

TEST_P(Road, WithEveryTraceChannelOpenTheDemoUserSignsInThroughSrv) {
  // The first run makes the profile; Cancel ends it.
  startFirstRun();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  clickIn(kSignInTitle, kCancelButtonX, kCancelButtonY);
  ASSERT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  ASSERT_TRUE(askForSrvRecords(home_ + "/Profiles/Default/Data/profile.db"));

  traceChannels_ = "*";
  startClient({});
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow);
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");

  // The trace tells the road the sign-in took: the domain asked as it is,
  // the first record's target resolved and registered with. With every
  // channel open the log passes its size and starts again, keeping the
  // generation before it.
  const std::string logs = home_ + "/Profiles/Default/Logs/";
  const std::string trace = fileContents(logs + "Quenby.log.1") + fileContents(logs + "Quenby.log");
  EXPECT_NE(std::string::npos, trace.find("queryDNSSRVRecords) name=demo.quenby.test"));
  EXPECT_NE(std::string::npos, trace.find("queryDNSAddressRecords) host=sip1.demo.quenby.test"));
  EXPECT_NE(std::string::npos, trace.find("proxy=127.0.0.1 ports(tls/tcp/udp)=5061/5060/5060"));
  EXPECT_EQ(std::string::npos, trace.find("DNS ERROR"));
  expectCleanEnd();
}

}  // namespace
}  // namespace VRQTest
