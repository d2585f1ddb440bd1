// The miscellaneous and user-interface pages: which of their groups show by
// the account's features, the Telvox mode, the client ini and the skin mode,
// whether the window lists them, and what the miscellaneous page stores.
#include <gtest/gtest.h>

#include <string>

#include "FeaturePagesFixture.h"
#include "UI/Preferences/MiscPrefsPage.h"
#include "UI/Preferences/UserIntfPrefsPage.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/UserIntfPrefs.h"

namespace miscuipagestest {
namespace {

using VRQ::UI::MiscPrefsPage;
using VRQ::UI::UserIntfPrefsPage;
namespace C = VRQ::UI::PrefsCategory;

constexpr std::uint32_t kIM = C::INSTANT_MESSAGING;  // bit 5
constexpr std::uint32_t kCalls = C::CALLS_AND_MEDIA;  // bit 23
constexpr std::uint32_t kAll = 0xffffffffu;

struct Row {
  const char* name;
  std::uint32_t features;
  int telvoxMode;
  bool clearSwitch;  // the client ini offers clearing private data
  int skinMode;
  // The miscellaneous page: collapsed groups, and whether it is listed.
  bool ignoreCollapsed, doubleClickCollapsed, privateDataCollapsed, miscListed;
  // The user-interface page.
  bool closeCollapsed, emergencyCollapsed, closeWarningEnabled;
};

class CollapseRulesTest : public VRQTest::FeaturePagesFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CollapseRulesTest, TheGroupsAndTheListingFollowTheFeaturesTheModeTheIniAndTheSkinMode) {
  const Row& row = GetParam();
  if (row.clearSwitch) VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nClearPrivateDataEnabled=1\n");
  prefs().getUserIntfPrefs().setSkinMode(row.skinMode);
  telvoxMode(row.telvoxMode);
  setPackage(row.features);
  ASSERT_NE(nullptr, open(C::MISC));
  MiscPrefsPage* misc = page<MiscPrefsPage>(C::MISC);
  UserIntfPrefsPage* ui = page<UserIntfPrefsPage>(C::USERINTF);
  ASSERT_NE(nullptr, misc);
  ASSERT_NE(nullptr, ui);
  EXPECT_EQ(row.miscListed, listed(C::MISC));
  EXPECT_TRUE(listed(C::USERINTF)) << "the theme is always there to choose";
  EXPECT_EQ(row.ignoreCollapsed, collapsed(misc->ignoreGroup_));
  EXPECT_EQ(row.doubleClickCollapsed, collapsed(misc->doubleClickGroup_));
  EXPECT_EQ(!row.doubleClickCollapsed, enabled(misc->doubleClickGroup_));
  EXPECT_EQ(row.privateDataCollapsed, collapsed(misc->privateDataGroup_));
  EXPECT_EQ(!row.privateDataCollapsed, enabled(misc->privateDataGroup_));

