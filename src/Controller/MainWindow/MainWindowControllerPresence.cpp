// The user's own presence and its states, the service package's reactions,
// the server-stored lists' updates and errors, and the Telvox mode.

#include <ace/Time_Value.h>

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/Presence/PersonalStatesDialogData.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

// The service package's flags as the data library names them.
bool packageValueIsOne(const Data::ServicePackage& package, const wchar_t* name) { return package.getValue(name) == L"1"; }

}  // namespace

Data::UserStatusManager& MainWindowController::userStatus() const { return *services_.userStatus; }

Data::KeswinIni& MainWindowController::keswinIni() const { return *services_.ini; }

bool MainWindowController::setStatus(unsigned allStatusIndex) {
  VRQ_TRACE(DbgMsg::EntryId, "allStatusIndex=" + std::to_string(allStatusIndex));
  const std::vector<VRQ::Net::PresenceStatusInfo> statuses = userStatus().getManualStatuses();
  if (allStatusIndex >= statuses.size()) {
    VRQ_TRACE_ERROR("allStatusIndex is out of bound defined by the UserStatusManager");
    return false;
  }
  const VRQ::Net::PresenceStatusInfo entry = statuses[allStatusIndex];
  Data::UserIntfPrefs& userIntf = prefs_.getUserIntfPrefs();
  if (entry.getPresenceState() == 1 && !userIntf.getDontWarnOnUnavailableChangeValue()) {
    const IControllerViews::BoxAnswer answer = views_.askBox(L"UNAVAILABLESETTING_MSG", L"UNAVAILABLESETTING_TITLE", 1,
                                                             2, L"UNAVAILABLESETTING_CHECKBOX", 0);
    userIntf.setDontWarnOnUnavailableChange(answer.checked);
    if (answer.result == 1) return false;
  }
  Data::PresencePrefs& presence = prefs_.getPresencePrefs();
  if (presence.getWarnWhenSelectingPermanentStates() && entry.isPermanent()) {
    if (views_.askBox(L"PERMANENT_PRESENCE_WARNINGTEXT", L"PERMANENT_PRESENCE_WARNINGTITLE", 0, 0,
                      L"PERMANENT_PRESENCE_WARNINGDONTSHOWAGAIN", 50)
            .checked)
      presence.setWarnWhenSelectingPermanentStates(false);
  }
  userStatus().setSelfPresence(entry);
  return true;
}

void MainWindowController::newPresenceState() {
  VRQ_TRACE_FUNCTION();
  VRQ::Net::PresenceStatusInfo status(2, L"");
  status.setPermanent(false);
  if (views_.hasView(IControllerViews::Id::newPresenceWindowID)) return;
  if (views_.showModalDialog(IControllerViews::Id::newPresenceWindowID, &status) != 0) return;
  setStatus(userStatus().addStatus(status));
}

void MainWindowController::managedPresenceList() {
  VRQ_TRACE_FUNCTION();
  std::vector<VRQ::Net::PresenceStatusInfo> states = userStatus().getUserDefinedStatuses();
  if (keswinIni().getNewPresenceAlgorithm()) {
    if (views_.hasView(IControllerViews::Id::managePersonalStatesWindowID)) return;
    PersonalStatesDialogData data;
    data.states = &states;
    data.currentStatus = userStatus().getMyStatus();
    data.originalStatus = data.currentStatus;
    if (views_.showModalDialog(IControllerViews::Id::managePersonalStatesWindowID, &data) == 0)
      userStatus().setManagedNotes(states);
    if (data.statusToApply != nullptr) userStatus().setSelfPresence(*data.statusToApply);
    return;
  }
  if (views_.hasView(IControllerViews::Id::manageNotesNotesWindowID)) return;
  if (views_.showModalDialog(IControllerViews::Id::manageNotesNotesWindowID, &states) == 0)
    userStatus().setManagedNotes(states);
}

void MainWindowController::onUpdatePresence(const VRQ::Net::PresenceStatusInfo& status) {
  VRQ_TRACE(DbgMsg::EntryId, "state=" + std::to_string(status.getPresenceState()));
  userStatusChangedHandlers_.callHandlers(&IUserStatusChangedHandler::onUserStatusChanged, status);
  if (checkUnavailablePresence_ && status.getPresenceState() == 1) {
    // Asked only once connected, so that the question is about the state
    // the server really keeps.
    if (!connected_) return;
    services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::doPromptForPermanentUnavailable),
                                        5);
  }
  if (connected_ && !registering_) checkUnavailablePresence_ = false;
}

void MainWindowController::onStatusAdded(const std::wstring& statusAdd, const std::wstring& statusRemove) {
  VRQ_TRACE(DbgMsg::EntryId, "statusAdd=" + toUtf8(statusAdd) + " statusRemove=" + toUtf8(statusRemove));
  userStatusChangedHandlers_.callHandlers(&IUserStatusChangedHandler::onUserStatusAdded, statusAdd, statusRemove);
}

void MainWindowController::onStatusRemoved(const std::wstring& statusRemove) {
  VRQ_TRACE(DbgMsg::EntryId, "statusRemove=" + toUtf8(statusRemove));
  userStatusChangedHandlers_.callHandlers(&IUserStatusChangedHandler::onUserStatusRemoved, statusRemove);
}

void MainWindowController::doPromptForPermanentUnavailable() {
  VRQ_TRACE_FUNCTION();
  const int answer = views_.rememberedBox(L"PRESENCE_UNAVAIL_WARNING", L"PRESENCE_UNAVAIL_WARNING_TITLE", 2, 2, 2,
                                          L"PRESENCE_UNAVAIL_WARNING_PROMPT", 0);
  if (answer == 3) userStatus().setSelfPresence(VRQ::Net::PresenceStatusInfo(2, L""));
}

