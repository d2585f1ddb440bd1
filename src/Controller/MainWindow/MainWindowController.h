#pragma once
// The controller of the main window and the hub of the client's account
// events: it signs the user in (asking for credentials, checking them with
// the authentication plug-in, finding the proxy through DNS SRV when asked),
// registers with the proxy, follows the connection and signs in again after
// a loss, and republishes account-wide events through its handler lists,
// whose listener is the main window. It runs on the UI thread; the network
// library's callbacks arrive there through the main queue, and whatever may
// show a modal dialog is moved to the recursive queue.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Context/ListsChangeHandler.h"
#include "Controller/MainWindow/ControllerServices.h"
#include "Controller/MainWindow/MainWindowDevices.h"
#include "Controller/MainWindow/MainWindowEvents.h"
#include "Controller/MainWindow/MainWindowExit.h"
#include "Controller/MainWindow/MainWindowNotices.h"
#include "Controller/MainWindow/MainWindowPresence.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "Controller/MainWindow/QuickStartController.h"
#include "Controller/SignIn/IAuthenticationResponseHandler.h"
#include "Controller/SignIn/ReLoginBackoff.h"
#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Skin/ControlIds.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/ForwardedCallManager.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/SmsManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/IpConnectivityManager.h"
#include "vrqmisc/SecureWString.h"
#include "vrqmisc/WinInetSecurityManager.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/IDNSListener.h"
#include "vrqnetwork/Listeners.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
class AsyncOpManager;
class TimerScheduler;
struct Timer;
namespace Net {
struct ProxyInfo;
}  // namespace Net

