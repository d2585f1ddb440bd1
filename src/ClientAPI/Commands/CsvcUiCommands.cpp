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

// The commands that only hand their arguments on, one line each:
//   CLIENT_API_COMMAND(Wire, call, (, parameters), (arguments))
// defines API__Wire with the parameters the generated header declares
// (each written after a comma; none: ()), and makes it call the facade's
// member `call` with the arguments. The NAMED form first writes the
// advanced-user line "Soap Remote Method Call: Wire"; the TRACED form writes
// the text it is given (a stream expression over the parameters).
#define CLIENT_API_LIST(...) __VA_ARGS__
#define CLIENT_API_COMMAND_TRACING(wire, call, params, args, trace)              \
  int API__##wire(struct soap* CLIENT_API_LIST params, API__NoOutputResponse&) { \
    VRQ_TRACE_FUNCTION();                                                        \
    trace;                                                                       \
    facade().call args;                                                          \
    return SOAP_OK;                                                              \
  }
#define CLIENT_API_COMMAND(wire, call, params, args) CLIENT_API_COMMAND_TRACING(wire, call, params, args, (void)0)
#define CLIENT_API_TRACED_COMMAND(wire, call, params, args, text) \
  CLIENT_API_COMMAND_TRACING(wire, call, params, args, VRQ_TRACE(DbgMsg::AdvUserLogId, text))
