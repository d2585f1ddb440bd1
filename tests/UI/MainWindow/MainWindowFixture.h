#pragma once
// A main window skinned from the default theme over operations that record
// what reaches the controller, in a profile of its own; optionally over a
// main controller of the simulated service.

#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "support/DefaultTheme.h"
#include "support/ScopedQuenbyHome.h"

namespace VRQTest {

// Every call as one line: its name, and its arguments where they matter.
class RecordingOps : public VRQ::UI::MainWindowControllerOps {
 public:
  std::vector<std::string> calls;
  bool loginStarts = true;
  bool signedOut = true;
  bool activeCall = false;
  bool activeCollab = false;
  bool emergency = false;
  bool exitAccepted = true;
  int messageAnswer = 0;
  std::uint32_t features = 0;
  std::wstring userName = L"Demo User";
  // The user's own presence as the controller tells it; none until set.
  VRQ::Net::PresenceStatusInfo myStatus;
  // The window to tell of the suspend's completion from suspend(), as the
  // controller does once it has stopped what must stop.
  VRQ::UI::MainWindow* suspendDoneTo = nullptr;

  std::vector<std::string> take();

  bool onLoginCommand(bool alwaysShowDialog) override;
  void logout(bool byUser) override;
  bool isLogout() override { return signedOut; }
  void onLocation() override { calls.push_back("onLocation"); }
  std::wstring getUserName() override { return userName; }
  VRQ::Net::PresenceStatusInfo getMyStatus() override { return myStatus; }
  bool onACall() override { return activeCall; }
  bool hasCollab() override { return activeCollab; }
  bool isEmergencyMode() override { return emergency; }
  bool verifyConnection() override { return !signedOut; }
  bool isServicePackageInitialized() override { return true; }
  std::uint32_t getEnabledFeatures() override { return features; }
  void addEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) override {
    featureListeners.add(l);
  }
  void removeEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) override {
    featureListeners.remove(l);
  }
  VRQ::HandlerList<VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener> featureListeners;
  int getVideoConfiguration() override { return 0; }
  bool getUsek700xPhone() override { return false; }
  bool isParkedCallWaiting() override { return false; }
  int getNewMissedCallsCount() override { return 0; }
  void viewAttached() override { calls.push_back("viewAttached"); }
  void viewDetached() override { calls.push_back("viewDetached"); }
  bool exit(bool showExitDlg, bool endingSession, bool networkStopFlag) override;
  void suspend() override;
  void resume() override { calls.push_back("resume"); }
  void close() override { calls.push_back("close"); }
  void hideMainWindow() override { calls.push_back("hideMainWindow"); }
  void setStartupClientView() override { calls.push_back("setStartupClientView"); }
  void restoreDockedViews() override { calls.push_back("restoreDockedViews"); }
  void onQuickStartCommand() override { calls.push_back("onQuickStartCommand"); }
  void onMakeACallCommand() override { calls.push_back("onMakeACallCommand"); }
  void onInstantMessengingCommand() override { calls.push_back("onInstantMessengingCommand"); }
  void onSmsMessengingCommand() override { calls.push_back("onSmsMessengingCommand"); }
  void onDirectoryCommand() override { calls.push_back("onDirectoryCommand"); }
  void onCallLogsCommand(void* data) override;
  void onFriendsOnlineCommand() override { calls.push_back("onFriendsOnlineCommand"); }
  void onNetworkPresenceCommand() override { calls.push_back("onNetworkPresenceCommand"); }
  void onFavoritesCommand() override { calls.push_back("onFavoritesCommand"); }
  void onFavoritesPresenceCommand() override { calls.push_back("onFavoritesPresenceCommand"); }
  void onPreferencesCommand() override { calls.push_back("onPreferencesCommand"); }
  void onSendFileCommand() override { calls.push_back("onSendFileCommand"); }
  void onSharingCommand() override { calls.push_back("onSharingCommand"); }
  void onChatCommand() override { calls.push_back("onChatCommand"); }
  void onChatViewCommand() override { calls.push_back("onChatViewCommand"); }
  void onPhoneCommand() override { calls.push_back("onPhoneCommand"); }
  void onAssistantConsole() override { calls.push_back("onAssistantConsole"); }
  void onPresenceWatchers() override { calls.push_back("onPresenceWatchers"); }
  void onPresenceAuthorization() override { calls.push_back("onPresenceAuthorization"); }
  void retrieveParkedCallWithId() override { calls.push_back("retrieveParkedCallWithId"); }
  void onLaunchMeetMe() override { calls.push_back("onLaunchMeetMe"); }
  void onAdvancedUser() override { calls.push_back("onAdvancedUser"); }
  void changeDoNotDisturbState() override { calls.push_back("changeDoNotDisturbState"); }
  void onVoiceMail() override { calls.push_back("onVoiceMail"); }
  void toggleBlockCallID() override { calls.push_back("toggleBlockCallID"); }
  void showParkList() override { calls.push_back("showParkList"); }
  void onK700X() override { calls.push_back("onK700X"); }
  void onASU(const std::wstring& address) override;
  void onModeIndicator() override { calls.push_back("onModeIndicator"); }
  void showTipOfDay() override { calls.push_back("showTipOfDay"); }
  void clearPrivateData() override { calls.push_back("clearPrivateData"); }
  void showAboutBox() override { calls.push_back("showAboutBox"); }
  void captureLogs() override { calls.push_back("captureLogs"); }
  void openUIRecorder() override { calls.push_back("openUIRecorder"); }
  void openUrl(const std::wstring& url) override;
  int messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) override;
  void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) override;
  // Commands whose window this build would lack.
  std::set<int> unbuilt;
  bool isCommandBuilt(int commandId) override { return unbuilt.count(commandId) == 0; }
};


class MainWindowFixture {
 public:
  // With the built-in test font when `testFont`, so that pictures do not
  // depend on the machine's fonts.
  explicit MainWindowFixture(bool testFont = false);
  ~MainWindowFixture();

  // The window made and skinned as the view manager does; `controller`
  // may be null.
  VRQ::UI::MainWindow& open(VRQ::Controller::MainWindowController* controller = nullptr);
  void close();
  // Saves the profile and reads it back, as the next run would.
  void reloadProfile();

  ScopedQuenbyHome home;
  RecordingOps ops;
  ThemeListener listener;
  std::unique_ptr<VRQ::UI::MainWindow> window;

 private:
  bool testFont_;
};

}  // namespace VRQTest
