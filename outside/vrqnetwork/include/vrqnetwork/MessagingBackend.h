#pragma once
// The messaging half of a backend: instant messages, is-composing, broadcasts,
// chat sessions and SMS. Requests come from the facade on any thread; the
// backend answers on its own thread through `Events`, which the facade turns
// into calls on the client's listeners on the callback queue.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "vrqnetwork/ChatListeners.h"
#include "vrqnetwork/IMListeners.h"
#include "vrqnetwork/SipDialog.h"

namespace VRQ {
class SelfCleanWString;

namespace Net {

class MessagingBackend {
 public:
  class Events {
   public:
    virtual ~Events();
    // A message handle with one reference, the library's own, given back with
    // releaseInstantMessage once its exchange is over.
    virtual InstantMessageHandler* newInstantMessage() = 0;
    virtual void releaseInstantMessage(InstantMessageHandler* handler) = 0;
    // A new exchange for session routing (or, with `broadcast`, for the
    // sender of that broadcast); the client gets a reference of its own.
    // The details may be shared by many exchanges (a burst of one text).
    virtual void onIM(InstantMessageHandler* handler,
                      std::shared_ptr<const INewMessageListener::IMDetails> details) = 0;
    virtual void onBroadcastIM(std::uint64_t broadcast, InstantMessageHandler* handler,
                               std::shared_ptr<const INewMessageListener::IMDetails> details) = 0;
    // The outcome of a sent message; the listener registered on the handle
    // hears it, or the one still to register while the client holds it.
    virtual void onMessageResult(InstantMessageHandler* handler, const IIMEventListener::IMResult& result) = 0;
    virtual void onIMPartyChanged(InstantMessageHandler* handler, const RemotePartyInfo& party) = 0;
    // The exchange's SIP dialog as its last message `message` left it; told
    // before the report that message brought.
    virtual void onSipDialog(InstantMessageHandler* handler, const SipDialog& dialog, const std::string& message);
    // Whether anything reads an exchange's SIP text (the SIP message log or
    // the client API): a backend writes the text only then.
    virtual bool sipTextRead();

    // Is-composing sessions, by the number the facade gave them.
    virtual void onIsComposingSessionCreated(std::uint64_t session) = 0;
    virtual void onFailedToCreateIsComposingSession(std::uint64_t session) = 0;
    virtual void onIsComposingSessionDestroyed(std::uint64_t session) = 0;
    virtual void onIsComposingStatusChange(std::uint64_t session,
                                           const IIMIsComposingListener::IsComposingStatusInfo& status) = 0;
    virtual void onIsComposingReadyForStatusUpdate(std::uint64_t session) = 0;

    // A chat-session handle with the library's reference, given back with
    // releaseChatSession when the session is over.
    virtual ChatSessionHandler* newChatSession() = 0;
    virtual void releaseChatSession(ChatSessionHandler* session) = 0;
    // The answer to createChatSession `request`.
    virtual void onChatSessionCreated(std::uint64_t request, ChatSessionHandler* session) = 0;
    virtual void onChatSessionCreateFailed(std::uint64_t request, const std::wstring& reason) = 0;
    virtual void onChatInvitation(const std::wstring& inviter, const std::wstring& roomName,
                                  ChatSessionHandler* session) = 0;
    // An event of the session for its listener at the time it runs.
    virtual void toChatListener(ChatSessionHandler* session, const char* what,
                                std::function<void(IChatEventListener&)> call) = 0;

    virtual void onSmsResponse(long requestId, int status, const std::wstring& details) = 0;
  };

  virtual ~MessagingBackend();
  // Before the backend's thread starts.
  virtual void startMessaging(Events* events) = 0;

  virtual void sendIM(const std::wstring& address, const std::wstring& message) = 0;
  virtual void sendBroadcastIM(std::uint64_t broadcast, const std::vector<std::wstring>& recipients,
                               const std::wstring& message) = 0;
  virtual void acceptIM(InstantMessageHandler* handler) = 0;

  virtual void registerIsComposing(std::uint64_t session, const std::wstring& partyAddress) = 0;
  virtual void unregisterIsComposing(std::uint64_t session) = 0;
  virtual void notifyIsComposing(std::uint64_t session, int status) = 0;
  virtual void notifyIsComposingResetState(std::uint64_t session) = 0;
  virtual void notifyIsComposingPartyChange(std::uint64_t session, const std::wstring& partyAddress) = 0;

  virtual void createChatSession(std::uint64_t request) = 0;
  virtual void requestRoomList(ChatSessionHandler* session) = 0;
  virtual void joinRoom(ChatSessionHandler* session, const std::wstring& roomName,
                        const VRQ::SelfCleanWString& password) = 0;
  virtual void createRoom(ChatSessionHandler* session, const std::wstring& roomName, bool privateRoom,
                          const VRQ::SelfCleanWString& password) = 0;
  virtual void requestParticipantList(ChatSessionHandler* session) = 0;
  virtual void sendChatMessage(ChatSessionHandler* session, const std::list<std::wstring>& recipients,
                               const std::wstring& message) = 0;
  virtual void invite(ChatSessionHandler* session, const std::list<std::wstring>& invitees) = 0;
  virtual void setTopic(ChatSessionHandler* session, const std::wstring& topic) = 0;
  virtual void respondToInvitation(ChatSessionHandler* session, bool decline, const std::wstring& reason) = 0;
  virtual void endChatSession(ChatSessionHandler* session) = 0;

  virtual void sendSms(long requestId, const std::wstring& sender, const std::wstring& recipients,
                       const std::wstring& message) = 0;
};

}  // namespace Net
}  // namespace VRQ
