#pragma once
// The main window shows only what the user may use: its buttons, menu items,
// status menu and indicators follow the enabled features, the Telvox mode
// and the PBX phone, the client ini's presence switches, the service
// package, the Office preferences and the software-update state. A single
// click of the video button waits out the double-click time, so that a
// double click runs only the camera check.

#include <string>

#include "Skin/ControlIds.h"
#include "UI/MainWindow/MainWindowPart.h"
#include "UI/MainWindow/MainWindowServices.h"

namespace VRQ {
namespace UI {

class MainWindowFeatures {
 public:
  using Id = Skin::ControlId;
  enum : UINT {
    kSoftwareUpdateItem = 5384,
    kRetrieveWithIdItem = 5389,
    kChatViewItem = 5390,
    kMeetMeItem = 5395,
  };

  class Host {
   public:
    virtual std::uint32_t enabledFeatures() = 0;
    virtual bool isLogout() = 0;
    virtual bool connectionStatus() = 0;
    virtual bool haveOldPresence() = 0;
    // The service package's retrieve-with-id type (0 without a package).
    virtual int retrieveWithIdType() = 0;
    virtual std::wstring mobileModeLabel() = 0;
    virtual std::wstring fixedModeLabel() = 0;
    virtual bool dockedSkinMode() = 0;
    virtual void closeView(int viewId) = 0;
    virtual void openView(int viewId) = 0;
    virtual void createStatusMenu() = 0;
    virtual void removeStatusMenu() = 0;
    // The Do Not Disturb entry at the top of the status menu (with a
    // separator under it when the menu holds states).
    virtual bool statusMenuHasDoNotDisturb() = 0;
    virtual void insertStatusMenuDoNotDisturb(bool withSeparator) = 0;
    virtual void removeStatusMenuDoNotDisturb() = 0;
    virtual void clearDoNotDisturbState() = 0;
    virtual void updateK700xButtons() = 0;
    virtual void dynamicAlertVisible() = 0;
    // The chat-room dock leaves the main window (hidden and undocked, its
    // view button unchecked) when it is the docked view.
    virtual void undockChatroom() = 0;
    // The View menu's presence watchers and presence authorization items.
    virtual void setPresenceViewItems(bool watchersVisible, int watchersSeparators, bool authorizationVisible) = 0;
    virtual bool displayContactRequestButton() = 0;
    // The View, Tools and tray menus, the accelerators and the layout.
    virtual void refreshMenus() = 0;
    virtual void setMenuText(UINT id, const std::wstring& text) = 0;
    virtual void updateMSOfficeSettings() = 0;
    virtual bool outlookIsManagingPAB() = 0;
    virtual void onVideoReceive() = 0;
    virtual void onVideoCheck() = 0;

   protected:
    ~Host() = default;
  };

  MainWindowFeatures(IMainWindowControls& controls, Host& host, VRQ::TimerScheduler& scheduler,
                     VRQ::ActionQueue* recursiveQueue, const MainWindowServices& services);
  ~MainWindowFeatures();
  MainWindowFeatures(const MainWindowFeatures&) = delete;
  MainWindowFeatures& operator=(const MainWindowFeatures&) = delete;

  void onEnabledFeaturesChanged();
  void onTelvoxModeChanged(int mode);
  void onPBXPhoneConnectedStatus(bool connected);
  void onTR87StateChanged(int state);
  void onTR87Failed();
  void onASUStateChanged(int state);
  void onMSOfficePrefsChanged();
  void onVideoConfigurationChanged(int type);
  void onBlockCallIDChanged(bool active);
  void onVoiceMailEnabled(bool enabled);
  void onVideoReceive();
  void onVideoCheck();

  bool statusMenuBuilt() const { return statusMenu_; }
  void setStatusMenuBuilt(bool built) { statusMenu_ = built; }
  bool presence() const { return presence_; }
  // The scheduler is going away and takes the timer with it.
  void forgetTimers() { videoClickTimer_ = nullptr; }
  bool videoClickPending() const { return videoClickTimer_ != nullptr; }

 private:
  void buddyListFirstPass(bool x, bool n, bool o);
  void buddyListSecondPass(bool x, bool n, bool o);
  void onVideoReceiveImpl();

  IMainWindowControls& controls_;
  Host& host_;
  const MainWindowServices services_;
  VRQ::TimerScheduler& scheduler_;
  VRQ::ActionQueue* recursiveQueue_;
  bool pbxConnected_ = false;
  bool presence_ = false;
  bool directory_ = true;
  bool statusMenu_ = true;
  VRQ::Timer* videoClickTimer_ = nullptr;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace UI
}  // namespace VRQ
