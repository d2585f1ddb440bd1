#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ControllerFixture.h"
#include "support/CaptureLogger.h"
#include "vrqnetwork/Scenario.h"

namespace {

using namespace VRQTest;

TEST(Relays, EachSourceEventReachesTheWindow) {
  struct Case {
    const char* name;
    std::function<void(MainWindowController&)> raise;
    Lines expected;
  };
  const Case cases[] = {
      {"display name", [](MainWindowController& c) { c.onDisplayNameChanged(); }, {"name Dana"}},
      {"network prefs", [](MainWindowController& c) { c.onNetworkPrefsChanged(); }, {"proxy changed"}},
      {"dnd, forwarding to the desk phone",
       [](MainWindowController& c) { c.onCallFeatureChanged(true, true, false, true); },
       {"dnd on not allowed", "block id off"}},
      {"dnd, forwarding without desk phone",
       [](MainWindowController& c) { c.onCallFeatureChanged(false, true, true, false); },
       {"dnd off allowed", "block id on"}},
      {"video", [](MainWindowController& c) { c.onVideoPrefsChanged(2); }, {"video 2"}},
      {"incoming entry", [](MainWindowController& c) { c.onNewCallLogEntry(true); }, {"receiving call"}},
      {"outgoing entry", [](MainWindowController& c) { c.onNewCallLogEntry(false); }, {}},
      {"answered", [](MainWindowController& c) { c.onSetCallAnswered(3); }, {"call answered", "missed 3"}},
      {"log changed", [](MainWindowController& c) { c.onLogChanged(3); }, {"missed 3"}},
      {"ended missed", [](MainWindowController& c) { c.onSetEndTime(true, true, 4); }, {"call missed", "missed 4"}},
      {"ended answered", [](MainWindowController& c) { c.onSetEndTime(true, false, 4); }, {}},
      {"ended outgoing", [](MainWindowController& c) { c.onSetEndTime(false, true, 4); }, {}},
      {"deleted", [](MainWindowController& c) { c.onDeleteCallLogEntry(9, true, 2); }, {"missed 2"}},
      {"missed calls button", [](MainWindowController& c) { c.updateMissedCallsButton(); }, {"show missed calls"}},
      {"message waiting", [](MainWindowController& c) { c.onMWI(true); }, {"voice mail waiting"}},
      {"desk phone", [](MainWindowController& c) { c.onPhoneStateChanged(3); }, {"desk phone 3"}},
      {"parking lot vacant", [](MainWindowController& c) { c.onGlobalVacancyUpdated(true); }, {"parked no"}},
      {"parking lot taken", [](MainWindowController& c) { c.onGlobalVacancyUpdated(false); }, {"parked yes"}},
      {"update state", [](MainWindowController& c) { c.onASUStateChanged(4); }, {"asu 4"}},
      {"group pickup", [](MainWindowController& c) { c.onGroupCallPickupInfoUpdated(); }, {"group pickup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    f.settings.displayName = L"Dana";
    auto& ctl = f.start();
    c.raise(ctl);
    EXPECT_EQ(f.window.take(), c.expected);
  }
}

TEST(Relays, WithoutListenersNothingHappens) {
  ControllerFixture f;
  auto& ctl = f.start();
  f.window.leave(ctl);
  ctl.onMWI(true);
  ctl.onCallFeatureChanged(true, false, false, false);
  EXPECT_TRUE(f.window.take().empty());
  f.window.join(ctl);
}

TEST(Relays, NetworkPrefsMoveTheMonitoredDestinationAndResetTheIdentity) {
  ControllerFixture f;
  f.settings.preferredIdentity = L"sip:old@example.test";
  auto& ctl = f.start();
  EXPECT_EQ(f.ip.monitoredDestination, L"10.0.0.1");
  f.settings.proxies[0].proxyAddress = L"10.0.0.2";
  ctl.onNetworkPrefsChanged();
  EXPECT_EQ(f.ip.monitoredDestination, L"10.0.0.2");
  EXPECT_TRUE(f.settings.preferredIdentity.empty());
}

TEST(Relays, AnActiveIndexOutsideTheListLeavesNoMonitoredDestination) {
  ControllerFixture f;
  f.settings.activeProxy = 3;
  f.start();
  EXPECT_TRUE(f.ip.monitoredDestination.empty());
}

// After stopServices only the sources the constructor joined still reach
// the controller (the connection's events); once it is gone, none.
TEST(Relays, ListenerSurvivorsAfterStopServices) {
  ControllerFixture f(controllerScenario(
      R"("events": [{"at": 1000, "type": "messageWaiting", "waiting": true}, {"at": 2000, "type": "proxyReachability", "reachable": false}])"));
  f.storeAlice();
  auto& ctl = f.start();
  ctl.onLoginCommand(false);
  f.advance(1000);
  ASSERT_TRUE(f.service->isRegistered());
  f.window.take();
  ctl.stopServices();
  EXPECT_FALSE(ctl.isRegistered());
  f.advance(3000);
  EXPECT_EQ(f.window.take(), (Lines{"connection 4 MAINWINDOW_STATUS_RE_ESTABLISHING_CONNECTION"}));
}

TEST(Relays, BeforeStopServicesTheMessageWaitingNoticeArrives) {
  ControllerFixture f(controllerScenario(R"("events": [{"at": 1000, "type": "messageWaiting", "waiting": true}])"));
  f.storeAlice();
  auto& ctl = f.start();
  ctl.onLoginCommand(false);
  f.advance(3000);
  const Lines lines = f.window.take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "voice mail waiting"), lines.end());
}

}  // namespace

namespace {

// A controller destroyed while still registered says so and still leaves
// every source: a later notice of the library finds no controller.
TEST(Relays, DestroyedWhileRegisteredLeavesEverySource) {
  VRQTest::ScopedCapture capture("ERROR");
  VRQTest::ControllerFixture f(VRQTest::controllerScenario(
      R"("events": [{"at": 1000, "type": "messageWaiting", "waiting": true}, {"at": 1500, "type": "associatedUris", "uris": ["sip:a@example.test"]}])"));
  f.storeAlice();
  auto& ctl = f.start();
  ctl.onLoginCommand(false);
  f.advance(500);
  ASSERT_TRUE(f.service->isRegistered());
  f.window.take();
  f.destroyController();
  EXPECT_TRUE(capture.logger().contains("Still registered as an event consumer"));
  f.advance(3000);
  EXPECT_TRUE(f.window.take().empty());
}

}  // namespace
