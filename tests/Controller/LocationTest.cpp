#include <gtest/gtest.h>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqnetwork/LocationInfo.h"

namespace VRQTest {
namespace {

using VRQ::Controller::IControllerViews;
using VRQ::Net::Opi::LocationInfo;

const char* const kWarning =
    "box LOCATION_WARNING_DLG_TEXT / LOCATION_WARNING_DLG_TITLE icon 0 key 3 check LOCATION_WARNING_DLG_DONTSHOW";

LocationInfo officeAndOther() {
  LocationInfo info;
  info.addLocation(1, LocationInfo::kNoParent, "Office");
  info.addLocation(2, 1, "Floor 1");
  info.addLocation(9, LocationInfo::kNoParent, "Other");
  return info;
}

struct LocationTest : ::testing::Test {
  ControllerFixture f;
  LocationTest() {
    f.setIni("[Client]\nUseLocation=1\n");
    f.prefs().getNetworkPrefs().setActiveCachedLocationInfo(officeAndOther());
  }
  // The select-location dialog answers `result`, choosing `chosen` on OK.
  void answer(int result, std::uint32_t chosen = 0) {
    f.views.dialog = [=](int, VRQ::Controller::LoginRequest& r) {
      preselected = r.locationId;
      if (result == 0) r.locationId = chosen;
      return result;
    };
  }
  std::uint32_t preselected = 0;
};

TEST_F(LocationTest, WithTheFeatureOffNothingIsOfferedOrWarned) {
  f.setIni("[Client]\nUseLocation=0\n");
  auto& ctl = f.start();
  ctl.onLocation();
  ctl.onLocationListUpdated(true);
  f.runQueues();
  ctl.checkAndDoLocationWarning(LocationInfo::otherLocation_);
  EXPECT_TRUE(f.views.take().empty());
}

TEST_F(LocationTest, WithoutAListTheUserIsToldSo) {
  f.prefs().getNetworkPrefs().setActiveCachedLocationInfo(LocationInfo());
  f.start().onLocation();
  EXPECT_EQ(f.views.take(), (Lines{"ask LOCATION_NOINFO_MSG / LOCATION_NOINFO_CAPTION type 0 icon 1"}));
}

TEST_F(LocationTest, OkStoresTheChosenLeafAndTheActiveOneIsPreselected) {
  f.prefs().getNetworkPrefs().setActiveLocationId(2, L"Floor 1");
  answer(0, 9);
  f.start().onLocation();
  EXPECT_EQ(f.views.take(), (Lines{"dialog 5310"}));
  EXPECT_EQ(2u, preselected);
  EXPECT_EQ(9u, f.settings().getActiveLocationId());
}

// The list reaches the choice as the service sent it, through the profile,
// and the location chosen is stored with its name, which the preferences'
// User page and the main window show.
TEST_F(LocationTest, TheChosenLocationFromTheServicesListIsStoredWithItsName) {
  answer(0, 2);
  f.start().onLocation();
  EXPECT_EQ(f.views.take(), (Lines{"dialog 5310"}));
  EXPECT_EQ(2u, f.prefs().getNetworkPrefs().getActiveLocationId());
  EXPECT_EQ(L"Floor 1", f.prefs().getNetworkPrefs().getActiveLocationString());
}

TEST_F(LocationTest, CancelKeepsAValidLocationAndFallsBackToOtherWithTheWarning) {
  struct Case {
    std::uint32_t active;
    std::wstring activeName;
    int result;
    std::uint32_t after;
    bool warned;
  };
  for (const Case& c : {Case{2, L"Floor 1", 1, 2, false}, Case{77, L"", 1, 9, true}, Case{77, L"", -1, 9, true},
                        Case{9, L"Other", 1, 9, true}}) {
    SCOPED_TRACE(testing::Message() << "active " << c.active << " result " << c.result);
    ControllerFixture g;
    g.setIni("[Client]\nUseLocation=1\n");
    g.prefs().getNetworkPrefs().setActiveCachedLocationInfo(officeAndOther());
    g.prefs().getNetworkPrefs().setActiveLocationId(c.active, c.activeName);
    g.views.dialog = [&](int, VRQ::Controller::LoginRequest&) { return c.result; };
    g.start().onLocation();
    Lines expected{"dialog 5310"};
    if (c.warned) expected.push_back(kWarning);
    EXPECT_EQ(g.views.take(), expected);
    EXPECT_EQ(c.after, g.settings().getActiveLocationId());
  }
}

TEST_F(LocationTest, AListUpdateOffersTheChoiceFromTheRecursiveQueueWhenAskedOrWhenTheActiveIdIsGone) {
  struct Case {
    bool choose;
    std::uint32_t active;
    bool offered;
  };
  for (const Case& c : {Case{false, 2, false}, Case{true, 2, true}, Case{false, 77, true}}) {
    SCOPED_TRACE(testing::Message() << "choose " << c.choose << " active " << c.active);
    ControllerFixture g;
    g.setIni("[Client]\nUseLocation=1\n");
    g.prefs().getNetworkPrefs().setActiveCachedLocationInfo(officeAndOther());
    g.prefs().getNetworkPrefs().setActiveLocationId(c.active, L"");
    g.views.dialog = [](int, VRQ::Controller::LoginRequest&) { return 0; };
    auto& ctl = g.start();
    ctl.onLocationListUpdated(c.choose);
    // Nothing is shown from the call itself.
    EXPECT_TRUE(g.views.take().empty());
    EXPECT_EQ(c.offered ? 1u : 0u, g.recursiveQueue.runAll());
    EXPECT_EQ(!g.views.take().empty(), c.offered);
  }
}

TEST_F(LocationTest, TheServicesListReachingTheNetworkPreferencesOffersTheChoiceWhenItChangedUnderTheUser) {
  LocationInfo withoutFloor;
  withoutFloor.addLocation(1, LocationInfo::kNoParent, "Office");
  withoutFloor.addLocation(9, LocationInfo::kNoParent, "Other");
  LocationInfo restamped = officeAndOther();
  restamped.setTimestamp(42);
  struct Case {
    const char* what;
    std::uint32_t active;
    LocationInfo cached;
    LocationInfo received;
    bool offered;
  };
  const Case cases[] = {
      {"the same locations under a new stamp", 2, officeAndOther(), restamped, false},
      {"a list that still holds the chosen location", 1, officeAndOther(), withoutFloor, false},
      {"a list without the chosen location", 2, officeAndOther(), withoutFloor, true},
      {"the first list, nothing chosen yet", LocationInfo::kNoParent, LocationInfo(), officeAndOther(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerFixture g;
    g.setIni("[Client]\nUseLocation=1\n");
    g.prefs().getNetworkPrefs().setActiveCachedLocationInfo(officeAndOther());
    VRQ::Data::NetworkPrefs& network = g.prefs().getNetworkPrefs();
    if (c.active != LocationInfo::kNoParent) network.setActiveLocationId(c.active, L"");
    network.setActiveCachedLocationInfo(c.cached);
    g.views.dialog = [](int, VRQ::Controller::LoginRequest&) { return 0; };
    g.prefs().enableListeners(true);
    g.start();
    // What the provisioning manager does with each list the service sends.
    network.setActiveCachedLocationInfo(c.received);
    EXPECT_TRUE(g.views.take().empty());
    EXPECT_EQ(c.offered ? 1u : 0u, g.recursiveQueue.runAll());
    EXPECT_EQ(c.offered ? Lines{"dialog 5310"} : Lines{}, g.views.take());
  }
}

TEST_F(LocationTest, ALocationChangeReachesTheNetworkLibraryAndWarnsOnlyForOther) {
  auto& ctl = f.start();
  ctl.onLocationChanged(2, L"Floor 1");
  EXPECT_TRUE(f.views.take().empty());
  ctl.onLocationChanged(9, LocationInfo::otherLocation_);
  EXPECT_EQ(f.views.take(), (Lines{kWarning}));
  // An empty list never warns, whatever the name.
  f.prefs().getNetworkPrefs().setActiveCachedLocationInfo(LocationInfo());
  ctl.checkAndDoLocationWarning(LocationInfo::otherLocation_);
  EXPECT_TRUE(f.views.take().empty());
}

}  // namespace
}  // namespace VRQTest
