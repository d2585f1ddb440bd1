#pragma once
// The operations of the main controller that the main window calls. The
// window reaches its controller only through this interface: the program's
// implementation (AppMainWindowOps) forwards to the main controller where
// the controller has the operation, and to the view manager for the feature
// windows; tests record the calls.

#include <cstdint>
#include <string>

#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

class MainWindowControllerOps {
 public:
  virtual ~MainWindowControllerOps();

  // Sign-in, sign-out and the connection.
  virtual bool onLoginCommand(bool alwaysShowDialog) = 0;
  virtual void logout(bool byUser) = 0;
  virtual bool isLogout() = 0;
  virtual void onLocation() = 0;
  virtual std::wstring getUserName() = 0;
  // The user's own presence, which the window shows once signed in.
  virtual Net::PresenceStatusInfo getMyStatus() = 0;
  virtual bool onACall() = 0;
  virtual bool hasCollab() = 0;
  virtual bool isEmergencyMode() = 0;
  // False, after its own box, while the user is signed out.
  virtual bool verifyConnection() = 0;
  virtual bool isServicePackageInitialized() = 0;
  // The enabled-feature word and the list told when it changes.
  virtual std::uint32_t getEnabledFeatures() = 0;
  virtual void addEnabledFeaturesListener(Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) = 0;
  virtual void removeEnabledFeaturesListener(Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) = 0;
  // What the displays show again at every skinning pass.
  virtual int getVideoConfiguration() = 0;
  virtual bool getUsek700xPhone() = 0;
  virtual bool isParkedCallWaiting() = 0;
  virtual int getNewMissedCallsCount() = 0;
  // The controller's own view of the window.
  virtual void viewAttached() = 0;
  virtual void viewDetached() = 0;

  // Exit, close and power. `exit` answers whether the exit goes ahead.
  virtual bool exit(bool showExitDlg, bool endingSession, bool networkStopFlag) = 0;
  virtual void suspend() = 0;
  virtual void resume() = 0;
  virtual void close() = 0;
  virtual void hideMainWindow() = 0;

  // The first show of the main window.
  virtual void setStartupClientView() = 0;
  virtual void restoreDockedViews() = 0;

  // Feature commands of the quick-start set.
  virtual void onQuickStartCommand() = 0;
  virtual void onMakeACallCommand() = 0;
  virtual void onInstantMessengingCommand() = 0;
  virtual void onSmsMessengingCommand() = 0;
  virtual void onDirectoryCommand() = 0;
  virtual void onCallLogsCommand(void* data) = 0;
  virtual void onFriendsOnlineCommand() = 0;
  virtual void onNetworkPresenceCommand() = 0;
  virtual void onFavoritesCommand() = 0;
  virtual void onFavoritesPresenceCommand() = 0;
  virtual void onPreferencesCommand() = 0;
  virtual void onSendFileCommand() = 0;
  virtual void onSharingCommand() = 0;
  virtual void onChatCommand() = 0;
  virtual void onChatViewCommand() = 0;

  // The rest of the window's commands.
  virtual void onPhoneCommand() = 0;
  virtual void onAssistantConsole() = 0;
  virtual void onPresenceWatchers() = 0;
  virtual void onPresenceAuthorization() = 0;
  virtual void retrieveParkedCallWithId() = 0;
  virtual void onLaunchMeetMe() = 0;
  virtual void onAdvancedUser() = 0;
  virtual void changeDoNotDisturbState() = 0;
  virtual void onVoiceMail() = 0;
  virtual void toggleBlockCallID() = 0;
  virtual void showParkList() = 0;
  virtual void onK700X() = 0;
  virtual void onASU(const std::wstring& address) = 0;
  virtual void onModeIndicator() = 0;
  virtual void showTipOfDay() = 0;
  virtual void clearPrivateData() = 0;
  virtual void showAboutBox() = 0;
  virtual void captureLogs() = 0;
  virtual void openUIRecorder() = 0;
  virtual void openUrl(const std::wstring& url) = 0;

  // Views the main window's displays open and close by themselves (the
  // authorization requests, the feature views a lost feature takes away);
  // `data` is handed to the view's controller. Nothing by default.
  virtual bool openViewWithData(unsigned long /*viewId*/, const std::wstring& /*data*/) { return false; }
  virtual void closeView(unsigned long /*viewId*/) {}
  // The user's always-on-top choice applied to a window that left the dock.
  virtual void applyAlwaysOnTop(void* /*hwnd*/) {}
  // A free place on the screen for a notification of that size (false: the
  // screen is full), and the place given back.
  virtual bool findFreePlace(const void* /*key*/, int /*width*/, int /*height*/, int (&/*rect*/)[4]) { return false; }
  virtual void releasePlace(const void* /*key*/) {}

  // Whether this build has the window a command of the main window opens, or
  // the action it runs; a command it lacks is shown disabled. All by default.
  virtual bool isCommandBuilt(int /*commandId*/) { return true; }

  // A modal box: answers as the message box numbers them.
  virtual int messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) = 0;
  virtual void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) = 0;
};

}  // namespace UI
}  // namespace VRQ
