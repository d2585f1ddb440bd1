/*
 * Holds the out-of-line destructors of the messaging interfaces, the default bodies of two backend
 * reports, and the texts for chatroom creation errors. An Events implementation that overrides
 * neither report ignores SIP dialogs and answers true to sipTextRead(); MessagingSink overrides
 * both.
 */
#include "vrqnetwork/ChatListeners.h"
#include "vrqnetwork/IMListeners.h"
#include "vrqnetwork/MessagingBackend.h"

namespace VRQ {
namespace Net {

INewMessageListener::~INewMessageListener() = default;
IIMEventListener::~IIMEventListener() = default;
IBroadcastIMHandler::~IBroadcastIMHandler() = default;
IIMIsComposingListener::~IIMIsComposingListener() = default;
ISmsResponseListener::~ISmsResponseListener() = default;
IInChatroomHandler::~IInChatroomHandler() = default;
IJoinChatHandler::~IJoinChatHandler() = default;
IChatroomListHandler::~IChatroomListHandler() = default;
ICreateChatroomHandler::~ICreateChatroomHandler() = default;
IChatEventListener::~IChatEventListener() = default;
IIncomingChatInvitationHandler::~IIncomingChatInvitationHandler() = default;
MessagingBackend::~MessagingBackend() = default;
MessagingBackend::Events::~Events() = default;
void MessagingBackend::Events::onSipDialog(InstantMessageHandler*, const SipDialog&, const std::string&) {}
bool MessagingBackend::Events::sipTextRead() { return true; }

std::string ICreateChatroomHandler::errorToString(int error) {
  // Indexed by the error code, so the order must not change: 0 gives "TimeOut", 7 gives "Unknown",
  // and -1 or 8 gets the fallback text.
  static const char* const kNames[] = {"TimeOut",      "InvalidRoomName",   "InvalidPassword", "MaxRoomsCreated",
                                       "AlreadyInRoom", "RoomAlreadyExists", "NotInRoom",       "Unknown"};
  if (error < 0 || error > 7) return "undefined room creation error";
  return kNames[error];
}

}  // namespace Net
}  // namespace VRQ
