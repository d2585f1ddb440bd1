/*
 * Supplies bodies for the client facade and the two network classes that journal a call as a line
 * of text instead of carrying it out. The describe() overloads shorten the arguments, record()
 * joins them into one line and note() appends it to a shared journal, so take() returns the calls
 * in order across all three classes. The facade's answer() also queues work that waits for
 * runUiThread(). Two flags decide what deskPhoneActive() and INetwork::instance() return. Journal,
 * queue and flags outlive a single test, so reset() belongs between tests.
 */
#include "CommandDoubles.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ClientAPI/Commands/CsvcRemoteMethods.h"
#include "ClientAPI/IAppCaller2.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/INetwork2.h"

namespace CommandDoubles {
namespace {

// Guards both the journal and the UI queue, whose accessors below return bare references and so
// need it held. It is not recursive: code holding it must not call take(), note() or
// queueForUiThread(), which lock it themselves.
std::mutex& lock() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}
std::vector<std::function<void()>>& uiQueue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}
// reset() restores this value and the next one by hand, so a changed default must be changed there
// too, or the first test starts differently from the rest.
bool deskPhone = false;
bool networkRunning = true;

}  // namespace

// The swap hands over the lines and empties the journal in one locked step, so a line noted
// meanwhile is neither lost nor returned twice. A second call straight after it gives an empty
// list.
std::vector<std::string> take() {
  std::lock_guard<std::mutex> guard(lock());
  std::vector<std::string> lines;
  lines.swap(journal());
  return lines;
}

void note(const std::string& line) {
  std::lock_guard<std::mutex> guard(lock());
  journal().push_back(line);
}

void setDeskPhoneActive(bool active) { deskPhone = active; }
// Takes effect at the next INetwork::instance() call. INetwork2::instance() does not look at it.
void setNetworkRunning(bool running) { networkRunning = running; }

// Stores the work without running it, so a test can read the journal between a call and its
// effect. Whatever the function captures must stay valid until runUiThread() or reset().
void queueForUiThread(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(lock());
  uiQueue().push_back(std::move(work));
}

// Runs the pending work on the calling thread in the order it was queued. Work queued by a running
// item lands in the emptied queue and waits for the next call, so an item that queues itself again
// cannot keep this looping.
void runUiThread() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> guard(lock());
    due.swap(uiQueue());
  }
  // The lock has been released by now. The work may call a double that ends in note(), which would
  // deadlock if the mutex were still held.
  for (auto& work : due) work();
}

// Pending UI work is dropped, not run, so it adds no lines to the next test.
void reset() {
  // Comes before the guard because take() locks the same mutex; the other way round the thread
  // would wait on itself.
  take();
  std::lock_guard<std::mutex> guard(lock());
  uiQueue().clear();
  deskPhone = false;
  networkRunning = true;
}

}  // namespace CommandDoubles

namespace {

using namespace VRQClientAPI;
using VRQ::Data::Directory;

// Each argument as a short text: flags 1 or 0, numbers in decimal, texts as
// they are, records by the fields that tell them apart.
std::string describe(bool value) { return value ? "1" : "0"; }
// Takes the signed, unsigned and 64-bit numbers alike, while a bool prefers the non-template
// overload above. A pointer or unscoped enum is not integral and would convert to bool there, so a
// wide literal would read "1"; such a type needs an overload of its own.
template <class T, class = std::enable_if_t<std::is_integral<T>::value>>
std::string describe(T value) {
  return std::to_string(value);
}
std::string describe(const std::wstring& text) { return VRQ::toUtf8(text); }
// Goes through c_str(), so the text ends at the first null character.
std::string describe(const VRQ::SelfCleanWString& text) { return VRQ::toUtf8(std::wstring(text.c_str())); }
std::string describe(const API__DialogId& d) { return "dialog " + d.callId; }
std::string describe(const API__NewCallParams& p) { return "call " + describe(p.contact); }
// Gives the number of participants, not who they are: three members read "conference of 3".
std::string describe(const API__ConferenceParams& p) {
  return "conference of " + std::to_string(p.participants.listMember.size());
}
std::string describe(const API__VideoWindows& w) { return "video window " + std::to_string(w.handle); }
std::string describe(const API__WindowWrapper& w) { return "window " + std::to_string(w.handle); }
// The quotes keep an empty search text visible: field 2 without text reads "filter 2 ''".
std::string describe(const API__FieldFilter& f) {
  return "filter " + std::to_string(f.field) + " '" + describe(f.str) + "'";
}
std::string describe(const API__PresenceStatusInfo& p) {
  return "presence " + std::to_string(p.presenceState) + " " + describe(p.presenceNote);
}
std::string describe(const API__Contact& c) { return "contact " + describe(c.nickname); }
std::string describe(const Directory::Contact& c) {
  return "contact " + describe(c.nickname) + " " + describe(c.primaryContact);
}
// Has to stand below the overloads it uses: inside a template ordinary lookup sees just what is
// declared before it, and argument-dependent lookup does not search this unnamed namespace. Put an
// overload for a new element type above this one.
template <class A, class B>
std::string describe(const std::pair<A, B>& p) {
  return describe(p.first) + ">" + describe(p.second);
}
// Stands after the pair version so that lists of pairs find it. A length above 1 means something
// already follows the bracket, so the comma falls between items: a and b give "[a, b]", an empty
// list "[]".
template <class T>
std::string describe(const std::list<T>& items) {
  std::string text = "[";
  for (const T& item : items) text += (text.size() > 1 ? ", " : "") + describe(item);
  return text + "]";
}

// setAutoSignIn(true, false) becomes "facade setAutoSignIn(1, 0)", and a call without arguments
// ends in "()". Tests compare whole lines, so a change to this format changes their expected
// texts.
void record(const std::string& call, const std::vector<std::string>& arguments) {
  std::string line = call + "(";
  for (std::size_t i = 0; i < arguments.size(); ++i) line += (i ? ", " : "") + arguments[i];
  CommandDoubles::note(line + ")");
}

}  // namespace

