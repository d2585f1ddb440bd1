#include "Controller/MainWindowController.h"

#include <sstream>

#include "Controller/AuthenticationManager.h"
#include "Controller/IControllerViews.h"
#include "Controller/IpConnectivity.h"
#include "Controller/SignInSettings.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

IControllerViews::~IControllerViews() = default;
IpConnectivity::~IpConnectivity() = default;

namespace {

std::shared_ptr<AuthenticationManager> hostFor(const ControllerServices& services) {
  if (services.authenticationManager) return services.authenticationManager;
  return std::make_shared<AuthenticationManager>(*services.mainQueue);
}

}  // namespace

MainWindowController::MainWindowController(const ControllerServices& services)
    : services_(services),
      net_(*services.network),
      views_(*services.views),
      settings_(*services.settings),
      ipConnectivity_(*services.ipConnectivity),
      timerScheduler_(std::make_unique<TimerScheduler>()),
      authenticationManager_(hostFor(services)),
      reLoginBackoff_(services.reLoginJitter) {
  VRQ_TRACE_FUNCTION();
  ServerEntry entry;
  if (settings_.activeEntry(entry)) ipConnectivity_.setMonitoredDestination(entry.proxyAddress);
  registerHandlers();
  net_.setConnectivityHandler(this);
  useDefaultProxy_ = !settings_.getUseSRVRecords();
  checkUnavailablePresence_ = true;
  net_.setXCAPUIListener(this);
  net_.setXCAPPermPresenceListener(this);
}

MainWindowController::~MainWindowController() {
  if (registering_ || !isLogout()) VRQ_TRACE_ERROR("Assertion failed: !ConnectionManager::getConnectionStatus()");
  if (registered_) {
    VRQ_TRACE_ERROR("Assertion failed: !registered_ : Still registered as an event consumer");
    // Leave the sources all the same: none may call into a dead controller.
    unregisterHandlers();
  }
  net_.setXCAPUIListener(nullptr);
  net_.setXCAPPermPresenceListener(nullptr);
  if (srvQueryState_ != Idle) net_.closeDNS();
  net_.setConnectivityHandler(nullptr);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::~MainWindowController");
  // The timers go first: none of them may fire into the fields below.
  timerScheduler_.reset();
}

void MainWindowController::registerHandlers() {
  VRQ_TRACE_FUNCTION();
  authenticationManager_->setResponseHandler(this);
  net_.setMWIHandler(this);
  net_.setRedirectHandler(this);
  net_.setAssociatedURIHandler(this);
  registered_ = true;
}

void MainWindowController::unregisterHandlers() {
  VRQ_TRACE_FUNCTION();
  if (!registered_) {
    VRQ_TRACE_ERROR("Not registered!");
    return;
  }
  authenticationManager_->setResponseHandler(nullptr);
  net_.setMWIHandler(nullptr);
  net_.setRedirectHandler(nullptr);
  net_.setAssociatedURIHandler(nullptr);
  registered_ = false;
}

void MainWindowController::stopServices() {
  VRQ_TRACE_FUNCTION();
  cancelTimer(reLoginTimer_);
  cancelTimer(errorDialogTimer_);
  cancelTimer(passwordPromptTimer_);
  unregisterHandlers();
}

void MainWindowController::tellConnection(IUserConnectedHandler::ConnectionEvent event, const std::wstring& textKey) {
  tellConnectionText(event, Data::ResourcesManager::instance().getString(textKey, textKey));
}

void MainWindowController::tellConnectionText(IUserConnectedHandler::ConnectionEvent event,
                                              const std::wstring& text) {
  userConnectedHandlers_.callHandlers(&IUserConnectedHandler::onUserConnectionEvent, event, text);
}

void MainWindowController::tellStatus(const VRQ::Net::PresenceStatusInfo& status) {
  userStatusChangedHandlers_.callHandlers(&IUserStatusChangedHandler::onUserStatusChanged, status);
}

void MainWindowController::cancelTimer(VRQ::Timer*& timer) {
  if (timer == nullptr) return;
  timerScheduler_->cancel(timer);
  timer = nullptr;
}

// Relays.

void MainWindowController::onDisplayNameChanged() {
  userNameChangedHandlers_.callHandlers(&IUserNameChangedHandler::onUserNameChanged, settings_.getDisplayName());
}

