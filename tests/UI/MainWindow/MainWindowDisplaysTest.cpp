// The displays put together over a frame with real controls: a sign-in
// reaches the connect button, the status menu and the tray; a status change
// checks the menu and names the status in the tray; the features take the
// Do Not Disturb entry away again.

#include <gtest/gtest.h>
#include <afxwin.h>
#include <win/tray.h>

#include <map>
#include <string>
#include <vector>

#include "DisplaysFixture.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SmartCollapsible.h"
#include "UI/MainWindow/MainWindowDisplays.h"
#include "vrqdata/UserStatusManager.h"

namespace {

using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::IMainWindowControls;
using VRQ::UI::MainWindowDisplays;

// A popup with no owner and without WS_VISIBLE: a real window that can hold controls but never
// shows up by itself. It destroys its window in its own destructor, while the object is still a
// complete `Frame`.
class Frame : public CWnd {
 public:
  Frame() { CreateEx(0, nullptr, L"Orvelle", WS_POPUP, 0, 0, 300, 500, nullptr, nullptr); }
  ~Frame() override { DestroyWindow(); }
};

// The test object itself plays the window around the displays. Only the answers the test looks at
// are kept, in `enabled_`, `shown_` and `status_`; the remaining overrides do nothing or give a
// fixed answer, enough for the displays to run.
class MainWindowDisplaysTest : public VRQTest::DisplaysFixture, public MainWindowDisplays::Window {
 protected:
  MainWindowDisplaysTest() {
    statusMenu_.createPopup();
    trayMenu_ = CreatePopupMenu();
    connect_.create(&frame_, 5355, 3);
    // Comes last because the displays receive this object as their window and may ask it at once
    // for the frame and the menus, which therefore have to exist already.
    displays_.reset(new MainWindowDisplays(*this, *timers_, &queue_, &queue_, true, VRQTest::runMainWindowServices()));
  }
  ~MainWindowDisplaysTest() override {
    // The displays must go first. The maps and strings that the overrides write to are declared
    // after `displays_`, so left to the automatic order they would be destroyed before it, and the
    // tray menu would be gone too.
    displays_.reset();
    DestroyMenu(trayMenu_);
  }

  CWnd& frame() override { return frame_; }
  HMENU systrayMenu() override { return trayMenu_; }
  VRQ::UI::SkinMenu& statusMenu() override { return statusMenu_; }
  // `enabling` chooses the map: true records whether the entry is enabled, false whether it is
  // shown. The menu is not recorded, so the same id in two menus shares one entry and the latest
  // call wins.
  void changeMenu(IMainWindowControls::Menu, UINT id, bool on, bool enabling) override {
    (enabling ? enabled_ : shown_)[id] = on;
  }
  void refreshMenus() override {}
  void setMenuText(UINT, const std::wstring&) override {}
  void setPresenceViewItems(bool, int, bool) override {}
  // Built from the status manager and not from anything the displays pass in, so the manager has
  // to hold the new status before the displays are told of a change.
  std::wstring buildSystrayTooltip() override {
    return L"Status: " + VRQ::Data::UserStatusManager::presenceInfoToString(
                             VRQ::Data::UserStatusManager::instance().getMyStatus());
  }
  void setWindowTitle(const std::wstring&) override {}
  void setConverged(bool) override {}
  void updateK700xButtons() override {}
  void onDoNotDisturbStateChanged(bool, bool) override {}
  void setStatusControl(int displayState, const std::wstring&, const std::wstring& text) override {
    // State 1 with the text "Away" is kept as "1 Away", so one comparison covers both.
    status_ = std::to_wstring(displayState) + L" " + text;
  }
  bool hasToggleButtons() override { return true; }
  void setClientSizeLimits(const SIZE&, const SIZE&) override {}
  void showMainWindow() override {}
  bool placeCallForwardNotification() override { return false; }
  void slideCallForwardNotification() override {}
  void hideCallForwardNotification() override {}
  bool isLogout() override { return false; }
  bool isEmergencyMode() override { return false; }
  std::uint32_t enabledFeatures() override { return features_; }
  std::wstring proxy() override { return L"proxy.example.com"; }
  int newMissedCallsCount() override { return 0; }
  void clearDoNotDisturbState() override {}
  void changeDoNotDisturbState() override {}
  void openCallLogs(int*) override {}
  void openCallPickup() override {}
  void saveStartupClientView(int) override {}
  void updateMSOfficeSettings() override {}
  void onVideoReceive() override {}
  void onVideoCheck() override {}
  bool openView(int, const std::wstring&) override { return true; }
  void closeView(int) override {}
  void showWarningBox(const std::wstring&) override {}
  void applyAlwaysOnTop(HWND) override {}
  bool fullScreenVideoActive() override { return false; }
  void setKeypadMessageWaiting(bool) override {}
  int xcapMode() override { return 0; }
  std::vector<VRQ::Net::XCAPTypes::ListEntry> pendingList() override { return {}; }
  std::vector<VRQ::Net::XCAPTypes::ListEntry> oldPendingList() override { return {}; }
  int retrieveWithIdType() override { return 0; }
  std::wstring mobileModeLabel() override { return L""; }
  std::wstring fixedModeLabel() override { return L""; }

