// The process's session listeners manager asked for before the network
// library exists (an early query at start-up, a window's test): it waits
// for the library, and start-up's attach then routes the library's calls
// to it. Run in a process of its own, where nothing made the manager yet.

#include <gtest/gtest.h>

#include <algorithm>

#include "RoutingFixture.h"
#include "SimulatedNetwork.h"
#include "support/ChildTest.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace {

using VRQ::Controller::SessionListenersManager;
using VRQTest::Lines;

// Run only as the child below.
TEST(SessionListenersFirstUse, DISABLED_ChildAsksBeforeTheNetworkLibrary) {
  ASSERT_EQ(nullptr, VRQ::Net::INetwork::instance());
  SessionListenersManager& manager = SessionListenersManager::instance();
  EXPECT_FALSE(manager.hasActiveCall());
  EXPECT_EQ(0, manager.callCount());
  manager.shutdown();

  VRQ::Data::PreferencesManager::instance().getUserSettings().setDoNotDisturb(false);
  VRQTest::SimulatedNetwork s(VRQTest::baseScenario("", VRQTest::kCarolCalls),
                              VRQTest::SimulatedNetwork::Life::Library);
  Lines journal;
  VRQTest::TestViews views(journal, manager, s.net());
  manager.setViews(&views);
  // As start-up does once the library is there.
  manager.attachNetwork();
  s.signIn(L"alice", L"secret");
  s.advance(1500);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "window 0 kind 0 sip:carol@example.test"), journal.end())
      << "carol's call did not reach the manager";
  // Ended while its window's listener is there to hear it.
  for (auto& call : views.calls)
    if (call->call != nullptr) s.net().callHandler_Hangup(call->call);
  s.advance(0);
  manager.shutdown();
  manager.setViews(nullptr);
}

TEST(SessionListenersFirstUse, TheManagerAskedForBeforeTheNetworkLibraryWaitsForIt) {
  VRQTest::runChildTest("SessionListenersFirstUse", "DISABLED_ChildAsksBeforeTheNetworkLibrary",
                        {"GTEST_ALSO_RUN_DISABLED_TESTS=1"});
}

}  // namespace
