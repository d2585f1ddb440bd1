#include "Controller/IM/IncomingChatInvitationController.h"

#include "Controller/Contacts/PartyName.h"

#include <ctime>

#include <kernel/thread.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/PartyName.h"
#include "Controller/SessionRouting/ChatListenersFactory.h"
#include "Controller/IM/ChatroomEntry.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {



}  // namespace

IncomingChatInvitationController::IncomingChatInvitationController(ClientContext& context, const ChatInvitation* params)
    : imServices_(context.im()), buddyListServices_(context.buddyList()), chatServices_(context.chat()) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(params != NULL);
  if (params == nullptr) return;
  VRQ_ASSERT(params->session != NULL);
  inviter_ = params->inviter;
  roomName_ = params->roomName;
  chatSession_ = params->session;
  joinChatHandler = this;
  if (chatSession_ == nullptr) return;
  listeningToChatSession_ = true;
  imServices_.network().chatSessionHandler_setListener(chatSession_, this);
}

IncomingChatInvitationController::~IncomingChatInvitationController() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(false == listeningToChatSession_, "Outstanding chat session");
  VRQ_ASSERT_MSG(NULL == view_, "View still attached!");
  if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_release(chatSession_);
}

void IncomingChatInvitationController::viewAttached() { VRQ_TRACE_FUNCTION(); }
void IncomingChatInvitationController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void IncomingChatInvitationController::viewAttached(unsigned long viewId) {
  VRQ_TRACE_FUNCTION_ARGS("view: " << viewId);
  viewId_ = viewId;
  if (view_ == nullptr) return;
  const std::wstring invitation =
      VRQ::formatString(VRQ::Data::text(L"INCOMINGCHATINVITATION_INVITETEXT"), partyNameForAddress(inviter_), roomName_);
  const std::time_t now = _time64(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  view_->onInvitationText(invitation, VRQ::Data::ResourcesManager::instance().formatTime(L"%#c", local));
}

void IncomingChatInvitationController::viewDetached(unsigned long viewId) {
  VRQ_TRACE_FUNCTION_ARGS("view: " << viewId);
  buddyListServices_.removeController(viewId);
  if (!listeningToChatSession_) {
    delete this;
    return;
  }
  // Closed without an answer: the invitation's session ends.
  if (!sessionHandedOver_ && chatSession_ != nullptr) {
    sessionHandedOver_ = true;
    imServices_.network().chatSessionHandler_endSession(chatSession_);
  }
}

void IncomingChatInvitationController::close() {
  VRQ_TRACE_FUNCTION();
  const unsigned long id = viewId_;
  BuddyListServices& views = buddyListServices_;
  // The window's going may delete this controller.
  views.destroyView(id);
  views.removeController(id);
}

void IncomingChatInvitationController::report(int result) {
  if (view_ != nullptr) view_->onReportResult(result);
}

void IncomingChatInvitationController::detach() {
  if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_setListener(chatSession_, nullptr);
}

void IncomingChatInvitationController::accept() {
  VRQ_TRACE_FUNCTION();
  if (chatSession_ != nullptr && !sessionHandedOver_)
    imServices_.network().chatSessionHandler_respondToInvitation(chatSession_, false, std::wstring());
}

void IncomingChatInvitationController::decline(bool withReason) {
  VRQ_TRACE_FUNCTION_ARGS("with reason: " << withReason);
  SingleEditRequest reason;
  if (withReason) {
    reason.maxLength = kMaxReasonLength;
    const int result = chatServices_.showModalDialog(kDeclineReasonDialogId, this, &reason);
    if (result != 0) return;
  }
  // The dialog's nested loop may have seen the invitation expire.
  if (sessionHandedOver_ || chatSession_ == nullptr) return;
  sessionHandedOver_ = true;
  imServices_.network().chatSessionHandler_respondToInvitation(chatSession_, true, reason.text);
  detach();
}

void IncomingChatInvitationController::ignore() {
  VRQ_TRACE_FUNCTION();
  if (sessionHandedOver_) return;
  sessionHandedOver_ = true;
  detach();
}

void IncomingChatInvitationController::onChatSessionCreated(VRQ::Net::ChatSessionHandler*) {
  VRQ_TRACE_ERROR("Chat session created unexpectedly");
}

void IncomingChatInvitationController::onChatSessionExpired(const std::wstring&) {
  VRQ_TRACE_FUNCTION();
  sessionHandedOver_ = true;
  // An expired session says nothing more, not even that its listener went.
  listeningToChatSession_ = false;
  chatServices_.abortModalDialogs(this);
  report(ReportExpired);
}

void IncomingChatInvitationController::onChatSessionListenerRemoved() {
  VRQ_TRACE_FUNCTION();
  listeningToChatSession_ = false;
  if (!chatServices_.hasPendingModals(this) && view_ == nullptr) delete this;
}

void IncomingChatInvitationController::onJoinedRoom(const std::wstring& roomName, int roomType) {
  VRQ_TRACE_FUNCTION();
  if (!openChatroomWindow(chatSession_, roomName, roomType)) {
    // The room is left; the invitation can no longer be answered, which the
    // pop-up shows as it shows an expired one.
    VRQ_TRACE_ERROR("The chat room's window could not be opened; the room is left");
    sessionHandedOver_ = true;
    imServices_.network().chatSessionHandler_endSession(chatSession_);
    report(ReportExpired);
    return;
  }
  sessionHandedOver_ = true;
  report(ReportJoined);
}

void IncomingChatInvitationController::onJoinRoomFailed(int code, const std::wstring& reason) {
  VRQ_TRACE_FUNCTION_ARGS("code: " << code);
  const std::wstring message = joinFailureText(code, reason);
  if (!message.empty()) buddyListServices_.infoBox(message, L"CHAT_ERRORTITLE", kErrorIcon, 0);
  const bool ends = code == VRQ::Net::IJoinChatHandler::ServerError || code == VRQ::Net::IJoinChatHandler::RoomNotExist ||
                    code == VRQ::Net::IJoinChatHandler::OtherError || code == VRQ::Net::IJoinChatHandler::AlreadyAccepted;
  report(ends ? ReportClose : ReportRetry);
}

}  // namespace Controller
}  // namespace VRQ
