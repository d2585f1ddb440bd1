#include "Controller/Calls/MakeSessionUtils.h"

#include <functional>

#include "Controller/Contacts/BuddyListServices.h"
#include "ViewKit/Dialogs/DialingPrefixData.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/ActionQueue.h"
#include "Misc/ChatUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SecureWString.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

namespace {

constexpr int kQueuedPriority = 5;

Data::PreferencesManager& sessionPrefs() { return Data::PreferencesManager::instance(); }
bool connected() { return Data::ConnectionManager::instance().getConnectionStatus(); }

// A meet-me target carries the chair PIN; traces show it masked.
std::wstring forTrace(const std::wstring& target) {
  static const std::wstring kPin = L";chairpin=";
  const std::size_t at = target.find(kPin);
  if (at == std::wstring::npos) return target;
  const std::size_t start = at + kPin.size();
  const std::size_t end = target.find(L';', start);
  return target.substr(0, start) + L"***" + (end == std::wstring::npos ? std::wstring() : target.substr(end));
}

std::wstring activeDomain() {
  const Data::NetworkPrefs& network = sessionPrefs().getNetworkPrefs();
  const std::vector<Data::NetworkConfig> servers = network.getProxies();
  const int active = network.getActiveProxy();
  return active >= 0 && static_cast<std::size_t>(active) < servers.size() ? servers[static_cast<std::size_t>(active)].domain
                                                                          : std::wstring();
}

}  // namespace

void MakeSessionUtils::queue(const std::function<void()>& work) const {
  if (ActionQueue* q = services_.mainQueue())
    q->push_back(makeFunctor(work), kQueuedPriority);
  else
    work();
}

bool MakeSessionUtils::hasIdleSessionOf(const Net::NewCallParams& params) const {
  Net::RemotePartyInfo party;
  party.setUserInfo(removeSipUrlScheme(params.target), params.protocol);
  party.setRawDisplayName(extractUser(params.target), params.protocol);
  party.setAssistedUser(params.target);
  for (ISessionListener* session : services_.sessions().findMatchingSessions(party)) {
    Controller::INewCallListener* call = session->getNewCallListener();
    if (call != nullptr && !call->isCallAlive()) return true;
  }
  return false;
}

std::wstring MakeSessionUtils::fixContactName(const std::wstring& address) {
  if (getSipUrlScheme(address) == SipProtocol::Tel) {
    VRQ_TRACE_ERROR("MakeSessionUtils::fixContactName - Attempted to fix a tel uri: no changes were made");
    return address;
  }
  if (address.find(L'@') != std::wstring::npos) return address;
  return address + L"@" + activeDomain();
}

int MakeSessionUtils::makePhoneCall(const FullSipAddress& target, const std::wstring& subject, bool video,
                                    bool autoHold, const std::wstring& extraText, IController* parent,
                                    const Net::MlppResourcePriority& priority, bool callerFlag, int destination) const {
  VRQ_TRACE_FUNCTION_ARGS(L"contact:" << forTrace(target.getAddress()) << L", destination " << destination);
  if (!connected()) return NotConnected;
  // A plug-in's address has a scheme of its own that the SIP checks refuse,
  // so the plug-in is asked first.
  if (Data::IMPluginManager::instance().managesContact(target.getAddress())) return HandledByIMPlugin;
  std::wstring text = target.getAddress();
  if (!fixContactForCall(text)) return InvalidAddress;
  text = addSipUrlScheme(text, target.getProtocol());
  const int scheme = getSipUrlScheme(text);
  Net::NewCallParams params;
  params.target = scheme == SipProtocol::Tel ? text : fixContactName(text);
  if (!subject.empty()) sessionPrefs().getUserSettings().addSubject(subject);
  params.subject = subject;
  params.autoHold = autoHold;
  params.quality = sessionPrefs().getConnectionPrefs().getConnectionSpeed() != Data::ConnectionSpeed::High ? 1 : 0;
  params.callerIdBlocked = sessionPrefs().getUserSettings().getCallerIdBlocking();
  params.deskPhoneActive = services_.deskPhoneActive();
  params.video = video && sessionPrefs().getVideoPrefs().canOfferVideo();
  params.protocol = scheme < 0 ? SipProtocol::Sip : scheme;
  if (!extraText.empty()) params.extraText = extraText;
  params.priority = priority;
  params.callerFlag = callerFlag;
  params.destinationType = destination;
  return makePhoneCall(params, parent);
}