namespace VRQ {
namespace ClientAPI {

bool CsvcRemoteMethods::deskPhoneActive() { return CommandDoubles::deskPhone; }

IAppCaller2& IAppCaller2::instance() {
  static IAppCaller2 facade;
  return facade;
}
// Nothing stands behind the facade here, so a member added below must not reach through impl_.
IAppCaller2::IAppCaller2() : impl_(nullptr) {}
IAppCaller2::~IAppCaller2() = default;

void IAppCaller2::login(bool a) { record("facade login", {describe(a)}); }

void IAppCaller2::getLoginStatus() { record("facade getLoginStatus", {}); }

void IAppCaller2::logout() { record("facade logout", {}); }

void IAppCaller2::retrieveServicePackage() { record("facade retrieveServicePackage", {}); }

void IAppCaller2::retrieveUserInfo() { record("facade retrieveUserInfo", {}); }

void IAppCaller2::exitProcess() { record("facade exitProcess", {}); }

void IAppCaller2::setMainAppWindow(const API__WindowWrapper& a) { record("facade setMainAppWindow", {describe(a)}); }

void IAppCaller2::setPassword(std::wstring a) { record("facade setPassword", {describe(a)}); }

void IAppCaller2::retrieveASUState() { record("facade retrieveASUState", {}); }

void IAppCaller2::checkForASUUpdate() { record("facade checkForASUUpdate", {}); }

void IAppCaller2::downloadASUUpdate(bool a, bool b) { record("facade downloadASUUpdate", {describe(a), describe(b)}); }

void IAppCaller2::showMainWindow(bool a) { record("facade showMainWindow", {describe(a)}); }

void IAppCaller2::displayPrefsWindow() { record("facade displayPrefsWindow", {}); }

void IAppCaller2::displayAbout() { record("facade displayAbout", {}); }

void IAppCaller2::displayNewNotes() { record("facade displayNewNotes", {}); }

void IAppCaller2::displayManageNotes() { record("facade displayManageNotes", {}); }

void IAppCaller2::displayIncomingCalls() { record("facade displayIncomingCalls", {}); }

void IAppCaller2::displayOutgoingCalls() { record("facade displayOutgoingCalls", {}); }

void IAppCaller2::displayMyFriends() { record("facade displayMyFriends", {}); }

void IAppCaller2::displayEditGroups() { record("facade displayEditGroups", {}); }

void IAppCaller2::displayPresenceWatchers() { record("facade displayPresenceWatchers", {}); }

void IAppCaller2::displayCallPickupWindow() { record("facade displayCallPickupWindow", {}); }

void IAppCaller2::displayMissedCalls() { record("facade displayMissedCalls", {}); }

void IAppCaller2::displayPortivo(std::wstring a) { record("facade displayPortivo", {describe(a)}); }

void IAppCaller2::displayHelp() { record("facade displayHelp", {}); }

void IAppCaller2::displayRoutes(std::wstring a) { record("facade displayRoutes", {describe(a)}); }

void IAppCaller2::retrieveUserPrefs() { record("facade retrieveUserPrefs", {}); }

void IAppCaller2::retrievePresencePrefs() { record("facade retrievePresencePrefs", {}); }

void IAppCaller2::setUsername(std::wstring a) { record("facade setUsername", {describe(a)}); }

void IAppCaller2::setAutoSignIn(bool a, bool b) { record("facade setAutoSignIn", {describe(a), describe(b)}); }

void IAppCaller2::retrieveConnectionPrefs() { record("facade retrieveConnectionPrefs", {}); }

void IAppCaller2::setConnectionSpeed(API__ConnectionSpeed a) { record("facade setConnectionSpeed", {describe(a)}); }

void IAppCaller2::setSelectedCodecs(std::wstring a) { record("facade setSelectedCodecs", {describe(a)}); }

void IAppCaller2::setPacketTime(API__PacketTime a) { record("facade setPacketTime", {describe(a)}); }

void IAppCaller2::retrievek700xPrefs() { record("facade retrievek700xPrefs", {}); }

void IAppCaller2::setUseTelephone(bool a) { record("facade setUseTelephone", {describe(a)}); }

void IAppCaller2::retrieveVideoPrefs() { record("facade retrieveVideoPrefs", {}); }

void IAppCaller2::setVideoPrefs(API__VideoConfig a, bool b, bool c) {
  record("facade setVideoPrefs", {describe(a), describe(b), describe(c)});
}

void IAppCaller2::retrieveNetworkPrefs() { record("facade retrieveNetworkPrefs", {}); }

// Texts get no quotes, so an empty one leaves nothing before its comma: an empty text, 1, "b" and
// 2 give "facade setNetworkPrefs(, 1, b, 2)".
void IAppCaller2::setNetworkPrefs(std::wstring a, long b, std::wstring c, long d) {
  record("facade setNetworkPrefs", {describe(a), describe(b), describe(c), describe(d)});
}

void IAppCaller2::retrieveMSOfficePrefs() { record("facade retrieveMSOfficePrefs", {}); }

void IAppCaller2::setMSOfficePrefs(bool a, bool b, bool c, bool d) {
  record("facade setMSOfficePrefs", {describe(a), describe(b), describe(c), describe(d)});
}

void IAppCaller2::retrieveVoiceMailPrefs() { record("facade retrieveVoiceMailPrefs", {}); }

void IAppCaller2::setDuolineMode(bool a) { record("facade setDuolineMode", {describe(a)}); }

void IAppCaller2::setTelvoxMode(API__TelvoxMode a) { record("facade setTelvoxMode", {describe(a)}); }

void IAppCaller2::retrieveConvergence() { record("facade retrieveConvergence", {}); }

void IAppCaller2::retrieveTelvoxMode() { record("facade retrieveTelvoxMode", {}); }

void IAppCaller2::retrieveTelvoxModesAvailable() { record("facade retrieveTelvoxModesAvailable", {}); }

void IAppCaller2::retrieveLocationList() { record("facade retrieveLocationList", {}); }

void IAppCaller2::getActiveLocation() { record("facade getActiveLocation", {}); }

void IAppCaller2::setActiveLocation(unsigned long a) { record("facade setActiveLocation", {describe(a)}); }

void IAppCaller2::requestPresenceReports() { record("facade requestPresenceReports", {}); }

void IAppCaller2::getDndStatus() { record("facade getDndStatus", {}); }

void IAppCaller2::setDoNotDisturb(bool a) { record("facade setDoNotDisturb", {describe(a)}); }

void IAppCaller2::getMwiStatus() { record("facade getMwiStatus", {}); }

void IAppCaller2::setPresence(API__PresenceStatusInfo a, API__Contact b) {
  record("facade setPresence", {describe(a), describe(b)});
}

void IAppCaller2::retrievePresenceSubscriptionList() { record("facade retrievePresenceSubscriptionList", {}); }

void IAppCaller2::modifyPresenceSubscriptionList(const std::list<std::wstring>& a) {
  record("facade modifyPresenceSubscriptionList", {describe(a)});
}

void IAppCaller2::enableFriendsPresenceSubscription(bool a) {
  record("facade enableFriendsPresenceSubscription", {describe(a)});
}

void IAppCaller2::retrieveAddressBook() { record("facade retrieveAddressBook", {}); }

void IAppCaller2::searchGlobalAddressBook(const API__FieldFilter& a) {
  record("facade searchGlobalAddressBook", {describe(a)});
}

// Contacts, plain texts and pairs of text and contact share one line. An empty list still shows as
// "[]", so each argument keeps its place.
void IAppCaller2::sendContactChanges(const std::list<Data::Directory::Contact>& a, const std::list<std::wstring>& b,
                                     const std::list<std::pair<std::wstring, Data::Directory::Contact>>& c) {
  record("facade sendContactChanges", {describe(a), describe(b), describe(c)});
}

// The lists A, none and B paired with C give "facade sendGroupChanges([A], [], [B>C])".
void IAppCaller2::sendGroupChanges(const std::list<std::wstring>& a, const std::list<std::wstring>& b,
                                   const std::list<std::pair<std::wstring, std::wstring>>& c) {
  record("facade sendGroupChanges", {describe(a), describe(b), describe(c)});
}

void IAppCaller2::retrieveCallLogs() { record("facade retrieveCallLogs", {}); }

void IAppCaller2::retrieveMostRecentLists(int a) { record("facade retrieveMostRecentLists", {describe(a)}); }

void IAppCaller2::newCall(const API__NewCallParams& a, bool b) { record("facade newCall", {describe(a), describe(b)}); }

// Leaves two lines at different times. For callId 7, true and "hi" it notes "facade answer(dialog
// 7, 1, hi)" at once, and runUiThread() later adds "INetwork2 callHandler_Answer(dialog 7, 1, 0,
// hi)", where the extra 0 is the fixed false. The lambda copies its arguments because the caller's
// objects may be gone when it runs.
void IAppCaller2::answer(const API__DialogId& a, bool b, std::wstring c) {
  record("facade answer", {describe(a), describe(b), describe(c)});
  // Queued: it reaches the network library only when the UI thread runs it.
  CommandDoubles::queueForUiThread([a, b, c] { INetwork2::instance().callHandler_Answer(a, b, false, c); });
}

void IAppCaller2::activateIM(std::wstring a) { record("facade activateIM", {describe(a)}); }

void IAppCaller2::activateCollabSession(std::wstring a, API__CollabType b) {
  record("facade activateCollabSession", {describe(a), describe(b)});
}

void IAppCaller2::enableSessionWindow(bool a, bool b, bool c) {
  record("facade enableSessionWindow", {describe(a), describe(b), describe(c)});
}

void IAppCaller2::setPluginState(bool a) { record("facade setPluginState", {describe(a)}); }

void IAppCaller2::registerIMPlugin(std::wstring a, std::wstring b) {
  record("facade registerIMPlugin", {describe(a), describe(b)});
}

void IAppCaller2::receivedIM(API__Contact a, std::wstring b) {
  record("facade receivedIM", {describe(a), describe(b)});
}

void IAppCaller2::clickToCall(const std::wstring& a) { record("facade clickToCall", {describe(a)}); }

void IAppCaller2::retrieveParkedCallWithID(const std::wstring& a) {
  record("facade retrieveParkedCallWithID", {describe(a)});
}

void IAppCaller2::retrieveMeetMeInfo() { record("facade retrieveMeetMeInfo", {}); }

void IAppCaller2::hostMeetmeConference() { record("facade hostMeetmeConference", {}); }
// Gives the nested type an empty body ahead of the constructor and destructor below; the doubles
// keep no state in it.
struct INetwork2::Impl {};
INetwork2& INetwork2::instance() {
  static INetwork2 network;
  return network;
}
INetwork2::INetwork2() = default;
INetwork2::~INetwork2() = default;

// The class name in front tells a call that reached the network library from one that stopped at
// the facade.
void INetwork2::callHandler_Answer(const API__DialogId& a, bool b, bool c, const std::wstring& d) {
  record("INetwork2 callHandler_Answer", {describe(a), describe(b), describe(c), describe(d)});
}

void INetwork2::callHandler_Hangup(const API__DialogId& a) { record("INetwork2 callHandler_Hangup", {describe(a)}); }

void INetwork2::callHandler_Decline(const API__DialogId& a, const std::wstring& b) {
  record("INetwork2 callHandler_Decline", {describe(a), describe(b)});
}

void INetwork2::callHandler_Ignore(const API__DialogId& a, bool b) {
  record("INetwork2 callHandler_Ignore", {describe(a), describe(b)});
}

void INetwork2::callHandler_Mute(const API__DialogId& a, bool b) {
  record("INetwork2 callHandler_Mute", {describe(a), describe(b)});
}

void INetwork2::callHandler_Hold(const API__DialogId& a) { record("INetwork2 callHandler_Hold", {describe(a)}); }

void INetwork2::callHandler_Redirect(const API__DialogId& a, const std::wstring& b) {
  record("INetwork2 callHandler_Redirect", {describe(a), describe(b)});
}

void INetwork2::callHandler_Activate(const API__DialogId& a, int b) {
  record("INetwork2 callHandler_Activate", {describe(a), describe(b)});
}

void INetwork2::callHandler_SendDTMFTone(const API__DialogId& a, int b) {
  record("INetwork2 callHandler_SendDTMFTone", {describe(a), describe(b)});
}

void INetwork2::completeTransfer(const API__DialogId& a, bool b, unsigned c) {
  record("INetwork2 completeTransfer", {describe(a), describe(b), describe(c)});
}

void INetwork2::callHandler_Transfer(const API__DialogId& a, const std::wstring& b, bool c) {
  record("INetwork2 callHandler_Transfer", {describe(a), describe(b), describe(c)});
}

void INetwork2::startConference(const API__ConferenceParams& a) { record("INetwork2 startConference", {describe(a)}); }

// Both records are cut down by their own describe(): callId 7 with handle 5 ends in "(dialog 7,
// video window 5)".
void INetwork2::callHandler_SetWindows(const API__DialogId& a, const API__VideoWindows& b) {
  record("INetwork2 callHandler_SetWindows", {describe(a), describe(b)});
}

void INetwork2::callHandler_ShowVideoPreview(const API__DialogId& a, bool b) {
  record("INetwork2 callHandler_ShowVideoPreview", {describe(a), describe(b)});
}

void INetwork2::callHandler_SetVideoWindowSize(const API__DialogId& a, int b) {
  record("INetwork2 callHandler_SetVideoWindowSize", {describe(a), describe(b)});
}

void INetwork2::callHandler_ActivateVideoTransmission(const API__DialogId& a, bool b) {
  record("INetwork2 callHandler_ActivateVideoTransmission", {describe(a), describe(b)});
}

void INetwork2::collaborationHandler_Stop(const API__DialogId& a) {
  record("INetwork2 collaborationHandler_Stop", {describe(a)});
}

void INetwork2::collaborationHandler_Accept(const API__DialogId& a) {
  record("INetwork2 collaborationHandler_Accept", {describe(a)});
}

void INetwork2::collaborationHandler_Reject(const API__DialogId& a) {
  record("INetwork2 collaborationHandler_Reject", {describe(a)});
}

void INetwork2::collaborationHandler_StartCollabTask(const API__DialogId& a, int b, const std::wstring& c) {
  record("INetwork2 collaborationHandler_StartCollabTask", {describe(a), describe(b), describe(c)});
}

// d is written in full, since std::to_string has an unsigned long long overload and no high bits
// are lost.
void INetwork2::collaborationHandler_StopCollabTask(const API__DialogId& a, int b, bool c, std::uint64_t d) {
  record("INetwork2 collaborationHandler_StopCollabTask", {describe(a), describe(b), describe(c), describe(d)});
}

}  // namespace ClientAPI

namespace Net {

// The facade is never built here: its stand-in members touch nothing of it.
INetwork* INetwork::instance() {
  // Static storage of the right size and alignment gives the same non-null address each time
  // without running a constructor. A member added below must therefore work from its arguments
  // alone.
  alignas(INetwork) static unsigned char storage[sizeof(INetwork)];
  // With the flag off the result is null, which lets a test see how a command behaves without a
  // network.
  return CommandDoubles::networkRunning ? reinterpret_cast<INetwork*>(storage) : nullptr;
}

// The self-cleaning string becomes ordinary text here and stays in the journal until take() or
// reset().
void INetwork::setNewPassword(const VRQ::SelfCleanWString& a, bool b) {
  record("INetwork setNewPassword", {describe(a), describe(b)});
}

void INetwork::setSelfPresence(int a, const std::wstring& b, int c) {
  record("INetwork setSelfPresence", {describe(a), describe(b), describe(c)});
}

void INetwork::sendIM(const std::wstring& a, const std::wstring& b) {
  record("INetwork sendIM", {describe(a), describe(b)});
}

void INetwork::sendWebPage(const std::wstring& a, const std::wstring& b) {
  record("INetwork sendWebPage", {describe(a), describe(b)});
}

// "ann" and true give "INetwork startCollaboration(ann, 1)"; the prefix without a 2 sets these
// lines apart from those of INetwork2.
void INetwork::startCollaboration(const std::wstring& a, bool b) {
  record("INetwork startCollaboration", {describe(a), describe(b)});
}
}  // namespace Net
}  // namespace VRQ
