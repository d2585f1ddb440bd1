#pragma once
// The main window's controller operations in the program: the main
// controller's own (the quick-start commands among them, which it inherits),
// and the boxes through the controller's views. The few whose other side is not in
// this build keep a safe least form (noted at each).

#include <memory>

#include "UI/MainWindow/MainWindowControllerOps.h"
#include "UI/MainWindow/MainWindowServices.h"

namespace VRQ {
namespace Controller {
class IController;
class IControllerViews;
class MainWindowController;
}  // namespace Controller
namespace UI {

class ViewManager;

class AppMainWindowOps : public MainWindowControllerOps {
 public:
  // None is owned; all outlive this object. `parent` is the controller the
  // view manager's dialogs and boxes belong to.
  AppMainWindowOps(Controller::MainWindowController& controller, ViewManager& views,
                   Controller::IControllerViews& boxes, Controller::IController* parent,
                   const MainWindowServices& services);
  ~AppMainWindowOps() override;

  // MainWindowControllerOps
  bool onLoginCommand(bool alwaysShowDialog) override;
  void logout(bool byUser) override;
  bool isLogout() override;
  void onLocation() override;
  std::wstring getUserName() override;
  Net::PresenceStatusInfo getMyStatus() override;
  bool onACall() override;
  bool hasCollab() override;
  bool isEmergencyMode() override;
  bool verifyConnection() override;
  bool isServicePackageInitialized() override;
  std::uint32_t getEnabledFeatures() override;
  void addEnabledFeaturesListener(Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) override;
  void removeEnabledFeaturesListener(Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) override;
  int getVideoConfiguration() override;
  bool getUsek700xPhone() override;
  bool isParkedCallWaiting() override;
  int getNewMissedCallsCount() override;
  void viewAttached() override;
  void viewDetached() override;
  bool exit(bool showExitDlg, bool endingSession, bool networkStopFlag) override;
  void suspend() override;
  void resume() override;
  void close() override;
  void hideMainWindow() override;
  void setStartupClientView() override;
  void restoreDockedViews() override;
  void onQuickStartCommand() override;
  void onMakeACallCommand() override;
  void onInstantMessengingCommand() override;
  void onSmsMessengingCommand() override;
  void onDirectoryCommand() override;
  void onCallLogsCommand(void* data) override;
  void onFriendsOnlineCommand() override;
  void onNetworkPresenceCommand() override;
  void onFavoritesCommand() override;
  void onFavoritesPresenceCommand() override;
  void onPreferencesCommand() override;
  void onSendFileCommand() override;
  void onSharingCommand() override;
  void onChatCommand() override;
  void onChatViewCommand() override;
  void onPhoneCommand() override;
  void onAssistantConsole() override;
  void onPresenceWatchers() override;
  void onPresenceAuthorization() override;
  void retrieveParkedCallWithId() override;
  void onLaunchMeetMe() override;
  void onAdvancedUser() override;
  void changeDoNotDisturbState() override;
  void onVoiceMail() override;
  void toggleBlockCallID() override;
  void showParkList() override;
  void onK700X() override;
  void onASU(const std::wstring& address) override;
  void onModeIndicator() override;
  void showTipOfDay() override;
  void clearPrivateData() override;
  void showAboutBox() override;
  void captureLogs() override;
  void openUIRecorder() override;
  void openUrl(const std::wstring& url) override;
  bool openViewWithData(unsigned long viewId, const std::wstring& data) override;
  void closeView(unsigned long viewId) override;
  void applyAlwaysOnTop(void* hwnd) override;
  bool findFreePlace(const void* key, int width, int height, int (&rect)[4]) override;
  void releasePlace(const void* key) override;
  int messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) override;
  void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) override;
  bool isCommandBuilt(int commandId) override;

  // The view a command of the main window opens; 0 for a command that runs
  // an action of its own.
  static unsigned long viewOfCommand(int commandId);

 private:
  Controller::MainWindowController& controller_;
  ViewManager& views_;
  Controller::IControllerViews& boxes_;
  Controller::IController* parent_;
  const MainWindowServices services_;
  // The feature word the controller would keep as its own base; here until
  // it does.
  Data::EnabledFeaturesHelper features_;
  // The data of the views opened with some; a view reads it while it is made.
  std::wstring viewData_;
  // The main controller's face on the session routing's emergency handlers,
  // there for as long as the main window's operations are.
  class EmergencyFace;
  std::unique_ptr<EmergencyFace> emergency_;
};

}  // namespace UI
}  // namespace VRQ
