#pragma once
// Whether and where the user is signed in, and who the user is: the
// connection static with its animated "working" dots, the connect button's
// state and tooltip, the Login menu's Connect and Disconnect, the chat
// buttons, the tray image, the Duoline title, the login name with the
// proxy, the authorization requests of new pending watchers and the
// presence refresh.

#include <string>
#include <vector>

#include "Controller/MainWindow/MainWindowEvents.h"
#include "Skin/ControlIds.h"
#include "UI/MainWindow/MainWindowPart.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace UI {

class ConnectionDisplay {
 public:
  // The main controller's connection events.
  using Events = VRQ::Controller::MainWindowEvents::IUserConnectedHandler;
  using Id = Skin::ControlId;
  enum : UINT {
    kMenuConnect = 5378,
    kMenuConnectDialog = 5379,
    kMenuDisconnect = 5380,
  };
  static constexpr unsigned kProgressMilliseconds = 500;

  class Host {
   public:
    virtual std::wstring proxy() = 0;
    virtual std::uint32_t enabledFeatures() = 0;
    virtual bool manageNotes() = 0;
    virtual void enableStatusMenu(bool enable) = 0;
    virtual void enableSystrayManageNotesMenuItem(bool enable) = 0;
    virtual void setSystrayIconConnected(bool connected) = 0;
    virtual void onPBXPhoneConnectedStatus(bool connected) = 0;
    virtual void onEnabledFeaturesChanged() = 0;
    virtual void updateK700xButtons() = 0;
    virtual bool connectionStatus() = 0;
    virtual void setConverged(bool converged) = 0;
    // The window's title (a text key, as the skin's title property takes).
    virtual void setWindowTitle(const std::wstring& key) = 0;
    virtual bool displayContactRequestButton() = 0;
    // The server-stored lists: 0 no error, 1 start-up error, 2 signed-in
    // error, 3 rules error.
    virtual int xcapMode() = 0;
    virtual std::vector<VRQ::Net::XCAPTypes::ListEntry> pendingList() = 0;
    virtual std::vector<VRQ::Net::XCAPTypes::ListEntry> oldPendingList() = 0;
    // Creates the view with its data and shows it in front; false when
    // the view manager could not create it.
    virtual bool openView(int viewId, const std::wstring& data) = 0;
    virtual bool isPresenceRefreshTimerExpired() = 0;
    virtual void refreshPresence() = 0;

   protected:
    ~Host() = default;
  };

  ConnectionDisplay(IMainWindowControls& controls, Host& host, VRQ::TimerScheduler& scheduler, VRQ::ActionQueue* queue);
  ~ConnectionDisplay();
  ConnectionDisplay(const ConnectionDisplay&) = delete;
  ConnectionDisplay& operator=(const ConnectionDisplay&) = delete;

  void onUserConnectionEvent(int event, const std::wstring& text);
  void onConnectionProgress(int lastEvent, std::wstring text, unsigned count);
  void onConvergence(bool converged);
  void onUserNameChanged(const std::wstring& newUserName);
  void onProxyChanged();
  void onXCAPUpdate(int kind);
  void onRefreshButtonClicked();
  void updateLoginNameTooltip();
  void updateConnectToTooltip(bool signedIn);

  // The scheduler is going away and takes the timer with it.
  void forgetTimers() { progressTimer_ = nullptr; }
  bool progressTimerPending() const { return progressTimer_ != nullptr; }
  bool firstListUpdate() const { return firstListUpdate_; }

 private:
  void cancelProgress();
  void showContactRequestButton();

  IMainWindowControls& controls_;
  Host& host_;
  VRQ::TimerScheduler& scheduler_;
  VRQ::ActionQueue* queue_;
  VRQ::Timer* progressTimer_ = nullptr;
  bool firstListUpdate_ = true;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace UI
}  // namespace VRQ
