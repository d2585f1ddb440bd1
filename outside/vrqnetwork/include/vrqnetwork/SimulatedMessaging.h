#pragma once
// The simulated service's messaging: scripted parties that answer, type,
// write on their own, go offline, change their names, invite the user and
// answer the user's invitations; the chat server with its rooms and their
// participants; the SMS service. Everything runs on the service's thread and
// on its clock; the scripts start at each sign-in.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "vrqnetwork/MessagingBackend.h"
#include "vrqnetwork/MessagingScenario.h"

namespace VRQ {
namespace Net {

class SimulatedService;

class SimulatedMessaging : public MessagingBackend {
 public:
  explicit SimulatedMessaging(SimulatedService& service);
  ~SimulatedMessaging() override;

  // What the parties saw of the user's typing state, in order
  // ("sip:ann@example.test 0"), and the states reset after a send.
  std::vector<std::string> typingSeen() const;

  // The service's thread.
  void signedIn(unsigned generation);
  void signedOut();
  void releaseAll();

  void startMessaging(Events* events) override;
  void sendIM(const std::wstring& address, const std::wstring& message) override;
  void sendBroadcastIM(std::uint64_t broadcast, const std::vector<std::wstring>& recipients,
                       const std::wstring& message) override;
  void acceptIM(InstantMessageHandler* handler) override;
  void registerIsComposing(std::uint64_t session, const std::wstring& partyAddress) override;
  void unregisterIsComposing(std::uint64_t session) override;
  void notifyIsComposing(std::uint64_t session, int status) override;
  void notifyIsComposingResetState(std::uint64_t session) override;
  void notifyIsComposingPartyChange(std::uint64_t session, const std::wstring& partyAddress) override;
  void createChatSession(std::uint64_t request) override;
  void requestRoomList(ChatSessionHandler* session) override;
  void joinRoom(ChatSessionHandler* session, const std::wstring& roomName,
                const VRQ::SelfCleanWString& password) override;
  void createRoom(ChatSessionHandler* session, const std::wstring& roomName, bool privateRoom,
                  const VRQ::SelfCleanWString& password) override;
  void requestParticipantList(ChatSessionHandler* session) override;
  void sendChatMessage(ChatSessionHandler* session, const std::list<std::wstring>& recipients,
                       const std::wstring& message) override;
  void invite(ChatSessionHandler* session, const std::list<std::wstring>& invitees) override;
  void setTopic(ChatSessionHandler* session, const std::wstring& topic) override;
  void respondToInvitation(ChatSessionHandler* session, bool decline, const std::wstring& reason) override;
  void endChatSession(ChatSessionHandler* session) override;
  void sendSms(long requestId, const std::wstring& sender, const std::wstring& recipients,
               const std::wstring& message) override;

 private:
  struct PartyState {
    bool online = true;
    std::wstring name;
    std::size_t nextReply = 0;
  };
  struct Member {
    std::wstring address;
    std::wstring nameText;
  };
  struct Room {
    std::wstring name;
    int type = 0;
    VRQ::SelfCleanWString password;
    std::wstring topic;
    int capacity = 0;
    int joinErrorCode = -1;
    std::wstring joinErrorReason;
    std::vector<Member> members;
    std::set<std::wstring> invited;
  };
  struct Session {
    std::wstring room;  // empty until it joins or creates one
    bool invitation = false;
    bool answered = false;
    bool acceptedElsewhere = false;
    std::wstring invitedTo;
  };

  const MessagingScenario& scenario() const;
  bool signedInNow() const;
  RemotePartyInfo partyInfo(const std::wstring& address) const;
  std::wstring ownAddress() const;
  IIMEventListener::IMResult outcomeFor(const std::wstring& address) const;
  void send(std::uint64_t broadcast, const std::wstring& address, const std::wstring& message);
  void answer(const std::wstring& address, const std::wstring& message);
  // `count` messages of the same text, one right after the other.
  void receive(const std::wstring& from, const std::wstring& message, int count);
  void typing(const std::wstring& party, int status);
  void paceIsComposing(std::uint64_t session);
  void schedule(std::int64_t atMs, std::function<void()> work);
  void sayInRoom(const std::wstring& room, const std::wstring& from, const MessagingScenario::Say& say);
  // The room's participants that answer what the user sent them.
  void answerInRoom(const std::wstring& room, const std::list<std::wstring>& recipients);
  Room* findRoom(const std::wstring& name);
  Session* session(ChatSessionHandler* handle);
  // Every session in `room`.
  std::vector<ChatSessionHandler*> sessionsIn(const std::wstring& room) const;
  void toListener(ChatSessionHandler* handle, const char* what, std::function<void(IChatEventListener&)> call);
  void inRoom(const std::wstring& room, const char* what, std::function<void(IInChatroomHandler&)> call);
  // The user in `room` by a join, or by creating it.
  void enter(ChatSessionHandler* handle, Room& room, bool created);
  void leaveRoom(ChatSessionHandler* handle);
  void endSession(ChatSessionHandler* handle);
  void expire(ChatSessionHandler* handle, const std::wstring& reason);
  void joinFailed(ChatSessionHandler* handle, int code, const std::wstring& reason);
  void createFailed(ChatSessionHandler* handle, int code, const std::wstring& reason);
  void memberJoins(const std::wstring& room, const Member& member);
  void memberLeaves(const std::wstring& room, const std::wstring& address);

  SimulatedService& service_;
  Events* events_ = nullptr;
  unsigned generation_ = 0;
  std::map<std::wstring, PartyState> parties_;  // by the party's address
  std::map<InstantMessageHandler*, std::wstring> pending_;
  // One dialog per conversation, by the party's address (key).
  std::map<std::wstring, SipDialog> dialogs_;
  // The conversation's dialog with `address`, made by its first message.
  SipDialog& dialogWith(const std::wstring& address, bool sent);
  // A message of the conversation in `dialog`, logged and told to the facade
  // for `handle`; `startLine()` gives its first line, asked for only when
  // something reads the text.
  template <class StartLine>
  void sipOf(InstantMessageHandler* handle, SipDialog& dialog, bool sent, StartLine startLine,
             const std::string& method, bool newRequest);
  struct Composing {
    std::wstring party;
    bool created = false;
  };
  std::map<std::uint64_t, Composing> composing_;
  std::vector<Room> rooms_;
  std::map<ChatSessionHandler*, Session> sessions_;
  mutable std::mutex seenMutex_;
  std::vector<std::string> typingSeen_;
};

}  // namespace Net
}  // namespace VRQ
