// The Telvox mode, convergence and the network locations through the
// client API: the events follow the mode manager's and the network group's
// notifications; retrievals answer at once.
#include <gtest/gtest.h>

#include <string>

#include "ApiFixture.h"
#include "Misc/DbgMsg.h"
#include "support/CaptureLogger.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/LocationInfo.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using VRQ::Data::TelvoxModeManager;
using VRQ::Net::Opi::LocationInfo;

TelvoxModeManager& manager() { return TelvoxModeManager::instance(); }
VRQ::Data::NetworkPrefs& networkGroup() { return VRQ::Data::PreferencesManager::instance().getNetworkPrefs(); }

// The manager in `mode` before the server listens, whatever an earlier
// case left.
void startIn(int mode) {
  manager().reset();
  manager().changeTelvoxMode(mode);
}

// One server entry, the demo's, whose domain the locations belong to; its
// service's list not in id order, with the unspecific location ("Other"),
// and the location "Floor 2" chosen.
LocationInfo demoLocations() {
  LocationInfo record;
  record.addLocation(30, LocationInfo::kNoParent, "Gar\xc3\xa7on House");
  record.addLocation(10, 30, "Floor 2");
  record.addLocation(20, 30, VRQ::toUtf8(LocationInfo::otherLocation_));
  record.setTimestamp(1734600000123ull);
  return record;
}
void demoNetwork() {
  VRQ::Data::NetworkConfig entry;
  entry.proxyAddress = L"127.0.0.1";
  entry.domain = L"demo.quenby.test";
  networkGroup().setNetworkPrefsValues({entry}, 0, {{L"demo.quenby.test", {10, L"Floor 2"}}}, true, false);
  networkGroup().setActiveCachedLocationInfo(demoLocations());
}
const char* const kDemoList = "locations 1734600000123 30/4294967295/Gar\xc3\xa7on House 10/30/Floor 2 20/30/Other";

TEST(ApiTelvox, TheAvailableModesFollowTheEnabledSetWithFiveBeforeFour) {
  const struct Case {
    unsigned enabled;
    const char* event;
  } cases[] = {
      {49, "modes 0 5 4"},
      {127, "modes 0 1 2 3 5 4 6"},
      {1u << 6 | 1u << 1, "modes 1 6"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.enabled);
    ApiFixture a;
    startIn(TelvoxModeManager::Standard);
    a.api.setEventDispatchIF(&a.events);
    a.api.retrieveTelvoxModesAvailableImpl();
    EXPECT_EQ(Lines{"modes"}, a.events.take()) << "none offered before the manager says";
    VRQ::Net::tagModeOptions options;
    options.multipleModesAvailable = true;
    options.enabledModes = c.enabled;
    manager().onNetworkMode(TelvoxModeManager::Standard, options);
    EXPECT_EQ(Lines{c.event}, a.events.take());
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    a.api.retrieveTelvoxModesAvailableImpl();
    EXPECT_EQ(Lines{c.event}, a.events.take());
    EXPECT_TRUE(capture.logger().contains("API initiated telvox mode retrieval"));
  }
}

TEST(ApiTelvox, ModeRequestsSwitchTheManagerAndItsNotificationAnswers) {
  using Api = VRQ::ClientAPI::AppCaller2Impl;
  const struct Case {
    const char* name;
    void (*request)(Api&);
    int after;  // -1: as before
    const char* logLine;
  } cases[] = {
      {"Duoline off", [](Api& api) { api.setDuolineModeImpl(false); }, TelvoxModeManager::Standard,
       "Duoline mode changes from API: modeFlag=0"},
      {"Duoline on", [](Api& api) { api.setDuolineModeImpl(true); }, TelvoxModeManager::Duoline,
       "Duoline mode changes from API: modeFlag=1"},
      {"mode 5", [](Api& api) { api.setTelvoxModeImpl(5); }, 5, "Telvox mode changes from API: modeFlag=5"},
      {"mode 7, no mode", [](Api& api) { api.setTelvoxModeImpl(7); }, -1, "Telvox mode changes from API: modeFlag=7"},
      {"mode -1, no mode", [](Api& api) { api.setTelvoxModeImpl(-1); }, -1,
       "Telvox mode changes from API: modeFlag=-1"},
  };
  for (const Case& c : cases) {
    for (int before = TelvoxModeManager::Standard; before <= TelvoxModeManager::LastMode; ++before) {
      VRQ::Misc::Runtime run;  // the row starts with the managers new
      SCOPED_TRACE(std::string(c.name) + " from mode " + std::to_string(before));
      ApiFixture a;
      startIn(before);
      a.api.setEventDispatchIF(&a.events);
      ScopedCapture capture("ADVUSERLOG");
      VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
      c.request(a.api);
      const int expected = c.after < 0 ? before : c.after;
      EXPECT_EQ(expected, manager().getTelvoxMode());
      const Lines answer = c.after < 0 ? Lines{} : Lines{"telvox " + std::to_string(expected)};
      EXPECT_EQ(answer, a.events.take());
      EXPECT_TRUE(capture.logger().contains(c.logLine));
    }
  }
}

TEST(ApiTelvox, TheConvergenceEventAsksTheManagerAndMarksModeSixAlone) {
  for (int mode = TelvoxModeManager::Standard; mode <= TelvoxModeManager::LastMode; ++mode) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(mode);
    ApiFixture a;
    startIn(mode);
    a.api.setEventDispatchIF(&a.events);
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    a.api.retrieveConvergenceImpl();
    EXPECT_EQ(Lines{"convergence " + std::to_string(manager().isConverged()) + (mode == 6 ? " 1" : " 0")},
              a.events.take());
    EXPECT_TRUE(capture.logger().contains("API initiated convergence state retrieval"));
  }
}

