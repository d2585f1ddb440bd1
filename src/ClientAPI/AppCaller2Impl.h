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
// (AppCallerSessions.cpp); connection, voice-mail, desk-phone and presence
// preferences (AppCallerPrefs.cpp). Bases, members and listener lists keep one order
// (see registerMyHandlers); the presence, address-book, call-log and
// preference groups join in their marked places.

#include <atomic>
#include <memory>
#include <string>

#include "Misc/IUpperLayerProvHandler.h"
#include "VRQSoap/ClientApiTypes.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PrefsHandlers.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/k700xPrefs.h"

namespace VRQ {
class Functor;
namespace ClientAPI {

class IEventDispatchIF;

class AppCaller2Impl :
    // 1-14: the preference groups' and the directory's listeners (the
    // preference, presence and address-book operations).
    public Data::ConnectionPrefs::IConnectionPrefsHandler,
    public Data::VoiceMailPrefs::IVoiceMailPrefsHandler,
    public Data::k700xPrefs::Ik700xPrefsHandler,
    public Data::Prefs::IPresencePrefsHandler,
    // 15-17:
    public Data::IMPluginManager::ISendIMListener,
    public Data::IMPluginManager::IPluginDisplayListener,
    public Data::IMPluginManager::IPluginRemoveFriendListener,
    // 18: the location list (the preference operations).
    // 19:
    public Data::IServicePackageUpdateHandler,
    // 20-22: the call logs and the Telvox mode manager.
    // 23:
    public Data::ASUManager::IASUStateHandler,
    // 24-25: the global address book and the own presence.
    // 26:
    public Data::IMeetMeInfoHandler,
    // 27-28: message waiting and the presence listener.
    // 29: the one through which the object is deleted.
    public IUpperLayerProvHandler,
    // 30:
    public Data::Directory::ICurrentUserInfoHandler {
 public:
  AppCaller2Impl();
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

  // ---- Connection, voice-mail, desk-phone and presence preferences ----
  // A retrieval answers at once; a change only reaches the group, whose
  // notification sends the event with the values the group then holds.
  void retrieveConnectionPrefsImpl();
  void setConnectionSpeedImpl(VRQClientAPI::API__ConnectionSpeed connectionSpeed);
  void setSelectedCodecsImpl(std::wstring selectedCodecs);
  void setPacketTimeImpl(VRQClientAPI::API__PacketTime packetTime);
  void retrieveVoiceMailPrefsImpl();
  void retrievek700xPrefsImpl();
  void setUseTelephoneImpl(bool useTelephone);
  void retrievePresencePrefsImpl();
  void onConnectionPrefsChanged() override;
  void onVoiceMailPrefsChanged() override;
  void onk700xPrefsChanged() override;
  void onPresencePrefsChanged() override;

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
  void registerMyHandlers();
  void unregisterMyHandlers();
  // The modal-safe forms: `work` onto the recursive action window at
  // priority 5; and, when the main controller has dialogs open, `retry`
  // handed to the view manager to run once they have closed (true then).
  static void defer(const Functor& work);
  static bool abortModalsAndRetry(const Functor& retry);
  // Opens a provisioned page: its address through the data tags, in
  // `browser` (empty: the default one).
  void displayProvisionedPage(std::wstring address, NetProvAction action, const std::wstring& browser);

  // Where events go; none while the server is stopped.
  IEventDispatchIF* dispatch_ = nullptr;
  // ---- Preference, Telvox mode and address-book state (their groups) ----
  // ---- Sign-in and update ----
  // Written by the update manager's thread, read on the UI thread.
  std::atomic<int> asuState_{0};
  // ---- Windows and web pages ----
  std::unique_ptr<DisplayHelpHandler> helpUrlHandler_;
  std::unique_ptr<DisplayRoutesHandler> routesUrlHandler_;
  std::unique_ptr<DisplayPortivoHandler> portivoUrlHandler_;
};

// The deferred work of clickToCall: the call to `contact`, placed as the
// main window's click-to-call places it; its result code.
int placeClickToCall(std::wstring contact);

}  // namespace ClientAPI
}  // namespace VRQ
