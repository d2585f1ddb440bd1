/*
 * Stands in for the client's remote methods, so that a dispatcher can be tested without a client
 * behind it. Each remote method here passes its operation name and its parameters to one helper,
 * which turns every parameter into text, keeps a pointer as well where the parameter is an object,
 * and adds the finished call to the run's RemoteMethods object. Adding a call runs the test's
 * hook, if one is set, before the remote method returns SOAP_OK. The same object holds the queued
 * events; an event handed out moves to a second list, so that a response can point to it.
 */
#include "RecordingRemoteMethods.h"

#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "VRQSoap/ClientApiTypes.h"

#include <sstream>
#include <type_traits>

namespace VRQSoapTest {

// The lambda lies inside a member function and so may call the private constructor. Fetch the
// object through this function at each use instead of keeping a reference in a static, because the
// next test has another object.
RemoteMethods &RemoteMethods::instance()
{
    // The run's: each test starts with no calls, no events and no hook.
    return VRQ::Misc::Runtime::current().object<RemoteMethods>([] { return new RemoteMethods; });
}

// Defined here and not in the header, where API__Event is just a forward declaration: the vectors
// of unique_ptr need the complete class to destroy their elements, and a constructor must be able
// to do so if it fails halfway.
RemoteMethods::RemoteMethods() = default;
// Frees the events still queued and those handed out, so no pointer from nextEvent may be used
// after it.
RemoteMethods::~RemoteMethods() = default;

// Takes over the event. A null event can be queued too: nextEvent hands it out in its turn,
// "GetNextEvent" then reports the lost stream, and the events queued behind it stay for later
// calls.
void RemoteMethods::queueEvent(std::unique_ptr<VRQClientAPI::API__Event> event) { queued_.push_back(std::move(event)); }

// Leaves the object as a new one would be. References obtained from calls() and pointers from
// nextEvent are invalid afterwards, so read or copy what is needed first.
void RemoteMethods::clear()
{
    calls_.clear();
    queued_.clear();
    // Destroys the events already handed out, which the response of an earlier "GetNextEvent" may
    // still point to.
    delivered_.clear();
    // An empty function is what add tests for before it calls the hook. Dropping the hook also
    // releases whatever the test's lambda captured.
    onCall_ = nullptr;
}

// Returns a plain pointer and keeps the ownership in delivered_. When that vector grows it moves
// the unique_ptrs and not the events, so earlier pointers stay valid until clear or the end of
// this object. With two events queued, three calls return the first, the second and null.
VRQClientAPI::API__Event *RemoteMethods::nextEvent()
{
    // Taking the front of an empty vector is undefined. The null returned instead is what
    // "GetNextEvent" turns into its fault.
    if (queued_.empty())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the event that is about to be
    // returned.
    delivered_.push_back(std::move(queued_.front()));
    queued_.erase(queued_.begin());
    return delivered_.back().get();
}

namespace {

// Serves pointer parameters and parameters passed by value alike, so an object gives the same text
// whichever way the operation takes it.
std::string printedText(const VRQ::Printable &object)
{
    std::ostringstream text;
    object.print(text, "");
    return text.str();
}

// Pushes to both lists on every call, with a null object for a plain value, so that arguments and
// objects keep the same length and one index finds both. "Answer" with a null dialog, true and the
// header "x" gives the arguments "null", "true", "x" and three null objects.
void addArgument(RecordedCall &call, std::string text, std::shared_ptr<const void> object = nullptr)
{
    call.arguments.push_back(std::move(text));
    call.objects.push_back(std::move(object));
}

// Needed beside the int overload: a bool would otherwise be promoted to int and recorded as "1" or
// "0".
void describe(RecordedCall &call, bool value) { addArgument(call, value ? "true" : "false"); }
// Negative values keep their sign, so -1 is recorded as "-1".
void describe(RecordedCall &call, int value) { addArgument(call, std::to_string(value)); }
void describe(RecordedCall &call, unsigned int value) { addArgument(call, std::to_string(value)); }
// A type of its own width, so that large ids are not cut: 4294967296, one more than 32 bits can
// hold, is recorded with all its digits.
void describe(RecordedCall &call, ULONG64 value) { addArgument(call, std::to_string(value)); }
// Converted because the arguments are narrow strings; a test can then compare them with ordinary
// literals.
void describe(RecordedCall &call, const std::wstring &value) { addArgument(call, VRQ::toUtf8(value)); }

// A pointer parameter: the object stays the reading context's.
template <class T> void describe(RecordedCall &call, T *object)
{
    // The aliasing constructor, given an empty shared_ptr, stores the address but owns nothing. A
    // plain shared_ptr made from the pointer would delete an object that belongs to the context.
    // The text is made now and outlives the context, but the address may be followed only while
    // the context lives. It was converted from a T pointer, so cast it back to the parameter's
    // declared class first.
    addArgument(call, object ? printedText(*object) : "null",
                std::shared_ptr<const void>(std::shared_ptr<const void>(), object));
}

// An object passed by value: the parameter dies with the call, so keep a copy.
template <class T, class = std::enable_if_t<std::is_base_of_v<VRQ::Printable, T>>>
void describe(RecordedCall &call, const T &object)
{
    // This entry owns its copy, unlike that of a pointer parameter, so it can be read for as long
    // as the recorded call exists. Its address is a new one and says nothing about which object
    // the request was read into.
    addArgument(call, printedText(object), std::make_shared<T>(object));
}

// The comma fold calls describe from left to right, which is what keeps the arguments in parameter
// order; with no parameters it does nothing and both lists stay empty. A new describe overload
// must stand above this template: argument-dependent lookup does not reach into the unnamed
// namespace, so one declared below would not be found.
template <class... Parameters> int record(struct soap *, const char *operation, const Parameters &...parameters)
{
    RecordedCall call;
    call.operation = operation;
    (describe(call, parameters), ...);
    // Added only when complete, because add runs the hook, which may already look at this call
    // through calls().
    RemoteMethods::instance().add(std::move(call));
    // Success whatever the parameters hold; a test that wants a refusal has to provoke it while
    // the request is read.
    return SOAP_OK;
}

} // namespace

} // namespace VRQSoapTest

