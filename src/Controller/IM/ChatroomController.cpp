#include "Controller/IM/ChatroomController.h"

#include "Controller/IM/ChatServices.h"
#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "Controller/IM/IMServices.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Functor.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "vrqdata/IMLog.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::text;

namespace {


std::wstring format(const wchar_t* key, const std::wstring& a) { return VRQ::formatString(text(key), a); }

std::wstring format(const wchar_t* key, const std::wstring& a, const std::wstring& b) {
  return VRQ::formatString(text(key), a, b);
}

}  // namespace

ChatroomController::ChatroomController(ClientContext& context, IController* owner, const ChatroomSessionData* params)
    : InstantMessageController(context, owner, nullptr, VRQ::Net::RemotePartyInfo()) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(params != NULL);
  if (params == nullptr) return;
  VRQ_ASSERT(params->chatSession != NULL);
  chatSession_ = params->chatSession;
  inChatroomHandler = this;
  if (chatSession_ != nullptr) {
    imServices_.network().chatSessionHandler_addRef(chatSession_);
    // Takes the session's events over from the window that joined the room.
    imServices_.network().chatSessionHandler_setListener(chatSession_, this);
  }
  chat_ = new VRQ::Data::ChatLog();
  roomName_ = params->roomName;
  roomType_ = params->roomType;
  if (!params->topic.empty() && chatSession_ != nullptr)
    imServices_.network().chatSessionHandler_setTopic(chatSession_, params->topic);
  invitees_ = params->invitees;
}

ChatroomController::~ChatroomController() {
  VRQ_TRACE_FUNCTION();
  delete chat_;
  chat_ = nullptr;
  VRQ_ASSERT(chatSession_ == NULL);
}

void ChatroomController::releaseWhenDone() {
  if (chatSession_ == nullptr) {
    delete this;
    return;
  }
  deleteOnListenerRemoved_ = true;
}

void ChatroomController::showLine(const std::wstring& html) {
  if (IChatroomView* view = chatView()) view->onChatMessage(html);
  infoHandlers_.callHandlers(&IChatroomInfoHandler::onChatMessage);
}

void ChatroomController::simulateSystemMessage(const std::wstring& line) {
  auto* chatLog = dynamic_cast<VRQ::Data::ChatLog*>(chat_);
  VRQ_ASSERT(chatLog);
  if (chatLog == nullptr) return;
  showLine(chatLog->addIncomingSystemMessage(line, timestampsOn_));
}

void ChatroomController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  static const wchar_t* const kWelcome[] = {L"CHATROOM_WELCOMEPUBLIC", L"CHATROOM_WELCOMEPRIVATE",
                                            L"CHATROOM_WELCOMEPASSWORD"};
  std::wstring welcome;
  if (roomType_ >= 0 && roomType_ <= 2)
    welcome = format(kWelcome[roomType_], roomName_);
  else
    VRQ_TRACE_ERROR("Invalid chatroom type. " << roomType_);
  simulateSystemMessage(welcome);
  if (chatSession_ == nullptr) return;
  imServices_.network().chatSessionHandler_requestParticipantList(chatSession_);
  if (!invitees_.empty()) inviteAll(invitees_);
}

void ChatroomController::inviteAll(const std::list<std::wstring>& addresses) {
  ChatServices& services = chatServices_;
  for (const std::wstring& address : addresses) services.addCollabLogEntry(address);
  imServices_.network().chatSessionHandler_invite(chatSession_, addresses);
}

void ChatroomController::sendMessage() {
  VRQ_TRACE_FUNCTION();
  message_ += closeTag(std::wstring());
  if (normalizeEmoticonCodes(message_) != 0 || message_.empty()) return;
  if (!plainMessage_.empty() && plainMessage_[0] == L'/') {
    simulateSystemMessage(text(L"CHATROOM_INPUTERROR"));
    clearMessage();
    return;
  }
  // No local size limit: the server reports a message that is too long.
  sendMessageToNetwork();
}

