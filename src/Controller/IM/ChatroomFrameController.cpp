#include "Controller/IM/ChatroomFrameController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::text;

ChatroomFrameController::ChatroomFrameController(ClientContext& context, const ChatroomSessionData* params)
    : buddyListServices_(context.buddyList()) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(params != NULL);
  if (params == nullptr) return;
  roomName_ = params->roomName;
  activateOnShow_ = params->activateOnShow;
  chatroomController_ = new ChatroomController(context, this, params);
  chatroomController_->addInfoHandler(this);
}

ChatroomFrameController::~ChatroomFrameController() {
  VRQ_TRACE_FUNCTION();
  if (chatroomController_ == nullptr) return;
  // Also when the view manager drops this controller without a close: the
  // room's controller must not call back into it, and the room is left.
  chatroomController_->removeInfoHandler(this);
  chatroomController_->endChat();
  // The room's controller stays while the network library still calls it.
  chatroomController_->releaseWhenDone();
}

void ChatroomFrameController::viewAttached(unsigned long viewId) {
  viewId_ = viewId;
  if (window_ == nullptr) return;
  window_->onTopic(text(L"CHATROOM_TOPICLABEL"));
  window_->setActivateOnShow(activateOnShow_);
}

void ChatroomFrameController::onTopic(const std::wstring& topic) {
  if (window_ != nullptr) window_->onTopic(text(L"CHATROOM_TOPICLABEL") + L" " + topic);
}

void ChatroomFrameController::onParticipantNumber(std::size_t count) {
  if (window_ == nullptr || chatroomController_ == nullptr) return;
  static const wchar_t* const kTypes[] = {L"CHATROOM_PUBLIC", L"CHATROOM_PRIVATE", L"CHATROOM_PASSWORDPROTECTED"};
  const int type = chatroomController_->getRoomType();
  std::wstring typeText;
  if (type >= 0 && type <= 2)
    typeText = text(kTypes[type]);
  else
    VRQ_ASSERT_MSG(false, "Invalid chatroom type.");
  window_->onChatroomTitle(roomName_ + L" <" + typeText + L"> [ " + text(L"CHATROOM_PARTICIPANTNUMBER") + L" " +
                           std::to_wstring(count) + L" ]");
}

void ChatroomFrameController::onChatMessage() {
  if (window_ != nullptr) window_->onNewChatMessage();
}

void ChatroomFrameController::close() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chatroomController_ != NULL);
  if (buddyListServices_.releaseView(viewId_)) delete this;
}

}  // namespace Controller
}  // namespace VRQ
