// The main window's commands: the feature views it opens, the view it shows
// at start-up and remembers, the do-not-disturb and caller-id toggles, the
// clearing of private data, and the small questions the main window asks.

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

// The main window's own feature views, opened as the quick-start commands
// open theirs.
#define VRQ_FEATURE_VIEW_COMMAND(name, viewId) \
  void MainWindowController::name() {          \
    VRQ_TRACE_FUNCTION();                      \
    openView(viewId);                          \
  }
VRQ_FEATURE_VIEW_COMMAND(onQuickStartCommand, Id::quickStartID)
VRQ_FEATURE_VIEW_COMMAND(onPhoneCommand, Id::phoneViewID)
VRQ_FEATURE_VIEW_COMMAND(onAssistantConsole, Id::assistantConsoleWindowID)
VRQ_FEATURE_VIEW_COMMAND(onCallDock, Id::callDockID)
VRQ_FEATURE_VIEW_COMMAND(onPresenceWatchers, Id::presenceAuthorizationWindowID)
VRQ_FEATURE_VIEW_COMMAND(onPresenceAuthorization, Id::presenceAuthorizationForListsWindowID)
VRQ_FEATURE_VIEW_COMMAND(onCallPickupCommand, Id::callPickupWindowID)
#undef VRQ_FEATURE_VIEW_COMMAND

namespace {

// Windows of which one is enough: opened only when not open yet.
void openOnce(IControllerViews& views, int viewId) {
  if (!views.hasView(viewId)) views.createView(viewId, nullptr, true);
  views.showView(viewId, UI::IManagedView::SHOW);
}

}  // namespace

void MainWindowController::onAdvancedUser() {
  VRQ_TRACE_FUNCTION();
  if (!settings_.commandIni().advancedUser) return;
  openOnce(views_, Id::advancedUserWindowID);
}

void MainWindowController::showTipOfDay() {
  VRQ_TRACE_FUNCTION();
  openOnce(views_, Id::mainWindowTipOfTheDay);
}

void MainWindowController::openUIRecorder() {
  VRQ_TRACE_FUNCTION();
  openOnce(views_, Id::uiRecorderDialogID);
}

void MainWindowController::openLoggingOutDialog() {
  VRQ_TRACE_FUNCTION();
  openOnce(views_, loggingOutDialogID);
}

void MainWindowController::closeLoggingOutDialog() {
  VRQ_TRACE_FUNCTION();
  if (views_.hasView(loggingOutDialogID)) views_.destroyView(loggingOutDialogID, false);
}

void MainWindowController::showAboutBox() {
  VRQ_TRACE_FUNCTION();
  views_.showModalDialog(Id::aboutDialogID, nullptr);
}

void MainWindowController::showModeSelectionWindow() {
  VRQ_TRACE_FUNCTION();
  views_.showModalDialog(Id::modeSelectionWindowID, nullptr);
}

void MainWindowController::showMainWindow(bool onTop) {
  VRQ_TRACE_FUNCTION();
  views_.showView(Id::mainWindowID, onTop ? 4 : 0);
}

void MainWindowController::hideMainWindow() {
  VRQ_TRACE_FUNCTION();
  if (views_.hasView(Id::preferencesWindowID)) {
    views_.askBox(L"CLOSE_PREFS_WINDOW", L"CLOSE_PREFS_WINDOW_TITLE", 0, 0, std::wstring(), 0);
    return;
  }
  views_.showView(Id::mainWindowID, UI::IManagedView::HIDE);
}

void MainWindowController::close() {
  VRQ_TRACE_FUNCTION();
  if (prefs_.getUserSettings().isNivoMode()) {
    views_.askBox(L"MAINWINDOW_WINDOWISMINIMIZED", L"MAINWINDOW_TITLE", 0, 0, std::wstring(), 50);
  } else {
    const wchar_t* text = (data_.provisioning->getAllowedFeatures() & VRQ::Data::ServicePackage::Calls) != 0
                              ? L"MAINWINDOW_WINDOWISMINIMIZED"
                              : L"MAINWINDOW_WINDOWISMINIMIZED_NO_VOICE";
    views_.rememberedBox(text, L"MAINWINDOW_TITLE", 0, 0, 0, L"MAINWINDOW_DONTSHOWAGAIN", 50);
  }
  hideMainWindow();
}

