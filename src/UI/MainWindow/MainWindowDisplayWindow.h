#pragma once
// The main window as its displays see it: its menus, controls and
// notification floater, and its controller's operations.

#include "UI/MainWindow/MainWindowDisplays.h"

namespace VRQ {
namespace UI {

class MainWindow;

class MainWindowDisplayWindow final : public MainWindowDisplays::Window {
 public:
  explicit MainWindowDisplayWindow(MainWindow& window) : window_(window) {}

  // The tray menu's entries, filled from the skin's list of texts.
  void createSystrayMenu();
  void resetSystrayMenu();
  void setSystrayMenuTexts(const std::vector<std::wstring>& texts);

  CWnd& frame() override;
  HMENU systrayMenu() override;
  SkinMenu& statusMenu() override;
  void changeMenu(IMainWindowControls::Menu menu, UINT id, bool on, bool enabling) override;
  bool commandBuilt(UINT id) override;
  void refreshMenus() override;
  void setMenuText(UINT id, const std::wstring& text) override;
  void setPresenceViewItems(bool watchersVisible, int watchersSeparators, bool authorizationVisible) override;
  std::wstring buildSystrayTooltip() override;
  void setWindowTitle(const std::wstring& key) override;
  void setConverged(bool converged) override;
  void updateK700xButtons() override;
  void onDoNotDisturbStateChanged(bool isActive, bool isAllowed) override;
  void setStatusControl(int displayState, const std::wstring& note, const std::wstring& text) override;
  bool hasToggleButtons() override;
  void setClientSizeLimits(const SIZE& minimum, const SIZE& maximum) override;
  void showMainWindow() override;
  bool placeCallForwardNotification() override;
  void slideCallForwardNotification() override;
  void hideCallForwardNotification() override;
  bool isLogout() override;
  bool isEmergencyMode() override;
  std::uint32_t enabledFeatures() override;
  std::wstring proxy() override;
  int newMissedCallsCount() override;
  void clearDoNotDisturbState() override;
  void changeDoNotDisturbState() override;
  void openCallLogs(int* list) override;
  void openCallPickup() override;
  void saveStartupClientView(int viewId) override;
  void updateMSOfficeSettings() override;
  void onVideoReceive() override;
  void onVideoCheck() override;
  bool openView(int viewId, const std::wstring& data) override;
  void closeView(int viewId) override;
  void showWarningBox(const std::wstring& text) override;
  void applyAlwaysOnTop(HWND window) override;
  bool fullScreenVideoActive() override;
  void setKeypadMessageWaiting(bool waiting) override;
  // The service's presence lists as the data library's directory copies them.
  int xcapMode() override;
  std::vector<VRQ::Net::XCAPTypes::ListEntry> pendingList() override;
  std::vector<VRQ::Net::XCAPTypes::ListEntry> oldPendingList() override;
  int retrieveWithIdType() override;
  std::wstring mobileModeLabel() override;
  std::wstring fixedModeLabel() override;

 private:
  std::shared_ptr<const Data::ServicePackage> servicePackage() const;

  MainWindow& window_;
  std::wstring forwardedData_;
};

}  // namespace UI
}  // namespace VRQ
