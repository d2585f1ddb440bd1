#include "Controller/IM/SelectChatroomController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/IM/ChatroomEntry.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Misc/ChatUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

const wchar_t* const kNameMessages[] = {L"SELECTCHATROOM_ROOMNAMEHASBLANK",   L"SELECTCHATROOM_MISSINGROOMNAME",
                                        L"CREATECHATROOM_ROOMNAMEALPHANUMONLY", L"CREATECHATROOM_ROOMNAMEALPHASTART",
                                        L"CREATECHATROOM_ROOMNAMETOOLONG",     L"CREATECHATROOM_ROOMNAMETOOSHORT"};

}  // namespace

SelectChatroomController::SelectChatroomController(ClientContext& context)
    : imServices_(context.im()), buddyListServices_(context.buddyList()), chatServices_(context.chat()) {
  VRQ_TRACE_FUNCTION();
  chatroomListHandler = this;
  joinChatHandler = this;
  imServices_.network().createChatSession(this);
}

SelectChatroomController::~SelectChatroomController() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(false == listeningToChatSession_, "Chat session outstanding!");
  if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_release(chatSession_);
}

void SelectChatroomController::report(int result) {
  if (view_ != nullptr) view_->onReportResult(result);
}

void SelectChatroomController::viewDetached() {
  VRQ_TRACE_FUNCTION();
  if (!listeningToChatSession_) return;
  buddyListServices_.removeController(kViewId);
  outlivesView_ = true;
  // Not yet created: the session is ended when it comes.
  if (!sessionHandedOver_ && chatSession_ != nullptr) imServices_.network().chatSessionHandler_endSession(chatSession_);
}

void SelectChatroomController::close() {
  VRQ_TRACE_FUNCTION();
  if (buddyListServices_.releaseView(kViewId, [this] { return outlivesView_; })) delete this;
}

void SelectChatroomController::deleteIfDone() {
  if (outlivesView_ && view_ == nullptr && !listeningToChatSession_ &&
      !chatServices_.hasPendingModals(this))
    delete this;
}

int SelectChatroomController::showModalDialog(unsigned long dialogId, void* data) {
  const int result = chatServices_.showModalDialog(dialogId, this, data);
  if (result == -1) report(ReportClose);
  return result;
}

void SelectChatroomController::onChatSessionCreated(VRQ::Net::ChatSessionHandler* chatSession) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chatSession != NULL);
  if (chatSession == nullptr) return;
  chatSession_ = chatSession;
  imServices_.network().chatSessionHandler_setListener(chatSession_, this);
  if (outlivesView_) {
    // The window went before the session came.
    imServices_.network().chatSessionHandler_endSession(chatSession_);
    return;
  }
  refreshRoomList();
}

void SelectChatroomController::onChatSessionExpired(const std::wstring& reason) {
  VRQ_TRACE_FUNCTION();
  sessionHandedOver_ = true;
  // An expired session says nothing more, not even that its listener went.
  listeningToChatSession_ = false;
  if (!reason.empty())
    buddyListServices_.infoBox(L"SELECTCHATROOM_SESSION_EXPIRED", L"CHAT_ERRORTITLE", kErrorIcon, 0);
  chatServices_.abortModalDialogs(this);
  deleteIfDone();
}

void SelectChatroomController::onChatSessionListenerRemoved() {
  VRQ_TRACE_FUNCTION();
  listeningToChatSession_ = false;
  if (chatServices_.hasPendingModals(this)) return;
  if (view_ != nullptr) {
    report(ReportClose);
    return;
  }
  deleteIfDone();
}

void SelectChatroomController::refreshRoomList() {
  VRQ_ASSERT(chatSession_ != NULL);
  if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_requestRoomList(chatSession_);
}

void SelectChatroomController::onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) {
  rooms_ = rooms;
  if (view_ != nullptr) view_->onRoomList(rooms_);
}

void SelectChatroomController::onRoomListError(int code) {
  VRQ_TRACE_FUNCTION_ARGS("code: " << code);
  if (code == VRQ::Net::IChatroomListHandler::TimeOut || code == VRQ::Net::IChatroomListHandler::ServerError)
    buddyListServices_.infoBox(L"SELECTCHATROOM_GETROOMLISTFAIL", L"CHAT_ERRORTITLE", kInformationIcon, 0);
}

bool SelectChatroomController::joinRoom(const std::wstring& roomName) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chatSession_ != NULL);
  const std::wstring name = VRQ::trim(roomName);
  const VRQ::ChatNameValidationResult valid = VRQ::validateChatroomName(name);
  if (valid != VRQ::ChatName_Valid) {
    if (valid <= VRQ::ChatName_TooShort)
      buddyListServices_.messageBox(this, kNameMessages[valid],
                                               valid == VRQ::ChatName_TooShort ? L"CREATECHATROOM_INVALIDROOMNAMETITLE"
                                                                               : L"SELECTCHATROOM_INVALIDROOMNAMETITLE",
                                               0, kErrorIcon);
    else
      VRQ_ASSERT_MSG(false, "Invalid chatroom name error type.");
    return false;
  }
  SingleEditRequest password;
  const std::wstring wanted = lowered(name);
  for (const VRQ::Net::ChatroomListEntry& room : rooms_) {
    if (lowered(room.name) != wanted) continue;
    if (room.passwordProtected && showModalDialog(kPasswordDialogId, &password) != 0) return false;
    break;
  }
  // No session (not created yet, or gone during the dialog): nothing to join with.
  if (chatSession_ == nullptr || sessionHandedOver_) return false;
  const VRQ::SelfCleanWString secret(password.text);
  VRQ::wipeString(password.text);
  imServices_.network().chatSessionHandler_joinRoom(chatSession_, name, secret);
  return true;
}

void SelectChatroomController::onJoinedRoom(const std::wstring& roomName, int roomType) {
  VRQ_TRACE_FUNCTION();
  if (!openChatroomWindow(chatSession_, roomName, roomType)) {
    // The room is left; the library's confirmation closes this window,
    // which cannot list rooms without its session.
    VRQ_TRACE_ERROR("The chat room's window could not be opened; the room is left");
    sessionHandedOver_ = true;
    imServices_.network().chatSessionHandler_endSession(chatSession_);
    return;
  }
  sessionHandedOver_ = true;
  report(ReportJoined);
}

void SelectChatroomController::onJoinRoomFailed(int code, const std::wstring& reason) {
  VRQ_TRACE_FUNCTION_ARGS("code: " << code);
  const std::wstring message = joinFailureText(code, reason);
  if (!message.empty()) buddyListServices_.infoBox(message, L"CHAT_ERRORTITLE", kErrorIcon, 0);
  report(ReportFailed);
}

void SelectChatroomController::createRoom() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chatSession_ != NULL);
  if (chatSession_ == nullptr) {
    report(ReportFailed);
    return;
  }
  MakeSessionParams params;
  params.session = chatSession_;
  const int result = showModalDialog(kCreateChatroomDialogId, &params);
  if (result == -1 || sessionHandedOver_) return;
  if (result == kRoomCreatedAnswer) {
    sessionHandedOver_ = true;
    report(ReportCreated);
    return;
  }
  listeningToChatSession_ = true;
  imServices_.network().chatSessionHandler_setListener(chatSession_, this);
  report(ReportFailed);
}

}  // namespace Controller
}  // namespace VRQ
