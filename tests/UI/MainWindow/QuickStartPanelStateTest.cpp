// The quick-start panel's feature buttons: the feature table, the routes
// link in the PBX mode, and the one buddy-list button the presence switches
// and the service package leave visible.

#include <gtest/gtest.h>

#include "FakeMainWindowControls.h"
#include "UI/MainWindow/QuickStartPanelState.h"

namespace quickstartpanelstatetest {
namespace {

using S = VRQ::UI::QuickStartPanelState;

// Checks which buttons the panel state shows, without creating a window: QuickStartPanelState
// writes to fake controls, and the tests read them back by id. Each feature change is passed as
// one braced value with the feature bits, the mode and three presence switches, where fields left
// out keep their defaults. Fake controls keep their state between calls, so a test clears them or
// relies on what the previous call left.
class QuickStartPanelStateTest : public ::testing::Test {
 protected:
  bool shown(UINT id) { return controls_.controls[id].shown(); }
  VRQTest::FakeMainWindowControls controls_;
  // Takes controls_ in its constructor, so it has to be declared after it.
  S state_{controls_};
};

TEST_F(QuickStartPanelStateTest, WithoutFeaturesOnlyDirectoryPreferencesAndThePortalRemain) {
  state_.onEnabledFeaturesChanged({});
  for (UINT id :
       {S::Id::quickStartMakeACallButton, S::Id::quickStartCallLogsButton, S::Id::quickStartChatButton,
        S::Id::quickStartInstantMessagingButton, S::Id::quickStartSendFileButton, S::Id::quickStartSharingButton,
        S::Id::quickStartRoutesContainer, S::Id::quickStartFriendsOnlineButton, S::Id::quickStartNetworkPresenceButton,
        S::Id::quickStartFavoritesButton, S::Id::quickStartFavoritesPresenceButton})
    EXPECT_FALSE(shown(id)) << id;
  for (UINT id :
       {S::Id::quickStartDirectoryButton, S::Id::quickStartDirectoryContainer, S::Id::quickStartPreferencesButton,
        S::Id::quickStartPortivoContainer, S::Id::quickStartPortivoLink, S::Id::quickStartBigPortivoLink})
    EXPECT_TRUE(shown(id)) << id;
}

TEST_F(QuickStartPanelStateTest, EachFeatureBitShowsItsButtons) {
  struct Row {
    std::uint32_t bits;
    int mode;
    UINT button;
  };
  // Two buttons hang on the bit 0x00800000, while any one of 0x80, 0x100 and 0x200 is enough for
  // sharing.
  const Row rows[] = {
      {0x00800000, 0, S::Id::quickStartMakeACallButton},
      {0x00800000, 0, S::Id::quickStartCallLogsButton},
      {0x4, 0, S::Id::quickStartChatButton},
      {0x20, 0, S::Id::quickStartInstantMessagingButton},
      {0x40, 0, S::Id::quickStartSendFileButton},
      {0x80, 0, S::Id::quickStartSharingButton},
      {0x100, 0, S::Id::quickStartSharingButton},
      {0x200, 0, S::Id::quickStartSharingButton},
      {0x8, 0, S::Id::quickStartRoutesContainer},
  };
  for (const Row& r : rows) {
    // Without this a button shown for one row could pass the next, as in the three sharing rows.
    controls_.controls.clear();
    state_.onEnabledFeaturesChanged({r.bits, r.mode});
    EXPECT_TRUE(shown(r.button)) << std::hex << r.bits;
  }
  // The controls are not cleared here: the last row has just shown the container with the same bit
  // in mode 0, so mode 3 must actively hide it.
  state_.onEnabledFeaturesChanged({0x8, 3});
  EXPECT_FALSE(shown(S::Id::quickStartRoutesContainer)) << "no routes in the PBX mode";
}

TEST_F(QuickStartPanelStateTest, OneBuddyListButtonByPresenceSwitches) {
  struct Row {
    bool xcap, network, old;
    std::uint32_t bits;
    UINT visible;  // 0: none
  };
  const Row rows[] = {
      {true, true, false, 0, S::Id::quickStartFavoritesPresenceButton},
      {true, false, true, 0x00080000, S::Id::quickStartFavoritesButton},
      {false, false, true, 0x00080000, S::Id::quickStartNetworkPresenceButton},
      {false, true, true, 0, S::Id::quickStartFriendsOnlineButton},
      {false, false, false, 0x00080000, 0},
  };
  // Nothing is cleared between rows, so each change must also hide the button that the row before
  // it showed.
  for (const Row& r : rows) {  // one after the other, as the switches change in a run
    SCOPED_TRACE(::testing::Message() << r.xcap << r.network << r.old << " " << r.bits);
    state_.onEnabledFeaturesChanged({r.bits, 0, r.xcap, r.network, r.old});
    for (UINT button : {S::Id::quickStartFriendsOnlineButton, S::Id::quickStartNetworkPresenceButton,
                        S::Id::quickStartFavoritesButton, S::Id::quickStartFavoritesPresenceButton}) {
      // A button shows when it and its container do.
      EXPECT_EQ(button == r.visible, shown(button) && shown(button + 1)) << button;
    }
  }
}

TEST_F(QuickStartPanelStateTest, OutlooksAddressBookFoldsTheDirectoryAway) {
  state_.onMSOfficePrefsChanged(true);
  EXPECT_TRUE(controls_.controls[S::Id::quickStartDirectoryContainer].collapsed);
  EXPECT_TRUE(controls_.controls[S::Id::quickStartDirectoryButton].enabled) << "the button's own state is left alone";
  state_.onMSOfficePrefsChanged(false);
  EXPECT_FALSE(controls_.controls[S::Id::quickStartDirectoryContainer].collapsed);
}

}  // namespace
}  // namespace quickstartpanelstatetest
