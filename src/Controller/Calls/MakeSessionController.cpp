#include "Controller/Calls/MakeSessionController.h"

#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SecureWString.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQ {
namespace Controller {

MakeSessionController::MakeSessionController(const ClientData& data, MakeSessionServices& services,
                                             BuddyListServices& buddyList, MakeSessionParams* params)
    : makeSessionServices_(services),
      buddyList_(buddyList),
      sessionStarts_(services),
      data_(data),
      directoryController_(data, buddyList, this),
      params_(params) {
  if (params_ == nullptr) return;
  params_->targets.clear();
  participants_ = params_->participants;
  roomName_ = params_->roomName;
  if (params_->session == nullptr) return;
  chatSession_ = params_->session;
  makeSessionServices_.network().chatSessionHandler_addRef(chatSession_);
  makeSessionServices_.network().chatSessionHandler_setListener(chatSession_, this);
  listeningToChatSession_ = true;
  for (const wchar_t* key : {L"CREATECHATROOM_PUBLIC", L"CREATECHATROOM_PRIVATE", L"CREATECHATROOM_PASSWORD"})
    chatroomTypes_.push_back(makeSessionServices_.text(key));
}

MakeSessionController::~MakeSessionController() {
  VRQ_ASSERT_MSG(listeningToChatSession_ == false,
                 "MakeSessionController is being destroyed with a chat session still active");
  if (chatSession_ != nullptr) makeSessionServices_.network().chatSessionHandler_release(chatSession_);
}

void MakeSessionController::viewAttached() { VRQ_TRACE_FUNCTION(); }
void MakeSessionController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void MakeSessionController::viewAttached(int viewId) { viewId_ = viewId; }

void MakeSessionController::viewDetached(int viewId) {
  viewId_ = -1;
  if (!listeningToChatSession_) return;
  // The session's answer to the listener reset outlives the dialog: this
  // controller stays until onChatSessionListenerRemoved.
  makeSessionServices_.removeController(static_cast<unsigned long>(viewId));
  if (!chatSessionReleased_) makeSessionServices_.network().chatSessionHandler_setListener(chatSession_, nullptr);
}

void MakeSessionController::close() {
  if (viewId_ != -1) {
    const unsigned long viewId = static_cast<unsigned long>(viewId_);
    makeSessionServices_.destroyView(viewId);
    makeSessionServices_.removeController(viewId);
  }
  delete this;
}

Data::Directory::ContactList MakeSessionController::getFriends() const {
  Data::Directory::GroupFilter filter;
  filter.groupType = Data::Directory::GroupFilter::Friends;
  return data_.directory.getContacts(filter);
}

bool MakeSessionController::ensureContactNameValid(const std::wstring& address) {
  if (isContactNameValid(address)) return true;
  makeSessionServices_.showInvalidAddressBox();
  return false;
}

int MakeSessionController::checkTarget(const std::wstring& given, std::wstring& address) {
  if (!makeSessionServices_.verifyConnection()) return NotConnected;
  address = given;
  if (!fixContactForCall(address)) {
    makeSessionServices_.showInvalidAddressBox();
    return InvalidAddress;
  }
  address = MakeSessionUtils::fixContactName(address);
  return Done;
}

int MakeSessionController::makePhoneCall(const std::wstring& given, const std::wstring& subject, bool video,
                                         bool autoHold, const Net::MlppResourcePriority& priority,
                                         int destinationType) {
  std::wstring address;
  const int checked = checkTarget(given, address);
  if (checked != Done) return checked;
  std::wstring onBehalfOf;
  bool newCallFlag = false;
  if (params_ != nullptr) {
    params_->targets.push_back(address);
    params_->subject = subject;
    onBehalfOf = params_->onBehalfOf;
    newCallFlag = params_->newCallFlag;
  }
  return sessionStarts_.makePhoneCall(FullSipAddress(address), subject, video, autoHold, onBehalfOf, this, priority,
                                      newCallFlag, destinationType);
}

int MakeSessionController::transferCall(const std::wstring& target, int transferType,
                                        const Net::MlppResourcePriority& priority) {
  std::wstring address;
  const int checked = checkTarget(target, address);
  if (checked != Done || params_ == nullptr) return checked;
  if (transferType == DirectTransfer) {
    if (sessionStarts_.applyDialingPrefix(address, this) != 0) return PrefixCancelled;
  } else if (transferType == AnnouncedTransfer) {
    params_->priority = priority;
  }
  params_->targets.push_back(address);
  return Done;
}

int MakeSessionController::redirectCall(const std::wstring& target) {
  std::wstring address;
  const int checked = checkTarget(target, address);
  if (checked == Done && params_ != nullptr) params_->targets.push_back(address);
  return checked;
}

void MakeSessionController::inviteToChatroom(const std::vector<std::wstring>& invitees) {
  if (!makeSessionServices_.verifyConnection()) return;
  for (const std::wstring& invitee : invitees) {
    if (!isContactNameValid(invitee)) continue;
    const std::wstring address = MakeSessionUtils::fixContactName(invitee);
    if (params_ != nullptr) params_->targets.push_back(address);
  }
}

std::wstring MakeSessionController::meetMeDigits(const std::wstring& accessCode) {
  static const std::wstring kPause(14, L',');
  std::wstring digits;
  for (wchar_t c : accessCode) {
    if (c == L'P' || c == L'p')
      digits += kPause;
    else
      digits += c;
  }
  return digits;
}

void MakeSessionController::joinMeetmeCall(const std::wstring& given, const std::wstring& accessCode) {
  std::wstring address;
  if (checkTarget(given, address) != Done) return;
  if (params_ != nullptr) {
    params_->targets.push_back(address);
    return;
  }
  Net::NewCallParams call;
  call.target = address;
  call.protocol = getSipUrlScheme(address);
  Data::PreferencesManager& prefs = data_.prefs;
  call.quality = prefs.getConnectionPrefs().getConnectionSpeed() == Data::ConnectionSpeed::High ? 0 : 1;
  call.autoHold = true;
  call.callerIdBlocked = prefs.getUserSettings().getCallerIdBlocking();
  call.deskPhoneActive = makeSessionServices_.deskPhoneActive();
  call.video = false;
  call.automatedDtmf = meetMeDigits(accessCode);
  sessionStarts_.makePhoneCall(call, this);
}

ChatNameValidationResult MakeSessionController::createChatroom(const std::wstring& roomName,
                                                               const std::wstring& topic,
                                                               const std::list<std::wstring>& invitees,
                                                               unsigned int roomType,
                                                               const SelfCleanWString& password,
                                                               const SelfCleanWString& confirmation) {
  const ChatNameValidationResult result = sessionStarts_.createChatroom(roomName, topic, invitees, roomType, password,
                                                                        confirmation, chatSession_, chatroomTypes_);
  if (result != ChatName_Valid) return result;
  roomTopic_ = topic;
  invitees_ = invitees;
  createChatroomHandler = this;
  return ChatName_Valid;
}

void MakeSessionController::report(int result) {
  if (makeSessionDialog_ != nullptr) makeSessionDialog_->onReportResult(result);
}

void MakeSessionController::onRoomCreated(const std::wstring& roomName, int roomType) {
  ChatroomSessionData data;
  data.chatSession = chatSession_;
  data.roomName = roomName;
  data.topic = roomTopic_;
  data.invitees = invitees_;
  data.roomType = roomType;
  const unsigned long viewId = makeSessionServices_.createView(kChatroomWindowId, &data);
  if (viewId == MakeSessionServices::kNoView) return;
  makeSessionServices_.showView(viewId, UI::IManagedView::SHOW);
  chatSessionReleased_ = true;
  report(1);
}

bool MakeSessionController::roomNameFromError(const std::wstring& error, std::wstring& roomName) {
  const std::vector<std::wstring> pieces = tokenizeString(error, L"\"");
  if (pieces.size() != 3) return false;
  roomName = pieces[1];
  return true;
}

void MakeSessionController::onRoomCreateFailed(int error, const std::wstring& reason) {
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "MakeSessionController::onRoomCreateFailed error:" << Net::ICreateChatroomHandler::errorToString(error));
  std::wstring message;
  switch (error) {
    case InvalidRoomName: message = makeSessionServices_.text(L"CREATECHATROOM_INVALIDROOMNAMETITLE"); break;
    case InvalidPassword: message = makeSessionServices_.text(L"CREATECHATROOM_PASSWORD_INVALID"); break;
    case MaxRoomsCreated: message = makeSessionServices_.text(L"CREATECHATROOM_MAXIMUM_ROOMS"); break;
    case RoomAlreadyExists: {
      std::wstring roomName;
      if (roomNameFromError(reason, roomName))
        message = formatString(makeSessionServices_.text(L"CREATECHATROOM_ROOM_ALREADY_EXISTS"), roomName);
      else
        VRQ_TRACE_ERROR("Unknown format for this error message");
      break;
    }
    case TimeOut:
    case AlreadyInRoom:
    case NotInRoom:
    case Unknown: break;
    default: VRQ_TRACE_ERROR("Chatroom create failed. Unknown error!"); break;
  }
  if (!message.empty()) makeSessionServices_.infoBox(message, L"CHAT_ERRORTITLE");
  report(0);
}

void MakeSessionController::onChatSessionCreated(Net::ChatSessionHandler* /*session*/) {
  VRQ_ASSERT_MSG(false, "Received onChatSessionCreated event in MakeSessionController.");
}

void MakeSessionController::onChatSessionExpired(const std::wstring& reason) {
  chatSessionReleased_ = true;
  // No reason: the session ended because the user signed out.
  if (!reason.empty()) makeSessionServices_.infoBox(L"SELECTCHATROOM_SESSION_EXPIRED", L"CHAT_ERRORTITLE");
  report(-1);
}

void MakeSessionController::onChatSessionListenerRemoved() {
  listeningToChatSession_ = false;
  if (makeSessionDialog_ != nullptr) {
    makeSessionDialog_->onReportResult(-1);
    return;
  }
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