int MakeSessionUtils::makePhoneCall(const Net::NewCallParams& given, IController* parent) const {
  VRQ_TRACE_FUNCTION_ARGS(L"contact:" << forTrace(given.target));
  MakeSessionServices& s = services_;
  const int mode = s.telvoxMode();
  if (mode == 2 && s.sessions().incomingDL3CallCount() > 0) {
    s.infoBox(L"CALLVIEW_MULTIPLECLICKTOCALL_MSG", L"MAINWINDOW_CLICKTOCALL_ERROR_TITLE");
    return CallPlaced;
  }
  Net::NewCallParams params = given;
  if (applyDialingPrefix(params.target, parent) != 0) return Cancelled;
  if (mode == 4) params.telvoxCallType = 2;
  if (mode == 5) params.telvoxCallType = 1;
  if (!hasIdleSessionOf(params) && !s.canOpenMoreWindows(1) && !params.placeWithoutWindow) {
    s.showTooManyOpenWindowsBox();
    return CallPlaced;
  }
  switch (mode) {
    case 1:
      s.callOnPairedPhone(params.target, params.protocol);
      break;
    case 6:
      params.cstaMode = true;
      s.newCSTACall(params);
      break;
    case 3:
      s.newCSTACall(params);
      break;
    default:
      s.newCall(params);
      break;
  }
  return CallPlaced;
}

int MakeSessionUtils::applyDialingPrefix(std::wstring& target, IController* parent) const {
  const Data::CallsPrefs& calls = sessionPrefs().getCallsPrefs();
  if (!calls.getUseDialingPrefix() || !isPstnNumber(target) || target.find(L'+') != std::wstring::npos ||
      parent == nullptr)
    return 0;
  DialingPrefixData choice;
  choice.dialingPrefix = calls.getDialingPrefix();
  choice.dialingPrefixes = calls.getDialingPrefixes();
  if (services_.showModalDialog(kDialingPrefixDialog, parent, &choice) != 1) return 1;
  const std::wstring& chosen = choice.selectedDialingPrefix;
  if (chosen != services_.text(L"DIALINGPREFIX_NONE")) {
    const std::wstring bare = removeSipUrlScheme(removePhoneContext(target));
    target = getWstringFromSipAddressProtocol(getSipUrlScheme(target), true) + chosen + bare;
  }
  return 0;
}

int MakeSessionUtils::makeInstantMessage(const FullSipAddress& target) const {
  VRQ_TRACE_FUNCTION_ARGS(L"contact:" << target.getAddress());
  if (!connected()) return NotConnected;
  if (!isContactNameValid(target.getAddress())) return InvalidAddress;
  const std::wstring contact = fixContactName(target.getFullSipAddress());
  // The services outlive the queued work, whereas this object may not.
  queue([&services = services_, contact] { services.activateIM(contact); });
  return CallPlaced;
}

bool MakeSessionUtils::makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses,
                                                   BuddyListServices& views) const {
  VRQ_TRACE_FUNCTION_ARGS(addresses.size() << L" parties");
  if (!connected()) return true;
  std::vector<std::wstring> valid;
  for (const std::wstring& address : addresses)
    if (isContactNameValid(address)) valid.push_back(fixContactName(address));
  queue([valid, &views] { activateBroadcastIM(valid, views); });
  return false;
}

void MakeSessionUtils::activateBroadcastIM(const std::vector<std::wstring>& addresses, BuddyListServices& views) {
  std::vector<std::wstring> copy = addresses;
  const unsigned long view = views.createView(kBroadcastIMWindow, &copy);
  if (view != BuddyListServices::kNoView) views.showView(view, UI::IManagedView::SHOW);
}

int MakeSessionUtils::collaborate(const std::wstring& target, int kind) const {
  VRQ_TRACE(DbgMsg::EntryId, L"contact:" << target);
  if (!connected()) return NotConnected;
  // Asked first, as for a call: the SIP check refuses a plug-in's address.
  if (Data::IMPluginManager::instance().managesContact(target)) return HandledByIMPlugin;
  if (!isContactNameValid(target)) return InvalidAddress;
  const std::wstring contact = fixContactName(target);
  queue([&services = services_, contact, kind] { services.activateCollaboration(contact, kind); });
  return CallPlaced;
}

