#pragma once
// A client of the library's messaging as the system's controllers use it:
// it accepts and releases received messages, listens on each sent message's
// handle until its result and releases it then, keeps its is-composing
// session, and writes what reaches it as short lines. Chat sessions have a
// client of their own each, which holds one reference on its session and
// gives it back when it goes.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "vrqnetwork/ChatListeners.h"
#include "vrqnetwork/IMListeners.h"
#include "vrqnetwork/INetwork.h"

namespace VRQTest {

std::string narrow(const std::wstring& text);

class MessagingClient : public VRQ::Net::INewMessageListener,
                        public VRQ::Net::IBroadcastIMHandler,
                        public VRQ::Net::IIMIsComposingListener,
                        public VRQ::Net::ISmsResponseListener {
 public:
  explicit MessagingClient(VRQ::Net::INetwork& net);
  ~MessagingClient() override;

  std::vector<std::string> lines;
  VRQ::Net::IMIsComposingHandler* composing = nullptr;
  // Released at once, as a received message is; off to hold them.
  bool releaseReceived = true;

  std::vector<std::string> take();

  void onIM(VRQ::Net::InstantMessageHandler* handler, const IMDetails& details) override;
  void onBroadcastIM(VRQ::Net::InstantMessageHandler* handler, const IMDetails& details) override;
  void onIsComposingStatusChange(const IsComposingStatusInfo& status) override;
  void onIsComposingSessionCreated(VRQ::Net::IMIsComposingHandler* handler) override;
  void onIsComposingSessionDestroyed() override;
  void onFailedToCreateIMIsComposingSession() override;
  void onIsComposingReadyForStatusUpdate() override;
  void onSmsResponse(long requestId, int status, const std::wstring& details) override;

 private:
  class Result;
  void await(VRQ::Net::InstantMessageHandler* handler, const IMDetails& details);

  VRQ::Net::INetwork& net_;
  std::vector<std::unique_ptr<Result>> results_;
};

class ChatClient : public VRQ::Net::IChatEventListener,
                   public VRQ::Net::IInChatroomHandler,
                   public VRQ::Net::IJoinChatHandler,
                   public VRQ::Net::IChatroomListHandler,
                   public VRQ::Net::ICreateChatroomHandler {
 public:
  // Writes to `log` with its name in front; serves every group of events
  // unless `handlers` is false.
  ChatClient(VRQ::Net::INetwork& net, std::vector<std::string>& log, const std::string& name, bool handlers = true);
  ~ChatClient() override;

  // Asks the library for a session; it becomes this client's when it comes.
  void create();
  // Takes a session over (one more reference) and listens to it.
  void takeOver(VRQ::Net::ChatSessionHandler* session);
  // Stops listening and ends the session.
  void end();

  VRQ::Net::ChatSessionHandler* session = nullptr;

  void onChatSessionCreated(VRQ::Net::ChatSessionHandler* session) override;
  void onChatSessionExpired(const std::wstring& reason) override;
  void onChatSessionListenerRemoved() override;
  void onChatMessage(const VRQ::Net::ChatMessage& message) override;
  void onChatMessageResult(const VRQ::Net::ChatMessageResult& result,
                           const std::list<std::wstring>& recipients) override;
  void onParticipantList(const std::list<VRQ::Net::ChatParticipantEntry>& participants) override;
  void onTopic(const std::wstring& topic, const std::wstring& changingParticipant) override;
  void onTopicRejected() override;
  void onParticipantEvent(int event, const std::wstring& participant) override;
  void onInvitationResponse(int type, const std::wstring& invitee, const std::wstring& response) override;
  void onJoinedRoom(const std::wstring& roomName, int roomType) override;
  void onJoinRoomFailed(int error, const std::wstring& details) override;
  void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) override;
  void onRoomListError(int error) override;
  void onRoomCreated(const std::wstring& roomName, int roomType) override;
  void onRoomCreateFailed(int error, const std::wstring& reason) override;

 private:
  void line(const std::string& text);

  VRQ::Net::INetwork& net_;
  std::vector<std::string>& log_;
  std::string name_;
  // References this client holds: its session's, and one on each session
  // it gave up and still waits to hear the removal of.
  std::vector<VRQ::Net::ChatSessionHandler*> held_;
};

// Invitations into rooms; keeps each invitation's session (and reference).
class InvitationClient : public VRQ::Net::IIncomingChatInvitationHandler {
 public:
  explicit InvitationClient(VRQ::Net::INetwork& net) : net_(net) {}
  ~InvitationClient() override;
  void onInvite(const std::wstring& inviter, const std::wstring& roomName,
                VRQ::Net::ChatSessionHandler* session) override;

  std::vector<VRQ::Net::ChatSessionHandler*> sessions;
  std::vector<std::string> lines;

 private:
  VRQ::Net::INetwork& net_;
};

}  // namespace VRQTest
