#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/Runtime.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqnetwork/Scenario.h"

namespace {

using namespace VRQTest;

class XcapRecorder : public MainWindowController::IXCAPUpdate {
 public:
  std::vector<int> kinds;
  void onXCAPUpdate(int kind) override { kinds.push_back(kind); }
};

TEST(Relays, EachSourceEventReachesTheWindow) {
  using F = ControllerFixture;
  struct Case {
    const char* name;
    std::function<void(F&)> prepare;  // the data the relay reads
    std::function<void(MainWindowController&)> raise;
    Lines expected;
  };
  const auto missed = [](int n) {
    for (int i = 0; i < n; ++i) VRQ::Data::SessionLog::instance().addMissedCall();
  };
  const auto nothing = [](F&) {};
  const auto entry = [](bool incoming, bool missedCall) {
    VRQ::Data::CallLogger::CallLogEntry e;
    e.isIncoming = incoming;
    e.isMissedCall = missedCall;
    return e;
  };
  const auto callFeatures = [](bool dnd, bool forward, bool block, bool deskPhone) {
    return [=](F& f) {
      VRQ::Data::UserSettings& user = f.prefs().getUserSettings();
      user.setDoNotDisturb(dnd);
      user.setCallForward(forward, forward ? L"+15550100" : L"");
      user.setCallerIdBlocking(block);
      f.prefs().getk700xPrefs().setUsePhone(deskPhone);
    };
  };
  const Case cases[] = {
      {"display name",
       [](F& f) { f.prefs().getUserPrefs().setDisplayName(L"Dana"); },
       [](MainWindowController& c) { c.onDisplayNameChanged(); },
       {"name Dana"}},
      {"network prefs", nothing, [](MainWindowController& c) { c.onNetworkPrefsChanged(); }, {"proxy changed"}},
      {"dnd, forwarding to the desk phone",
       callFeatures(true, true, false, true),
       [](MainWindowController& c) { c.onCallFeatureChanged(); },
       {"dnd on not allowed", "block id off"}},
      {"dnd, forwarding without desk phone",
       callFeatures(false, true, true, false),
       [](MainWindowController& c) { c.onCallFeatureChanged(); },
       {"dnd off allowed", "block id on"}},
      {"video",
       [](F& f) { f.prefs().getVideoPrefs().setVideoConfig(2); },
       [](MainWindowController& c) { c.onVideoPrefsChanged(); },
       {"video 2"}},
      {"incoming entry",
       nothing,
       [=](MainWindowController& c) { c.onNewCallLogEntry(entry(true, true)); },
       {"receiving call"}},
      {"outgoing entry", nothing, [=](MainWindowController& c) { c.onNewCallLogEntry(entry(false, false)); }, {}},
      {"answered",
       [=](F&) { missed(3); },
       [=](MainWindowController& c) { c.onSetCallAnswered(entry(true, false)); },
       {"call answered", "missed 3"}},
      {"log changed", [=](F&) { missed(3); }, [](MainWindowController& c) { c.onLogChanged(); }, {"missed 3"}},
      {"ended missed",
       [=](F&) { missed(4); },
       [=](MainWindowController& c) { c.onSetEndTime(entry(true, true)); },
       {"call missed", "missed 4"}},
      {"ended answered",
       [=](F&) { missed(4); },
       [=](MainWindowController& c) { c.onSetEndTime(entry(true, false)); },
       {}},
      {"ended outgoing",
       [=](F&) { missed(4); },
       [=](MainWindowController& c) { c.onSetEndTime(entry(false, true)); },
       {}},
      {"deleted",
       [=](F&) { missed(2); },
       [](MainWindowController& c) { c.onDeleteCallLogEntry(9, true); },
       {"missed 2"}},
      {"missed calls button",
       nothing,
       [](MainWindowController& c) { c.updateMissedCallsButton(); },
       {"show missed calls"}},
      {"message waiting", nothing, [](MainWindowController& c) { c.onMWI(true); }, {"voice mail waiting"}},
      {"desk phone", nothing, [](MainWindowController& c) { c.onPhoneStateChanged(3); }, {"desk phone 3"}},
      {"parking lot vacant", nothing, [](MainWindowController& c) { c.onGlobalVacancyUpdated(true); }, {"parked no"}},
      {"parking lot taken", nothing, [](MainWindowController& c) { c.onGlobalVacancyUpdated(false); }, {"parked yes"}},
      {"update state", nothing, [](MainWindowController& c) { c.onASUStateChanged(4); }, {"asu 4"}},
      {"group pickup", nothing, [](MainWindowController& c) { c.onGroupCallPickupInfoUpdated(); }, {"group pickup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    ControllerFixture f;
    c.prepare(f);
    auto& ctl = f.start();
    c.raise(ctl);
    EXPECT_EQ(f.window.take(), c.expected);
  }
}

// The data library's sources reach the window through the controller's
// registrations, and no longer once stopServices has run.
TEST(Relays, TheDataSourcesReachTheControllerUntilStopServices) {
  ControllerFixture f;
  auto& ctl = f.start();
  XcapRecorder xcap;
  ctl.addIXCAPUpdateHandler(&xcap);
  f.prefs().enableListeners(true);
  // Started as the shell's start-up starts them.
  VRQ::Data::SipTerminalControlManager::instance().initInstance();
  VRQ::Data::SipTerminalControlManager::instance().activate();
  VRQ::Data::CallPickupManager::instance().initInstance();
  VRQ::Data::CallPickupEntry ringing;
  ringing.calleeAddress = L"sip:reception@example.com";
  ringing.dialogId = L"d1";
  const auto raiseAll = [&f, ringing] {
    f.prefs().getUserPrefs().setDisplayName(L"Dana " + std::to_wstring(f.window.lines.size()));
    f.prefs().getVideoPrefs().setVideoConfig(static_cast<int>(f.window.lines.size() % 3));
    VRQ::Data::ParkingLotManager::instance().setParkedCalls(L"lot", 1);
    VRQ::Data::ParkingLotManager::instance().clear();
    VRQ::Data::ASUManager::instance().setState(VRQ::Data::ASUManager::Downloading);
    VRQ::Data::ASUManager::instance().setState(VRQ::Data::ASUManager::Idle);
    VRQ::Data::SipTerminalControlManager::instance().setPhoneStatus(2, L"desk");
    VRQ::Data::SipTerminalControlManager::instance().setPhoneStatus(0, L"");
    VRQ::Data::CallPickupManager::instance().setGroupPickupCalls({ringing});
    VRQ::Data::CallPickupManager::instance().setGroupPickupCalls({});
    VRQ::Data::SessionLog::instance().addMissedCall();
    VRQ::Data::Directory::instance().onListUpdated(VRQ::Data::Directory::BlockedList);
    VRQ::Data::Directory::instance().onListsError(VRQ::Data::Directory::IXDMListsInfoHandler::RetrieveFailed);
    f.runQueues();
  };
  raiseAll();
  Lines lines = f.window.take();
  for (const char* expected : {"name Dana 0", "parked yes", "parked no", "asu 3", "asu 0", "desk phone 2",
                               "desk phone 0", "group pickup"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
  EXPECT_EQ(xcap.kinds, (std::vector<int>{3, 5}));
  ctl.stopServices();
  // The stopped library's Quitting disconnect ends the client.
  f.service->settle();
  f.runQueues();
  EXPECT_EQ(f.window.take(), (Lines{"exit 1"}));
  xcap.kinds.clear();
  raiseAll();
  // The directory's lists are left only when the controller goes.
  EXPECT_TRUE(f.window.take().empty());
  EXPECT_EQ(xcap.kinds, (std::vector<int>{3, 5}));
  ctl.removeIXCAPUpdateHandler(&xcap);
}

// After stopServices the authenticator slots still name the controller (a
// transfer may be finishing); once it is gone, none does.
TEST(Relays, AuthenticatorSlotsAreClearedWhenTheControllerGoes) {
  ControllerFixture f;
  auto& ctl = f.start();
  VRQ::IAuthenticator* self = &ctl;
  EXPECT_EQ(VRQ::Data::ASUManager::instance().getAuthenticator(), self);
  EXPECT_EQ(VRQ::Data::FileCacheManager::instance().getAuthenticator(), self);
  EXPECT_EQ(VRQ::Data::ProvisioningManager::instance().getAuthenticator(), self);
  ctl.stopServices();
  EXPECT_EQ(VRQ::Data::ProvisioningManager::instance().getAuthenticator(), self);
  f.destroyController();
  EXPECT_EQ(VRQ::Data::ASUManager::instance().getAuthenticator(), nullptr);
  EXPECT_EQ(VRQ::Data::FileCacheManager::instance().getAuthenticator(), nullptr);
  EXPECT_EQ(VRQ::Data::ProvisioningManager::instance().getAuthenticator(), nullptr);
}

TEST(Relays, WithoutListenersNothingHappens) {
  ControllerFixture f;
  auto& ctl = f.start();
  f.window.leave(ctl);
  ctl.onMWI(true);
  ctl.onCallFeatureChanged();
  EXPECT_TRUE(f.window.take().empty());
  f.window.join(ctl);
}

TEST(Relays, NetworkPrefsMoveTheMonitoredDestinationAndResetTheIdentity) {
  ControllerFixture f;
  f.prefs().getUserPrefs().setPreferredIdentity(L"sip:old@example.test");
  f.prefs().getUserPrefs().setAssociatedURIs({L"sip:old@example.test"});
  auto& ctl = f.start();
  EXPECT_EQ(ctl.monitoredDestination(), L"10.0.0.1");
  f.prefs().enableListeners(true);
  f.setActiveEntry(L"10.0.0.2", L"example.test");
  EXPECT_EQ(ctl.monitoredDestination(), L"10.0.0.2");
  EXPECT_TRUE(f.prefs().getUserPrefs().getPreferredIdentity().empty());
  EXPECT_TRUE(f.prefs().getUserPrefs().getAssociatedURIs().empty());
  EXPECT_EQ(f.window.take(), (Lines{"proxy changed"}));
}

TEST(Relays, NoServerEntryLeavesNoMonitoredDestination) {
  ControllerFixture f;
  VRQ::Data::NetworkPrefs& network = f.prefs().getNetworkPrefs();
  network.setNetworkPrefsValues({}, 0, {}, true, false);
  auto& ctl = f.start();
  EXPECT_TRUE(ctl.monitoredDestination().empty());
}

// After stopServices only the sources the constructor joined still reach
// the controller: the library, stopped, reports its `Quitting` disconnect,
// which ends the client; the voice-mail notice no longer arrives.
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
  EXPECT_EQ(f.window.take(), (Lines{"exit 1"}));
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
