#include "UI/MainWindow/AppMainWindowOps.h"

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Skin/ControlIds.h"
#include "UI/MainWindow/MainWindow.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/VoiceMailPrefs.h"

namespace VRQ {
namespace UI {

namespace {

enum ViewIds : unsigned long {
  kRetrieveParkedCallDialog = Skin::ControlId::retrieveParkedCallDialogID,
  kParkListWindow = Skin::ControlId::parkListWindowID,
};

using Views = Controller::MainWindowController;

struct CommandView {
  int command;
  unsigned long view;
};

// The windows the main window's commands open.
const CommandView kCommandViews[] = {
    {MainWindow::Id::mainWindowQuickStart, Views::Id::quickStartID},
    {MainWindow::Id::mainWindowInstantMessaging, Views::Id::instantMessageDialogID},
    {MainWindow::Id::mainWindowSmsMessaging, Views::Id::smsMessageDialogID},
    {MainWindow::Id::mainWindowDirectory, Views::Id::directoryDockWindowID},
    {MainWindow::Id::mainWindowCallLogs, Views::Id::callLogsWindowID},
    {MainWindow::Id::mainWindowPhone, Views::Id::phoneViewID},
    {MainWindow::ID_PHONE_MENU, Views::Id::phoneViewID},
    {MainWindow::Id::mainWindowFriendsOnline, Views::Id::friendsOnlineWindowID},
    {MainWindow::Id::mainWindowNetworkPresence, Views::Id::networkPresenceWindowID},
    {MainWindow::Id::mainWindowFavorites, Views::favoritesWindowID},
    {MainWindow::Id::mainWindowFavoritesPresence, Views::favoritesPresenceWindowID},
    {MainWindow::Id::mainWindowPreferences, Views::Id::preferencesWindowID},
    {MainWindow::Id::mainWindowK700X, Views::Id::preferencesWindowID},
    {MainWindow::Id::mainWindowK700XNoDisconnect, Views::Id::preferencesWindowID},
    {MainWindow::Id::mainWindowModeIndicator, Views::Id::preferencesWindowID},
    {MainWindow::Id::mainWindowVideoReceive, Views::Id::preferencesWindowID},
    {MainWindow::Id::mainWindowSendFile, Views::Id::sendFileDialogID},
    {MainWindow::Id::mainWindowSharing, Views::Id::sharingDialogID},
    {MainWindow::Id::mainWindowAssistantConsole, Views::Id::assistantConsoleWindowID},
    {MainWindow::ID_PRESENCE_WATCHERS, Views::Id::presenceAuthorizationWindowID},
    {MainWindow::ID_PRESENCE_AUTHORIZATION, Views::Id::presenceAuthorizationForListsWindowID},
    {MainWindow::Id::mainWindowRetrieveWithId, kRetrieveParkedCallDialog},
    {MainWindow::ID_RETRIEVE_PARKED, kRetrieveParkedCallDialog},
    {MainWindow::Id::mainWindowParkedCalls, kParkListWindow},
    {MainWindow::Id::mainWindowDynamicAlertCallsParkedButton, kParkListWindow},
    {MainWindow::Id::mainWindowCallPickup, Views::Id::callPickupWindowID},
    {MainWindow::Id::mainWindowNewCallPickup, Views::Id::callPickupWindowID},
    {MainWindow::Id::mainWindowChat, Views::Id::selectChatroomWindowID},
    {MainWindow::Id::mainWindowChatView, Views::Id::chatroomDockID},
    {MainWindow::ID_CHAT_VIEW_MENU, Views::Id::chatroomDockID},
    {MainWindow::ID_ADVANCED_USER, Views::Id::advancedUserWindowID},
    {MainWindow::Id::mainWindowTipOfTheDay, Views::Id::mainWindowTipOfTheDay},
    {MainWindow::ID_ABOUT, Views::Id::aboutDialogID},
};

}  // namespace

MainWindowControllerOps::~MainWindowControllerOps() = default;

// An emergency call starts and ends the main controller's emergency mode:
// do-not-disturb forced on, the other windows disabled, a suspend refused.
class AppMainWindowOps::EmergencyFace : public Controller::SessionListenersManager::IEmergencyCallHandler {
 public:
  EmergencyFace(Controller::MainWindowController& controller, Controller::SessionListenersManager& sessions)
      : controller_(controller), sessions_(sessions) {
    sessions_.emergencyCallHandlers_.add(this);
  }
  ~EmergencyFace() override { sessions_.emergencyCallHandlers_.remove(this); }
  void onEmergencyModeActivated(unsigned long viewId) override { controller_.onEmergencyModeActivated(viewId); }
  void onEmergencyModeDeactivated() override { controller_.onEmergencyModeDeactivated(); }

