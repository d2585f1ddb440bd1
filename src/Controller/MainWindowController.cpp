/*
 * Sits between the event sources (network, preferences, call log and other data managers) and the
 * listeners of the main window. Construction subscribes the controller to the sources; an event
 * then arrives in one of the on... methods, which often reads the current value afresh and passes
 * it to a handler list. Some events are only traced, and a few failures open a box. The flag
 * registered_ tells whether the sources are joined: unregisterHandlers is expected before
 * destruction, and the destructor makes up for it if it was not called.
 */
#include "Controller/MainWindowController.h"

#include <sstream>

#include "Controller/AuthenticationManager.h"
#include "Controller/IControllerViews.h"
#include "Controller/SignInSettings.h"
#include "Misc/AsyncOpManager.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

IControllerViews::~IControllerViews() = default;

namespace {

// Prefers the manager handed in. Otherwise it builds one on the main queue, which must then not be
// null because it is dereferenced here.
std::shared_ptr<AuthenticationManager> hostFor(const ControllerServices& services) {
  if (services.authenticationManager) return services.authenticationManager;
  return std::make_shared<AuthenticationManager>(*services.mainQueue);
}

// The interface source is set before monitoring starts, so that the watch begins with the supplied
// source. When watchSystemInterfaces is off, the manager is still created and can be subscribed
// to, but nothing is started here.
std::unique_ptr<IpConnectivityManager> connectivityFor(const ControllerServices& services) {
  auto manager = std::make_unique<IpConnectivityManager>(services.mainQueue, false);
  if (services.interfaceSource) manager->setInterfaceSource(services.interfaceSource);
  if (services.watchSystemInterfaces) manager->startMonitoring();
  return manager;
}

}  // namespace

// The network, views and settings services are dereferenced at once and must not be null;
// preferences may be null, in which case the process-wide instance is used.
MainWindowController::MainWindowController(const ControllerServices& services)
    : services_(services),
      net_(*services.network),
      views_(*services.views),
      settings_(*services.settings),
      prefs_(services.preferences != nullptr ? *services.preferences : Data::PreferencesManager::instance()),
      ipConnectivity_(connectivityFor(services)),
      timerScheduler_(std::make_unique<TimerScheduler>()),
      authenticationManager_(hostFor(services)),
      reLoginBackoff_(services.reLoginJitter) {
  VRQ_TRACE_FUNCTION();
  // Filled in before the handlers are joined, so an event that comes early already finds the
  // destination set.
  setMonitoredDestination();
  registerHandlers();
  net_.setConnectivityHandler(this);
  // The two settings are opposites: with SRV records in use the default proxy is off, and without
  // them it is on.
  useDefaultProxy_ = !settings_.getUseSRVRecords();
  Data::ProvisioningManager::instance().updateVoice(prefs_.getUserPrefs().getWyxVoice(), false);
  checkUnavailablePresence_ = true;
  // The path is that of the profile current at this moment, so the profile has to be chosen before
  // the controller is built.
  net_.setProfileCachePath(Data::ProfilesManager::instance().getCurrentProfileCachePath(),
                           Data::KeswinIni::instance().getEnableSubscriptionReuse());
  // The listener is put in place before listening is switched on, so no message event can arrive
  // without a receiver.
  Data::SmsManager& sms = Data::SmsManager::instance();
  sms.setBackupSmsEventListener(this);
  sms.enableListeners(true);
  Data::Directory::instance().addXDMListsInfoHandler(this);
  net_.setXCAPUIListener(this);
  net_.setXCAPPermPresenceListener(this);
  startShutdownWaiter();
  updateMSOfficeSettings();
}

