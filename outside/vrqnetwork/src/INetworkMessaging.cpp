// The facade's messaging operations: instant messages, is-composing,
// broadcasts, chat sessions and SMS. Room passwords are never traced.

#include "MessagingSink.h"
#include "Misc/DbgMsg.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Net {

void INetwork::sendIM(const std::wstring& address, const std::wstring& message) {
  VRQ_TRACE_FUNCTION_ARGS("to=" << address << " length=" << message.size());
  messaging_->sendIM(address, message);
}

void INetwork::instantMessageHandler_Accept(InstantMessageHandler* handler) { messaging_->accept(handler); }

long INetwork::instantMessageHandler_Release(InstantMessageHandler* handler) { return messaging_->release(handler); }

void INetwork::instantMessageHandler_RegisterListener(InstantMessageHandler* handler, IIMEventListener* listener) {
  messaging_->registerListener(handler, listener);
}

void INetwork::registerIMIsComposingListeners(IIMIsComposingListener* listener, const RemotePartyInfo& party) {
  VRQ_TRACE_FUNCTION_ARGS("party=" << party.getSipAddress());
  messaging_->registerIsComposing(listener, party);
}

void INetwork::unRegisterIMIsComposingListeners(IIMIsComposingListener* listener, IMIsComposingHandler* handler) {
  VRQ_TRACE_FUNCTION();
  messaging_->unregisterIsComposing(listener, handler);
}

void INetwork::forgetIMIsComposingListener(IIMIsComposingListener* listener) {
  messaging_->forgetIsComposing(listener);
}

void INetwork::notifyIsComposing(IMIsComposingHandler* handler, int status) {
  if (std::uint64_t session = messaging_->composingSession(handler, "notifyIsComposing"))
    messaging_->backend()->notifyIsComposing(session, status);
}

void INetwork::notifyIsComposingResetState(IMIsComposingHandler* handler) {
  if (std::uint64_t session = messaging_->composingSession(handler, "notifyIsComposingResetState"))
    messaging_->backend()->notifyIsComposingResetState(session);
}

void INetwork::notifyIsComposingPartyChange(IMIsComposingHandler* handler, const RemotePartyInfo& party) {
  if (std::uint64_t session = messaging_->composingSession(handler, "notifyIsComposingPartyChange"))
    messaging_->backend()->notifyIsComposingPartyChange(session, party.getSipAddress());
}

void INetwork::sendBroadcastIM(std::vector<std::wstring>& recipients, const std::wstring& message,
                               IBroadcastIMHandler* handler) {
  VRQ_TRACE_FUNCTION_ARGS(recipients.size() << " recipients, length=" << message.size());
  messaging_->sendBroadcastIM(recipients, message, handler);
}

void INetwork::forgetBroadcastIMHandler(IBroadcastIMHandler* handler) { messaging_->forgetBroadcastIMHandler(handler); }

void INetwork::createChatSession(IChatEventListener* listener) {
  VRQ_TRACE_FUNCTION();
  messaging_->createChatSession(listener);
}

void INetwork::chatSessionHandler_setListener(ChatSessionHandler* session, IChatEventListener* listener) {
  messaging_->setChatListener(session, listener);
}

long INetwork::chatSessionHandler_addRef(ChatSessionHandler* session) { return state_->handles.addRef(session); }

long INetwork::chatSessionHandler_release(ChatSessionHandler* session) { return messaging_->releaseSession(session); }

void INetwork::chatSessionHandler_requestRoomList(ChatSessionHandler* session) {
  if (messaging_->live(session, "chatSessionHandler_requestRoomList")) messaging_->backend()->requestRoomList(session);
}

void INetwork::chatSessionHandler_joinRoom(ChatSessionHandler* session, const std::wstring& roomName,
                                           const SelfCleanWString& password) {
  VRQ_TRACE_FUNCTION_ARGS("room=" << roomName << " password=" << (password.empty() ? "none" : "***"));
  if (messaging_->live(session, "chatSessionHandler_joinRoom"))
    messaging_->backend()->joinRoom(session, roomName, password);
}

void INetwork::chatSessionHandler_joinRoom(ChatSessionHandler* session, const std::wstring& roomName,
                                           const SecureWString& password) {
  chatSessionHandler_joinRoom(session, roomName, password.get());
}

void INetwork::chatSessionHandler_createRoom(ChatSessionHandler* session, const std::wstring& roomName,
                                             bool privateRoom, const SelfCleanWString& password) {
  VRQ_TRACE_FUNCTION_ARGS("room=" << roomName << " private=" << privateRoom
                                  << " password=" << (password.empty() ? "none" : "***"));
  if (messaging_->live(session, "chatSessionHandler_createRoom"))
    messaging_->backend()->createRoom(session, roomName, privateRoom, password);
}

void INetwork::chatSessionHandler_createRoom(ChatSessionHandler* session, const std::wstring& roomName,
                                             bool privateRoom, const SecureWString& password) {
  chatSessionHandler_createRoom(session, roomName, privateRoom, password.get());
}

void INetwork::chatSessionHandler_requestParticipantList(ChatSessionHandler* session) {
  if (messaging_->live(session, "chatSessionHandler_requestParticipantList"))
    messaging_->backend()->requestParticipantList(session);
}

void INetwork::chatSessionHandler_sendMessage(ChatSessionHandler* session, const std::list<std::wstring>& recipients,
                                              const std::wstring& message) {
  if (messaging_->live(session, "chatSessionHandler_sendMessage"))
    messaging_->backend()->sendChatMessage(session, recipients, message);
}

void INetwork::chatSessionHandler_invite(ChatSessionHandler* session, const std::list<std::wstring>& invitees) {
  VRQ_TRACE_FUNCTION_ARGS(invitees.size() << " invitees");
  if (messaging_->live(session, "chatSessionHandler_invite")) messaging_->backend()->invite(session, invitees);
}

void INetwork::chatSessionHandler_setTopic(ChatSessionHandler* session, const std::wstring& topic) {
  if (messaging_->live(session, "chatSessionHandler_setTopic")) messaging_->backend()->setTopic(session, topic);
}

void INetwork::chatSessionHandler_respondToInvitation(ChatSessionHandler* session, bool decline,
                                                      const std::wstring& reason) {
  VRQ_TRACE_FUNCTION_ARGS("decline=" << decline);
  if (messaging_->live(session, "chatSessionHandler_respondToInvitation"))
    messaging_->backend()->respondToInvitation(session, decline, reason);
}

void INetwork::chatSessionHandler_endSession(ChatSessionHandler* session) {
  VRQ_TRACE_FUNCTION();
  messaging_->endChatSession(session);
}

bool INetwork::sendSms(long requestId, const std::wstring& sender, const std::wstring& recipients,
                       const std::wstring& message, ISmsResponseListener* listener) {
  VRQ_TRACE_FUNCTION_ARGS("request=" << requestId << " from=" << sender << " to=" << recipients);
  return messaging_->sendSms(requestId, sender, recipients, message, listener);
}

}  // namespace Net
}  // namespace VRQ