namespace VRQClientAPI {

using VRQSoapTest::record;

// No parameters, so the recorded call has just its name and two empty lists.
int API__RetrieveMeetMeInfo(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveMeetMeInfo"); }

// The recorded address leads to the object as it was read, so a test can ask for its dynamic
// class, which may be derived from the declared one.
int API__NewCall(struct soap *soap, API__NewCallParams *newCallParams, API__NoOutputResponse &)
{
    return record(soap, "NewCall", newCallParams);
}

// A remote method must pass its parameters on in the order of its signature, since tests find them
// by index: here 0 is the dialog, 1 the video flag and 2 the header.
int API__Answer(struct soap *soap, API__DialogId *dialogId, bool video, std::wstring customHeader,
                API__NoOutputResponse &)
{
    return record(soap, "Answer", dialogId, video, customHeader);
}

int API__Hangup(struct soap *soap, API__DialogId *dialogId, API__NoOutputResponse &)
{
    return record(soap, "Hangup", dialogId);
}

// The text parameter has no object: entry 0 of the objects is the dialog and entry 1 is null.
int API__Decline(struct soap *soap, API__DialogId *dialogId, std::wstring reason, API__NoOutputResponse &)
{
    return record(soap, "Decline", dialogId, reason);
}

int API__Ignore(struct soap *soap, API__DialogId *dialogId, bool everywhere, API__NoOutputResponse &)
{
    return record(soap, "Ignore", dialogId, everywhere);
}

// Muting and unmuting are recorded under the same name; argument 1, "true" or "false", tells them
// apart.
int API__Mute(struct soap *soap, API__DialogId *dialogId, bool mute, API__NoOutputResponse &)
{
    return record(soap, "Mute", dialogId, mute);
}

int API__Hold(struct soap *soap, API__DialogId *dialogId, API__NoOutputResponse &)
{
    return record(soap, "Hold", dialogId);
}

int API__Redirect(struct soap *soap, API__DialogId *dialogId, std::wstring target, API__NoOutputResponse &)
{
    return record(soap, "Redirect", dialogId, target);
}

// The number is recorded as it came, without a range check, so a test sees exactly what was read.
int API__Activate(struct soap *soap, API__DialogId *dialogId, int quality, API__NoOutputResponse &)
{
    return record(soap, "Activate", dialogId, quality);
}

int API__SendDTMFTone(struct soap *soap, API__DialogId *dialogId, int tone, API__NoOutputResponse &)
{
    return record(soap, "SendDTMFTone", dialogId, tone);
}

// The flag comes before the id: accepting transfer 7 gives "true" and "7" after the dialog.
int API__CompleteTransfer(struct soap *soap, API__DialogId *dialogId, bool accept, unsigned int transferID,
                          API__NoOutputResponse &)
{
    return record(soap, "CompleteTransfer", dialogId, accept, transferID);
}

int API__Transfer(struct soap *soap, API__DialogId *dialogId, std::wstring destination, bool toVoicemail,
                  API__NoOutputResponse &)
{
    return record(soap, "Transfer", dialogId, destination, toVoicemail);
}

int API__StartConference(struct soap *soap, API__ConferenceParams *conferenceParams, API__NoOutputResponse &)
{
    return record(soap, "StartConference", conferenceParams);
}

// Either pointer can be null by itself; each then leaves "null" and a null object at its own
// index.
int API__SetVideoWindows(struct soap *soap, API__DialogId *dialogId, API__VideoWindows *videoWindows,
                         API__NoOutputResponse &)
{
    return record(soap, "SetVideoWindows", dialogId, videoWindows);
}

int API__ShowVideoPreview(struct soap *soap, API__DialogId *dialogId, bool showPreview, API__NoOutputResponse &)
{
    return record(soap, "ShowVideoPreview", dialogId, showPreview);
}

int API__SetVideoWindowSize(struct soap *soap, API__DialogId *dialogId, int videoWindowSize, API__NoOutputResponse &)
{
    return record(soap, "SetVideoWindowSize", dialogId, videoWindowSize);
}

int API__ActivateVideoTransmission(struct soap *soap, API__DialogId *dialogId, bool sendVideo, API__NoOutputResponse &)
{
    return record(soap, "ActivateVideoTransmission", dialogId, sendVideo);
}

// The contact is argument 0 and the message argument 1, also when the request leaves the contact
// out.
int API__SendIM(struct soap *soap, std::wstring contact, std::wstring message, API__NoOutputResponse &)
{
    return record(soap, "SendIM", contact, message);
}

int API__ActivateIM(struct soap *soap, std::wstring contact, API__NoOutputResponse &)
{
    return record(soap, "ActivateIM", contact);
}

int API__SendWebPush(struct soap *soap, std::wstring contact, std::wstring url, API__NoOutputResponse &)
{
    return record(soap, "SendWebPush", contact, url);
}

int API__StartCollab(struct soap *soap, std::wstring contact, API__NoOutputResponse &)
{
    return record(soap, "StartCollab", contact);
}

int API__StopCollab(struct soap *soap, API__DialogId *dialogId, API__NoOutputResponse &)
{
    return record(soap, "StopCollab", dialogId);
}

int API__AcceptCollab(struct soap *soap, API__DialogId *dialogId, API__NoOutputResponse &)
{
    return record(soap, "AcceptCollab", dialogId);
}

int API__RejectCollab(struct soap *soap, API__DialogId *dialogId, API__NoOutputResponse &)
{
    return record(soap, "RejectCollab", dialogId);
}

int API__StartCollabTask(struct soap *soap, API__DialogId *dialogId, int type, std::wstring data,
                         API__NoOutputResponse &)
{
    return record(soap, "StartCollabTask", dialogId, type, data);
}

// Three overloads are at work after the dialog: type 2, a true flag and task 9 are recorded as
// "2", "true" and "9".
int API__StopCollabTask(struct soap *soap, API__DialogId *dialogId, int type, bool cancelOutgoing, ULONG64 taskId,
                        API__NoOutputResponse &)
{
    return record(soap, "StopCollabTask", dialogId, type, cancelOutgoing, taskId);
}

int API__ActivateCollabSession(struct soap *soap, std::wstring contact, int type, API__NoOutputResponse &)
{
    return record(soap, "ActivateCollabSession", contact, type);
}

int API__GetMWIStatus(struct soap *soap, API__NoOutputResponse &) { return record(soap, "GetMWIStatus"); }

int API__RetrieveVoiceMailPrefs(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrieveVoiceMailPrefs");
}

int API__Login(struct soap *soap, bool autoSignInOverride, API__NoOutputResponse &)
{
    return record(soap, "Login", autoSignInOverride);
}

// With nothing to read and nothing to compare, this suits tests that are about the rest of the
// request.
int API__Logout(struct soap *soap, API__NoOutputResponse &) { return record(soap, "Logout"); }

int API__GetLoginStatus(struct soap *soap, API__NoOutputResponse &) { return record(soap, "GetLoginStatus"); }

int API__RetrieveServicePackage(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrieveServicePackage");
}

int API__RequestPresenceReports(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RequestPresenceReports");
}

int API__SetSelfPresence(struct soap *soap, int presenceState, std::wstring presenceNote, API__NoOutputResponse &)
{
    return record(soap, "SetSelfPresence", presenceState, presenceNote);
}

int API__RetrieveAddressBook(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveAddressBook"); }

int API__SearchGlobalAddressBook(struct soap *soap, API__FieldFilter *fieldFilter, API__NoOutputResponse &)
{
    return record(soap, "SearchGlobalAddressBook", fieldFilter);
}

// All three lists are pointers, so a list that is null is recorded as "null", which differs from
// the print of an object whose list is empty.
int API__ModifyContacts(struct soap *soap, API__ContactList *added, API__StringList_ *removed,
                        API__NickNameContactPairList *modified, API__NoOutputResponse &)
{
    return record(soap, "ModifyContacts", added, removed, modified);
}

// The first two parameters have the same class, so one element of a request can serve as both;
// objects 0 and 1 then hold the same address.
int API__ModifyGroups(struct soap *soap, API__StringList_ *added, API__StringList_ *removed,
                      API__GroupNamePairList *renamed, API__NoOutputResponse &)
{
    return record(soap, "ModifyGroups", added, removed, renamed);
}

int API__EnableFriendsPresenceSubscription(struct soap *soap, bool enabled, API__NoOutputResponse &)
{
    return record(soap, "EnableFriendsPresenceSubscription", enabled);
}

int API__RetrievePresenceSubscriptionList(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrievePresenceSubscriptionList");
}

int API__ModifyPresenceSubscriptionList(struct soap *soap, API__StringList_ *sipAddresses, API__NoOutputResponse &)
{
    return record(soap, "ModifyPresenceSubscriptionList", sipAddresses);
}

int API__RetrieveCallLogs(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveCallLogs"); }

int API__RetrieveMostRecentLists(struct soap *soap, int maxListEntries, API__NoOutputResponse &)
{
    return record(soap, "RetrieveMostRecentLists", maxListEntries);
}

int API__RetrieveUserPrefs(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveUserPrefs"); }

int API__RetrievePresencePrefs(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrievePresencePrefs");
}

int API__SetUsername(struct soap *soap, std::wstring username, API__NoOutputResponse &)
{
    return record(soap, "SetUsername", username);
}

int API__SetPassword(struct soap *soap, std::wstring password, API__NoOutputResponse &)
{
    return record(soap, "SetPassword", password);
}

int API__SetAutoSignIn(struct soap *soap, bool rememberPassword, bool autoSignIn, API__NoOutputResponse &)
{
    return record(soap, "SetAutoSignIn", rememberPassword, autoSignIn);
}

int API__RetrieveConnectionPrefs(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrieveConnectionPrefs");
}

int API__SetConnectionSpeed(struct soap *soap, int connectionSpeed, API__NoOutputResponse &)
{
    return record(soap, "SetConnectionSpeed", connectionSpeed);
}

int API__SetSelectedCodecs(struct soap *soap, std::wstring selectedCodecs, API__NoOutputResponse &)
{
    return record(soap, "SetSelectedCodecs", selectedCodecs);
}

int API__SetPacketTime(struct soap *soap, int packetTime, API__NoOutputResponse &)
{
    return record(soap, "SetPacketTime", packetTime);
}

int API__Retrievek700xPrefs(struct soap *soap, API__NoOutputResponse &) { return record(soap, "Retrievek700xPrefs"); }

int API__SetUseTelephone(struct soap *soap, bool useTelephone, API__NoOutputResponse &)
{
    return record(soap, "SetUseTelephone", useTelephone);
}

int API__SetDuolineMode(struct soap *soap, bool setConverged, API__NoOutputResponse &)
{
    return record(soap, "SetDuolineMode", setConverged);
}

int API__SetTelvoxMode(struct soap *soap, int mode, API__NoOutputResponse &)
{
    return record(soap, "SetTelvoxMode", mode);
}

int API__RetrieveVideoPrefs(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveVideoPrefs"); }

// The configuration number comes first: 2, false and true are recorded as "2", "false" and "true".
int API__SetVideoPrefs(struct soap *soap, int videoConfig, bool receiveOnly, bool autoTransmit, API__NoOutputResponse &)
{
    return record(soap, "SetVideoPrefs", videoConfig, receiveOnly, autoTransmit);
}

int API__RetrieveNetworkPrefs(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrieveNetworkPrefs");
}

// Text and numbers alternate, and both end up as strings: port 5060 is argument 1, recorded as
// "5060".
int API__SetNetworkPrefs(struct soap *soap, std::wstring proxyAddress, int proxyPort, std::wstring domain,
                         int firewallPingInterval, API__NoOutputResponse &)
{
    return record(soap, "SetNetworkPrefs", proxyAddress, proxyPort, domain, firewallPingInterval);
}

int API__RetrieveMSOfficePrefs(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrieveMSOfficePrefs");
}

// Four flags in a row: the compiler would not notice two of them swapped, so keep this call in the
// order of the signature.
int API__SetMSOfficePrefs(struct soap *soap, bool quintarsEnabled, bool outlookPluginEnabled, bool directoryIsHide,
                          bool autoLaunchEnabled, API__NoOutputResponse &)
{
    return record(soap, "SetMSOfficePrefs", quintarsEnabled, outlookPluginEnabled, directoryIsHide, autoLaunchEnabled);
}

int API__GetDndStatus(struct soap *soap, API__NoOutputResponse &) { return record(soap, "GetDndStatus"); }

int API__SetDoNotDisturb(struct soap *soap, bool dnd, API__NoOutputResponse &)
{
    return record(soap, "SetDoNotDisturb", dnd);
}

// The flags stand for call, IM and collaboration in this order; here too a swap would still
// compile.
int API__EnableSessionWindow(struct soap *soap, bool forCall, bool forIM, bool forCollab, API__NoOutputResponse &)
{
    return record(soap, "EnableSessionWindow", forCall, forIM, forCollab);
}

int API__ShowMainWindow(struct soap *soap, bool show, API__NoOutputResponse &)
{
    return record(soap, "ShowMainWindow", show);
}

int API__SetPluginRunningState(struct soap *soap, bool state, API__NoOutputResponse &)
{
    return record(soap, "SetPluginRunningState", state);
}

int API__DisplayPreferencesWindow(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "DisplayPreferencesWindow");
}

int API__DisplayAbout(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayAbout"); }

int API__DisplayEditGroups(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayEditGroups"); }

int API__DisplayPresenceWatchers(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "DisplayPresenceWatchers");
}

int API__DisplayPickupWindow(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayPickupWindow"); }

int API__DisplayMissedCalls(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayMissedCalls"); }

int API__DisplayNewNotes(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayNewNotes"); }

int API__DisplayManageNotes(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayManageNotes"); }

int API__DisplayIncomingCalls(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "DisplayIncomingCalls");
}

int API__DisplayOutgoingCalls(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "DisplayOutgoingCalls");
}

int API__DisplayMyFriends(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayMyFriends"); }

int API__RetrieveLocationList(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrieveLocationList");
}

int API__GetActiveLocation(struct soap *soap, API__NoOutputResponse &) { return record(soap, "GetActiveLocation"); }

int API__SetActiveLocation(struct soap *soap, unsigned int activeLocationId, API__NoOutputResponse &)
{
    return record(soap, "SetActiveLocation", activeLocationId);
}

// Ends nothing: the request is recorded like any other and the test process goes on.
int API__ExitProcess(struct soap *soap, API__NoOutputResponse &) { return record(soap, "ExitProcess"); }

// Records the wrapper object's print and address; no window is touched.
int API__SetMainAppWindow(struct soap *soap, API__WindowWrapper *appWindow, API__NoOutputResponse &)
{
    return record(soap, "SetMainAppWindow", appWindow);
}

int API__DisplayPortivo(struct soap *soap, std::wstring browser, API__NoOutputResponse &)
{
    return record(soap, "DisplayPortivo", browser);
}

int API__DisplayHelp(struct soap *soap, API__NoOutputResponse &) { return record(soap, "DisplayHelp"); }

int API__DisplayRoutes(struct soap *soap, std::wstring browser, API__NoOutputResponse &)
{
    return record(soap, "DisplayRoutes", browser);
}

int API__RetrieveConvergence(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveConvergence"); }

int API__RetrieveTelvoxMode(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveTelvoxMode"); }

int API__RetrieveTelvoxModesAvailable(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "RetrieveTelvoxModesAvailable");
}

int API__ClickToCall(struct soap *soap, std::wstring contact, API__NoOutputResponse &)
{
    return record(soap, "ClickToCall", contact);
}

int API__RetrieveASUState(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveASUState"); }

int API__CheckForASUUpdate(struct soap *soap, API__NoOutputResponse &) { return record(soap, "CheckForASUUpdate"); }

int API__DownloadASUUpdate(struct soap *soap, bool confirmed, bool stopChecking, API__NoOutputResponse &)
{
    return record(soap, "DownloadASUUpdate", confirmed, stopChecking);
}

int API__RegisterIMPlugin(struct soap *soap, std::wstring networkLabel, std::wstring networkId, API__NoOutputResponse &)
{
    return record(soap, "RegisterIMPlugin", networkLabel, networkId);
}

// Both objects come by value, so the record holds copies of its own: entry 0 is the presence
// information and entry 1 the contact.
int API__SetPresence(struct soap *soap, API__PresenceStatusInfo presenceInfo, API__Contact contact,
                     API__NoOutputResponse &)
{
    return record(soap, "SetPresence", presenceInfo, contact);
}

// The two kinds of entry side by side: object 0 is a copy of the contact, while the message has
// its text in argument 1 and a null object.
int API__ReceivedIM(struct soap *soap, API__Contact from, std::wstring message, API__NoOutputResponse &)
{
    return record(soap, "ReceivedIM", from, message);
}

int API__RetrieveParkedCallWithID(struct soap *soap, std::wstring callID, API__NoOutputResponse &)
{
    return record(soap, "RetrieveParkedCallWithID", callID);
}

int API__HostMeetmeConference(struct soap *soap, API__NoOutputResponse &)
{
    return record(soap, "HostMeetmeConference");
}

int API__RetrieveUserInfo(struct soap *soap, API__NoOutputResponse &) { return record(soap, "RetrieveUserInfo"); }

} // namespace VRQClientAPI