// Takes down what the constructor set up, and has to cover more than unregisterHandlers does: the
// lists, SMS, DNS and connectivity hookups made outside joinSources are released only here. A new
// hookup in the constructor needs its counterpart in this body.
MainWindowController::~MainWindowController() {
  cancelWaitForShutdown();
  // This only logs. Teardown goes on even when a registration is under way or the user is still
  // signed in.
  if (registering_ || !isLogout()) VRQ_TRACE_ERROR("Assertion failed: !ConnectionManager::getConnectionStatus()");
  if (registered_) {
    VRQ_TRACE_ERROR("Assertion failed: !registered_ : Still registered as an event consumer");
    // Leave the sources all the same: none may call into a dead controller.
    unregisterHandlers();
  }
  Data::Directory::instance().removeXDMListsInfoHandler(this);
  net_.setXCAPUIListener(nullptr);
  net_.setXCAPPermPresenceListener(nullptr);
  Data::SmsManager& sms = Data::SmsManager::instance();
  sms.setBackupSmsEventListener(nullptr);
  sms.enableListeners(false);
  // Last use of the SMS manager: its listener is already cleared and its listening off when the
  // instance is told to exit.
  sms.exitInstance();
  // A DNS lookup is closed only if one was begun; in the Idle state there is nothing to close.
  if (srvQueryState_ != Idle) net_.closeDNS();
  net_.setConnectivityHandler(nullptr);
  // The authenticator slots and the associated-URI handler outlive
  // unregisterHandlers (a transfer may still finish); nothing may point here
  // once the controller is gone.
  Data::ASUManager::instance().setAuthenticator(nullptr);
  // These slots hold a plain pointer to the controller, so each one filled in registerHandlers
  // needs its null here.
  Data::FileCacheManager::instance().setAuthenticator(nullptr);
  Data::ProvisioningManager::instance().setAuthenticator(nullptr);
  net_.setAssociatedURIHandler(nullptr);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::~MainWindowController");
  // The timers go first: none of them may fire into the fields below.
  timerScheduler_.reset();
  // Called whether or not connectivityFor started the watch, so stopMonitoring has to accept a
  // manager that was never started.
  ipConnectivity_->stopMonitoring();
}

// Makes two kinds of hookup. The response handler and the sources in joinSources are undone by
// unregisterHandlers; the authenticator and associated-URI slots stay until destruction.
void MainWindowController::registerHandlers() {
  VRQ_TRACE_FUNCTION();
  authenticationManager_->setResponseHandler(this);
  joinSources(true);
  // Left in place by unregisterHandlers: a transfer may still be finishing
  // (the destructor clears them).
  Data::ASUManager::instance().setAuthenticator(this);
  Data::FileCacheManager::instance().setAuthenticator(this);
  Data::ProvisioningManager::instance().setAuthenticator(this);
  net_.setAssociatedURIHandler(this);
  registered_ = true;
}

// A second call logs an error and changes nothing. After a first call the destructor finds
// registered_ false and skips its own call.
void MainWindowController::unregisterHandlers() {
  VRQ_TRACE_FUNCTION();
  if (!registered_) {
    VRQ_TRACE_ERROR("Not registered!");
    return;
  }
  authenticationManager_->setResponseHandler(nullptr);
  joinSources(false);
  registered_ = false;
}

// Adds or removes this controller at the sources, depending on the flag. Three shapes occur:
// handler lists, which go through the lambda; managers with separate add and remove methods, which
// need a branch; and single slots on the network, which take the controller or null. A new source
// belongs here in whichever shape fits, handled in both directions.
void MainWindowController::joinSources(bool join) {
  // One list of the sources for both ways, so that none is left behind.
  const auto both = [this, join](auto& list) {
    // The parameter is generic because the lists hold different handler interfaces; the pointer
    // converts to the interface each list expects.
    if (join) {
      list.add(this);
    } else {
      list.remove(this);
    }
  };
  // This list lives inside the connectivity manager, so leaving it must happen while that manager
  // still exists.
  both(ipConnectivity_->ipConnectivityEventHandlers_);
  Data::UserPrefs& user = prefs_.getUserPrefs();
  both(user.displayNameHandlers_);
  both(user.usernameHandlers_);
  both(user.preferredIdentityHandlers_);
  both(prefs_.getUserSettings().callFeatureChangeHandlers_);
  both(prefs_.getVideoPrefs().videoPrefsHandlers_);
  both(prefs_.getAudioPrefs().audioPrefsHandlers_);
  both(prefs_.getConnectionPrefs().connectionPrefsHandlers_);
  both(prefs_.getNetworkPrefs().locationHandlers_);
  both(prefs_.getPresencePrefs().presencePrefsErrorHandlers_);
  both(prefs_.getNetworkPrefs().networkPrefsHandlers_);
  both(prefs_.getIMPrefs().imPrefsHandlers_);
  both(Data::ParkingLotManager::instance().parkingLotManagerEventListeners_);
  both(Data::ForwardedCallManager::instance().forwardedCallManagerEventListeners_);
  both(Data::SessionLog::instance().logChangedEventHandlers_);
  Data::CallPickupManager& pickup = Data::CallPickupManager::instance();
  Data::SpellCheckManager& spelling = Data::SpellCheckManager::instance();
  if (join) {
    pickup.addAdHocListener(this);
    pickup.addActiveGroupListener(this);
  } else {
    pickup.removeAdhocListener(this);
    pickup.removeActiveGroupListener(this);
  }
  // A single slot, not a list: joining replaces whatever handler was there, and leaving empties
  // it.
  net_.setMWIHandler(join ? this : nullptr);
  both(Data::ASUManager::instance().asuStateHandlers_);
  Data::ProvisioningManager& provisioning = Data::ProvisioningManager::instance();
  both(provisioning.clickToCallResultHandlers_);
  both(provisioning.qosChangedHandlers_);
  both(Data::TelvoxModeManager::instance().telvoxModeEventHandlers_);
  net_.setRedirectHandler(join ? this : nullptr);
  both(Data::SipTerminalControlManager::instance().sipTerminalControlManagerListeners_);
  if (join) {
    spelling.registerDictionaryDownloadListener(this);
  } else {
    spelling.deregisterDictionaryDownloadListener(this);
  }
}