 private:
  Controller::MainWindowController& controller_;
  Controller::SessionListenersManager& sessions_;
};

AppMainWindowOps::AppMainWindowOps(Controller::MainWindowController& controller, ViewManager& views,
                                   Controller::IControllerViews& boxes, Controller::IController* parent,
                                   const MainWindowServices& services)
    : controller_(controller),
      views_(views),
      boxes_(boxes),
      parent_(parent),
      services_(services),
      emergency_(std::make_unique<EmergencyFace>(controller, *services.sessions)) {}

AppMainWindowOps::~AppMainWindowOps() = default;

bool AppMainWindowOps::onLoginCommand(bool alwaysShowDialog) { return controller_.onLoginCommand(alwaysShowDialog); }

void AppMainWindowOps::logout(bool byUser) { controller_.logout(byUser); }

bool AppMainWindowOps::isLogout() { return controller_.isLogout(); }

void AppMainWindowOps::onLocation() { controller_.onLocation(); }

std::wstring AppMainWindowOps::getUserName() { return controller_.getUserName(); }

Net::PresenceStatusInfo AppMainWindowOps::getMyStatus() { return controller_.getMyStatus(); }

bool AppMainWindowOps::onACall() { return controller_.onACall(); }
bool AppMainWindowOps::hasCollab() { return controller_.hasCollab(); }
bool AppMainWindowOps::isEmergencyMode() { return controller_.isEmergencyMode(); }

bool AppMainWindowOps::verifyConnection() {
  if (!controller_.isLogout()) return true;
  boxes_.infoBox(L"NOT_CONNECTED_MSGBOX_MSG", L"NOT_CONNECTED_MSGBOX_TITLE", 1, 5);
  return false;
}

bool AppMainWindowOps::isServicePackageInitialized() {
  const auto package = services_.provisioning->getServicePackage();
  return package && package->isReceived();
}

std::uint32_t AppMainWindowOps::getEnabledFeatures() { return features_.getEnabledFeatures(); }

void AppMainWindowOps::addEnabledFeaturesListener(
    Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* listener) {
  features_.addEnabledFeaturesListener(listener);
}

void AppMainWindowOps::removeEnabledFeaturesListener(
    Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* listener) {
  features_.removeEnabledFeaturesListener(listener);
}

int AppMainWindowOps::getVideoConfiguration() { return controller_.getVideoConfiguration(); }
bool AppMainWindowOps::getUsek700xPhone() { return controller_.getUsek700xPhone(); }
bool AppMainWindowOps::isParkedCallWaiting() { return controller_.isParkedCallWaiting(); }
int AppMainWindowOps::getNewMissedCallsCount() { return controller_.getNewMissedCallsCount(); }
void AppMainWindowOps::viewAttached() { controller_.viewAttached(); }
void AppMainWindowOps::viewDetached() { controller_.viewDetached(); }

bool AppMainWindowOps::exit(bool showExitDlg, bool endingSession, bool networkStopFlag) {
  return controller_.exit(showExitDlg, endingSession, networkStopFlag);
}

void AppMainWindowOps::suspend() { controller_.suspend(); }

void AppMainWindowOps::resume() { controller_.resume(); }

void AppMainWindowOps::close() { controller_.close(); }

void AppMainWindowOps::hideMainWindow() { controller_.hideMainWindow(); }

void AppMainWindowOps::setStartupClientView() { controller_.setStartupClientView(); }

void AppMainWindowOps::restoreDockedViews() { views_.restoreDockedViews(parent_); }

bool AppMainWindowOps::openViewWithData(unsigned long viewId, const std::wstring& data) {
  viewData_ = data;
  const unsigned long made = views_.createView(viewId, &viewData_, true);
  if (made == 0) return false;
  views_.showView(made, IManagedView::SHOW);
  return true;
}

void AppMainWindowOps::closeView(unsigned long viewId) { views_.closeView(viewId); }

void AppMainWindowOps::applyAlwaysOnTop(void* hwnd) {
  if (CWnd* window = CWnd::FromHandlePermanent(static_cast<HWND>(hwnd))) views_.applyAlwaysOnTopToCWnd(window);
}

bool AppMainWindowOps::findFreePlace(const void* key, int width, int height, int (&rect)[4]) {
  views_.updatePositioningManager();
  RECT place{};
  if (!views_.getPositioningManager().computeNextPositionWH(key, width, height, place) || IsRectEmpty(&place))
    return false;
  rect[0] = place.left;
  rect[1] = place.top;
  rect[2] = place.right;
  rect[3] = place.bottom;
  return true;
}

void AppMainWindowOps::releasePlace(const void* key) { views_.getPositioningManager().removeComponent(key); }

void AppMainWindowOps::onQuickStartCommand() { controller_.onQuickStartCommand(); }
void AppMainWindowOps::onMakeACallCommand() { controller_.onMakeACallCommand(); }
void AppMainWindowOps::onInstantMessengingCommand() { controller_.onInstantMessengingCommand(); }
void AppMainWindowOps::onSmsMessengingCommand() { controller_.onSmsMessengingCommand(); }
void AppMainWindowOps::onDirectoryCommand() { controller_.onDirectoryCommand(); }
void AppMainWindowOps::onCallLogsCommand(void* data) { controller_.onCallLogsCommand(data); }
void AppMainWindowOps::onFriendsOnlineCommand() { controller_.onFriendsOnlineCommand(); }
void AppMainWindowOps::onNetworkPresenceCommand() { controller_.onNetworkPresenceCommand(); }
void AppMainWindowOps::onFavoritesCommand() { controller_.onFavoritesCommand(); }
void AppMainWindowOps::onFavoritesPresenceCommand() { controller_.onFavoritesPresenceCommand(); }
void AppMainWindowOps::onPreferencesCommand() { controller_.onPreferencesCommand(); }
void AppMainWindowOps::onSendFileCommand() { controller_.onSendFileCommand(); }
void AppMainWindowOps::onSharingCommand() { controller_.onSharingCommand(); }
void AppMainWindowOps::onChatCommand() { controller_.onChatCommand(); }
void AppMainWindowOps::onChatViewCommand() { controller_.onChatViewCommand(); }
void AppMainWindowOps::onPhoneCommand() { controller_.onPhoneCommand(); }
void AppMainWindowOps::onAssistantConsole() { controller_.onAssistantConsole(); }
void AppMainWindowOps::onPresenceWatchers() { controller_.onPresenceWatchers(); }
void AppMainWindowOps::onPresenceAuthorization() { controller_.onPresenceAuthorization(); }

void AppMainWindowOps::retrieveParkedCallWithId() { controller_.retrieveParkedCallWithId(); }

void AppMainWindowOps::onLaunchMeetMe() { controller_.onLaunchMeetMe(); }

void AppMainWindowOps::onAdvancedUser() { controller_.onAdvancedUser(); }

void AppMainWindowOps::changeDoNotDisturbState() { controller_.changeDoNotDisturbState(); }

void AppMainWindowOps::onVoiceMail() { controller_.onVoiceMail(); }

void AppMainWindowOps::toggleBlockCallID() { controller_.toggleBlockCallID(); }

void AppMainWindowOps::showParkList() {
  if (views_.hasView(kParkListWindow)) views_.showView(kParkListWindow, IManagedView::SHOW);
}

void AppMainWindowOps::onK700X() { controller_.onK700X(); }

void AppMainWindowOps::onASU(const std::wstring& address) { controller_.onASU(address); }

void AppMainWindowOps::onModeIndicator() { controller_.onModeIndicator(); }

void AppMainWindowOps::showTipOfDay() { controller_.showTipOfDay(); }

void AppMainWindowOps::clearPrivateData() { controller_.clearPrivateData(); }

void AppMainWindowOps::showAboutBox() { controller_.showAboutBox(); }

void AppMainWindowOps::captureLogs() { controller_.captureLogs(); }

void AppMainWindowOps::openUIRecorder() { controller_.openUIRecorder(); }

void AppMainWindowOps::openUrl(const std::wstring& url) { VRQ::displayURL(url, true, L""); }

int AppMainWindowOps::messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) {
  return boxes_.messageBox(textKey, titleKey, type, icon);
}

void AppMainWindowOps::infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) {
  boxes_.infoBox(text, titleKey, icon, boxKey, false);
}

unsigned long AppMainWindowOps::viewOfCommand(int commandId) {
  if (commandId == MainWindow::Id::mainWindowMakeACall)
    return ViewManager::makeCallDialogId(Data::TelvoxModeManager::instance().getTelvoxMode());
  for (const CommandView& each : kCommandViews)
    if (each.command == commandId) return each.view;
  return 0;
}

bool AppMainWindowOps::isCommandBuilt(int commandId) {
  switch (commandId) {
    case MainWindow::ID_LAUNCH_MEET_ME:
      return controller_.canLaunchMeetMe();
    case MainWindow::Id::mainWindowVoiceMail:
    case MainWindow::Id::mainWindowDynamicAlertVoiceMailButton:
      // With a number the command calls it; without one it opens the
      // preferences at their page.
      return !services_.prefs->getVoiceMailPrefs().getPhoneNumber().empty() ||
             views_.isViewKindRegistered(Views::Id::preferencesWindowID);
    default:
      break;
  }
  const unsigned long view = viewOfCommand(commandId);
  return view == 0 || views_.isViewKindRegistered(view);
}

}  // namespace UI
}  // namespace VRQ