void ChatroomController::sendMessageToNetwork() {
  VRQ_TRACE_FUNCTION();
  if (chatSession_ == nullptr) return;
  imServices_.network().chatSessionHandler_sendMessage(chatSession_, selectedParticipants_, message_);
}

void ChatroomController::onChatMessageResult(const VRQ::Net::ChatMessageResult& result,
                                             const std::list<std::wstring>& recipients) {
  VRQ_TRACE_FUNCTION_ARGS("result: " << result.code);
  if (result.code == VRQ::Net::ChatMessageResult::TooLong) {
    // Its report may run a modal box, which the network's queue may not.
    chatServices_.queueModalStep(bindToLife(life_, this, &ChatroomController::messageExceedsLimit), 5);
  } else {
    if (IChatroomView* view = chatView()) {
      auto* chatLog = dynamic_cast<VRQ::Data::ChatLog*>(chat_);
      if (chatLog != nullptr) {
        view->onChatMessage(recipients.empty() ? chatLog->addOutgoingMessage(message_, timestampsOn_)
                                               : chatLog->addOutgoingPrivateMessage(recipients, message_,
                                                                                    timestampsOn_));
      }
    }
    if (view_ != nullptr) view_->onMessageSent();
  }
  clearMessage();
}

void ChatroomController::onChatMessage(const VRQ::Net::ChatMessage& message) {
  VRQ_TRACE_FUNCTION();
  auto* chatLog = dynamic_cast<VRQ::Data::ChatLog*>(chat_);
  VRQ_ASSERT(chatLog);
  if (chatLog == nullptr) return;
  std::wstring sender = message.sender;
  for (const wchar_t* tag : {L"<b>", L"<B>", L"</b>", L"</B>"}) VRQ::replaceAll(tag, std::wstring(), sender);
  sender = VRQ::trim(sender);
  const auto known = participants_.find(sender);
  if (known != participants_.end()) sender = known->second;
  std::wstring html;
  if (message.systemMessage)
    html = chatLog->addIncomingSystemMessage(message.message, timestampsOn_);
  else if (message.privateMessage)
    html = chatLog->addIncomingPrivateMessage(format(L"CHATROOM_PRIVATEFROM", sender), message.message, timestampsOn_);
  else
    html = chatLog->addIncomingUserMessage(sender, message.message, timestampsOn_);
  showLine(html);
}

void ChatroomController::onParticipantList(const std::list<VRQ::Net::ChatParticipantEntry>& participants) {
  VRQ_TRACE_FUNCTION();
  participants_.clear();
  // The rows show the display name where the entry carries one, never the
  // quoted name-and-address form the service sends.
  std::list<VRQ::Net::ChatParticipantEntry> rows;
  for (const VRQ::Net::ChatParticipantEntry& entry : participants) {
    const std::wstring::size_type first = entry.name.find(L'"');
    const std::wstring::size_type last = entry.name.rfind(L'"');
    VRQ::Net::ChatParticipantEntry row = entry;
    if (first != std::wstring::npos && last != first && last - first - 1 >= 3) {
      participants_[entry.address] = entry.name.substr(first + 1, last - first - 1);
      row.name = participants_[entry.address];
    } else {
      participants_[entry.address] = entry.address;
      if (row.name.empty() || row.name.find(L'"') != std::wstring::npos) row.name = entry.address;
    }
    rows.push_back(row);
  }
  if (IChatroomView* view = chatView()) {
    rows.push_front(VRQ::Net::ChatParticipantEntry{text(L"CHATROOM_ALLPARTICIPANTS"), std::wstring()});
    view->onParticipantList(rows);
  }
  infoHandlers_.callHandlers(&IChatroomInfoHandler::onParticipantNumber, participants.size());
}

void ChatroomController::onTopic(const std::wstring& topic, const std::wstring& changingParticipant) {
  VRQ_TRACE_FUNCTION();
  infoHandlers_.callHandlers(&IChatroomInfoHandler::onTopic, topic);
  if (!changingParticipant.empty())
    simulateSystemMessage(format(L"CHATROOM_TOPICCHANGEDMSG", changingParticipant, topic));
}