// Copies the proxy address of the active server entry, or clears the destination when there is no
// active entry, so an address from earlier settings does not linger.
void MainWindowController::setMonitoredDestination() {
  ServerEntry entry;
  monitoredDestination_ = settings_.activeEntry(entry) ? entry.proxyAddress : std::wstring();
}

// For callers that hold a string-table key; those with finished text call tellConnectionText
// directly. Both ways end at the same handler list.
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

// Takes the pointer by reference so that the caller's own field becomes null. A repeated cancel
// then does nothing, and a cancelled timer is not handed to the scheduler again. A timer that is
// not null needs the scheduler alive, so no such call may follow its reset in the destructor.
void MainWindowController::cancelTimer(VRQ::Timer*& timer) {
  if (timer == nullptr) return;
  timerScheduler_->cancel(timer);
  timer = nullptr;
}

// Relays.

void MainWindowController::onDisplayNameChanged() {
  userNameChangedHandlers_.callHandlers(&IUserNameChangedHandler::onUserNameChanged, settings_.getDisplayName());
}

// The handlers are told last, after the destination is recomputed and the identity and associated
// URIs of the old settings are reset. Told earlier, a handler that reads those values would see
// the old ones.
void MainWindowController::onNetworkPrefsChanged() {
  setMonitoredDestination();
  settings_.resetPreferredIdentity();
  prefs_.getUserPrefs().resetAssociatedURIs();
  proxyChangedHandlers_.callHandlers(&IProxyChangedHandler::onProxyChanged);
}

// One event covers several features, so both lists are told every time, whichever feature changed.
void MainWindowController::onCallFeatureChanged() {
  const Data::UserSettings& user = prefs_.getUserSettings();
  const bool doNotDisturb = user.getDoNotDisturb();
  // Not allowed only when both hold: with call forward on and the desk phone in use this gives
  // !(true && true), which is false; if either is off it is true.
  const bool allowed = !(user.getCallForward() && prefs_.getk700xPrefs().getUsePhone());
  doNotDisturbChangedHandlers_.callHandlers(&IDoNotDisturbChangedHandler::onDoNotDisturbStateChanged, doNotDisturb,
                                            allowed);
  blockCallIDEventHandlers_.callHandlers(&IBlockCallIDEventHandler::onBlockCallIDChanged,
                                         user.getCallerIdBlocking());
}

void MainWindowController::onVideoPrefsChanged() {
  videoConfigurationChangedHandlers_.callHandlers(&IVideoConfigurationChangedHandler::onVideoConfigurationChanged,
                                                  prefs_.getVideoPrefs().getVideoConfig());
}

int MainWindowController::newMissedCallsCount() const { return Data::SessionLog::instance().getNewMissedCallsCount(); }

void MainWindowController::onNewCallLogEntry(bool isIncoming) {
  // Entries for outgoing calls are dropped, since nobody is being rung by them.
  if (isIncoming) receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onReceivingCall);
}

// An answered call may alter how many missed calls are new, so the count is read again from the
// log and sent along.
void MainWindowController::onSetCallAnswered() {
  receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onCallAnswerered);
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

void MainWindowController::onLogChanged() {
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

void MainWindowController::onSetEndTime(bool isIncoming, bool isMissedCall) {
  // Of the four combinations only an incoming call that was missed goes on; an incoming call that
  // was answered, or an outgoing one, stops here.
  if (!(isIncoming && isMissedCall)) return;
  receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onCallMissed);
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

// The id and direction serve only the trace. The count is sent for any deletion, because the entry
// removed may have been one of the new missed calls.
void MainWindowController::onDeleteCallLogEntry(int id, bool isIncoming) {
  std::ostringstream line;
  line << "id=" << id << " isIncoming=" << isIncoming;
  VRQ_TRACE(DbgMsg::EntryId, line.str());
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

// Sends the missedCalls notice, which carries no count, unlike the log events above that send
// missedCallsDynamicAlert.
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

// The sense is turned round for the listeners: vacant true becomes "parked call waiting" false,
// and vacant false becomes true.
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

// One notice serves all the lists, told apart by number: 0 presence, 1 favorites, 2 allowed, 3
// blocked, 4 pending, and 5 for an error. Receivers depend on these values, so a number must not
// be reused or moved.
void MainWindowController::onPresenceListUpdated() { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate, 0); }
void MainWindowController::onFavoritesListUpdated() { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate, 1); }
void MainWindowController::onAllowedListUpdated() { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate, 2); }
void MainWindowController::onBlockedListUpdated() { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate, 3); }
void MainWindowController::onPendingListUpdated() { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate, 4); }
// The kind of error goes to the trace alone; listeners get 5 whatever it was.
void MainWindowController::onListsError(ErrorType error) {
  VRQ_TRACE(DbgMsg::EntryId, "error=" + std::to_string(static_cast<int>(error)));
  xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate, 5);
}