  choose(C::USERINTF);
  EXPECT_EQ(row.closeCollapsed, collapsed(ui->closeGroup_));
  EXPECT_EQ(row.emergencyCollapsed, collapsed(ui->emergencyGroup_));
  EXPECT_EQ(row.closeWarningEnabled, enabled(ui->dontWarnOnClose_));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CollapseRulesTest,
    ::testing::Values(
        // ignore, double click, private data, misc listed | close, emergency, close warning enabled
        Row{"EverythingOnDockedCalls", kAll, 0, true, 1, false, false, false, true, true, false, true},
        Row{"EverythingOnSessionWindows", kAll, 0, true, 2, false, false, false, true, false, false, true},
        Row{"NoImWithCallsModeTwoIniOff", kAll & ~kIM, 2, false, 2, true, true, true, true, false, true, true},
        Row{"CallsWithoutImShowTheIgnoreButtonOnly", kAll & ~kIM, 0, false, 2, false, true, true, true, false,
            false, true},
        Row{"NoCallsIniOffLeavesTheMiscPageOut", kAll & ~kCalls, 0, false, 2, true, true, true, false, true, true,
            true},
        Row{"NoCallsIniOnKeepsTheMiscPageForPrivateData", kAll & ~kCalls, 0, true, 2, true, true, false, true,
            true, true, true},
        Row{"DockedCallsModeThreeShowTheEmergencyWarning", kAll, 3, false, 1, false, false, true, true, true,
            false, true},
        Row{"DuolineDisablesTheCloseWarning", kAll, 1, false, 2, false, false, true, true, false, true, false},
        Row{"NoCallsOnDockedCalls", kAll & ~kCalls, 6, true, 1, true, true, false, true, true, true, true}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

class UserIntfGroupsTest : public VRQTest::FeaturePagesFixture {};

TEST_F(UserIntfGroupsTest, AnOtherSkinModeLeavesTheUserInterfaceGroupsAsTheyAre) {
  prefs().getUserIntfPrefs().setSkinMode(0);
  telvoxMode(1);
  ASSERT_NE(nullptr, open(C::USERINTF));
  UserIntfPrefsPage* ui = page<UserIntfPrefsPage>(C::USERINTF);
  ASSERT_NE(nullptr, ui);
  EXPECT_FALSE(collapsed(ui->closeGroup_));
  EXPECT_FALSE(collapsed(ui->emergencyGroup_));
  EXPECT_FALSE(enabled(ui->dontWarnOnClose_)) << "the close warning follows the mode in every skin mode";
}

class MiscPageTest : public VRQTest::FeaturePagesFixture {
 protected:
  MiscPrefsPage* openPage() {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nClearPrivateDataEnabled=1\n");
    open(C::MISC);
    return page<MiscPrefsPage>(C::MISC);
  }
  static VRQ::Data::MiscPrefs& misc() { return prefs().getMiscPrefs(); }
};

TEST_F(MiscPageTest, TheStoredChoicesCheckTheirButtons) {
  misc().setIgnoreButton(1);
  misc().setDoubleClickAction(7);
  misc().setClearPrivateData(true);
  MiscPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_FALSE(checked(p->ignoreThisClient_));
  EXPECT_TRUE(checked(p->ignoreNetworkContacts_));
  EXPECT_FALSE(checked(p->callUser_));
  EXPECT_TRUE(checked(p->sendIM_)) << "any action other than 0 sends an instant message";
  EXPECT_TRUE(checked(p->clearPrivateData_));
}

TEST_F(MiscPageTest, TheRadioPairsStoreZeroOrOne) {
  MiscPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->ignoreNetworkContacts_);
  click(p->sendIM_);
  EXPECT_FALSE(checked(p->ignoreThisClient_));
  EXPECT_FALSE(checked(p->callUser_));
  ok();
  EXPECT_EQ(1, misc().getIgnoreButton());
  EXPECT_EQ(1, misc().getDoubleClickAction());

  p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->ignoreThisClient_);
  click(p->callUser_);
  ok();
  EXPECT_EQ(0, misc().getIgnoreButton());
  EXPECT_EQ(0, misc().getDoubleClickAction());
}

TEST_F(MiscPageTest, APairWithNeitherButtonCheckedStoresOne) {
  MiscPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  p->ignoreThisClient_.SetCheck(BST_UNCHECKED);
  p->callUser_.SetCheck(BST_UNCHECKED);
  click(p->clearPrivateData_);
  ok();
  EXPECT_EQ(1, misc().getIgnoreButton());
  EXPECT_EQ(1, misc().getDoubleClickAction());
}

TEST_F(MiscPageTest, OnlyTheClearDataBoxClickedStoresAllThreeValues) {
  MiscPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->clearPrivateData_);
  EXPECT_TRUE(p->isDirty());
  ok();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(misc().getClearPrivateData());
  EXPECT_EQ(0, misc().getIgnoreButton());
  EXPECT_EQ(0, misc().getDoubleClickAction());
  stored([](VRQ::Data::PreferencesManager& disk) { EXPECT_TRUE(disk.getMiscPrefs().getClearPrivateData()); });
}

TEST_F(MiscPageTest, TheGroupsFollowAChangeOfTheFeaturesWhileTheWindowIsOpen) {
  MiscPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_FALSE(collapsed(p->doubleClickGroup_));
  setPackage(kAll & ~kIM);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(collapsed(p->doubleClickGroup_));
  setPackage(kAll);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(collapsed(p->doubleClickGroup_));
}

}  // namespace
}  // namespace miscuipagestest