  Frame frame_;
  VRQ::UI::SkinMenu statusMenu_;
  HMENU trayMenu_ = nullptr;
  VRQ::UI::SmartCollapsible<VRQ::UI::SkinMultiStateButton> connect_;
  std::unique_ptr<MainWindowDisplays> displays_;
  // Read afresh on every `enabledFeatures()` call, so a test can withdraw a feature simply by
  // assigning here and then announcing the change.
  std::uint32_t features_ = 0x00002000 | 0x00008000;
  std::map<UINT, bool> enabled_, shown_;
  std::wstring status_;
};

TEST_F(MainWindowDisplaysTest, ASignInReachesTheButtonTheStatusMenuAndTheTray) {
  displays_->statusMenu().createStatusMenu();
  // Greyed on purpose before the sign-in; otherwise the entry found enabled afterwards could have
  // been so from the start.
  displays_->statusMenu().enableStatusMenu(false);
  displays_->connection().onUserConnectionEvent(
      VRQ::UI::ConnectionDisplay::Events::ConnectionEvent_Connected, L"Connected");
  EXPECT_EQ(2u, connect_.getState());
  // An entry that does not exist fails this check as well: GetMenuState then returns -1, in which
  // the MF_GRAYED bits are set.
  EXPECT_FALSE(GetMenuState(statusMenu_.GetSafeHmenu(), 14000, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(enabled_[5370]) << "the tray's Manage Notes";
  // A copy of the tray's state at this moment. The tooltip check further down asks for the record
  // again, because this copy does not follow later changes.
  auto record = win::testing::TrayRecord();
  ASSERT_EQ(1u, record.size());
  EXPECT_TRUE(record[0].state.icon != nullptr);

  // The manager first, then the notification: the status control takes its text from the argument,
  // but the tooltip is put together from the manager.
  VRQ::Data::UserStatusManager::instance().setSelfPresence(PresenceStatusInfo(1, L"Away"));
  displays_->statusMenu().onUserStatusChanged(PresenceStatusInfo(1, L"Away"));
  EXPECT_EQ(L"1 Away", status_);
  EXPECT_TRUE(GetMenuState(statusMenu_.GetSafeHmenu(), 14002, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(L"Status: Away", win::testing::TrayRecord()[0].state.tip);

  features_ = 0x00002000;  // no Do Not Disturb any more
  displays_->features().onEnabledFeaturesChanged();
  // -1 means that the entry has been removed from the status menu, not merely greyed.
  EXPECT_EQ(-1, displays_->statusMenu().findMenuItemPosition(5358));
  EXPECT_FALSE(enabled_[5358]);
}

}  // namespace
