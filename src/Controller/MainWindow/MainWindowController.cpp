/*
 * Connects the main window's controller to the data and network libraries and republishes their
 * events through its own handler lists. The constructor registers with the sources, joinSources
 * serves both joining and leaving, and the destructor clears the slots that unregisterHandlers
 * leaves set. Most of the relays take an event, read the current value from the preferences or the
 * session log, and call one or two lists with it. onNetworkPrefsChanged does more: it compares the
 * active server with the remembered one and drops the account's stored identities when they
 * differ.
 */
#include "Controller/MainWindow/MainWindowController.h"

#include <sstream>

#include "Controller/SignIn/AuthenticationManager.h"
#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/AsyncOpManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PCTRProxy.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"
#include "Misc/FileUtils.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/Logger.h"
#include "vrqmisc/MiscPaths.h"

namespace VRQ {
namespace Controller {

IControllerViews::~IControllerViews() = default;

namespace {

// A manager passed in the services is shared with whoever supplied it. Otherwise a new one is made
// on the main queue, which must then not be null.
std::shared_ptr<AuthenticationManager> hostFor(const ControllerServices& services) {
  if (services.authenticationManager) return services.authenticationManager;
  return std::make_shared<AuthenticationManager>(*services.mainQueue);
}

std::unique_ptr<IpConnectivityManager> connectivityFor(const ControllerServices& services) {
  auto manager = std::make_unique<IpConnectivityManager>(services.mainQueue, false);
  // The source is set before monitoring starts. Without watchSystemInterfaces the manager still
  // exists, so its handler list can be joined, but nothing is started here.
  if (services.interfaceSource) manager->setInterfaceSource(services.interfaceSource);
  if (services.watchSystemInterfaces) manager->startMonitoring();
  return manager;
}

std::unique_ptr<ASUScriptEngine::ASUScriptExecutor> executorFor(const ControllerServices& services) {
  if (services.makeUpdateExecutor) return services.makeUpdateExecutor();
  return std::make_unique<ASUScriptEngine::ASUScriptExecutor>();
}

}  // namespace

// These five functions rely on the implicit conversion to a public base: the caller gets the same
// object, seen through one part only.
MainWindowSignIn& signInPart(MainWindowController& controller) { return controller; }
MainWindowPresence& presencePart(MainWindowController& controller) { return controller; }
MainWindowNotices& noticesPart(MainWindowController& controller) { return controller; }
MainWindowDevices& devicesPart(MainWindowController& controller) { return controller; }
MainWindowExit& exitPart(MainWindowController& controller) { return controller; }

// The references are bound by dereferencing the service pointers, so views, preferences,
// provisioning, network and settings must not be null and must outlive the controller. data_ is
// taken from the member services_, not from the argument; services_ is declared before it and is
// therefore already built.
MainWindowController::MainWindowController(const ControllerServices& services)
    : QuickStartController(*services.views, *services.preferences, *services.data.provisioning),
      services_(services),
      data_(services_.data),
      net_(*services.network),
      views_(*services.views),
      settings_(*services.settings),
      prefs_(*services.preferences),
      ipConnectivity_(connectivityFor(services)),
      timerScheduler_(std::make_unique<TimerScheduler>()),
      authenticationManager_(hostFor(services)),
      reLoginBackoff_(services.reLoginJitter),
      xcapPrompts_(makeXcapPrompts()) {
  VRQ_TRACE_FUNCTION();
  startUpdateEngine();
  setMonitoredDestination();
  // Remembered before the handlers are registered. With an empty value here, the first network
  // preferences event would look like a change of server and drop the stored identities.
  identitiesServer_ = identitiesServer();
  registerHandlers();
  // The data library's connection manager is the network library's handler:
  // it takes the state first and passes every event on to its list.
  data_.connection->connectivityHandlers_.add(this);
  useDefaultProxy_ = !settings_.getUseSRVRecords();
  data_.provisioning->updateVoice(prefs_.getUserPrefs().getWyxVoice(), false);
  checkUnavailablePresence_ = true;
  net_.setProfileCachePath(data_.profiles->getCurrentProfileCachePath(), keswinIni().getEnableSubscriptionReuse());
  Data::SmsManager& sms = *data_.sms;
  sms.setBackupSmsEventListener(this);
  sms.enableListeners(true);
  data_.directory->addXDMListsInfoHandler(this);
  net_.setXCAPUIListener(this);
  net_.setXCAPPermPresenceListener(this);
  updateMediaSettings();
  selectStoredDictionary();
  startShutdownWaiter();
  updateMSOfficeSettings();
}

MainWindowController::~MainWindowController() {
  // Stops a helper that may still run.
  updateExecutor_.reset();
  cancelWaitForShutdown();
  // No prompt thread may wait for a controller that is gone.
  endXcapPrompts();
  // This only logs. The teardown below runs in full even when a registration or a connection is
  // still there.
  if (registering_ || !isLogout()) VRQ_TRACE_ERROR("Assertion failed: !ConnectionManager::getConnectionStatus()");
  if (registered_) {
    VRQ_TRACE_ERROR("Assertion failed: !registered_ : Still registered as an event consumer");
    // Leave the sources all the same: none may call into a dead controller.
    unregisterHandlers();
  }
  // From here on the constructor's own registrations are undone. joinSources does not cover them,
  // so one added to the constructor needs its counterpart here.
  data_.directory->removeXDMListsInfoHandler(this);
  net_.setXCAPUIListener(nullptr);
  net_.setXCAPPermPresenceListener(nullptr);
  Data::SmsManager& sms = *data_.sms;
  sms.setBackupSmsEventListener(nullptr);
  sms.enableListeners(false);
  sms.exitInstance();
  // Every state but Idle closes DNS, Resolved included, and not just a query under way.
  if (srvQueryState_ != Idle) net_.closeDNS();
  data_.connection->connectivityHandlers_.remove(this);
  // The authenticator slots and the associated-URI handler outlive
  // unregisterHandlers (a transfer may still finish); nothing may point here
  // once the controller is gone.
  data_.asu->setAuthenticator(nullptr);
  data_.fileCache->setAuthenticator(nullptr);
  data_.provisioning->setAuthenticator(nullptr);
  net_.setAssociatedURIHandler(nullptr);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::~MainWindowController");
  // The timers go first: none of them may fire into the fields below.
  timerScheduler_.reset();
  // The scheduler is already gone at this point, so cancelTimer must not be called with an armed
  // timer from here on.
  ipConnectivity_->stopMonitoring();
}

void MainWindowController::startUpdateEngine() {
  updateExecutor_ = executorFor(services_);
  // The factory in the services may return null. Then neither the user folder nor the log is set
  // up, and updateExecutor_ stays null.
  if (!updateExecutor_) return;
  updateExecutor_->setUserFolder(ASUScriptEngine::toUserProfileFolder(getInstallationPath(), false));
  std::wstring scratch = getASUScratchLocation();
  // The file name is appended directly below: without the separator, a folder "scratch" would give
  // "scratchquenby.log" beside the folder instead of a file in it.
  ensureTrailingPathSeparator(scratch);
  // The log is the engine's record of what it changed: the folder is made
  // when missing, or its lines would go nowhere.
  ::FileUtils::createDirectories(scratch);
  ASUScriptEngine::initLogger(toUtf8(scratch + L"quenby.log"));
}

void MainWindowController::registerHandlers() {
  VRQ_TRACE_FUNCTION();
  authenticationManager_->setResponseHandler(this);
  joinSources(true);
  // Left in place by unregisterHandlers: a transfer may still be finishing
  // (the destructor clears them).
  data_.asu->setAuthenticator(this);
  data_.fileCache->setAuthenticator(this);
  data_.provisioning->setAuthenticator(this);
  net_.setAssociatedURIHandler(this);
  // The account's registrations go to the data library, which keeps them.
  net_.setSipInstancesListener(data_.sipInstances);
  // The destructor reads this flag to decide whether the sources still have to be left.
  registered_ = true;
}

void MainWindowController::unregisterHandlers() {
  VRQ_TRACE_FUNCTION();
  // A repeated call ends here, so the sources are left once for each registration.
  if (!registered_) {
    VRQ_TRACE_ERROR("Not registered!");
    return;
  }
  authenticationManager_->setResponseHandler(nullptr);
  joinSources(false);
  registered_ = false;
}

// The lambda is generic because each list holds another handler type; in each call "this" converts
// to the interface of that list, so the class must derive from it. A source added here is joined
// and left without a change elsewhere. Sources with differently named add and remove methods get
// their own branch on join.
void MainWindowController::joinSources(bool join) {
  // One list of the sources for both ways, so that none is left behind.
  const auto both = [this, join](auto& list) {
    if (join) {
      list.add(this);
    } else {
      list.remove(this);
    }
  };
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
  both(data_.parkingLots->parkingLotManagerEventListeners_);
  both(data_.forwardedCalls->forwardedCallManagerEventListeners_);
  both(data_.sessionLog->logChangedEventHandlers_);
  Data::CallPickupManager& pickup = *data_.callPickup;
  Data::SpellCheckManager& spelling = *data_.spelling;
  if (join) {
    pickup.addAdHocListener(this);
    pickup.addActiveGroupListener(this);
  } else {
    pickup.removeAdhocListener(this);
    pickup.removeActiveGroupListener(this);
  }
  // The data library's message-waiting manager is the network library's
  // handler; the controller is one of its listeners.
  both(data_.mwi->mwiHandlers_);
  both(data_.asu->asuStateHandlers_);
  Data::ProvisioningManager& provisioning = *data_.provisioning;
  both(provisioning.clickToCallResultHandlers_);
  both(provisioning.qosChangedHandlers_);
  both(data_.telvoxModes->telvoxModeEventHandlers_);
  // This is a slot and not a list, so leaving means setting it to null.
  net_.setRedirectHandler(join ? this : nullptr);
  both(data_.sipTerminal->sipTerminalControlManagerListeners_);
  if (join) {
    spelling.registerDictionaryDownloadListener(this);
  } else {
    spelling.deregisterDictionaryDownloadListener(this);
  }
  // Account events: the own presence, subscriptions, watchers, parked calls.
  both(userStatus().dataPresenceChangeHandlers_);
  both(data_.presenceSubscriptions->presenceInfoListeners_);
  both(data_.presenceAuthorization->handlers_);
  both(data_.pctr->pctrHandlers_);
  // The desk phone hook is optional; one callback serves both ways and is told the direction by
  // the flag.
  if (services_.joinDeskPhone) services_.joinDeskPhone(this, join);
}

void MainWindowController::setMonitoredDestination() {
  ServerEntry entry;
  monitoredDestination_ = settings_.activeEntry(entry) ? entry.proxyAddress : std::wstring();
}

// The tab keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise give the same
// key. With no active entry the key is empty.
std::wstring MainWindowController::identitiesServer() const {
  ServerEntry entry;
  return settings_.activeEntry(entry) ? entry.proxyAddress + L'\t' + entry.domain : std::wstring();
}

// Takes the key of a text and looks it up; a caller that already has the finished text uses
// tellConnectionText.
void MainWindowController::tellConnection(IUserConnectedHandler::ConnectionEvent event, const std::wstring& textKey) {
  tellConnectionText(event, Data::text(textKey));
}

void MainWindowController::tellConnectionText(IUserConnectedHandler::ConnectionEvent event,
                                              const std::wstring& text) {
  userConnectedHandlers_.callHandlers(&IUserConnectedHandler::onUserConnectionEvent, event, text);
}

void MainWindowController::tellStatus(const VRQ::Net::PresenceStatusInfo& status) {
  userStatusChangedHandlers_.callHandlers(&IUserStatusChangedHandler::onUserStatusChanged, status);
}

// The pointer is taken by reference so that the caller's field becomes null. Queries such as
// reLoginTimerArmed test that field, and a second cancel then does nothing.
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
  setMonitoredDestination();
  // The identities the service sent belong to the account at the active
  // server: another server drops them, a flag of the group (reconnection,
  // automatic sign-in) keeps them.
  const std::wstring server = identitiesServer();
  if (server != identitiesServer_) {
    // The new key is stored before the resets, so a further network preferences event raised by
    // them would find no difference and not reset again. Since the key holds the domain too, a new
    // domain at the same address also counts as another server.
    identitiesServer_ = server;
    settings_.resetPreferredIdentity();
    prefs_.getUserPrefs().resetAssociatedURIs();
  }
  // Sent on each event, also when the server stayed the same.
  proxyChangedHandlers_.callHandlers(&IProxyChangedHandler::onProxyChanged);
}

// The event does not say which feature changed, so both the do-not-disturb and the caller ID
// listeners get their current values each time.
void MainWindowController::onCallFeatureChanged() {
  const Data::UserSettings& user = prefs_.getUserSettings();
  const bool doNotDisturb = user.getDoNotDisturb();
  // Do-not-disturb is disallowed only while call forwarding and use of the phone are both on; with
  // forwarding on and the phone off, allowed is true.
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

// Read from the session log at each call. No count is kept here that would have to follow new,
// answered and deleted entries.
int MainWindowController::newMissedCallsCount() const { return data_.sessionLog->getNewMissedCallsCount(); }

void MainWindowController::onNewCallLogEntry(const Data::CallLogger::CallLogEntry& entry) {
  // Outgoing entries also arrive here and are passed over.
  if (entry.isIncoming) receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onReceivingCall);
}

void MainWindowController::onSetCallAnswered(const Data::CallLogger::CallLogEntry&) {
  // The end of the ringing is told first, then the count, which is read after the log has reported
  // the change.
  receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onCallAnswerered);
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

void MainWindowController::onLogChanged() {
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

void MainWindowController::onSetEndTime(const Data::CallLogger::CallLogEntry& entry) {
  // The end of an outgoing or an answered call stops here; only a missed incoming call is
  // announced and counted again.
  if (!(entry.isIncoming && entry.isMissedCall)) return;
  receivingCallHandlers_.callHandlers(&IReceivingCallHandler::onCallMissed);
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

// The id and the direction serve the trace only. Listeners get the new total, not the entry that
// went.
void MainWindowController::onDeleteCallLogEntry(int id, bool isIncoming) {
  std::ostringstream line;
  line << "id=" << id << " isIncoming=" << isIncoming;
  VRQ_TRACE(DbgMsg::EntryId, line.str());
  dynamicAlertEventHandlers_.callHandlers(&IDynamicAlertEventHandler::missedCallsDynamicAlert, newMissedCallsCount());
}

// Calls missedCalls, which carries no count, unlike the missedCallsDynamicAlert sent by the call
// log relays.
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
  // The meaning is turned round: the event reports vacancy, the listeners expect a waiting call,
  // so isVacant false is passed on as true.
  parkedCallEventHandlers_.callHandlers(&IParkedCallEventHandler::onParkedCallWaiting, !isVacant);
}

void MainWindowController::onASUStateChanged(int state) {
  VRQ_TRACE(DbgMsg::EntryId, "state=" + std::to_string(state));
  asuStateChangedHandlers_.callHandlers(&IASUStateChangedHandler::onASUStateChanged, state);
}

void MainWindowController::onGroupCallPickupInfoUpdated() {
  groupPickupInfoUpdatedHandlers_.callHandlers(&IGroupPickupInfoUpdatedHandler::onGroupPickupInfoUpdated);
}

void MainWindowController::onListsChanged(int list) {
  xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate, list);
}

}  // namespace Controller
}  // namespace VRQ