int MakeSessionUtils::transferFile(const std::wstring& address) const { return collaborate(address, FileTransfer); }
int MakeSessionUtils::transferClipboard(const std::wstring& address) const {
  return collaborate(address, ClipboardTransfer);
}
int MakeSessionUtils::shareWhiteBoard(const std::wstring& address) const { return collaborate(address, Whiteboard); }
int MakeSessionUtils::sendWebPage(const std::wstring& address) const { return collaborate(address, WebPage); }
int MakeSessionUtils::shareApp(const std::wstring& address) const { return collaborate(address, ApplicationSharing); }

int MakeSessionUtils::launchMeetMeConf(IController* parent) const {
  VRQ_TRACE_FUNCTION();
  const std::wstring conference = services_.conferenceNumbers();
  const std::wstring accessCode = services_.bridgeNumbers();
  const SelfCleanWString pin = sessionPrefs().getMeetMePrefs().getChairPin();
  if (accessCode.empty()) {
    VRQ_TRACE_ERROR("Could not retrieve meetme access code");
    return Cancelled;
  }
  std::wstring user = L"meetme";
  if (!conference.empty()) {
    const std::vector<std::wstring> numbers = tokenizeString(conference, L",");
    if (!numbers.empty()) user = numbers.front();
    for (const std::wstring& number : numbers) {
      if (!isPstnNumber(number)) {
        user = number;
        break;
      }
    }
  }
  std::wstring target = user + L"@" + activeDomain() + L";accesscode=" + accessCode;
  if (pin.size() > 0) target += L";chairpin=" + std::wstring(pin.c_str());
  const int result = makePhoneCall(FullSipAddress(target), std::wstring(), false, true, std::wstring(), parent,
                                   Net::MlppResourcePriority(-1), false, SipAddress);
  wipeString(target);
  return result;
}

int MakeSessionUtils::findContactNo(const std::wstring& input, std::wstring& output) {
  output = input;
  if (!connected()) return ContactNotConnected;
  std::wstring copy = input;
  return fixContactForCall(copy) ? ContactCallable : ContactNotCallable;
}

unsigned int MakeSessionUtils::createChatroom(const std::wstring& roomName, const std::wstring& /*topic*/,
                                              const std::list<std::wstring>& /*invitees*/, unsigned int roomType,
                                              const SelfCleanWString& password, const SelfCleanWString& confirmation,
                                              Net::ChatSessionHandler* session,
                                              const std::vector<std::wstring>& roomTypes) const {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "createChatroom room:" << toUtf8(roomName) << " type:" << roomType);
  const std::wstring name = trim(roomName);
  const ChatNameValidationResult nameCheck = validateChatroomName(name);
  if (nameCheck != ChatName_Valid) return nameCheck;
  VRQ_ASSERT_MSG(roomType < roomTypes.size(), "roomTypeIndex < chatroomTypes.size()");
  if (roomType >= roomTypes.size() || session == nullptr) return kNoRoomType;
  // The kind of room goes by the chosen type's text: the list may be in any
  // order.
  const std::wstring& type = roomTypes[roomType];
  const bool passwordRoom = type == services_.text(L"CREATECHATROOM_PASSWORD");
  if (passwordRoom) {
    std::wstring typed(password.c_str(), password.size());
    std::wstring again(confirmation.c_str(), confirmation.size());
    const ChatNameValidationResult passwordCheck = validateChatroomPassword(typed, again);
    wipeString(typed);
    wipeString(again);
    if (passwordCheck != ChatName_Valid) return passwordCheck;
  }
  const bool privateRoom = type == services_.text(L"CREATECHATROOM_PRIVATE");
  services_.network().chatSessionHandler_createRoom(session, name, privateRoom,
                                                    passwordRoom ? password : SelfCleanWString());
  return ChatName_Valid;
}

std::vector<std::wstring> MakeSessionUtils::getSubjects() { return sessionPrefs().getUserSettings().getSubjects(); }

}  // namespace Controller
}  // namespace VRQ