namespace {

// Opens the preferences at the page of `titleKey`; an open window only comes
// in front and keeps its page.
void openPreferencesAt(IControllerViews& views, const wchar_t* titleKey) {
  constexpr int preferencesWindowID = MainWindowController::Id::preferencesWindowID;
  if (!views.hasView(preferencesWindowID)) {
    std::wstring title = Data::text(titleKey);
    views.createView(preferencesWindowID, &title, true);
  }
  views.showView(preferencesWindowID, UI::IManagedView::SHOW);
}

}  // namespace

void MainWindowController::onVideoReceive() {
  VRQ_TRACE_FUNCTION();
  openPreferencesAt(views_, L"PREFERENCES_VIDEO");
}

void MainWindowController::onK700X() {
  VRQ_TRACE_FUNCTION();
  openPreferencesAt(views_, L"PREFERENCES_K700X");
}

void MainWindowController::onModeIndicator() {
  VRQ_TRACE_FUNCTION();
  openPreferencesAt(views_, L"PREFERENCES_TELVOX_MODE");
}

void MainWindowController::onVoiceMail() {
  VRQ_TRACE_FUNCTION();
  const std::wstring number = prefs_.getVoiceMailPrefs().getPhoneNumber();
  if (number.empty()) {
    openPreferencesAt(views_, L"PREFERENCES_VOICEMAIL");
    return;
  }
  const std::vector<Data::NetworkConfig> servers = prefs_.getNetworkPrefs().getProxies();
  const int active = prefs_.getNetworkPrefs().getActiveProxy();
  const std::wstring domain =
      active >= 0 && static_cast<size_t>(active) < servers.size() ? servers[static_cast<size_t>(active)].domain : L"";
  if (data_.telvoxModes->getTelvoxMode() == 1) return;
  MakeSessionUtils(MakeSessionServices::givenOrInstalled(services_.makeSession))
      .makePhoneCall(FullSipAddress(number + L"@" + domain), std::wstring(), false, 1, std::wstring(), nullptr,
                     Net::MlppResourcePriority(), 0, MakeSessionUtils::SipAddress);
}

void MainWindowController::onVideoCheck() {
  VRQ_TRACE_FUNCTION();
  if (services_.cameraCheck && services_.cameraCheck()) onVideoReceive();
}

void MainWindowController::onLaunchMeetMe() {
  VRQ_TRACE_FUNCTION();
  if (services_.launchMeetMe) services_.launchMeetMe();
}

void MainWindowController::onASU(const std::wstring& link) {
  VRQ_TRACE_FUNCTION();
  data_.asu->startUpdatingNow(link, false);
}

// --- Start-up view ---

void MainWindowController::saveStartupClientView(int viewId) {
  VRQ_TRACE(DbgMsg::EntryId, "viewId=" + std::to_string(viewId));
  int value = 0;
  switch (viewId) {
    case Id::quickStartID:
      value = 1;
      break;
    case Id::directoryDockWindowID:
      value = 2;
      break;
    case Id::callLogsWindowID:
      value = 4;
      break;
    case Id::phoneViewID:
      value = 5;
      break;
    case Id::assistantConsoleWindowID:
      value = 6;
      break;
    case Id::callDockID:
      value = 7;
      break;
    case Id::friendsOnlineWindowID:
    case Id::networkPresenceWindowID:
    case favoritesWindowID:
    case favoritesPresenceWindowID: {
      value = 3;
      const bool presenceAvailable =
          settings_.commandIni().reducedMode ||
          (data_.provisioning->getAllowedFeatures() & VRQ::Data::ServicePackage::Presence) != 0 ||
          data_.provisioning->getHaveOldPresence();
      if (!presenceAvailable) {
        // No presence lists: the main window moves to a view that exists.
        if ((data_.provisioning->getAllowedFeatures() & VRQ::Data::ServicePackage::Calls) != 0) {
          onCallLogsCommand(nullptr);
          value = 4;
        } else {
          onDirectoryCommand();
          value = 2;
        }
      }
      break;
    }
    default:
      break;
  }
  prefs_.getUserSettings().setMainWindowView(value);
}

