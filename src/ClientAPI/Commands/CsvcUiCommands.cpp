// The commands that the UI thread carries out: each is handed to the
// command facade, which queues it and returns at once.
#include <list>
#include <string>
#include <utility>

#include "ClientAPI/Commands/CsvcRemoteMethods.h"
#include "ClientAPI/ConvertUtils.h"
#include "ClientAPI/IAppCaller2.h"
#include "Misc/DbgMsg.h"
#include "VRQSoap/ClientApiTypes.h"

namespace VRQClientAPI {

using VRQ::ClientAPI::ConvertUtils;
namespace DbgMsg = VRQ::DbgMsg;

namespace {

VRQ::ClientAPI::IAppCaller2& facade() { return VRQ::ClientAPI::IAppCaller2::instance(); }

// The texts of a list record; none when the element was absent.
std::list<std::wstring> textsOf(const API__StringList_* list) {
  return list != nullptr ? list->listMember : std::list<std::wstring>();
}

}  // namespace

int API__Login(struct soap*, bool autoSignInOverride, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Login");
  facade().login(autoSignInOverride);
  return SOAP_OK;
}

int API__Logout(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Logout");
  facade().logout();
  return SOAP_OK;
}

int API__GetLoginStatus(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: GetLoginStatus");
  facade().getLoginStatus();
  return SOAP_OK;
}

int API__RetrieveServicePackage(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveServicePackage");
  facade().retrieveServicePackage();
  return SOAP_OK;
}

int API__RetrieveUserInfo(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveUserInfo();
  return SOAP_OK;
}

int API__ExitProcess(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().exitProcess();
  return SOAP_OK;
}

int API__RetrieveASUState(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveASUState();
  return SOAP_OK;
}

int API__CheckForASUUpdate(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().checkForASUUpdate();
  return SOAP_OK;
}

int API__DownloadASUUpdate(struct soap*, bool confirmed, bool stopChecking, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().downloadASUUpdate(confirmed, stopChecking);
  return SOAP_OK;
}

int API__ShowMainWindow(struct soap*, bool show, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().showMainWindow(show);
  return SOAP_OK;
}

int API__DisplayPreferencesWindow(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayPrefsWindow();
  return SOAP_OK;
}

int API__DisplayAbout(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayAbout();
  return SOAP_OK;
}

int API__DisplayEditGroups(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayEditGroups();
  return SOAP_OK;
}

int API__DisplayNewNotes(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayNewNotes();
  return SOAP_OK;
}

int API__DisplayManageNotes(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayManageNotes();
  return SOAP_OK;
}

int API__DisplayIncomingCalls(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayIncomingCalls();
  return SOAP_OK;
}

int API__DisplayOutgoingCalls(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayOutgoingCalls();
  return SOAP_OK;
}

int API__DisplayMissedCalls(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayMissedCalls();
  return SOAP_OK;
}

int API__DisplayMyFriends(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayMyFriends();
  return SOAP_OK;
}

int API__DisplayPresenceWatchers(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayPresenceWatchers();
  return SOAP_OK;
}

int API__DisplayPickupWindow(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayCallPickupWindow();
  return SOAP_OK;
}

int API__DisplayPortivo(struct soap*, std::wstring browser, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayPortivo(browser);
  return SOAP_OK;
}

int API__DisplayHelp(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayHelp();
  return SOAP_OK;
}

int API__DisplayRoutes(struct soap*, std::wstring browser, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().displayRoutes(browser);
  return SOAP_OK;
}

int API__RetrieveUserPrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveUserPrefs");
  facade().retrieveUserPrefs();
  return SOAP_OK;
}

int API__RetrievePresencePrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrievePresencePrefs");
  facade().retrievePresencePrefs();
  return SOAP_OK;
}

int API__SetUsername(struct soap*, std::wstring username, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetUsername: username" << username);
  facade().setUsername(username);
  return SOAP_OK;
}

int API__SetAutoSignIn(struct soap*, bool rememberPassword, bool autoSignIn, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetAutoSignIn rememberPassword="
                                      << rememberPassword << " autoSignIn=" << autoSignIn);
  facade().setAutoSignIn(rememberPassword, autoSignIn);
  return SOAP_OK;
}

int API__RetrieveConnectionPrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveConnectionPrefs");
  facade().retrieveConnectionPrefs();
  return SOAP_OK;
}

int API__SetConnectionSpeed(struct soap*, int connectionSpeed, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetConnectionSpeed: connectionSpeed=" << connectionSpeed);
  facade().setConnectionSpeed(connectionSpeed);
  return SOAP_OK;
}