void MainWindowController::doPromptForEnablePresenceWatch() {
  VRQ_TRACE_FUNCTION();
  const int answer = views_.messageBox(L"MAINWINDOW_ENABLEPRESENCEAUTHORIZATION_MSG",
                                       L"MAINWINDOW_ENABLEPRESENCEAUTHORIZATION_TITLE", 2, 2);
  Data::PresencePrefs& p = prefs_.getPresencePrefs();
  p.setPresencePrefsValues(p.getReportInactive(), p.getInactiveTimer(), p.getReportOnPhone(), answer == 2,
                           p.getWarnWhenSelectingPermanentStates(), p.getPopUpMode(), p.getNotificationType());
}

void MainWindowController::onServicePackageUpdated() {
  VRQ_TRACE_FUNCTION();
  const std::uint32_t features = getEnabledFeatures();
  voiceMailEventHandlers_.callHandlers(&IVoiceMailEventHandler::onVoiceMailEnabled,
                                       (features & VRQ::Data::ServicePackage::VoiceMail) != 0);
  videoConfigurationChangedHandlers_.callHandlers(&IVideoConfigurationChangedHandler::onVideoConfigurationChanged,
                                                  getVideoConfiguration());
  Data::ProvisioningManager& provisioning = *data_.provisioning;
  {
    // The package comes when the service sends it, often after the person
    // has opened a window of their own: the views it shows in the main
    // window do not bring that window forward over it.
    const OpenedUnasked unasked(*this);
    if ((features & VRQ::Data::ServicePackage::Presence) == 0 && !isLogout() && !provisioning.getHaveOldPresence())
      onCallLogsCommand(nullptr);
    if (startupViewPending_ && !keswinIni().getNewPresenceAlgorithm()) {
      startupViewPending_ = false;
      setStartupClientView();
    }
  }
  const std::shared_ptr<const Data::ServicePackage> package = provisioning.getServicePackage();
  if (package == nullptr) {
    // Nothing further can be decided without the package.
    VRQ_TRACE_ERROR("Assertion failed: pack");
    return;
  }
  net_.setAllowedVideoCodecs();
  if (packageValueIsOne(*package, L"SimRing")) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "service package contains SimRing mode; mimicking Java client and logging off.");
    views_.infoBox(L"SIMRING_LOGOFF_MESSAGE", L"SIMRING_LOGOFF_CAPTION", 3, 0);
    logout(true);
    return;
  }
  if (packageValueIsOne(*package, L"Hotline")) {
    if (!isLogout()) {
      VRQ_TRACE(DbgMsg::AdvUserLogId,
                "service package contains hotline service;                 Wyx is not required to support hotline "
                "service and logging off.");
      logout(true);
      // The sign-out's own work first, then the box.
      if (services_.flushMainQueue) services_.flushMainQueue();
      views_.infoBox(L"HOTLINE_SERVICE_LOGOFF_MESSAGE", L"HOTLINE_SERVICE_LOGOFF_CAPTION", 0, 0);
    }
    return;
  }
  // The service offers typing notifications and the user keeps them on.
  net_.updateIsTypingProperties(
      (features & VRQ::Data::ServicePackage::TypingIndication) != 0 && prefs_.getIMPrefs().getIsTypingMode() == 1,
      prefs_.getIMPrefs().getIdleTimeout());
  EnabledFeaturesHelper::onServicePackageUpdated();
  if (packageValueIsOne(*package, L"AskPresenceWatch"))
    services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::doPromptForEnablePresenceWatch),
                                        5);
}

void MainWindowController::onListsError(ErrorType error) {
  VRQ_TRACE(DbgMsg::EntryId, "error=" + std::to_string(static_cast<int>(error)));
  services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::onListsErrorImpl, error), 5);
  onListsChanged(kListsError);
}

void MainWindowController::onListsErrorImpl(ErrorType error) {
  // One box per quiet period: a broken list server reports every request.
  if (listsErrorTimer_ != nullptr) return;
  static const wchar_t* const kTexts[] = {L"XCAP_LISTMANAGEMENT_ERROR", L"XCAP_PROVISIONING_ERROR",
                                          L"MAINWINDOW_XCAPERROR_ADMINRULES", L"MAINWINDOW_XCAPERROR_DOMAINRULES",
                                          L"MAINWINDOW_XCAPERROR_PENDINGLIST"};
  const int type = static_cast<int>(error);
  if (type >= 0 && type <= 4) {
    views_.infoBox(kTexts[type],
                   type == 0 ? L"MAINWINDOW_XCAPLISTMANAGEMENT_TITLE" : L"MAINWINDOW_XCAPPROVISIONING_TITLE", 3, 10);
  }
  listsErrorTimer_ =
      timerScheduler_->schedule(bindToLife(life_, this, &MainWindowController::onXCAPSuppressErrorTimeout),
                                services_.mainQueue, ACE_Time_Value(xcapSuppressTime_));
}

void MainWindowController::onXCAPSuppressErrorTimeout() { listsErrorTimer_ = nullptr; }

void MainWindowController::onTelvoxModeChanged() {
  VRQ_TRACE_FUNCTION();
  voiceMailEventHandlers_.callHandlers(&IVoiceMailEventHandler::onVoiceMailEnabled,
                                       (getEnabledFeatures() & VRQ::Data::ServicePackage::VoiceMail) != 0);
  videoConfigurationChangedHandlers_.callHandlers(&IVideoConfigurationChangedHandler::onVideoConfigurationChanged,
                                                  getVideoConfiguration());
  userConnectedHandlers_.callHandlers(&IUserConnectedHandler::onConvergence, data_.telvoxModes->isConverged());
}

}  // namespace Controller
}  // namespace VRQ