#define CLIENT_API_NAMED_COMMAND(wire, call, params, args) \
  CLIENT_API_TRACED_COMMAND(wire, call, params, args, "Soap Remote Method Call: " #wire)

// clang-format off
CLIENT_API_NAMED_COMMAND(Login, login, (, bool autoSignInOverride), (autoSignInOverride))
CLIENT_API_NAMED_COMMAND(Logout, logout, (), ())
CLIENT_API_NAMED_COMMAND(GetLoginStatus, getLoginStatus, (), ())
CLIENT_API_NAMED_COMMAND(RetrieveServicePackage, retrieveServicePackage, (), ())
CLIENT_API_COMMAND(RetrieveUserInfo, retrieveUserInfo, (), ())
CLIENT_API_COMMAND(ExitProcess, exitProcess, (), ())
CLIENT_API_COMMAND(RetrieveASUState, retrieveASUState, (), ())
CLIENT_API_COMMAND(CheckForASUUpdate, checkForASUUpdate, (), ())
CLIENT_API_COMMAND(DownloadASUUpdate, downloadASUUpdate, (, bool confirmed, bool stopChecking), (confirmed, stopChecking))
CLIENT_API_COMMAND(ShowMainWindow, showMainWindow, (, bool show), (show))
CLIENT_API_COMMAND(DisplayPreferencesWindow, displayPrefsWindow, (), ())
CLIENT_API_COMMAND(DisplayAbout, displayAbout, (), ())
CLIENT_API_COMMAND(DisplayEditGroups, displayEditGroups, (), ())
CLIENT_API_COMMAND(DisplayNewNotes, displayNewNotes, (), ())
CLIENT_API_COMMAND(DisplayManageNotes, displayManageNotes, (), ())
CLIENT_API_COMMAND(DisplayIncomingCalls, displayIncomingCalls, (), ())
CLIENT_API_COMMAND(DisplayOutgoingCalls, displayOutgoingCalls, (), ())
CLIENT_API_COMMAND(DisplayMissedCalls, displayMissedCalls, (), ())
CLIENT_API_COMMAND(DisplayMyFriends, displayMyFriends, (), ())
CLIENT_API_COMMAND(DisplayPresenceWatchers, displayPresenceWatchers, (), ())
CLIENT_API_COMMAND(DisplayPickupWindow, displayCallPickupWindow, (), ())
CLIENT_API_COMMAND(DisplayPortivo, displayPortivo, (, std::wstring browser), (browser))
CLIENT_API_COMMAND(DisplayHelp, displayHelp, (), ())
CLIENT_API_COMMAND(DisplayRoutes, displayRoutes, (, std::wstring browser), (browser))
CLIENT_API_NAMED_COMMAND(RetrieveUserPrefs, retrieveUserPrefs, (), ())
CLIENT_API_NAMED_COMMAND(RetrievePresencePrefs, retrievePresencePrefs, (), ())
CLIENT_API_TRACED_COMMAND(SetUsername, setUsername, (, std::wstring username), (username), "Soap Remote Method Call: SetUsername: username" << username)
CLIENT_API_TRACED_COMMAND(SetAutoSignIn, setAutoSignIn, (, bool rememberPassword, bool autoSignIn), (rememberPassword, autoSignIn), "Soap Remote Method Call: SetAutoSignIn rememberPassword=" << rememberPassword << " autoSignIn=" << autoSignIn)
CLIENT_API_NAMED_COMMAND(RetrieveConnectionPrefs, retrieveConnectionPrefs, (), ())
CLIENT_API_TRACED_COMMAND(SetConnectionSpeed, setConnectionSpeed, (, int connectionSpeed), (connectionSpeed), "Soap Remote Method Call: SetConnectionSpeed: connectionSpeed=" << connectionSpeed)
CLIENT_API_TRACED_COMMAND(SetSelectedCodecs, setSelectedCodecs, (, std::wstring selectedCodecs), (selectedCodecs), "Soap Remote Method Call: SetSelectedCodecs: selectedCodecs=" << selectedCodecs)
CLIENT_API_TRACED_COMMAND(SetPacketTime, setPacketTime, (, int packetTime), (packetTime), "Soap Remote Method Call: SetPacketTime: packetTime=" << packetTime)
CLIENT_API_NAMED_COMMAND(Retrievek700xPrefs, retrievek700xPrefs, (), ())
CLIENT_API_TRACED_COMMAND(SetUseTelephone, setUseTelephone, (, bool useTelephone), (useTelephone), "Soap Remote Method Call: SetUseTelephone: useTelephone=" << useTelephone)
CLIENT_API_NAMED_COMMAND(RetrieveVideoPrefs, retrieveVideoPrefs, (), ())
CLIENT_API_TRACED_COMMAND(SetVideoPrefs, setVideoPrefs, (, int videoConfig, bool receiveOnly, bool autoTransmit), (videoConfig, receiveOnly, autoTransmit), "Soap Remote Method Call: SetVideoPrefs: videoConfig=" << videoConfig << " receiveOnly=" << receiveOnly << " autoTransmit=" << autoTransmit)
CLIENT_API_NAMED_COMMAND(RetrieveNetworkPrefs, retrieveNetworkPrefs, (), ())
CLIENT_API_TRACED_COMMAND(SetNetworkPrefs, setNetworkPrefs, (, std::wstring proxyAddress, int proxyPort, std::wstring domain, int firewallPingInterval), (proxyAddress, proxyPort, domain, firewallPingInterval), "Soap Remote Method Call: SetNetworkPrefs: proxy=" << proxyAddress << ":" << proxyPort << " domain=" << domain << " pingTimer=" << firewallPingInterval)
CLIENT_API_NAMED_COMMAND(RetrieveMSOfficePrefs, retrieveMSOfficePrefs, (), ())
CLIENT_API_TRACED_COMMAND(SetMSOfficePrefs, setMSOfficePrefs, (, bool smartTagsEnabled, bool outlookPluginEnabled, bool directoryIsHide, bool autoLaunchEnabled), (smartTagsEnabled, outlookPluginEnabled, directoryIsHide, autoLaunchEnabled), "Soap Remote Method Call: SetMSOfficePrefs: smartTagsEnabled=" << smartTagsEnabled)
CLIENT_API_COMMAND(RetrieveVoiceMailPrefs, retrieveVoiceMailPrefs, (), ())
CLIENT_API_TRACED_COMMAND(SetDuolineMode, setDuolineMode, (, bool setConverged), (setConverged), "Soap Remote Method Call: SetDuolineMode: modeFlag=" << setConverged)
CLIENT_API_TRACED_COMMAND(SetTelvoxMode, setTelvoxMode, (, int mode), (mode), "Soap Remote Method Call: SetTelvoxMode: modeFlag=" << mode)
CLIENT_API_COMMAND(RetrieveConvergence, retrieveConvergence, (), ())
CLIENT_API_COMMAND(RetrieveTelvoxMode, retrieveTelvoxMode, (), ())
CLIENT_API_COMMAND(RetrieveTelvoxModesAvailable, retrieveTelvoxModesAvailable, (), ())
CLIENT_API_COMMAND(RetrieveLocationList, retrieveLocationList, (), ())
CLIENT_API_COMMAND(GetActiveLocation, getActiveLocation, (), ())
CLIENT_API_COMMAND(SetActiveLocation, setActiveLocation, (, unsigned int activeLocationId), (activeLocationId))
CLIENT_API_NAMED_COMMAND(RequestPresenceReports, requestPresenceReports, (), ())
CLIENT_API_NAMED_COMMAND(GetDndStatus, getDndStatus, (), ())
CLIENT_API_TRACED_COMMAND(SetDoNotDisturb, setDoNotDisturb, (, bool dnd), (dnd), "Soap Remote Method Call: SetDoNotDisturb: dnd=" << dnd)
CLIENT_API_COMMAND(GetMWIStatus, getMwiStatus, (), ())
CLIENT_API_COMMAND(SetPresence, setPresence, (, API__PresenceStatusInfo presenceInfo, API__Contact contact), (presenceInfo, contact))
CLIENT_API_COMMAND(RetrievePresenceSubscriptionList, retrievePresenceSubscriptionList, (), ())
CLIENT_API_COMMAND(EnableFriendsPresenceSubscription, enableFriendsPresenceSubscription, (, bool enabled), (enabled))
CLIENT_API_NAMED_COMMAND(RetrieveAddressBook, retrieveAddressBook, (), ())
CLIENT_API_NAMED_COMMAND(RetrieveCallLogs, retrieveCallLogs, (), ())
CLIENT_API_NAMED_COMMAND(RetrieveMostRecentLists, retrieveMostRecentLists, (, int maxListEntries), (maxListEntries))
CLIENT_API_TRACED_COMMAND(ActivateIM, activateIM, (, std::wstring contact), (contact), "Soap Remote Method Call: ActivateIM to " << contact)
CLIENT_API_COMMAND(ActivateCollabSession, activateCollabSession, (, std::wstring contact, int type), (contact, type))
CLIENT_API_COMMAND(EnableSessionWindow, enableSessionWindow, (, bool forCall, bool forIM, bool forCollab), (forCall, forIM, forCollab))
CLIENT_API_COMMAND(SetPluginRunningState, setPluginState, (, bool state), (state))
CLIENT_API_COMMAND(RegisterIMPlugin, registerIMPlugin, (, std::wstring networkLabel, std::wstring networkId), (networkLabel, networkId))
CLIENT_API_COMMAND(ReceivedIM, receivedIM, (, API__Contact from, std::wstring message), (from, message))
CLIENT_API_COMMAND(ClickToCall, clickToCall, (, std::wstring contact), (contact))
CLIENT_API_COMMAND(RetrieveParkedCallWithID, retrieveParkedCallWithID, (, std::wstring callID), (callID))
CLIENT_API_COMMAND(RetrieveMeetMeInfo, retrieveMeetMeInfo, (), ())
CLIENT_API_COMMAND(HostMeetmeConference, hostMeetmeConference, (), ())
// clang-format on

#undef CLIENT_API_NAMED_COMMAND
#undef CLIENT_API_TRACED_COMMAND
#undef CLIENT_API_COMMAND
#undef CLIENT_API_COMMAND_TRACING
#undef CLIENT_API_LIST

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
