#include "UI/MainWindow/AppMainWindowOps.h"

#include "Controller/IControllerViews.h"
#include "Controller/MainWindowController.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

enum ViewIds : unsigned long {
  kQuickStartView = 5721,
  kPhoneView = 6050,
  kAssistantConsoleView = 6206,
  kPresenceWatchersView = 6418,
  kPresenceAuthorizationView = 6463,
  kRetrieveParkedCallDialog = 6122,
  kAboutDialog = 6099,
  kTipOfDayView = 5385,
  kUIRecorderDialog = 6389,
  kAdvancedUserWindow = 5001,
  kPreferencesWindow = 5423,
  kParkListWindow = 6381,
};

}  // namespace

MainWindowControllerOps::~MainWindowControllerOps() = default;

AppMainWindowOps::AppMainWindowOps(Controller::MainWindowController& controller, ViewManager& views,
                                   Controller::IControllerViews& boxes, Controller::IController* parent)
    : controller_(controller), views_(views), boxes_(boxes), parent_(parent), quickStart_(*this) {}

AppMainWindowOps::~AppMainWindowOps() = default;

bool AppMainWindowOps::onLoginCommand(bool alwaysShowDialog) { return controller_.onLoginCommand(alwaysShowDialog); }

void AppMainWindowOps::logout(bool byUser) { controller_.logout(byUser); }

bool AppMainWindowOps::isLogout() { return controller_.isLogout(); }

void AppMainWindowOps::onLocation() { controller_.onLocation(); }

std::wstring AppMainWindowOps::getUserName() {
  const Data::UserPrefs& user = Data::PreferencesManager::instance().getUserPrefs();
  const std::wstring display = user.getDisplayName();
  return display.empty() ? user.getUserName() : display;
}

// No session of this build holds a call or a collaboration yet.
bool AppMainWindowOps::onACall() { return false; }
bool AppMainWindowOps::hasCollab() { return false; }
bool AppMainWindowOps::isEmergencyMode() { return false; }

bool AppMainWindowOps::verifyConnection() {
  if (!controller_.isLogout()) return true;
  boxes_.infoBox(L"NOT_CONNECTED_MSGBOX_MSG", L"NOT_CONNECTED_MSGBOX_TITLE", 1, 5);
  return false;
}

bool AppMainWindowOps::isServicePackageInitialized() {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  return package && package->isReceived();
}

std::uint32_t AppMainWindowOps::getEnabledFeatures() {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  return package ? package->getFeatures() : 0;
}

void AppMainWindowOps::tellExit(int event) {
  controller_.exitEventHandlers_.callHandlers(&Controller::MainWindowController::IExitEventHandler::onExitEvent,
                                              event);
}

bool AppMainWindowOps::exit(bool showExitDlg, bool endingSession, bool /*networkStopFlag*/) {
  VRQ_TRACE_FUNCTION_ARGS("showExitDlg=" << showExitDlg << " endingSession=" << endingSession);
  // The confirmation asks only while calls or collaborations are active;
  // a refusal keeps the client running.
  if (showExitDlg && (onACall() || hasCollab()) &&
      boxes_.messageBox(L"MAINWINDOW_EXITCONFIRM", L"MAINWINDOW_TITLE", 2, 2) != 2)
    return false;
  controller_.setExiting(true, endingSession);
  tellExit(1);
  AfxPostQuitMessage(0);
  return true;
}

// Nothing of this build must be stopped before the system sleeps.
void AppMainWindowOps::suspend() { tellExit(0); }

void AppMainWindowOps::resume() { VRQ_TRACE_FUNCTION(); }

void AppMainWindowOps::close() { hideMainWindow(); }

void AppMainWindowOps::hideMainWindow() {
  if (views_.hasView(kPreferencesWindow)) {
    boxes_.infoBox(L"CLOSE_PREFS_WINDOW", L"CLOSE_PREFS_WINDOW_TITLE", 1, 0);
    return;
  }
  views_.showView(MainWindow::MAIN_WINDOW_ID, IManagedView::HIDE);
}

void AppMainWindowOps::setStartupClientView() { VRQ_TRACE_FUNCTION(); }

void AppMainWindowOps::restoreDockedViews() { views_.restoreDockedViews(parent_); }

void AppMainWindowOps::openView(unsigned long viewId) {
  createView(viewId, nullptr, true);
  showView(viewId, 0);
}