void ChatroomController::onTopicRejected() { simulateSystemMessage(text(L"CHATROOM_INCORRECTTOPICNAMEMSG")); }

void ChatroomController::onParticipantEvent(int event, const std::wstring& participant) {
  VRQ_TRACE_FUNCTION();
  std::wstring line;
  switch (event) {
    case Joined:
      line = format(L"CHATROOM_JOINMSG", participant);
      break;
    case Left:
      line = format(L"CHATROOM_LEFTMSG", participant);
      break;
    default:
      VRQ_TRACE_ERROR("Incorrect Enum value IInChatroomHandler::ChatParticipantEvent: " << event);
  }
  simulateSystemMessage(line);
}

void ChatroomController::onInvitationResponse(int type, const std::wstring& invitee, const std::wstring& response) {
  VRQ_TRACE_FUNCTION();
  std::wstring line;
  switch (type) {
    case InviteeUnavailable:
      line = format(L"CHATROOM_INVITEEUNAVAILABLE", invitee);
      break;
    case InvitationSent:
      line = format(L"CHATROOM_INVITATIONSENT", invitee);
      break;
    case Declined:
      line = response.empty() ? format(L"CHATROOM_INVITATIONDECLINED", invitee)
                              : format(L"CHATROOM_INVITATIONDECLINEDRESPONSE", invitee, response);
      break;
    case NoResponse:
      line = format(L"CHATROOM_INVITATIONNORESPONSE", invitee);
      break;
    default:
      VRQ_TRACE_ERROR("Incorrect Enum value IInChatroomHandler::ChatInvitationResponseType: " << type);
  }
  simulateSystemMessage(line);
}

void ChatroomController::invite() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chatSession_ != NULL);
  MakeSessionParams params;
  const int result = showModalDialog(kInviteDialogId, &params);
  if (result != kInviteAnswer || chatSession_ == nullptr || params.targets.empty()) return;
  inviteAll(params.targets);
}

void ChatroomController::setTopic() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chatSession_ != NULL);
  SingleEditRequest request;
  request.maxLength = kMaxTopicLength;
  if (showModalDialog(kTopicDialogId, &request) != 0 || chatSession_ == nullptr) return;
  imServices_.network().chatSessionHandler_setTopic(chatSession_, request.text);
}

int ChatroomController::showModalDialog(unsigned long viewId, void* data) {
  VRQ_TRACE_FUNCTION_ARGS("dlgId:" << viewId);
  const int result = chatServices_.showModalDialog(viewId, parent_, data);
  if (result == -1) notifyChatExpired();
  return result;
}

void ChatroomController::notifyChatExpired() {
  if (IChatroomView* view = chatView()) view->onChatExpired();
}

void ChatroomController::endChat() {
  VRQ_TRACE_FUNCTION();
  if (chatSession_ == nullptr || ending_) return;
  ending_ = true;
  imServices_.network().chatSessionHandler_setListener(chatSession_, nullptr);
  imServices_.network().chatSessionHandler_endSession(chatSession_);
}

void ChatroomController::onChatSessionCreated(VRQ::Net::ChatSessionHandler* /*session*/) {
  VRQ_ASSERT_MSG(false, "Received onChatSessionCreated event in ChatroomController.");
}

void ChatroomController::onChatSessionExpired(const std::wstring& reason) {
  VRQ_TRACE_FUNCTION();
  simulateSystemMessage(text(reason.empty() ? L"CHATROOM_LOGGEDOUT" : L"CHATROOM_SESSIONEXPIRED"));
  ChatServices& services = chatServices_;
  // An aborted dialog answers -1, which marks the room expired in its turn.
  if (services.hasPendingModals(parent_))
    services.abortModalDialogs(parent_);
  else
    notifyChatExpired();
}

void ChatroomController::onChatSessionListenerRemoved() {
  VRQ_TRACE_FUNCTION();
  if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_release(chatSession_);
  chatSession_ = nullptr;
  if (deleteOnListenerRemoved_) delete this;
}

}  // namespace Controller
}  // namespace VRQ