namespace Controller {

struct LoginRequest;

class MainWindowController : public QuickStartController,
                             // Its parts by responsibility, what views see of it.
                             public MainWindowSignIn,
                             public MainWindowPresence,
                             public MainWindowNotices,
                             public MainWindowDevices,
                             public MainWindowExit,
                             public VRQ::WinInetSecurityManager,
                             public IAuthenticationResponseHandler,
                             public VRQ::IpConnectivityManager::IIpConnectivityEventHandler,
                             public VRQ::Data::SipTerminalControlManagerListener,
                             public VRQ::Data::ASUManager::IASUStateHandler,
                             public VRQ::Net::IConnectivityHandler,
                             public VRQ::Data::IClickToCallResultHandler,
                             public VRQ::Data::IQosChangedHandler,
                             public VRQ::Data::CallPickupManager::AdHocPickupCallEventListener,
                             public VRQ::Data::CallPickupManager::GroupCallPickupEventListener,
                             public VRQ::Data::ParkingLotManager::IParkingLotManagerEventListener,
                             public VRQ::Data::CallLogger::ILogChangedEventHandler,
                             public VRQ::Data::Prefs::ICallFeatureChangeHandler,
                             public VRQ::Data::VideoPrefs::IVideoPrefsHandler,
                             public VRQ::Data::ConnectionPrefs::IConnectionPrefsHandler,
                             public VRQ::Data::AudioPrefs::IAudioPrefsHandler,
                             public VRQ::Data::PresencePrefs::IPresencePrefsErrorHandler,
                             public VRQ::Data::UserPrefs::IDisplayNameHandler,
                             public VRQ::Data::UserPrefs::IPreferredIdentityHandler,
                             public VRQ::Data::NetworkPrefs::ILocationHandler,
                             public VRQ::Data::ISmsEventHandler,
                             public VRQ::Data::Prefs::INetworkPrefsHandler,
                             public VRQ::Data::Prefs::IUsernameHandler,
                             public VRQ::Data::IMPrefs::IIMPrefsHandler,
                             public VRQ::Net::IDNSListener,
                             public VRQ::Net::IMWIHandler,
                             public VRQ::Net::IRedirectHandler,
                             public VRQ::Net::IAssociatedURIHandler,
                             public VRQ::Net::IXCAPUIListener,
                             public VRQ::Net::IXCAPPermPresenceListener,
                             public VRQ::Data::ForwardedCallManager::IForwardedCallManagerEventListener,
                             public VRQ::Data::ITelvoxModeEventHandler,
                             public VRQ::Data::SpellCheckManager::IDictionaryDownloadHandler,
                             public ListsChangeHandler,
                             // Account events: presence, notices, devices.
                             public VRQ::Data::EnabledFeaturesHelper,
                             public VRQ::Data::UserStatusManager::IDataPresenceChangeHandler,
                             public VRQ::Data::IPresenceInfoListener,
                             public VRQ::Data::PresenceAuthorizationManager::IHandler,
                             public VRQ::Net::IPCTRHandler {
 public:
  // The published event interfaces are the parts' (IUserConnectedHandler and
  // the rest, from Controller/MainWindowEvents.h).

  enum SrvQueryState { Idle = 0, Querying = 1, Resolving = 2, Resolved = 3 };

  explicit MainWindowController(const ControllerServices& services);
  ~MainWindowController() override;
  MainWindowController(const MainWindowController&) = delete;
  MainWindowController& operator=(const MainWindowController&) = delete;

  // Listener registration.
  void registerHandlers();
  void unregisterHandlers();

  // Sign-in.
  bool onLoginCommand(bool showDialog) override;
  bool login(bool showDialog, bool reconnect);
  void promptForPassword(bool signOutAfterPrompt, bool withholdLogout);
  void onPasswordPromptResult(bool cancelled, bool signOutAfterPrompt);
  void onAuthenticationDone(const AuthnResponse& response) override;

  // The network location.
  void onLocation() override;
  void doChooseLocation();
  void onLocationChanged(unsigned long locationId, const std::wstring& locationName) override;
  // The network preferences' location event: their active location.
  void onLocationListUpdated(bool choose) override;
  void checkAndDoLocationWarning(const std::wstring& locationName);

  // DNS SRV discovery.
  void lookupDnsSrvProxy();
  void onSRVResponse(const std::vector<SRVRecord>& answers) override;
  void onAddressResponse(const std::string& address) override;
  void onDNSFailure(int error, const std::wstring& errorText) override;
  void resolveNextSRVRecord();
  void handleSRVLookupFailed();
  std::wstring getProxy() const override;
  // The sign-in a lookup carries on reports its end here (true: it went
  // ahead or is under way; false: the sign-in window was closed), since the
  // caller of the first sign-in command heard only that the lookup started.
  // Unset: nobody asks.
  std::function<void(bool)> lookupSignInDone_;

  // Registration and the connection.
  void registerWithProxy();
  void onConnectionEvent(const ConnectionEvent& event) override;
  void onFirewallDetectionResult(int result) override;
  void onDisconnect(DisconnectReason reason) override;
  void onProxyReachabilityChanged(bool reachable) override;
  void onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent* event) override;
  void onSSLClientCertificateRefusedByServer() override;
  void onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent* event) override;
  void onFIPSModeFailed() override;
  void onNetworkModeChanged(int mode, const Net::tagModeOptions& options) override;
  void onRoutingInterfaceChanged() override;
  void onBestInterfaceChanged() override;
  void scheduleReLogin();
  void attemptReLogin();
  void scheduleErrorDialog();
  // Signed out: no connection and no registration under way.
  bool isLogout() const override;

  // Account event relays.
  void onDisplayNameChanged() override;
  void onNetworkPrefsChanged() override;
  void onCallFeatureChanged() override;
  void onVideoPrefsChanged() override;
  // The call log's entries.
  void onNewCallLogEntry(const Data::CallLogger::CallLogEntry& entry) override;
  void onSetCallAnswered(const Data::CallLogger::CallLogEntry& entry) override;
  void onLogChanged() override;
  void onSetEndTime(const Data::CallLogger::CallLogEntry& entry) override;
  void onDeleteCallLogEntry(int id, bool isIncoming) override;
  void updateMissedCallsButton();
  void onMWI(bool messageWaiting) override;
  void onPhoneStateChanged(int state) override;
  void onGlobalVacancyUpdated(bool isVacant) override;
  void onASUStateChanged(int state) override;
  void onGroupCallPickupInfoUpdated() override;
  // The server-stored contact lists, told to the IXCAPUpdate listeners by
  // their number; an error also puts up its box.
  void onListsChanged(int list) override;
  void onListsError(ErrorType error) override;

  // Support log capture (the main window's capture-logs command): asks,
  // packs the logs with a preferences dump, names the archive and opens the
  // support-log folder.
  void captureLogs();

  // Account events of the data and network libraries; handled beside the
  // block "Account events" below.
  void onPhoneConnectionLost() override;
  void onPhoneControlFailed(const std::wstring& instance) override;
  void onCriticalDownload() override;
  void onConfirmDownload() override;
  void onClickToCallFailure(const VRQ::Data::ClickToCallFailure& failure) override;
  void onQosChanged() override;
  void onAdHocCallPickupInfoAvailable(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                      const std::wstring& pickupGroup, bool directed) override;
  void onConnectionPrefsChanged() override;
  void onAudioPrefsChanged() override;
  void onPresencePrefsError() override;
  void onPreferredIdentityChanged() override;
  void onAssociatedUrisUpdated() override;
  void handleResponse(const VRQ::Data::SmsSubmitResponse& response) override;
  void onUsernameChanged() override;
  void onIMPrefsChanged() override;
  void onCallForwarded() override;
  void onMultipleModesAvailable() override;
  void onTelvoxModeChanged() override;
  void onDictionaryDownloadEvent(VRQ::Data::SpellCheckManager::DictionaryErrorCode code) override;
  void onDictionarySignVerificationFails(const std::wstring& dictionary) override;
  void onUrlRedirect(const std::string& url) override;
  void onRedirectFailed() override;
  void onAssociatedUrisReceived(const std::vector<std::wstring>& uris) override;
  void onInternetErrorDlg(const XCAPDetails& details) override;
  void onXCAPPermPresenceResponce(int responseCode, int requestId) override;

  // --- Main-window commands, start-up view and queries ---
  using Id = Skin::ControlId;
  enum {
    loggingOutDialogID = 6462,
  };
  void onQuickStartCommand();
  void onPhoneCommand();
  void onAssistantConsole();
  void onCallDock();
  void onPresenceWatchers() override;
  void onPresenceAuthorization() override;
  void onCallPickupCommand() override;
  // The feature commands of the quick-start panel are inherited unchanged.
  void onAdvancedUser();
  void showTipOfDay();
  void openUIRecorder();
  void openLoggingOutDialog();
  void closeLoggingOutDialog();
  void showAboutBox();
  void showModeSelectionWindow();
  void showMainWindow(bool onTop);
  void hideMainWindow();
  void close();
  void onVideoReceive() override;
  void onK700X() override;
  void onModeIndicator();
  void onVideoCheck() override;
  void onLaunchMeetMe();
  // Whether the meeting launcher is part of the client.
  bool canLaunchMeetMe() const { return static_cast<bool>(services_.launchMeetMe); }
  // Calls the voice-mail box, or opens the preferences at its page while it
  // has no number.
  void onVoiceMail() override;
  void onASU(const std::wstring& link) override;
  void saveStartupClientView(int viewId) override;
  void setStartupClientView() override;
  void changeDoNotDisturbState() override;
  void clearDoNotDisturbState() override;
  void toggleBlockCallID() override;
  void updatePluginState(bool running);
  void clearPrivateData();
  std::wstring getUserName() const override;
  // The user's own presence as the data library holds it.
  VRQ::Net::PresenceStatusInfo getMyStatus() const;
  int getVideoConfiguration() const override;
  bool getUsek700xPhone() const override;
  bool isParkedCallWaiting() const override;
  bool onACall() const;
  bool hasCollab() const;
  int getNewMissedCallsCount() const override;
  void viewAttached() override;
  void viewDetached() override;

  // --- Certificate, TLS and FIPS alerts (the library's thread waits) ---
  void onSSLCertificateAlertImpl(VRQ::SSLCertificateAlertEvent* event);
  void onSSLClientCertRequiredImpl(VRQ::SSLClientCertRequestEvent* event);
  void onSSLClientCertificateRefusedByServerImpl();
  void onFIPSModeFailedImpl();
  bool securityAlertPending() const { return certificateAlertActive_; }

  // --- Office add-in registration ---
  void updateMSOfficeSettings() override;

  // --- Sign-out, exit, suspend and shutdown ---
  // False when it signed out; true when already signed out.
  bool logout(bool byUser) override;
  bool exit(bool showExitDlg, bool endingSession, bool networkStopFlag) override;
  // The part of the exit that leaves every event source and stops the library.
  void stopServices();
  void exitNow();
  // An end asked for from outside the client (a termination request, the
  // terminal's interrupt): what Exit keeps is kept, without its question.
  void keepWhatExitKeeps();
  void suspend() override;
  void resume() override;
  void notifySuspendComplete();
  void onSuspendTimeout();
  void waitingForShutdown(void* mutex);
  void onWaitingForShutdownResult(bool failed);
  void cancelWaitForShutdown();
  bool suspendTimerArmed() const { return suspendTimer_ != nullptr; }
  bool waitingForShutdownRequest() const { return shutdownWaiter_ != nullptr; }
  bool loggedOutByUser() const { return loggedOutByUser_; }
  // The last sign-in window was ended from outside (a controlling program's
  // own sign-in takes over), not by the user.
  bool signInWindowAborted() const { return signInWindowAborted_; }

  // State, for the main window and for tests.
  bool isRegistering() const override { return registering_; }
  bool isAuthenticating() const { return authenticating_; }
  bool isRegistered() const override { return registered_; }
  SrvQueryState srvQueryState() const { return srvQueryState_; }
  bool reconnectPending() const { return reconnectPending_; }
  bool reLoginTimerArmed() const { return reLoginTimer_ != nullptr; }
  std::int64_t lastReLoginDelayMs() const { return lastReLoginDelayMs_; }
  const std::wstring& lastRegisteredProxy() const { return lastRegisteredProxy_; }
  VRQ::IpConnectivityManager& ipConnectivity() { return *ipConnectivity_; }
  // The address whose reachability is to be watched: the active server
  // entry's; empty when the active index lies outside the list.
  const std::wstring& monitoredDestination() const { return monitoredDestination_; }
  bool exiting() const override { return exiting_; }
  void setExiting(bool exiting, bool endingSession) {
    exiting_ = exiting;
    endingSession_ = endingSession;
  }

  // The published lists are the parts' (userConnectedHandlers_ and the rest).

  // ---- Account events: presence, notices, devices, preferences, prompts ----

  // Own presence and its states.
  bool setStatus(unsigned allStatusIndex) override;
  void newPresenceState() override;
  void managedPresenceList() override;
  void onUpdatePresence(const VRQ::Net::PresenceStatusInfo& status) override;
  void onStatusAdded(const std::wstring& statusAdd, const std::wstring& statusRemove) override;
  void onStatusRemoved(const std::wstring& statusRemove) override;
  void onServicePackageUpdated() override;
  void doPromptForPermanentUnavailable();
  void doPromptForEnablePresenceWatch();
  void onListsErrorImpl(ErrorType error);
  void onXCAPSuppressErrorTimeout();
  bool listsErrorQuiet() const { return listsErrorTimer_ != nullptr; }

  // Subscription, authorization and provisioning notices.
  void onMaxPresenceSubscriptionsReduced() override;
  void onInvalidPresenceSubscription(const std::wstring& address) override;
  void onForbiddenSubscription(const std::wstring& address) override;
  void onPresenceSubscriptionLimitExceeded(int limit) override;
  void onNewPendingWatchers() override;

  // Spell-check dictionaries.
  void handleDictionaryDownloadError(VRQ::Data::SpellCheckManager::DictionaryErrorCode code);
  void dictionarySignVerificationAction(const std::wstring& dictionary);
  void selectStoredDictionary();

  // The login-failure box.
  virtual void displayLoginIncorrectMsgBox();

  // Emergency mode, desk phone, parked calls, software update. The session
  // routing's emergency-call events arrive at the first two.
  void onEmergencyModeActivated(unsigned long viewId);
  void onEmergencyModeDeactivated();
  bool isEmergencyMode() const { return emergencyMode_; }
  void checkAndDoEmergencyWarning();
  void onParkedCallTransferResult(bool succeeded, const std::wstring& text) override;
  void retrieveParkedCallWithId();
  void retrieveParkedCallWithId(const std::wstring& parkedCallId);
  void onConfirmDownloadImpl();

  // Preference reactions.
  void updateMediaSettings();

  // Internet security prompts: the transfers' authenticator, and XCAP
  // requests that wait for the user.
  void authenticate(VRQ::WinInetAuthenticationEvent* event) override;
  VRQ::WinInetSecurityManager& xcapSecurityManager() { return xcapSecurityManager_; }
  // Ends every XCAP prompt still waiting (their requests are cancelled).
  void endXcapPrompts();
  bool passwordPromptTimedOut() const { return passwordPromptTimedOut_; }
  bool reLoginPending() const { return reconnectPending_; }

 private:
  // Credentials entered in the sign-in dialog or given by the plug-in, held
  // until the registration they are for has succeeded: only then, and only
  // when the user asked for it, is the password stored.
  struct PendingCredentials {
    bool present = false;
    bool rememberPassword = false;
    VRQ::SecureWString password;     // the user's password
    VRQ::SecureWString sipPassword;  // what the registration sends
  };

  void tellConnection(IUserConnectedHandler::ConnectionEvent event, const std::wstring& textKey);
  void tellConnectionText(IUserConnectedHandler::ConnectionEvent event, const std::wstring& text);
  void tellStatus(const VRQ::Net::PresenceStatusInfo& status);
  void onRegistrationSucceeded();
  void onRegistrationFailed(const ConnectionEvent& event, VRQ::Net::PresenceStatusInfo& status);
  void holdCredentials(const LoginRequest& request);
  void commitPendingCredentials();
  void dropPendingCredentials();
  VRQ::SelfCleanWString passwordForSignIn() const;
  void cancelTimer(VRQ::Timer*& timer);
  void queueLoginCommand();
  void loginAfterLookup();
  void onRequestNewPasswordTimeout();
  void createErrorDialog();
  // Joins (or leaves) every source that unregisterHandlers leaves.
  void joinSources(bool join);
  void setMonitoredDestination();
  // The active server entry's address and domain, whose account the stored
  // identities belong to.
  std::wstring identitiesServer() const;
  int newMissedCallsCount() const;

  ControllerServices services_;
  const ControllerData& data_;
  // The update engine: registers the Office add-ins (through its elevated
  // helper when this process may not).
  std::unique_ptr<ASUScriptEngine::ASUScriptExecutor> updateExecutor_;
  VRQ::Net::INetwork& net_;
  IControllerViews& views_;
  SignInSettings& settings_;
  VRQ::Data::PreferencesManager& prefs_;

  bool exiting_ = false;
  bool endingSession_ = false;
  bool registering_ = false;
  bool authenticating_ = false;
  bool registered_ = false;
  // The connection manager's connection status: registered and not since
  // disconnected.
  bool connected_ = false;
  SrvQueryState srvQueryState_ = Idle;
  std::deque<SRVRecord> srvRecords_;
  SRVRecord currentSrvRecord_;
  bool useDefaultProxy_ = true;
  std::wstring lastRegisteredProxy_;
  bool checkUnavailablePresence_ = true;
  bool reconnectPending_ = false;
  std::unique_ptr<VRQ::IpConnectivityManager> ipConnectivity_;
  std::wstring monitoredDestination_;
  std::wstring identitiesServer_;
  bool reLoginScheduled_ = false;
  bool loggedOutByUser_ = false;
  bool signInWindowAborted_ = false;
  VRQ::Timer* reLoginTimer_ = nullptr;
  VRQ::Timer* suspendTimer_ = nullptr;
  VRQ::Timer* errorDialogTimer_ = nullptr;
  VRQ::Timer* listsErrorTimer_ = nullptr;
  std::unique_ptr<VRQ::TimerScheduler> timerScheduler_;
  std::shared_ptr<AuthenticationManager> authenticationManager_;
  int xcapSuppressTime_ = 120;
  bool passwordPromptTimedOut_ = false;
  bool networkStopFlag_ = false;
  VRQ::Timer* passwordPromptTimer_ = nullptr;
  std::atomic<bool> certificateAlertActive_{false};  // also set on the library's thread

  PendingCredentials pending_;
  // The password of this run when the user did not ask to store it, so that
  // an automatic re-login needs no dialog.
  VRQ::SecureWString sessionPassword_;
  ReLoginBackoff reLoginBackoff_;
  std::int64_t lastReLoginDelayMs_ = 0;

  // The update engine's executor with its user folder, and the engine's log.
  void startUpdateEngine();

  // --- Sign-out, exit, suspend and shutdown ---
  void startShutdownWaiter();
  void* shutdownCancelEvent_ = nullptr;
  std::unique_ptr<VRQ::AsyncOpManager> shutdownWaiter_;

  // ---- Account events ----
  struct XcapPrompts;
  static std::shared_ptr<XcapPrompts> makeXcapPrompts();
  void xcapConnectionEnded();
  VRQ::Data::UserStatusManager& userStatus() const;
  VRQ::Data::KeswinIni& keswinIni() const;
  void onXcapPromptThread(const XCAPDetails& details, unsigned long epoch);
  void queueBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey);

  bool emergencyMode_ = false;
  bool savedDoNotDisturb_ = false;
  bool startupViewPending_ = true;  // once per run, on the first service package
  VRQ::WinInetSecurityManager xcapSecurityManager_;
  std::shared_ptr<XcapPrompts> xcapPrompts_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