void AppMainWindowOps::onQuickStartCommand() { openView(kQuickStartView); }
void AppMainWindowOps::onMakeACallCommand() { quickStart_.onMakeACallCommand(); }
void AppMainWindowOps::onInstantMessengingCommand() { quickStart_.onInstantMessengingCommand(); }
void AppMainWindowOps::onSmsMessengingCommand() { quickStart_.onSmsMessengingCommand(); }
void AppMainWindowOps::onDirectoryCommand() { quickStart_.onDirectoryCommand(); }
void AppMainWindowOps::onCallLogsCommand(void* data) { quickStart_.onCallLogsCommand(data); }
void AppMainWindowOps::onFriendsOnlineCommand() { quickStart_.onFriendsOnlineCommand(); }
void AppMainWindowOps::onNetworkPresenceCommand() { quickStart_.onNetworkPresenceCommand(); }
void AppMainWindowOps::onFavoritesCommand() { quickStart_.onFavoritesCommand(); }
void AppMainWindowOps::onFavoritesPresenceCommand() { quickStart_.onFavoritesPresenceCommand(); }
void AppMainWindowOps::onPreferencesCommand() { quickStart_.onPreferencesCommand(); }
void AppMainWindowOps::onSendFileCommand() { quickStart_.onSendFileCommand(); }
void AppMainWindowOps::onSharingCommand() { quickStart_.onSharingCommand(); }
void AppMainWindowOps::onChatCommand() { quickStart_.onChatCommand(); }
void AppMainWindowOps::onChatViewCommand() { quickStart_.onChatViewCommand(); }
void AppMainWindowOps::onPhoneCommand() { openView(kPhoneView); }
void AppMainWindowOps::onAssistantConsole() { openView(kAssistantConsoleView); }
void AppMainWindowOps::onPresenceWatchers() { openView(kPresenceWatchersView); }
void AppMainWindowOps::onPresenceAuthorization() { openView(kPresenceAuthorizationView); }

void AppMainWindowOps::retrieveParkedCallWithId() {
  views_.showModalDialog(kRetrieveParkedCallDialog, parent_, nullptr);
}

void AppMainWindowOps::onLaunchMeetMe() { VRQ_TRACE_FUNCTION(); }

void AppMainWindowOps::onAdvancedUser() {
  if (Data::KeswinIni::instance().isAdvancedUserEnabled()) openView(kAdvancedUserWindow);
}

void AppMainWindowOps::changeDoNotDisturbState() { VRQ_TRACE_FUNCTION(); }

void AppMainWindowOps::onVoiceMail() { VRQ_TRACE_FUNCTION(); }

void AppMainWindowOps::toggleBlockCallID() {
  Data::UserSettings& settings = Data::PreferencesManager::instance().getUserSettings();
  settings.setCallerIdBlocking(!settings.getCallerIdBlocking());
}

void AppMainWindowOps::showParkList() {
  if (views_.hasView(kParkListWindow)) views_.showView(kParkListWindow, 0);
}

void AppMainWindowOps::onK700X() { openView(kPreferencesWindow); }

void AppMainWindowOps::onASU(const std::wstring& address) { VRQ_TRACE_FUNCTION_ARGS("address=" << address); }

void AppMainWindowOps::onModeIndicator() { openView(kPreferencesWindow); }

void AppMainWindowOps::showTipOfDay() { openView(kTipOfDayView); }

void AppMainWindowOps::clearPrivateData() { VRQ_TRACE_FUNCTION(); }

void AppMainWindowOps::showAboutBox() { views_.showModalDialog(kAboutDialog, parent_, nullptr); }

void AppMainWindowOps::captureLogs() { VRQ_TRACE_FUNCTION(); }

void AppMainWindowOps::openUIRecorder() { openView(kUIRecorderDialog); }

void AppMainWindowOps::openUrl(const std::wstring& url) { VRQ::displayURL(url, true, L""); }

int AppMainWindowOps::messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) {
  return boxes_.messageBox(textKey, titleKey, type, icon);
}

void AppMainWindowOps::infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) {
  boxes_.infoBox(text, titleKey, icon, boxKey, false);
}

unsigned long AppMainWindowOps::createView(unsigned long viewId, void* controllerData, bool dock) {
  const unsigned long id = views_.createView(viewId, controllerData, dock);
  return id == ViewManager::INVALID_VIEW_ID ? 0 : id;
}

void AppMainWindowOps::showView(unsigned long viewId, int showState) {
  if (views_.hasView(viewId)) views_.showView(viewId, showState);
}

void AppMainWindowOps::tellView(unsigned long viewId, void* what) { views_.tellView(viewId, what); }

void AppMainWindowOps::showMakeCallDialog(int kind) {
  openView(ViewManager::makeCallDialogId(kind));
}

bool AppMainWindowOps::canOpenMoreSmsWindows() { return views_.canOpenMoreSmsWindows(); }

void AppMainWindowOps::showMessageBox(const std::wstring& textKey, const std::wstring& titleKey, int type,
                                      int icon) {
  boxes_.messageBox(textKey, titleKey, type, icon);
}

}  // namespace UI
}  // namespace VRQ