int API__SetSelectedCodecs(struct soap*, std::wstring selectedCodecs, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetSelectedCodecs: selectedCodecs=" << selectedCodecs);
  facade().setSelectedCodecs(selectedCodecs);
  return SOAP_OK;
}

int API__SetPacketTime(struct soap*, int packetTime, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetPacketTime: packetTime=" << packetTime);
  facade().setPacketTime(packetTime);
  return SOAP_OK;
}

int API__Retrievek700xPrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Retrievek700xPrefs");
  facade().retrievek700xPrefs();
  return SOAP_OK;
}

int API__SetUseTelephone(struct soap*, bool useTelephone, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetUseTelephone: useTelephone=" << useTelephone);
  facade().setUseTelephone(useTelephone);
  return SOAP_OK;
}

int API__RetrieveVideoPrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveVideoPrefs");
  facade().retrieveVideoPrefs();
  return SOAP_OK;
}

int API__SetVideoPrefs(struct soap*, int videoConfig, bool receiveOnly, bool autoTransmit, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Soap Remote Method Call: SetVideoPrefs: videoConfig=" << videoConfig << " receiveOnly=" << receiveOnly
                                                                   << " autoTransmit=" << autoTransmit);
  facade().setVideoPrefs(videoConfig, receiveOnly, autoTransmit);
  return SOAP_OK;
}

int API__RetrieveNetworkPrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveNetworkPrefs");
  facade().retrieveNetworkPrefs();
  return SOAP_OK;
}

int API__SetNetworkPrefs(struct soap*, std::wstring proxyAddress, int proxyPort, std::wstring domain,
                         int firewallPingInterval, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetNetworkPrefs: proxy="
                                      << proxyAddress << ":" << proxyPort << " domain=" << domain
                                      << " pingTimer=" << firewallPingInterval);
  facade().setNetworkPrefs(proxyAddress, proxyPort, domain, firewallPingInterval);
  return SOAP_OK;
}

int API__RetrieveMSOfficePrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveMSOfficePrefs");
  facade().retrieveMSOfficePrefs();
  return SOAP_OK;
}

int API__SetMSOfficePrefs(struct soap*, bool smartTagsEnabled, bool outlookPluginEnabled, bool directoryIsHide,
                          bool autoLaunchEnabled, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetMSOfficePrefs: smartTagsEnabled=" << smartTagsEnabled);
  facade().setMSOfficePrefs(smartTagsEnabled, outlookPluginEnabled, directoryIsHide, autoLaunchEnabled);
  return SOAP_OK;
}

int API__RetrieveVoiceMailPrefs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveVoiceMailPrefs();
  return SOAP_OK;
}

int API__SetDuolineMode(struct soap*, bool setConverged, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetDuolineMode: modeFlag=" << setConverged);
  facade().setDuolineMode(setConverged);
  return SOAP_OK;
}

int API__SetTelvoxMode(struct soap*, int mode, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetTelvoxMode: modeFlag=" << mode);
  facade().setTelvoxMode(mode);
  return SOAP_OK;
}

int API__RetrieveConvergence(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveConvergence();
  return SOAP_OK;
}

int API__RetrieveTelvoxMode(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveTelvoxMode();
  return SOAP_OK;
}

int API__RetrieveTelvoxModesAvailable(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveTelvoxModesAvailable();
  return SOAP_OK;
}

int API__RetrieveLocationList(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveLocationList();
  return SOAP_OK;
}

int API__GetActiveLocation(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().getActiveLocation();
  return SOAP_OK;
}

int API__SetActiveLocation(struct soap*, unsigned int activeLocationId, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().setActiveLocation(activeLocationId);
  return SOAP_OK;
}

int API__RequestPresenceReports(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RequestPresenceReports");
  facade().requestPresenceReports();
  return SOAP_OK;
}

int API__GetDndStatus(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: GetDndStatus");
  facade().getDndStatus();
  return SOAP_OK;
}

int API__SetDoNotDisturb(struct soap*, bool dnd, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetDoNotDisturb: dnd=" << dnd);
  facade().setDoNotDisturb(dnd);
  return SOAP_OK;
}

int API__GetMWIStatus(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().getMwiStatus();
  return SOAP_OK;
}

int API__SetPresence(struct soap*, API__PresenceStatusInfo presenceInfo, API__Contact contact, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().setPresence(presenceInfo, contact);
  return SOAP_OK;
}

int API__RetrievePresenceSubscriptionList(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrievePresenceSubscriptionList();
  return SOAP_OK;
}

int API__EnableFriendsPresenceSubscription(struct soap*, bool enabled, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().enableFriendsPresenceSubscription(enabled);
  return SOAP_OK;
}

int API__RetrieveAddressBook(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveAddressBook");
  facade().retrieveAddressBook();
  return SOAP_OK;
}