TEST(ApiTelvox, RetrieveTelvoxModeReportsTheManagersModeUntilTheFirstNotificationThenTheLastNotified) {
  ApiFixture a;
  startIn(TelvoxModeManager::Pbx);
  a.api.setEventDispatchIF(&a.events);
  a.api.retrieveTelvoxModeImpl();
  EXPECT_EQ(Lines{"telvox 3"}, a.events.take()) << "no notification yet: the manager's mode";
  manager().changeTelvoxMode(TelvoxModeManager::VoipMobileIdentity);
  EXPECT_EQ(Lines{"telvox 4"}, a.events.take());
  // The manager changes without telling: the answer is still the last told.
  manager().reset();
  a.api.retrieveTelvoxModeImpl();
  EXPECT_EQ(Lines{"telvox 4"}, a.events.take());
  // Any number is reported as it is.
  VRQ::ClientAPI::reportTelvoxModePref(&a.events, 9);
  EXPECT_EQ(Lines{"telvox 9"}, a.events.take());
}

TEST(ApiLocations, GetActiveLocationReportsTheActiveLocationAtOnceAndMarksTheUnspecificOne) {
  const struct Case {
    std::uint32_t id;
    std::wstring name;
    const char* event;
  } cases[] = {
      {10, L"Floor 2", "location 10 Floor 2 0"},
      {20, LocationInfo::otherLocation_, "location 20 Other 1"},
      // Exactly the unspecific name, letter case too.
      {21, L"other", "location 21 other 0"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.event);
    ApiFixture a;
    LivePrefs live;
    demoNetwork();
    networkGroup().setActiveLocationId(c.id, c.name);
    a.api.setEventDispatchIF(&a.events);
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    a.api.getActiveLocationImpl();
    EXPECT_EQ(Lines{c.event}, a.events.take());
    EXPECT_TRUE(capture.logger().lines().empty()) << "no line";
  }
}

TEST(ApiLocations, SetActiveLocationClosesTheMainWindowsDialogFirstAndTheGroupsNotificationAnswers) {
  for (bool dialogOpen : {false, true}) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(dialogOpen ? "a dialog open" : "no dialog");
    ApiFixture a;
    a.startSignedOut();
    LivePrefs live;
    demoNetwork();
    a.api.setEventDispatchIF(&a.events);
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    if (dialogOpen) {
      EXPECT_EQ(-1, whileADialogIsOpen(a, [&] {
                  a.api.setActiveLocationImpl(30);
                  EXPECT_EQ(10u, networkGroup().getActiveLocationId()) << "not while the dialog is open";
                }))
          << "the dialog was closed";
      a.advance(0);
    } else {
      a.api.setActiveLocationImpl(30);
    }
    EXPECT_EQ(30u, networkGroup().getActiveLocationId());
    EXPECT_EQ(Lines{"location 30 Gar\xc3\xa7on House 0"}, linesOf(a.events.take(), "location"));
    EXPECT_FALSE(capture.logger().linesWith("Active location change from API: 30").empty());
  }
}

TEST(ApiLocations, SetActiveLocationWithoutTheMainControllerChangesNothing) {
  ApiFixture a;
  LivePrefs live;
  demoNetwork();
  a.api.setEventDispatchIF(&a.events);
  ScopedCapture capture("ERROR");
  a.api.setActiveLocationImpl(30);
  EXPECT_EQ(10u, networkGroup().getActiveLocationId());
  EXPECT_TRUE(a.events.take().empty());
  EXPECT_TRUE(capture.logger().contains("MainWindowController is NULL"));
}

TEST(ApiLocations, TheLocationListComesInTheRecordsOrderWithItsTimeStamp) {
  ApiFixture a;
  LivePrefs live;
  demoNetwork();
  a.api.setEventDispatchIF(&a.events);
  ScopedCapture capture("ADVUSERLOG");
  VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
  a.api.retrieveLocationListImpl();
  EXPECT_EQ(Lines{kDemoList}, a.events.take());
  EXPECT_TRUE(capture.logger().contains("API initiated location list retrieval"));
  // The service's list again, refreshed: sent as received.
  LocationInfo refreshed;
  refreshed.addLocation(7, LocationInfo::kNoParent, "Annex");
  refreshed.setTimestamp(42);
  VRQ::Data::ProvisioningManager::instance().onLocationListReceived(refreshed);
  EXPECT_EQ(Lines{"locations 42 7/4294967295/Annex"}, linesOf(a.events.take(), "locations"));
  EXPECT_EQ(refreshed, networkGroup().getActiveCachedLocationInfo());
  EXPECT_EQ(42u, networkGroup().getActiveCachedLocationInfo().getTimestamp());
}

TEST(ApiLocations, WithoutADispatchInterfaceTheLocationListWritesNoLineWhileTheModeRetrievalDoes) {
  ApiFixture a;
  demoNetwork();
  ScopedCapture capture("ADVUSERLOG");
  VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
  a.api.retrieveLocationListImpl();
  EXPECT_TRUE(capture.logger().lines().empty());
  a.api.retrieveTelvoxModeImpl();
  EXPECT_TRUE(capture.logger().contains("API initiated telvox mode retrieval"));
  EXPECT_TRUE(a.events.take().empty());
}

}  // namespace
}  // namespace VRQTest