// This and the other trace-only methods further down leave no mark on the controller's state and
// tell no listeners; they just record that the event came.
void MainWindowController::onRoutingInterfaceChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onPhoneConnectionLost() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onPhoneControlFailed(const std::wstring& instance) {
  VRQ_TRACE(DbgMsg::EntryId, "instance=" + toUtf8(instance));
}
void MainWindowController::onCriticalDownload() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onConfirmDownload() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onClickToCallFailure(const Data::ClickToCallFailure& failure) {
  VRQ_TRACE(DbgMsg::EntryId, "code=" + std::to_string(failure.code));
}
void MainWindowController::onQosChanged() { VRQ_TRACE_FUNCTION(); }
// Records how many entries came and whether the pickup was directed; the entries themselves are
// not kept.
void MainWindowController::onAdHocCallPickupInfoAvailable(const std::vector<Data::CallPickupEntry>& entries,
                                                          const std::wstring& /*pickupGroup*/, bool directed) {
  VRQ_TRACE(DbgMsg::EntryId,
            "entries=" + std::to_string(entries.size()) + " directed=" + std::string(directed ? "1" : "0"));
}
void MainWindowController::onConnectionPrefsChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onAudioPrefsChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onPresencePrefsError() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onPreferredIdentityChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onAssociatedUrisUpdated() { VRQ_TRACE_FUNCTION(); }
// The event brings no details, so the active location's id and text are read from the settings and
// given to the overload that takes both.
void MainWindowController::onLocationChanged() {
  onLocationChanged(settings_.getActiveLocationId(), settings_.getActiveLocationString());
}
void MainWindowController::handleResponse(const Data::SmsSubmitResponse& response) {
  VRQ_TRACE(DbgMsg::EntryId, "status=" + std::to_string(response.status));
}
void MainWindowController::onUsernameChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onIMPrefsChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onCallForwarded() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onMultipleModesAvailable() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onTelvoxModeChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onDictionaryDownloadEvent(Data::SpellCheckManager::DictionaryErrorCode code) {
  VRQ_TRACE(DbgMsg::EntryId, "code=" + std::to_string(static_cast<int>(code)));
}
void MainWindowController::onDictionarySignVerificationFails(const std::wstring& dictionary) {
  VRQ_TRACE(DbgMsg::EntryId, "dictionary=" + toUtf8(dictionary));
}

void MainWindowController::onUrlRedirect(const std::string& url) { VRQ_TRACE(DbgMsg::EntryId, url); }
// Unlike a redirect that arrives, which is just traced, a failed one is shown to the user.
void MainWindowController::onRedirectFailed() {
  views_.infoBox(L"REDIRECTERROR_MSG", L"REDIRECTERROR_TITLE", 3, 11);
}
void MainWindowController::onAssociatedUrisReceived(const std::vector<std::wstring>& uris) {
  VRQ_TRACE(DbgMsg::EntryId, "uris=" + std::to_string(uris.size()));
}
void MainWindowController::onInternetErrorDlg(const XCAPDetails& /*details*/) { VRQ_TRACE_FUNCTION(); }
void MainWindowController::onXCAPPermPresenceResponce(int responseCode, int /*requestId*/) {
  // Any 2xx code is success and stays silent, both ends included: 200 and 299 return here, while
  // 199, 300 or 409 go on to the trace and the box.
  if (responseCode >= 200 && responseCode <= 299) return;
  VRQ_TRACE_ERROR("Cannot perform XCAP operation for the permanent presence state");
  views_.infoBox(L"PERMANENT_PRESENCE_XCAP_ERROR_TEXT", L"PERMANENT_PRESENCE_XCAP_ERROR_TITLE", 0, 0);
}

}  // namespace Controller
}  // namespace VRQ
