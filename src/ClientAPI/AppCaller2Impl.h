#pragma once
// The client API's operations inside the client. The command facade queues
// each member on the UI thread; the member works through the controllers,
// the view manager and the data and network libraries, and what it learns,
// or what its listeners hear later, goes out as an API event through the
// event dispatch interface. Without one (the server stopped) nothing is
// built. Operations that may open a modal dialog are deferred onto the
// recursive action window, or, while the main controller's dialogs are
// open, repeated once the view manager has closed them.
//
// The operations are grouped by theme, each group in a source of its own:
// sign-in, status, service package, user info and update
// (AppCallerSignIn.cpp); windows and web pages (AppCallerWindows.cpp);
// calls, meet-me, messages, collaborations and IM plug-ins
// (AppCallerSessions.cpp); presence, do-not-disturb and message waiting
// (AppCallerPresence.cpp); the address book (AppCallerAddressBook.cpp); call
// logs and most-recent lists (AppCallerCallLogs.cpp); connection, voice-mail,
// desk-phone, Office and presence preferences (AppCallerPrefs.cpp); the
// account and the server entry (AppCallerAccountPrefs.cpp); the video
// preferences (AppCallerVideoPrefs.cpp); the Telvox mode, convergence and
// locations (AppCallerTelvox.cpp). Bases, members and listener lists keep
// one order (see followHandlers).

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Controller/Context/ClientData.h"
#include "Misc/IUpperLayerProvHandler.h"
#include "Misc/Liveness.h"
#include "VRQSoap/ClientApiTypes.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PrefsHandlers.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqnetwork/Listeners.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
class Functor;
namespace Data {
class ConnectionManager;
class KeswinIni;
class MWIManager;
class PreferencesManager;
class ProvisioningManager;
}  // namespace Data
namespace ClientAPI {

class IEventDispatchIF;
class INetwork2;

// The client's managers the operations read, change and listen to, given
// once by whoever makes the operations object: the facade gives the
// program's, a test its own. The ones every controller is handed, and the
// operations' own extras.
struct AppCallerManagers {
  Controller::ClientData data;
  Data::ASUManager& asu;
  Data::UserStatusManager& userStatus;
  Data::PresenceSubscriptionManager& presenceSubscriptions;
  INetwork2& network2;
  Net::Media::ZvVideo::TessalyVideoConfigurator& videoConfigurator;
};

class AppCaller2Impl :
    // 1-10: the preference groups' listeners (the preference operations).
    public Data::Prefs::IUsernameHandler,
    public Data::UserPrefs::IIpAddressHandler,
    public Data::ConnectionPrefs::IConnectionPrefsHandler,
    public Data::VoiceMailPrefs::IVoiceMailPrefsHandler,
    public Data::k700xPrefs::Ik700xPrefsHandler,
    public Data::VideoPrefs::IVideoPrefsHandler,
    public Data::ConferencePrefs::IConferencePrefsHandler,
    public Data::Prefs::INetworkPrefsHandler,
    public Data::Prefs::IPresencePrefsHandler,
    public Data::MSOfficePrefs::IMSOfficePrefsHandler,
    // 11-13:
    public Data::Prefs::ICallFeatureChangeHandler,
    public Data::Directory::IDirectoryContactsHandler,
    public Data::Directory::IDirectoryGroupsHandler,
    // 14:
    public Data::NetworkPrefs::ILocationHandler,
    // 15-17:
    public Data::IMPluginManager::ISendIMListener,
    public Data::IMPluginManager::IPluginDisplayListener,
    public Data::IMPluginManager::IPluginRemoveFriendListener,
    // 18:
    public Data::ILocationListHandler,
    // 19:
    public Data::IServicePackageUpdateHandler,
    // 20-21:
    public Data::CallLogger::ILogChangedEventHandler,
    public Data::CallLogger::IRecentsChangedEventHandler,
    // 22:
    public Data::ITelvoxModeEventHandler,
    // 23:
    public Data::ASUManager::IASUStateHandler,
    // 24-25:
    public Data::Directory::IGabSearchResultHandler,
    public Data::UserStatusManager::IDataPresenceChangeHandler,
    // 26:
    public Data::IMeetMeInfoHandler,
    // 27-28:
    public Net::IMWIHandler,
    public Data::IPresenceListener,
    // 29: the one through which the object is deleted.
    public IUpperLayerProvHandler,
    // 30:
    public Data::Directory::ICurrentUserInfoHandler {
 public:
  explicit AppCaller2Impl(const AppCallerManagers& managers);
  ~AppCaller2Impl() override;
  AppCaller2Impl(const AppCaller2Impl&) = delete;
  AppCaller2Impl& operator=(const AppCaller2Impl&) = delete;

  // From none to an interface registers the listeners, from an interface
  // to none unregisters them; a change between two interfaces only moves
  // where later events go.
  void setEventDispatchIF(IEventDispatchIF* dispatch);
  IEventDispatchIF* getEventDispatchIF() const { return dispatch_; }

  // ---- Sign-in, status, service package, user info and update ----
  void loginImpl(bool autoSignInOverride);
  void showLoginDialog(bool autoSignInOverride);
  void logoutImpl();
  void getLoginStatusImpl();
  void exitProcessImpl();
  void setMainAppWindow(VRQClientAPI::API__WindowWrapper appWindow);
  void setPasswordImpl(std::wstring password);
  void retrieveServicePackageImpl();
  void retrieveUserInfoImpl();
  void retrieveASUStateImpl();
  void checkForASUUpdateImpl();
  void downloadASUUpdateImpl(bool confirmed, bool stopChecking);
  void onServicePackageUpdated() override;
  void onCurrentUserInfo(const Data::Directory::Contact& user) override;
  void onASUStateChanged(int state) override;
  void onCriticalDownload() override;
  void onConfirmDownload() override;

  // ---- Windows and web pages ----
  void showMainWindowImpl(bool show);
  void displayPrefsWindowImpl();
  void displayEditGroupsImpl();
  void displayIncomingCallsImpl();
  void displayOutgoingCallsImpl();
  void displayMyFriendsImpl();
  void displayPresenceWatchersImpl();
  void displayCallPickupWindowImpl();
  void displayAboutImpl();
  void displayNewNotesImpl();
  void displayManageNotesImpl();
  void displayMissedCallsImpl();
  void displayHelpImpl();
  void displayPortivoImpl(std::wstring browser);
  void displayRoutesImpl(std::wstring browser);
  void performAction(NetProvAction action) override;

  // ---- Calls, meet-me, messages, collaborations and IM plug-ins ----
  void newCallImpl(VRQClientAPI::API__NewCallParams newCallParams, bool deskPhoneActive);
  void answerImpl(VRQClientAPI::API__DialogId dialogId, bool video, std::wstring customHeader);
  void enableSessionWindowImpl(bool forCall, bool forIM, bool forCollab);
  void activateIMImpl(std::wstring contact);
  void activateCollabSession(std::wstring contact, VRQClientAPI::API__CollabType type);
  void clickToCall(std::wstring contact);
  void retrieveParkedCallWithIDImpl(std::wstring callID);
  void retrieveMeetMeInfoImpl();
  void hostMeetmeConferenceImpl();
  void setPluginStateImpl(bool state);
  void registerIMPluginImpl(std::wstring networkLabel, std::wstring networkId);
  void receivedIMImpl(VRQClientAPI::API__Contact from, std::wstring message);
  void onMeetMeInfoUpdated() override;
  void onSendIM(const std::wstring& contact, const std::wstring& message) override;
  void onPluginDisplay(const std::wstring& networkId, const std::wstring& displayContext) override;
  void onPluginRemoveFriend(const std::wstring& contact) override;

  // ---- Presence, do-not-disturb and message waiting ----
  void requestPresenceReportsImpl();
  void getDndStatusImpl();
  void setDoNotDisturbImpl(bool dnd);
  void getMwiStatusImpl();
  void setPresenceImpl(VRQClientAPI::API__PresenceStatusInfo presenceInfo, VRQClientAPI::API__Contact contact);
  void retrievePresenceSubscriptionListImpl();
  void modifyPresenceSubscriptionListImpl(std::list<std::wstring> sipAddresses);
  void enableFriendsPresenceSubscriptionImpl(bool enabled);
  // The API's presence state as the data library's: 0 to 5 as they are,
  // anything else Unknown (0) after the assertion line.
  int convertState(VRQClientAPI::API__PresenceState state);
  void onCallFeatureChanged() override;
  void onUpdatePresence(const Net::PresenceStatusInfo& status) override;
  void onStatusAdded(const std::wstring& statusAdd, const std::wstring& statusRemove) override;
  void onStatusRemoved(const std::wstring& statusRemove) override;
  void onPresenceChange(const std::wstring& address, const Data::SimpleMultiPresenceInfo& presence) override;
  void onDirectoryPresenceUpdated() override;
  void onMWI(bool messageWaiting) override;
  // What the last "API:ModifyPresenceSubscriptionList" asked for, in its order.
  const std::list<Data::PresenceSubscription>& pendingPresenceSubscriptions() const {
    return pendingPresenceSubscriptions_;
  }

  // ---- Address book ----
  void retrieveAddressBookImpl();
  void searchGlobalAddressBookImpl(VRQClientAPI::API__FieldFilter fieldFilter);
  void sendContactChanges(std::list<Data::Directory::Contact> added, std::list<std::wstring> removed,
                          std::list<std::pair<std::wstring, Data::Directory::Contact>> modified);
  void sendGroupChanges(std::list<std::wstring> added, std::list<std::wstring> removed,
                        std::list<std::pair<std::wstring, std::wstring>> renamed);
  void onDirectoryContactsUpdated() override;
  void onAddrBookChangeFailure() override;
  void onDirectoryGroupsUpdated() override;
  void onGabSearchResults(const std::list<Data::Directory::Contact>& contacts) override;
  void onGabSearchFailure(const std::wstring& reason) override;

  // ---- Call logs and most-recent lists ----
  void retrieveCallLogsImpl();
  void retrieveMostRecentListsImpl(int maxListEntries);
  void onLogChanged() override;
  void onNewCallLogEntry(const Data::CallLogger::CallLogEntry& entry) override;
  void onSetEndTime(const Data::CallLogger::CallLogEntry& entry) override;
  void onSetCallDisplayName(const Data::CallLogger::CallLogEntry& entry) override;
  void onSetCallAnswered(const Data::CallLogger::CallLogEntry& entry) override;
  void onDeleteCallLogEntry(int id, bool isIncoming) override;
  void onSetAddress(const Data::CallLogger::CallLogEntry& entry) override;
  void onSetCallableUrl(const Data::CallLogger::CallLogEntry& entry) override;
  void onRecentCallsChanged() override;
  void onRecentCollabsChanged() override;
  // ---- Connection, voice-mail, desk-phone, Office and presence preferences ----
  // A retrieval answers at once; a change only reaches the group, whose
  // notification sends the event with the values the group then holds.
  void retrieveConnectionPrefsImpl();
  void setConnectionSpeedImpl(VRQClientAPI::API__ConnectionSpeed connectionSpeed);
  void setSelectedCodecsImpl(std::wstring selectedCodecs);
  void setPacketTimeImpl(VRQClientAPI::API__PacketTime packetTime);
  void retrieveVoiceMailPrefsImpl();
  void retrievek700xPrefsImpl();
  void setUseTelephoneImpl(bool useTelephone);
  void retrieveMSOfficePrefsImpl();
  void setMSOfficePrefsImpl(bool smartTagsEnabled, bool outlookPluginEnabled, bool directoryIsHide,
                            bool autoLaunchEnabled);
  void retrievePresencePrefsImpl();
  void onConnectionPrefsChanged() override;
  void onVoiceMailPrefsChanged() override;
  void onk700xPrefsChanged() override;
  void onPresencePrefsChanged() override;
  void onMSOfficePrefsChanged() override;
  // ---- The account and the server entry ----
  // User name and server entry are refused while signed in, answered by
  // the event of the stored values; the sign-in flags answer at once.
  void retrieveUserPrefsImpl();
  void setUsernameImpl(std::wstring username);
  void setAutoSignInImpl(bool rememberPassword, bool autoSignIn);
  void retrieveNetworkPrefsImpl();
  // Changes the active server entry in place; the other entries and the
  // locations chosen for other domains stay.
  void setNetworkPrefsImpl(std::wstring proxyAddress, long proxyPort, std::wstring domain, long firewallPingInterval);
  void onUsernameChanged() override;
  void onIpAddressChanged() override;
  void onConferencePrefsAddressAdded(const std::wstring& address) override;
  void onNetworkPrefsChanged() override;
  // ---- Video preferences ----
  void retrieveVideoPrefsImpl();
  // Asks the configurator for the configuration the connection and the
  // service allow; saveVideoPrefs stores what it reached.
  void setVideoPrefsImpl(VRQClientAPI::API__VideoConfig videoConfig, bool receiveOnly, bool autoTransmit);
  void saveVideoPrefs();
  void onVideoPrefsChanged() override;
  // ---- Telvox mode, convergence and locations ----
  // The mode of the last notification; before any, the manager's.
  void retrieveTelvoxModeImpl();
  void retrieveTelvoxModesAvailableImpl();
  void retrieveConvergenceImpl();
  // 0 to 6 switch; any other number changes nothing.
  void setTelvoxModeImpl(VRQClientAPI::API__TelvoxMode mode);
  void setDuolineModeImpl(bool setConverged);
  void getActiveLocationImpl();
  // Closes the main window's dialogs first; the network group's location
  // notification answers.
  void setActiveLocationImpl(unsigned long activeLocationId);
  void retrieveLocationListImpl();
  void onMultipleModesAvailable() override;
  void onTelvoxModeChanged() override;
  void onLocationChanged(unsigned long locationId, const std::wstring& locationName) override;
  void onLocationListUpdated(bool choose) override;
  void onLocationListRefreshed(const Net::Opi::LocationInfo& locations) override;

  // The web pages' handlers: each opens its page again with the browser of
  // the last request.
  class AppCaller2RetryUrl {
   public:
    virtual ~AppCaller2RetryUrl() = default;
    virtual void activateUrl(AppCaller2Impl& caller) = 0;
    void setBrowser(std::wstring browser) { browser_ = std::move(browser); }
    const std::wstring& browser() const { return browser_; }

   private:
    std::wstring browser_;
  };
  class DisplayHelpHandler;
  class DisplayRoutesHandler;
  class DisplayPortivoHandler;

 private:
  // Adds this object to its thirty handler lists, or takes it off them.
  void followHandlers(bool follow);
  // The modal-safe forms: `work` onto the recursive action window at
  // priority 5; and, when the main controller has dialogs open or earlier
  // retries still wait, `retry` queued behind them to run once the dialogs
  // have closed (true then).
  static void defer(const Functor& work);
  bool abortModalsAndRetry(const Functor& retry);
  // The waiting retries, in the order they came.
  void runRetries();
  // Opens a provisioned page: its address through the data tags, in
  // `browser` (empty: the default one).
  void displayProvisionedPage(std::wstring address, NetProvAction action, const std::wstring& browser);
  // The batching of the directory's notices during an API change request:
  // at most one contacts and one groups event, sent at its finish.
  void startUpdatingAddressbook();
  void finishedUpdatingAddressbook();
  void reportDirectoryContactsUpdated();
  void reportDirectoryContactsCommitted();
  void reportDirectoryGroupsUpdated();
  // The entries the most-recent lists are sent with (-1 stored: 10).
  std::size_t mostRecentEntryCount() const;
  void setPendingAutoTransmit(bool autoTransmit);
  bool pendingAutoTransmit() const;

  const AppCallerManagers managers_;
  // Where events go; none while the server is stopped.
  IEventDispatchIF* dispatch_ = nullptr;
  // Operations waiting for the main controller's dialogs to close (UI
  // thread only). The view manager keeps one function per dialog owner, the
  // last one given: the operations wait here, and it runs them all.
  std::vector<Functor> retries_;
  // ---- Preference state (its groups) ----
  // Guards what listeners and completions write on the notifying thread
  // and operations read on the UI thread.
  mutable std::mutex stateMutex_;
  // The auto-transmit setting of the last accepted video request, until
  // its configuration is saved.
  bool pendingAutoTransmit_ = false;
  // ---- Call logs ----
  int mostRecentEntryCount_ = -1;
  // ---- Telvox mode state (its group), under stateMutex_ ----
  // The modes last offered, in the order the client offers them.
  std::list<int> availableTelvoxModes_;
  // The mode of the last notification, once there was one.
  int telvoxMode_ = 0;
  bool hasTelvoxMode_ = false;
  // ---- Sign-in and update ----
  // Written by the update manager's thread, read on the UI thread.
  std::atomic<int> asuState_{0};
  // The program gave the password, or closed the open dialogs to sign in:
  // its next sign-in goes ahead without the sign-in window, which the
  // first sign-in of a run would otherwise open again (UI thread only).
  bool programSignIn_ = false;
  // ---- Address book: plain members, the batching runs on the UI thread ----
  bool updatingAddressBook_ = false;
  bool contactsChangedDuringUpdate_ = false;
  bool groupsChangedDuringUpdate_ = false;
  // ---- Presence ----
  std::list<Data::PresenceSubscription> pendingPresenceSubscriptions_;
  // ---- Windows and web pages ----
  std::unique_ptr<DisplayHelpHandler> helpUrlHandler_;
  std::unique_ptr<DisplayRoutesHandler> routesUrlHandler_;
  std::unique_ptr<DisplayPortivoHandler> portivoUrlHandler_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

// The video configuration's numbers: the API's and the configurator's
// states as the preferences' configuration, and that as the configurator's
// type (an unknown one: none, after an error line). The API's is bounded
// by the service package and the connection speed.
int toPrefsConfigType(VRQClientAPI::API__VideoConfig videoConfig, const Data::ProvisioningManager& provisioning,
                      const Data::ConnectionPrefs& connection);
int toPrefsConfigType(Net::Media::ZvVideo::TessalyVideoConfigurator::VideoConfigurationState state);
Net::Media::ZvVideo::TessalyVideoConfigurator::VideoConfigurationType toTvcConfigType(int prefsConfig);

// The deferred work of clickToCall: the call to `contact`, placed as the
// main window's click-to-call places it; its result code.
int placeClickToCall(std::wstring contact);

}  // namespace ClientAPI
}  // namespace VRQ