void MainWindowController::setStartupClientView() {
  VRQ_TRACE_FUNCTION();
  const SignInSettings::CommandIni ini = settings_.commandIni();
  if (ini.reducedMode) {
    if (ini.networkPresence) {
      onFavoritesPresenceCommand();
    } else {
      onFavoritesCommand();
    }
    return;
  }
  Data::UserSettings& user = prefs_.getUserSettings();
  int value = user.getMainWindowView();
  if (value == 0 && prefs_.getUserIntfPrefs().getSkinMode() == 1) value = 3;
  const std::uint32_t bits = data_.provisioning->getAllowedFeatures();
  switch (value) {
    case 1:
      onQuickStartCommand();
      break;
    case 2:
      onDirectoryCommand();
      break;
    case 3:
      if ((bits & VRQ::Data::ServicePackage::Presence) != 0) {
        if (ini.networkPresence) {
          onNetworkPresenceCommand();
        } else {
          onFriendsOnlineCommand();
        }
      } else if ((bits & VRQ::Data::ServicePackage::Calls) != 0) {
        onCallLogsCommand(nullptr);
        user.setMainWindowView(3);
      }
      break;
    case 4:
      if ((bits & VRQ::Data::ServicePackage::Calls) != 0) onCallLogsCommand(nullptr);
      break;
    case 5:
      onPhoneCommand();
      break;
    case 6:
      onAssistantConsole();
      break;
    case 7:
      onCallDock();
      break;
    default:
      break;
  }
}

// --- Toggles and settings ---

void MainWindowController::changeDoNotDisturbState() {
  Data::UserSettings& user = prefs_.getUserSettings();
  user.setDoNotDisturb(!user.getDoNotDisturb());
}

void MainWindowController::clearDoNotDisturbState() { prefs_.getUserSettings().setDoNotDisturb(false); }

void MainWindowController::toggleBlockCallID() {
  Data::UserSettings& user = prefs_.getUserSettings();
  user.setCallerIdBlocking(!user.getCallerIdBlocking());
}

void MainWindowController::updatePluginState(bool running) {
  prefs_.getMSOfficePrefs().setOutlookPluginIsRunning(running);
}

void MainWindowController::clearPrivateData() {
  VRQ_TRACE_FUNCTION();
  if (!settings_.commandIni().clearPrivateData) return;
  prefs_.clearPrivateData();
  prefs_.savePrefs(false);
  data_.sessionLog->clearCallLogFile();
  if (services_.stopIMSessions) services_.stopIMSessions();
  data_.profiles->removeCurrentProfileTextChatPath();
  Data::Directory& directory = *data_.directory;
  directory.clearLocalContacts();
  directory.clearSearchHistory();
}

// --- Queries ---

std::wstring MainWindowController::getUserName() const { return settings_.getDisplayName(); }

VRQ::Net::PresenceStatusInfo MainWindowController::getMyStatus() const { return userStatus().getMyStatus(); }

int MainWindowController::getVideoConfiguration() const {
  const Data::VideoPrefs& video = prefs_.getVideoPrefs();
  if (!video.isVideoEnabled() || data_.provisioning->getServicePackage() == nullptr) return 0;
  return video.getReceiveOnly() ? 1 : 2;
}

bool MainWindowController::getUsek700xPhone() const {
  if (services_.isDeskPhonePairingActive && services_.isDeskPhonePairingActive()) return true;
  return data_.sipTerminal->getPhoneStatus() == 3;
}

bool MainWindowController::isParkedCallWaiting() const { return !data_.parkingLots->areAllParkingLotsVacant(); }

bool MainWindowController::onACall() const {
  const Data::TelvoxModeManager& modes = *data_.telvoxModes;
  // In a converged mode the desk phone carries the calls.
  if (modes.getTelvoxMode() != 2 && modes.isConverged()) return false;
  return services_.hasActiveCall && services_.hasActiveCall();
}

bool MainWindowController::hasCollab() const { return services_.hasActiveCollab && services_.hasActiveCollab(); }

int MainWindowController::getNewMissedCallsCount() const { return newMissedCallsCount(); }

void MainWindowController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void MainWindowController::viewDetached() { VRQ_TRACE_FUNCTION(); }

}  // namespace Controller
}  // namespace VRQ
