// The quick-start panel's feature buttons: the feature table, the routes
// link in the PBX mode, and the one buddy-list button the presence switches
// and the service package leave visible.

#include <gtest/gtest.h>

#include "FakeMainWindowControls.h"
#include "UI/MainWindow/QuickStartPanelState.h"

namespace quickstartpanelstatetest {
namespace {

using S = VRQ::UI::QuickStartPanelState;

class QuickStartPanelStateTest : public ::testing::Test {
 protected:
  bool shown(UINT id) { return controls_.controls[id].shown(); }
  VRQTest::FakeMainWindowControls controls_;
  S state_{controls_};
};

TEST_F(QuickStartPanelStateTest, WithoutFeaturesOnlyDirectoryPreferencesAndThePortalRemain) {
  state_.onEnabledFeaturesChanged({});
  for (UINT id : {S::kMakeACallButton, S::kCallLogsButton, S::kChatButton, S::kInstantMessagingButton,
                  S::kSendFileButton, S::kSharingButton, S::kRoutesContainer, S::kFriendsOnlineButton,
                  S::kNetworkPresenceButton, S::kFavoritesButton, S::kFavoritesPresenceButton})
    EXPECT_FALSE(shown(id)) << id;
  for (UINT id : {S::kDirectoryButton, S::kDirectoryContainer, S::kPreferencesButton, S::kPortivoContainer,
                  S::kPortivoLink, S::kBigPortivoLink})
    EXPECT_TRUE(shown(id)) << id;
}

TEST_F(QuickStartPanelStateTest, EachFeatureBitShowsItsButtons) {
  struct Row {
    std::uint32_t bits;
    int mode;
    UINT button;
  };
  const Row rows[] = {
      {0x00800000, 0, S::kMakeACallButton}, {0x00800000, 0, S::kCallLogsButton}, {0x4, 0, S::kChatButton},
      {0x20, 0, S::kInstantMessagingButton}, {0x40, 0, S::kSendFileButton},     {0x80, 0, S::kSharingButton},
      {0x100, 0, S::kSharingButton},         {0x200, 0, S::kSharingButton},     {0x8, 0, S::kRoutesContainer},
  };
  for (const Row& r : rows) {
    controls_.controls.clear();
    state_.onEnabledFeaturesChanged({r.bits, r.mode});
    EXPECT_TRUE(shown(r.button)) << std::hex << r.bits;
  }
  state_.onEnabledFeaturesChanged({0x8, 3});
  EXPECT_FALSE(shown(S::kRoutesContainer)) << "no routes in the PBX mode";
}

TEST_F(QuickStartPanelStateTest, OneBuddyListButtonByPresenceSwitches) {
  struct Row {
    bool xcap, network, old;
    std::uint32_t bits;
    UINT visible;  // 0: none
  };
  const Row rows[] = {
      {true, true, false, 0, S::kFavoritesPresenceButton},       {true, false, true, 0x00080000, S::kFavoritesButton},
      {false, false, true, 0x00080000, S::kNetworkPresenceButton}, {false, true, true, 0, S::kFriendsOnlineButton},
      {false, false, false, 0x00080000, 0},
  };
  for (const Row& r : rows) {  // one after the other, as the switches change in a run
    SCOPED_TRACE(::testing::Message() << r.xcap << r.network << r.old << " " << r.bits);
    state_.onEnabledFeaturesChanged({r.bits, 0, r.xcap, r.network, r.old});
    for (UINT button : {S::kFriendsOnlineButton, S::kNetworkPresenceButton, S::kFavoritesButton,
                        S::kFavoritesPresenceButton}) {
      // A button shows when it and its container do.
      EXPECT_EQ(button == r.visible, shown(button) && shown(button + 1)) << button;
    }
  }
}

TEST_F(QuickStartPanelStateTest, OutlooksAddressBookFoldsTheDirectoryAway) {
  state_.onMSOfficePrefsChanged(true);
  EXPECT_TRUE(controls_.controls[S::kDirectoryContainer].collapsed);
  EXPECT_TRUE(controls_.controls[S::kDirectoryButton].enabled) << "the button's own state is left alone";
  state_.onMSOfficePrefsChanged(false);
  EXPECT_FALSE(controls_.controls[S::kDirectoryContainer].collapsed);
}

}  // namespace
}  // namespace quickstartpanelstatetest
