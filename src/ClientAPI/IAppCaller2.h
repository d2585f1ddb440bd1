#pragma once
// The door through which the client API's connection threads ask the UI
// thread to carry out an operation: each member binds copies of its
// arguments to the AppCaller2Impl operation of the same name, hands the
// functor to the network library's callback queue (the UI thread) and
// returns at once. Nothing is validated, converted or answered here; the
// outcome comes back as API events.

#include <list>
#include <string>
#include <utility>

#include "VRQSoap/ClientApiTypes.h"
#include "vrqdata/Directory.h"

namespace VRQ {
class Functor;
namespace ClientAPI {

class AppCaller2Impl;
class IEventDispatchIF;

class IAppCaller2 {
 public:
  // Made by the first call (the server's start, on the UI thread, before
  // any connection exists); destroyed at process exit.
  static IAppCaller2& instance();
  ~IAppCaller2();

  IAppCaller2(const IAppCaller2&) = delete;
  IAppCaller2& operator=(const IAppCaller2&) = delete;

  // Every operation's hand-off.
  void threadSwap(const Functor& functor);
  // Queued like every operation; null detaches the implementation.
  void setEventDispatchIF(IEventDispatchIF* dispatch);
  // On the UI thread, at once, when the server stops: the clean-up halts the
  // queue right after, so a queued detachment would never run.
  void detachEventDispatchNow();

  // ---- Sign-in, status, service package, user info and update ----
  void login(bool autoSignInOverride);
  void getLoginStatus();
  void logout();
  void retrieveServicePackage();
  void retrieveUserInfo();
  void exitProcess();
  void setMainAppWindow(const VRQClientAPI::API__WindowWrapper& appWindow);
  void setPassword(std::wstring password);
  void retrieveASUState();
  void checkForASUUpdate();
  void downloadASUUpdate(bool confirmed, bool stopChecking);

  // ---- Windows and web pages ----
  void showMainWindow(bool show);
  void displayPrefsWindow();
  void displayAbout();
  void displayNewNotes();
  void displayManageNotes();
  void displayIncomingCalls();
  void displayOutgoingCalls();
  void displayMyFriends();
  void displayEditGroups();
  void displayPresenceWatchers();
  void displayCallPickupWindow();
  void displayMissedCalls();
  void displayPortivo(std::wstring browser);
  void displayHelp();
  void displayRoutes(std::wstring browser);

  // ---- Preferences ----
  void retrieveUserPrefs();
  void retrievePresencePrefs();
  void setUsername(std::wstring username);
  void setAutoSignIn(bool rememberPassword, bool autoSignIn);
  void retrieveConnectionPrefs();
  void setConnectionSpeed(VRQClientAPI::API__ConnectionSpeed connectionSpeed);
  void setSelectedCodecs(std::wstring selectedCodecs);
  void setPacketTime(VRQClientAPI::API__PacketTime packetTime);
  void retrievek700xPrefs();
  void setUseTelephone(bool useTelephone);
  void retrieveVideoPrefs();
  void setVideoPrefs(VRQClientAPI::API__VideoConfig videoConfig, bool receiveOnly, bool autoTransmit);
  void retrieveNetworkPrefs();
  void setNetworkPrefs(std::wstring proxyAddress, long proxyPort, std::wstring domain, long firewallPingInterval);
  void retrieveMSOfficePrefs();
  void setMSOfficePrefs(bool smartTagsEnabled, bool outlookPluginEnabled, bool directoryIsHide, bool autoLaunchEnabled);
  void retrieveVoiceMailPrefs();

  // ---- Telvox mode, convergence and locations ----
  void setDuolineMode(bool setConverged);
  void setTelvoxMode(VRQClientAPI::API__TelvoxMode mode);
  void retrieveConvergence();
  void retrieveTelvoxMode();
  void retrieveTelvoxModesAvailable();
  void retrieveLocationList();
  void getActiveLocation();
  void setActiveLocation(unsigned long activeLocationId);

  // ---- Presence, do-not-disturb and message waiting ----
  void requestPresenceReports();
  void getDndStatus();
  void setDoNotDisturb(bool dnd);
  void getMwiStatus();
  void setPresence(VRQClientAPI::API__PresenceStatusInfo presenceInfo, VRQClientAPI::API__Contact contact);
  void retrievePresenceSubscriptionList();
  void modifyPresenceSubscriptionList(const std::list<std::wstring>& sipAddresses);
  void enableFriendsPresenceSubscription(bool enabled);

  // ---- Address book and call logs ----
  void retrieveAddressBook();
  void searchGlobalAddressBook(const VRQClientAPI::API__FieldFilter& fieldFilter);
  void sendContactChanges(const std::list<Data::Directory::Contact>& added, const std::list<std::wstring>& removed,
                          const std::list<std::pair<std::wstring, Data::Directory::Contact>>& modified);
  void sendGroupChanges(const std::list<std::wstring>& added, const std::list<std::wstring>& removed,
                        const std::list<std::pair<std::wstring, std::wstring>>& renamed);
  void retrieveCallLogs();
  void retrieveMostRecentLists(int maxListEntries);

  // ---- Calls, IM, collaboration, meet-me and plug-ins ----
  void newCall(const VRQClientAPI::API__NewCallParams& newCallParams, bool pellinetActive);
  void answer(const VRQClientAPI::API__DialogId& dialogId, bool video, std::wstring customHeader);
  void activateIM(std::wstring contact);
  void activateCollabSession(std::wstring contact, VRQClientAPI::API__CollabType type);
  void enableSessionWindow(bool forCall, bool forIM, bool forCollab);
  void setPluginState(bool state);
  void registerIMPlugin(std::wstring networkLabel, std::wstring networkId);
  void receivedIM(VRQClientAPI::API__Contact from, std::wstring message);
  void clickToCall(const std::wstring& contact);
  void retrieveParkedCallWithID(const std::wstring& callID);
  void retrieveMeetMeInfo();
  void hostMeetmeConference();

 private:
  IAppCaller2();

  // Owned; set for the facade's whole life, so every functor has its target.
  AppCaller2Impl* impl_;
};

}  // namespace ClientAPI
}  // namespace VRQ
