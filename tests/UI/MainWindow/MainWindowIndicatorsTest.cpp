// The desk-phone indicator buttons and the check mark of the docked view's
// feature button.

#include <gtest/gtest.h>

#include "FakeMainWindowControls.h"
#include "DisplaysFixture.h"
#include "UI/MainWindow/MainWindowIndicators.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace {

using VRQ::UI::MainWindowIndicators;

// The fixture is itself the Host the indicators call back, so a test steers them through toggles_
// and reads results from allowed_ and the fake controls. controls_ is declared ahead of
// indicators_ so that it exists when the indicators are built on it.
class MainWindowIndicatorsTest : public VRQTest::DisplaysFixture, public MainWindowIndicators::Host {
 protected:
  void updateK700xButtons() override {}
  // Keeps just the second argument; the first does not matter to these tests.
  void onDoNotDisturbStateChanged(bool, bool isAllowed) override { allowed_ = isAllowed; }
  bool hasToggleButtons() override { return toggles_; }
  void updateWindow() override {}

  VRQTest::FakeMainWindowControls controls_;
  MainWindowIndicators indicators_{controls_, *this};
  bool allowed_ = false;
  bool toggles_ = true;
};

TEST_F(MainWindowIndicatorsTest, TheDeskPhoneStateSetsBothButtons) {
  struct Row {
    unsigned state;
    int button;
    const wchar_t* tooltip;
  };
  // States 0 and 2 share one expected look and 3 and 4 the other, checked on both buttons; state 1
  // has no row.
  const Row rows[] = {{0, 1, L"TOOLTIP_K700XCONNECTING"},
                      {2, 1, L"TOOLTIP_K700XCONNECTING"},
                      {3, 0, L"TOOLTIP_K700XCONNECTED"},
                      {4, 0, L"TOOLTIP_K700XCONNECTED"}};
  for (const Row& r : rows) {
    indicators_.onDeskPhoneStateChanged(r.state);
    for (UINT id : {MainWindowIndicators::Id::mainWindowK700X, MainWindowIndicators::Id::mainWindowK700XNoDisconnect}) {
      EXPECT_EQ(r.button, controls_.controls[id].state) << r.state;
      EXPECT_EQ(r.tooltip, controls_.controls[id].properties[L"tooltip"]) << r.state;
    }
  }
  // State 4 ended the loop with both buttons at 0, so here the first must move to 2 while the
  // second still shows that 0.
  indicators_.onDeskPhoneStateChanged(5);
  EXPECT_EQ(2, controls_.controls[MainWindowIndicators::Id::mainWindowK700X].state);
  EXPECT_EQ(L"TOOLTIP_K700XNOTCONNECTED",
            controls_.controls[MainWindowIndicators::Id::mainWindowK700X].properties[L"tooltip"]);
  EXPECT_EQ(0, controls_.controls[MainWindowIndicators::Id::mainWindowK700XNoDisconnect].state) << "left as it was";

  // Forwarding stays on for both calls below, so the differing answers for 3 and 4 come from the
  // state alone.
  VRQ::Data::PreferencesManager::instance().getUserSettings().setCallForward(true, L"sip:desk@example.com");
  indicators_.onDeskPhoneStateChanged(3);
  EXPECT_FALSE(allowed_) << "connected with call forwarding: Do Not Disturb is not allowed";
  indicators_.onDeskPhoneStateChanged(4);
  EXPECT_TRUE(allowed_);
}

TEST_F(MainWindowIndicatorsTest, OneFeatureButtonIsCheckedForTheDockedView) {
  indicators_.checkFeatureButton(5912);
  EXPECT_TRUE(controls_.controls[5333].checked);
  indicators_.checkFeatureButton(6250);
  EXPECT_FALSE(controls_.controls[5333].checked);
  EXPECT_TRUE(controls_.controls[5349].checked);
  indicators_.checkFeatureButton(5423);  // a view without a button only unchecks
  EXPECT_FALSE(controls_.controls[5349].checked);
  EXPECT_EQ(0u, indicators_.checkedFeatureButton());
  // The unknown view above left no button checked, so a check on 5333 now could come only from
  // this call, which did check it while toggles_ was true.
  toggles_ = false;
  indicators_.checkFeatureButton(5912);
  EXPECT_FALSE(controls_.controls[5333].checked) << "without toggle buttons nothing is checked";
}

}  // namespace