int API__RetrieveCallLogs(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveCallLogs");
  facade().retrieveCallLogs();
  return SOAP_OK;
}

int API__RetrieveMostRecentLists(struct soap*, int maxListEntries, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RetrieveMostRecentLists");
  facade().retrieveMostRecentLists(maxListEntries);
  return SOAP_OK;
}

int API__ActivateIM(struct soap*, std::wstring contact, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: ActivateIM to " << contact);
  facade().activateIM(contact);
  return SOAP_OK;
}

int API__ActivateCollabSession(struct soap*, std::wstring contact, int type, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().activateCollabSession(contact, type);
  return SOAP_OK;
}

int API__EnableSessionWindow(struct soap*, bool forCall, bool forIM, bool forCollab, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().enableSessionWindow(forCall, forIM, forCollab);
  return SOAP_OK;
}

int API__SetPluginRunningState(struct soap*, bool state, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().setPluginState(state);
  return SOAP_OK;
}

int API__RegisterIMPlugin(struct soap*, std::wstring networkLabel, std::wstring networkId, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().registerIMPlugin(networkLabel, networkId);
  return SOAP_OK;
}

int API__ReceivedIM(struct soap*, API__Contact from, std::wstring message, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().receivedIM(from, message);
  return SOAP_OK;
}

int API__ClickToCall(struct soap*, std::wstring contact, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().clickToCall(contact);
  return SOAP_OK;
}

int API__RetrieveParkedCallWithID(struct soap*, std::wstring callID, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveParkedCallWithID(callID);
  return SOAP_OK;
}

int API__RetrieveMeetMeInfo(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().retrieveMeetMeInfo();
  return SOAP_OK;
}

int API__HostMeetmeConference(struct soap*, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().hostMeetmeConference();
  return SOAP_OK;
}
// A request without its window has nothing to set: the facade gets nothing
// rather than an owner window of 0.
int API__SetMainAppWindow(struct soap*, API__WindowWrapper* appWindow, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (appWindow == nullptr) return SOAP_OK;
  facade().setMainAppWindow(*appWindow);
  return SOAP_OK;
}

// Without its element the request asks for no subscriptions at all.
int API__ModifyPresenceSubscriptionList(struct soap*, API__StringList_* sipAddresses, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  facade().modifyPresenceSubscriptionList(textsOf(sipAddresses));
  return SOAP_OK;
}

int API__SearchGlobalAddressBook(struct soap*, API__FieldFilter* fieldFilter, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  // Without a filter: every field (FSAllFields) and an empty text.
  const API__FieldFilter defaultFilter;
  const API__FieldFilter& filter = fieldFilter != nullptr ? *fieldFilter : defaultFilter;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SearchGlobalAddressBook");
  VRQ_TRACE(DbgMsg::AdvUserLogId, filter);
  facade().searchGlobalAddressBook(filter);
  return SOAP_OK;
}

int API__ModifyContacts(struct soap*, API__ContactList* added, API__StringList_* removed,
                        API__NickNameContactPairList* modified, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: ModifyContacts");
  std::list<VRQ::Data::Directory::Contact> addedContacts;
  if (added != nullptr) ConvertUtils::convertContactList(addedContacts, *added);
  std::list<std::pair<std::wstring, VRQ::Data::Directory::Contact>> modifiedContacts;
  if (modified != nullptr) ConvertUtils::convertPairList(modifiedContacts, *modified);
  facade().sendContactChanges(addedContacts, textsOf(removed), modifiedContacts);
  return SOAP_OK;
}

int API__ModifyGroups(struct soap*, API__StringList_* added, API__StringList_* removed, API__GroupNamePairList* renamed,
                      API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: ModifyGroups");
  std::list<std::pair<std::wstring, std::wstring>> renamedGroups;
  if (renamed != nullptr) ConvertUtils::convertPairList(renamedGroups, *renamed);
  facade().sendGroupChanges(textsOf(added), textsOf(removed), renamedGroups);
  return SOAP_OK;
}

int API__NewCall(struct soap*, API__NewCallParams* newCallParams, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (newCallParams == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: NewCall " << *newCallParams);
  // Read now, on the connection's thread: the call is placed later.
  const bool pellinetActive = VRQ::ClientAPI::CsvcRemoteMethods::deskPhoneActive();
  facade().newCall(*newCallParams, pellinetActive);
  return SOAP_OK;
}

int API__Answer(struct soap*, API__DialogId* dialogId, bool video, std::wstring customHeader, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Answer " << *dialogId << " video=" << video);
  facade().answer(*dialogId, video, customHeader);
  return SOAP_OK;
}

}  // namespace VRQClientAPI
