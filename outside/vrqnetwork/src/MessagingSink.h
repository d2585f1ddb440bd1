#pragma once
// The facade's side of messaging: the listeners of message handles, chat
// sessions, is-composing sessions, broadcasts and SMS requests, and the
// reports of the backend turned into calls on them on the callback queue.
// Listeners are looked up when a call runs, so one that was replaced or
// removed is never called afterwards.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "NetworkState.h"
#include "vrqnetwork/MessagingBackend.h"

namespace VRQ {
namespace Net {

class MessagingSink : public MessagingBackend::Events {
 public:
  MessagingSink(std::shared_ptr<INetwork::State> state, MessagingBackend* backend);
  ~MessagingSink() override;

  MessagingBackend* backend() const { return backend_; }

  // The facade's operations.
  void sendIM(const std::wstring& address, const std::wstring& message);
  void accept(InstantMessageHandler* handler);
  long release(InstantMessageHandler* handler);
  void registerListener(InstantMessageHandler* handler, IIMEventListener* listener);
  void registerIsComposing(IIMIsComposingListener* listener, const RemotePartyInfo& party);
  void unregisterIsComposing(IIMIsComposingListener* listener, IMIsComposingHandler* handler);
  void forgetIsComposing(IIMIsComposingListener* listener);
  // The session of a live handle, 0 otherwise (traced as `what`).
  std::uint64_t composingSession(IMIsComposingHandler* handler, const char* what);
  void sendBroadcastIM(const std::vector<std::wstring>& recipients, const std::wstring& message,
                       IBroadcastIMHandler* handler);
  void forgetBroadcastIMHandler(IBroadcastIMHandler* handler);
  void createChatSession(IChatEventListener* listener);
  void setChatListener(ChatSessionHandler* session, IChatEventListener* listener);
  long releaseSession(ChatSessionHandler* session);
  // False (traced) for a session handle that is not live.
  bool live(ChatSessionHandler* session, const char* what) const;
  void endChatSession(ChatSessionHandler* session);
  bool sendSms(long requestId, const std::wstring& sender, const std::wstring& recipients,
               const std::wstring& message, ISmsResponseListener* listener);

  // MessagingBackend::Events, on the library's thread.
  InstantMessageHandler* newInstantMessage() override;
  void releaseInstantMessage(InstantMessageHandler* handler) override;
  void onIM(InstantMessageHandler* handler, std::shared_ptr<const INewMessageListener::IMDetails> details) override;
  void onBroadcastIM(std::uint64_t broadcast, InstantMessageHandler* handler,
                     std::shared_ptr<const INewMessageListener::IMDetails> details) override;
  void onMessageResult(InstantMessageHandler* handler, const IIMEventListener::IMResult& result) override;
  void onIMPartyChanged(InstantMessageHandler* handler, const RemotePartyInfo& party) override;
  void onSipDialog(InstantMessageHandler* handler, const SipDialog& dialog, const std::string& message) override;
  bool sipTextRead() override;
  void onIsComposingSessionCreated(std::uint64_t session) override;
  void onFailedToCreateIsComposingSession(std::uint64_t session) override;
  void onIsComposingSessionDestroyed(std::uint64_t session) override;
  void onIsComposingStatusChange(std::uint64_t session,
                                 const IIMIsComposingListener::IsComposingStatusInfo& status) override;
  void onIsComposingReadyForStatusUpdate(std::uint64_t session) override;
  ChatSessionHandler* newChatSession() override;
  void releaseChatSession(ChatSessionHandler* session) override;
  void onChatSessionCreated(std::uint64_t request, ChatSessionHandler* session) override;
  void onChatSessionCreateFailed(std::uint64_t request, const std::wstring& reason) override;
  void onChatInvitation(const std::wstring& inviter, const std::wstring& roomName,
                        ChatSessionHandler* session) override;
  void toChatListener(ChatSessionHandler* session, const char* what,
                      std::function<void(IChatEventListener&)> call) override;
  void onSmsResponse(long requestId, int status, const std::wstring& details) override;

  struct Book;

 private:
  std::shared_ptr<INetwork::State> state_;
  std::shared_ptr<Book> book_;
  MessagingBackend* backend_;
};

}  // namespace Net
}  // namespace VRQ
