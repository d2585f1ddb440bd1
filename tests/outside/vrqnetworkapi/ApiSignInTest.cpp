// The sign-in's phases, a forced logout, the firewall and lost presence as
// the client API hears them, beside the client's own connectivity listener.

#include <gtest/gtest.h>

#include "ApiRecorder.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/INetwork2.h"

#include "support/Lines.h"

namespace apisignin {
namespace {

using VRQ::ClientAPI::INetwork2;
using VRQTest::ApiRecorder;
using VRQTest::SimulatedNetwork;
using VRQTest::Lines;
using namespace VRQClientAPI;

TEST(ApiSignIn, PhasesAForcedLogoutTheFirewallAndLostPresence) {
  SimulatedNetwork s(VRQTest::baseScenario(R"("events": [
      {"at": 1000, "type": "firewallDetection", "result": 1},
      {"at": 2000, "type": "presenceInfoLoss", "uri": "sip:carol@example.test"},
      {"at": 3000, "type": "forcedLogout"}])"),
                     SimulatedNetwork::Life::Library);
  ApiRecorder api;
  INetwork2::instance().setEventDispatchIF(&api);
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  // Each phase the listener hears is one login event, in the same order.
  Lines phases;
  for (const std::string& l : s.rec().take())
    if (l.rfind("event ", 0) == 0) phases.push_back(l);
  Lines logins = api.take();
  ASSERT_EQ(logins.size(), phases.size());
  ASSERT_FALSE(logins.empty());
  // Connecting, registering, registered: the network's phases and statuses
  // in the API's numbering.
  ASSERT_GE(phases.size(), 3u);
  EXPECT_EQ(Lines(phases.begin(), phases.begin() + 3), (Lines{"event 1/0/0", "event 2/0/0", "event 2/1/200"}));
  EXPECT_EQ(Lines(logins.begin(), logins.begin() + 3),
            (Lines{"login " + std::to_string(LPPing) + "/" + std::to_string(LSStarting) + "/0",
                   "login " + std::to_string(LPRegister) + "/" + std::to_string(LSStarting) + "/0",
                   "login " + std::to_string(LPRegister) + "/" + std::to_string(LSSuccess) + "/200"}));
  // The phases after it (the package, the address book, the friends).
  for (std::size_t i = 3; i < phases.size(); ++i) EXPECT_EQ(logins[i].substr(0, 6), "login ") << phases[i];

  s.advance(4000);
  Lines heard;
  for (const std::string& l : s.rec().take())
    if (l.rfind("event ", 0) != 0 && l.rfind("package", 0) != 0 && l.rfind("contacts", 0) != 0) heard.push_back(l);
  Lines told;
  for (const std::string& l : api.take())
    if (l.rfind("login ", 0) != 0) told.push_back(l);
  EXPECT_EQ(heard, (Lines{"firewall 1", "presence lost sip:carol@example.test", "disconnect ConvergedForcedLogout"}));
  EXPECT_EQ(told,
            (Lines{"firewall 1", "presence lost sip:carol@example.test", "logout " + std::to_string(LRForcedLogout)}));
  INetwork2::instance().setEventDispatchIF(nullptr);
}

// While no interface is installed nothing is raised at all.
TEST(ApiSignIn, NothingIsRaisedWhileNoInterfaceIsInstalled) {
  SimulatedNetwork s(VRQTest::baseScenario(), SimulatedNetwork::Life::Library);
  ApiRecorder api;
  INetwork2::instance().setEventDispatchIF(&api);
  INetwork2::instance().setEventDispatchIF(nullptr);
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  EXPECT_EQ(api.take(), Lines{});
  EXPECT_FALSE(s.rec().take().empty());
}

}  // namespace
}  // namespace apisignin
