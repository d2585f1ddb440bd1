#pragma once
// Everything the main window shows beside its frame, put together: the tray
// icon, the presence-status menu, the connection display, the alerts and
// call indicators, the feature state, docking and the desk-phone and
// feature-button indicators. The frame gives what they need through one
// interface and hands its listener calls on to them.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Skin/ControlIds.h"
#include "UI/MainWindow/ConnectionDisplay.h"
#include "UI/MainWindow/DynamicAlerts.h"
#include "UI/MainWindow/MainWindowDocking.h"
#include "UI/MainWindow/MainWindowFeatures.h"
#include "UI/MainWindow/MainWindowIndicators.h"
#include "UI/MainWindow/MainWindowServices.h"
#include "UI/MainWindow/PresenceStatusMenu.h"
#include "UI/MainWindow/SystrayIcon.h"
#include "UI/MainWindow/WindowControls.h"

class CWnd;

namespace VRQ {
class ActionQueue;
class TimerScheduler;
namespace UI {

class SkinMenu;

class MainWindowDisplays final : private SystrayIcon::Host,
                                 private PresenceStatusMenu::Host,
                                 private ConnectionDisplay::Host,
                                 private DynamicAlerts::Host,
                                 private MainWindowFeatures::Host,
                                 private MainWindowDocking::Host,
                                 private MainWindowIndicators::Host {
 public:
  // What the frame and its controller give the displays.
  class Window {
   public:
    // ---- the frame ----
    virtual CWnd& frame() = 0;
    virtual HMENU systrayMenu() = 0;
    virtual SkinMenu& statusMenu() = 0;
    // (menu, command id, on, true: enable / false: show) on the frame's menus.
    virtual void changeMenu(IMainWindowControls::Menu menu, UINT id, bool on, bool enabling) = 0;
    // False for a command whose window this build lacks: its button stays
    // disabled.
    virtual bool commandBuilt(UINT /*id*/) { return true; }
    // The View, Tools and tray menus from their records, the accelerators,
    // the layout and a repaint.
    virtual void refreshMenus() = 0;
    virtual void setMenuText(UINT id, const std::wstring& text) = 0;
    virtual void setPresenceViewItems(bool watchersVisible, int watchersSeparators, bool authorizationVisible) = 0;
    virtual std::wstring buildSystrayTooltip() = 0;
    virtual void setWindowTitle(const std::wstring& key) = 0;
    virtual void setConverged(bool converged) = 0;
    virtual void updateK700xButtons() = 0;
    virtual void onDoNotDisturbStateChanged(bool isActive, bool isAllowed) = 0;
    virtual void setStatusControl(int displayState, const std::wstring& note, const std::wstring& text) = 0;
    virtual bool hasToggleButtons() = 0;
    virtual void setClientSizeLimits(const SIZE& minimum, const SIZE& maximum) = 0;
    virtual void showMainWindow() = 0;
    virtual bool placeCallForwardNotification() = 0;
    virtual void slideCallForwardNotification() = 0;
    virtual void hideCallForwardNotification() = 0;
    // ---- the controller and the view manager ----
    virtual bool isLogout() = 0;
    virtual bool isEmergencyMode() = 0;
    virtual std::uint32_t enabledFeatures() = 0;
    virtual std::wstring proxy() = 0;
    virtual int newMissedCallsCount() = 0;
    virtual void clearDoNotDisturbState() = 0;
    virtual void changeDoNotDisturbState() = 0;
    virtual void openCallLogs(int* list) = 0;
    virtual void openCallPickup() = 0;
    virtual void saveStartupClientView(int viewId) = 0;
    virtual void updateMSOfficeSettings() = 0;
    virtual void onVideoReceive() = 0;
    virtual void onVideoCheck() = 0;
    virtual bool openView(int viewId, const std::wstring& data) = 0;
    virtual void closeView(int viewId) = 0;
    virtual void showWarningBox(const std::wstring& text) = 0;
    virtual void applyAlwaysOnTop(HWND window) = 0;
    virtual bool fullScreenVideoActive() = 0;
    virtual void setKeypadMessageWaiting(bool waiting) = 0;
    // ---- the data library's server-stored lists and service package ----
    virtual int xcapMode() = 0;
    virtual std::vector<VRQ::Net::XCAPTypes::ListEntry> pendingList() = 0;
    virtual std::vector<VRQ::Net::XCAPTypes::ListEntry> oldPendingList() = 0;
    virtual int retrieveWithIdType() = 0;
    virtual std::wstring mobileModeLabel() = 0;
    virtual std::wstring fixedModeLabel() = 0;

   protected:
    ~Window() = default;
  };

  using Id = Skin::ControlId;

  MainWindowDisplays(Window& window, VRQ::TimerScheduler& scheduler, VRQ::ActionQueue* uiQueue,
                     VRQ::ActionQueue* modalQueue, bool manageNotes, const MainWindowServices& services);
  ~MainWindowDisplays();

  // Before the timer scheduler goes (it discards the timers itself, without
  // reaching their queue, which may be gone already at shutdown).
  void forgetTimers();

  SystrayIcon& systray() { return systray_; }
  PresenceStatusMenu& statusMenu() { return statusMenu_; }
  ConnectionDisplay& connection() { return connection_; }
  DynamicAlerts& alerts() { return alerts_; }
  MainWindowFeatures& features() { return features_; }
  MainWindowDocking& docking() { return docking_; }
  MainWindowIndicators& indicators() { return indicators_; }
  IMainWindowControls& controls() { return controls_; }

 private:
  // SystrayIcon::Host
  HWND systrayOwner() override;
  bool isLogout() override { return window_.isLogout(); }
  bool isEmergencyMode() override { return window_.isEmergencyMode(); }
  HMENU systrayMenu() override { return window_.systrayMenu(); }
  // Several hosts
  std::uint32_t enabledFeatures() override { return window_.enabledFeatures(); }
  void clearDoNotDisturbState() override { window_.clearDoNotDisturbState(); }
  void enableSystrayManageNotesMenuItem(bool enable) override;
  void setSystrayIconTooltip(const std::wstring& text) override { systray_.setSystrayIconTooltip(text); }
  std::wstring standardSystrayTooltip() override { return window_.buildSystrayTooltip(); }
  void setSystrayIconConnected(bool connected) override { systray_.setSystrayIconConnected(connected); }
  bool connectionStatus() override;
  void updateK700xButtons() override { window_.updateK700xButtons(); }
  bool displayContactRequestButton() override;
  bool haveOldPresence() override;
  // PresenceStatusMenu::Host
  void changeDoNotDisturbState() override { window_.changeDoNotDisturbState(); }
  void setStatusControl(int displayState, const std::wstring& note, const std::wstring& text) override {
    window_.setStatusControl(displayState, note, text);
  }
  bool alertsOwnSystrayTooltip() override { return alerts_.newCallsBlinking() || alerts_.voiceMailWaiting(); }
  void refreshVoiceMailAlert() override { alerts_.voiceMailDynamicAlert(alerts_.voiceMailWaiting()); }
  // ConnectionDisplay::Host
  std::wstring proxy() override { return window_.proxy(); }
  bool manageNotes() override { return manageNotes_; }
  void enableStatusMenu(bool enable) override { statusMenu_.enableStatusMenu(enable); }
  void onPBXPhoneConnectedStatus(bool connected) override { features_.onPBXPhoneConnectedStatus(connected); }
  void onEnabledFeaturesChanged() override { features_.onEnabledFeaturesChanged(); }
  void setConverged(bool converged) override { window_.setConverged(converged); }
  void setWindowTitle(const std::wstring& key) override { window_.setWindowTitle(key); }
  int xcapMode() override { return window_.xcapMode(); }
  std::vector<VRQ::Net::XCAPTypes::ListEntry> pendingList() override { return window_.pendingList(); }
  std::vector<VRQ::Net::XCAPTypes::ListEntry> oldPendingList() override { return window_.oldPendingList(); }
  bool openView(int viewId, const std::wstring& data) override { return window_.openView(viewId, data); }
  bool isPresenceRefreshTimerExpired() override;
  void refreshPresence() override;
  // DynamicAlerts::Host
  int newMissedCallsCount() override { return window_.newMissedCallsCount(); }
  std::wstring systrayTooltip() override { return systray_.tooltip(); }
  bool bringForwardOnCall() override;
  void showMainWindow() override { window_.showMainWindow(); }
  bool autoHideMissedCallsButton() override;
  void expandDockArea() override;
  void openCallLogs(int* list) override { window_.openCallLogs(list); }
  void openCallPickup() override { window_.openCallPickup(); }
  void setKeypadMessageWaiting(bool waiting) override { window_.setKeypadMessageWaiting(waiting); }
  bool placeCallForwardNotification() override { return window_.placeCallForwardNotification(); }
  void slideCallForwardNotification() override { window_.slideCallForwardNotification(); }
  void hideCallForwardNotification() override { window_.hideCallForwardNotification(); }
  void showWarningBox(const std::wstring& text) override { window_.showWarningBox(text); }
  // MainWindowFeatures::Host
  int retrieveWithIdType() override { return window_.retrieveWithIdType(); }
  std::wstring mobileModeLabel() override { return window_.mobileModeLabel(); }
  std::wstring fixedModeLabel() override { return window_.fixedModeLabel(); }
  bool dockedSkinMode() override;
  void closeView(int viewId) override { window_.closeView(viewId); }
  void openView(int viewId) override { window_.openView(viewId, L""); }
  void createStatusMenu() override { statusMenu_.createStatusMenu(); }
  void removeStatusMenu() override { statusMenu_.removeStatusMenu(); }
  bool statusMenuHasDoNotDisturb() override;
  void insertStatusMenuDoNotDisturb(bool withSeparator) override;
  void removeStatusMenuDoNotDisturb() override;
  void dynamicAlertVisible() override { alerts_.dynamicAlertVisible(); }
  void undockChatroom() override;
  void setPresenceViewItems(bool watchers, int separators, bool authorization) override {
    window_.setPresenceViewItems(watchers, separators, authorization);
  }
  void refreshMenus() override { window_.refreshMenus(); }
  void setMenuText(UINT id, const std::wstring& text) override { window_.setMenuText(id, text); }
  void updateMSOfficeSettings() override { window_.updateMSOfficeSettings(); }
  bool outlookIsManagingPAB() override;
  void onVideoReceive() override { window_.onVideoReceive(); }
  void onVideoCheck() override { window_.onVideoCheck(); }
  // MainWindowDocking::Host
  HWND mainWindow() override { return systrayOwner(); }
  HWND dockContainer() override;
  void setClientSizeLimits(const SIZE& minimum, const SIZE& maximum) override {
    window_.setClientSizeLimits(minimum, maximum);
  }
  void checkFeatureButton(int viewId) override { indicators_.checkFeatureButton(viewId); }
  void saveStartupClientView(int viewId) override { window_.saveStartupClientView(viewId); }
  void applyAlwaysOnTop(HWND w) override { window_.applyAlwaysOnTop(w); }
  bool dockToggleChecked() override { return controls_.isControlChecked(Id::mainWindowCollapsibleDockContainerButton); }
  bool dockToggleHasSize() override;
  void collapseDockArea(bool collapse) override {
    controls_.collapseControl(Id::mainWindowCollapsibleDockContainer, collapse);
  }
  bool dockAreaAffectsParentSize() override;
  void setDockToggleChecked(bool checked) override {
    controls_.setControlChecked(Id::mainWindowCollapsibleDockContainerButton, checked);
  }
  // MainWindowIndicators::Host
  void onDoNotDisturbStateChanged(bool isActive, bool isAllowed) override {
    window_.onDoNotDisturbStateChanged(isActive, isAllowed);
  }
  bool hasToggleButtons() override { return window_.hasToggleButtons(); }
  void updateWindow() override;

  Window& window_;
  // Before the parts, which are made with it.
  const MainWindowServices services_;
  bool manageNotes_;
  WindowControls controls_;
  SystrayIcon systray_;
  PresenceStatusMenu statusMenu_;
  ConnectionDisplay connection_;
  DynamicAlerts alerts_;
  MainWindowFeatures features_;
  MainWindowDocking docking_;
  MainWindowIndicators indicators_;
};

}  // namespace UI
}  // namespace VRQ