void MainWindowController::onNetworkPrefsChanged() {
  ServerEntry entry;
  if (settings_.activeEntry(entry)) ipConnectivity_.setMonitoredDestination(entry.proxyAddress);
  settings_.resetPreferredIdentity();
  proxyChangedHandlers_.callHandlers(&IProxyChangedHandler::onProxyChanged);
}

void MainWindowController::onCallFeatureChanged(bool doNotDisturb, bool callForward, bool callerIdBlocking,
                                                bool deskPhoneInUse) {
  const bool allowed = !(callForward && deskPhoneInUse);
  doNotDisturbChangedHandlers_.callHandlers(&IDoNotDisturbChangedHandler::onDoNotDisturbStateChanged, doNotDisturb,
                                            allowed);
  blockCallIDEventHandlers_.callHandlers(&IBlockCallIDEventHandler::onBlockCallIDChanged, callerIdBlocking);
}

void MainWindowController::onVideoPrefsChanged(int videoConfiguration) {
  videoConfigurationChangedHandlers_.callHandlers(&IVideoConfigurationChangedHandler::onVideoConfigurationChanged,
                                                  videoConfiguration);
}

void MainWindowController::onNewCallLogEntry(bool isIncoming) {
  if (isIncoming) receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onReceivingCall);
}

void MainWindowController::onSetCallAnswered(int newMissedCalls) {
  receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onCallAnswerered);
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCalls);
}

void MainWindowController::onLogChanged(int newMissedCalls) {
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCalls);
}

void MainWindowController::onSetEndTime(bool isIncoming, bool isMissedCall, int newMissedCalls) {
  if (!(isIncoming && isMissedCall)) return;
  receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onCallMissed);
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCalls);
}

void MainWindowController::onDeleteCallLogEntry(int id, bool isIncoming, int newMissedCalls) {
  std::ostringstream line;
  line << "id=" << id << " isIncoming=" << isIncoming;
  VRQ_TRACE(DbgMsg::EntryId, line.str());
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCalls);
}

void MainWindowController::updateMissedCallsButton() {
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCalls);
}

void MainWindowController::onMWI(bool messageWaiting) {
  VRQ_TRACE(DbgMsg::EntryId, std::string("messageWaiting:") + (messageWaiting ? "1" : "0"));
  voiceMailEventHandlers_.callHandlers(&IVoiceMailEventHandler::onVoiceMailWaiting, messageWaiting);
}

void MainWindowController::onPhoneStateChanged(int state) {
  k700xStateChangedHandlers_.callHandlers(&Ik700xStateChangedHandler::onDeskPhoneStateChanged, state);
}

void MainWindowController::onGlobalVacancyUpdated(bool isVacant) {
  VRQ_TRACE(DbgMsg::EntryId, std::string("isVacant=") + (isVacant ? "1" : "0"));
  parkedCallEventHandlers_.callHandlers(&IParkedCallEventHandler::onParkedCallWaiting, !isVacant);
}

void MainWindowController::onASUStateChanged(int state) {
  VRQ_TRACE(DbgMsg::EntryId, "state=" + std::to_string(state));
  asuStateChangedHandlers_.callHandlers(&IASUStateChangedHandler::onASUStateChanged, state);
}

void MainWindowController::onGroupCallPickupInfoUpdated() {
  groupPickupInfoUpdatedHandlers_.callHandlers(&IGroupPickupInfoUpdatedHandler::onGroupPickupInfoUpdated);
}

void MainWindowController::onUrlRedirect(const std::string& url) { VRQ_TRACE(DbgMsg::EntryId, url); }
void MainWindowController::onRedirectFailed() {
  views_.infoBox(L"REDIRECTERROR_MSG", L"REDIRECTERROR_TITLE", 3, 11);
}
void MainWindowController::onAssociatedUrisReceived(const std::vector<std::wstring>& uris) {
  VRQ_TRACE(DbgMsg::EntryId, "uris=" + std::to_string(uris.size()));
}
void MainWindowController::onInternetErrorDlg(const XCAPDetails& /*details*/) { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onXCAPPermPresenceResponce(int responseCode, int /*requestId*/) {
  if (responseCode >= 200 && responseCode <= 299) return;
  VRQ_TRACE_ERROR("Cannot perform XCAP operation for the permanent presence state");
  views_.infoBox(L"PERMANENT_PRESENCE_XCAP_ERROR_TEXT", L"PERMANENT_PRESENCE_XCAP_ERROR_TITLE", 0, 0);
}

}  // namespace Controller
}  // namespace VRQ
