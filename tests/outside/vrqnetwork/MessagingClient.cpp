/*
 * Records the library's messaging and chat callbacks as short text lines that a test can compare,
 * and does the handle keeping a real client would have to do. A sent message gets a Result that
 * listens on its handle until the outcome comes, while a received one is accepted and normally
 * released at once. ChatClient and InvitationClient hold references on chat sessions and give them
 * back when they are destroyed. All of them keep a plain reference to the INetwork, which must
 * outlive them.
 */
#include "MessagingClient.h"

#include <algorithm>

#include "Misc/StringUtils.h"

namespace VRQTest {

using namespace VRQ::Net;

// Code page 65001 is UTF-8.
std::string narrow(const std::wstring& text) { return VRQ::toCodePage(text, 65001); }

// Waits for the result of one sent message, as the client's result handler
// does, and releases the handle when it comes.
class MessagingClient::Result : public IIMEventListener {
 public:
  // Takes over the duty to release the handle. The address is copied as text because later
  // callbacks don't bring it.
  Result(MessagingClient& client, InstantMessageHandler* handler, std::string to)
      : client_(client), handler_(handler), to_(std::move(to)) {}
  // Empty parts are left out: kind 2 with reason "Busy" and no problem key gives "result <address>
  // 2 Busy". The handle is released here and then set to null, which tells the client's destructor
  // not to release it a second time.
  void onMessageResult(const IMResult& result) override {
    client_.lines.push_back("result " + to_ + " " + std::to_string(result.kind) +
                            (result.reason.empty() ? "" : " " + result.reason) +
                            (result.problemKey.empty() ? "" : " " + narrow(result.problemKey)));
    client_.net_.instantMessageHandler_Release(handler_);
    handler_ = nullptr;
  }
  // The line keeps the address the message was sent to, so it can still be matched after the party
  // has changed.
  void onIMPartyChanged(const RemotePartyInfo& party) override {
    client_.lines.push_back("party " + to_ + " " + narrow(party.getNormalizedDisplayName(false, false)));
  }
  InstantMessageHandler* handler() const { return handler_; }

 private:
  MessagingClient& client_;
  InstantMessageHandler* handler_;
  std::string to_;
};

MessagingClient::MessagingClient(INetwork& net) : net_(net) {
  net_.setIMListeners(this);
}

// Unregisters this object first so that no new callback finds it half destroyed. Handles still
// waiting for a result are then detached from their Result before release, because the Result
// objects are freed right after this body.
MessagingClient::~MessagingClient() {
  net_.setIMListeners(nullptr);
  net_.forgetIMIsComposingListener(this);
  if (composing != nullptr) net_.unRegisterIMIsComposingListeners(this, composing);
  for (const auto& r : results_)
    if (r->handler() != nullptr) {
      net_.instantMessageHandler_RegisterListener(r->handler(), nullptr);
      net_.instantMessageHandler_Release(r->handler());
    }
}

// The swap leaves lines empty, so each call returns only what came since the last one.
std::vector<std::string> MessagingClient::take() {
  std::vector<std::string> out;
  out.swap(lines);
  return out;
}

// The Result is stored before it is registered, so the listener pointer has an owner. It lives on
// the heap and stays put when the vector grows, and it is kept after its result until the client
// goes.
void MessagingClient::await(InstantMessageHandler* handler, const IMDetails& details) {
  results_.push_back(std::make_unique<Result>(*this, handler, narrow(details.remoteParty.getSipAddress())));
  net_.instantMessageHandler_RegisterListener(handler, results_.back().get());
}

// Serves both directions: the remote party is the sender of a received message and the recipient
// of a sent one.
void MessagingClient::onIM(InstantMessageHandler* handler, const IMDetails& details) {
  const std::string from = narrow(details.remoteParty.getSipAddress());
  const std::string name = narrow(details.remoteParty.getRawDisplayName());
  if (details.type == IMDetails::Received) {
    lines.push_back("im from " + from + (name.empty() ? "" : " (" + name + ")") + ": " + narrow(details.message));
    net_.instantMessageHandler_Accept(handler);
    // With releaseReceived off, the handle stays unreleased and the test has to release it.
    if (releaseReceived) net_.instantMessageHandler_Release(handler);
    return;
  }
  lines.push_back("sent " + std::to_string(details.type) + " to " + from + ": " + narrow(details.message));
  await(handler, details);
}

void MessagingClient::onBroadcastIM(InstantMessageHandler* handler, const IMDetails& details) {
  lines.push_back("broadcast " + std::to_string(details.type) + " to " + narrow(details.remoteParty.getSipAddress()));
  await(handler, details);
}

// A status other than Active is written as idle.
void MessagingClient::onIsComposingStatusChange(const IsComposingStatusInfo& status) {
  lines.push_back("typing " + narrow(status.remoteParty.getSipAddress()) + " " +
                  (status.status == Active ? "active" : "idle"));
}
void MessagingClient::onIsComposingSessionCreated(IMIsComposingHandler* handler) {
  composing = handler;
  lines.push_back("composing created");
}
// Cleared so that the destructor does not unregister from a session that is already gone.
void MessagingClient::onIsComposingSessionDestroyed() {
  composing = nullptr;
  lines.push_back("composing destroyed");
}
void MessagingClient::onFailedToCreateIMIsComposingSession() { lines.push_back("composing failed"); }
void MessagingClient::onIsComposingReadyForStatusUpdate() { lines.push_back("composing ready"); }

void MessagingClient::onSmsResponse(long requestId, int status, const std::wstring& details) {
  lines.push_back("sms " + std::to_string(requestId) + " " + std::to_string(status) +
                  (details.empty() ? "" : " " + narrow(details)));
}

// With handlers false the four inherited handler pointers are left as they were, and this object
// is only the event listener.
ChatClient::ChatClient(INetwork& net, std::vector<std::string>& log, const std::string& name, bool handlers)
    : net_(net), log_(log), name_(name) {
  if (!handlers) return;
  inChatroomHandler = this;
  joinChatHandler = this;
  chatroomListHandler = this;
  createChatroomHandler = this;
}

// Gives back one reference for each entry of held_, so a session entered twice is released twice.
ChatClient::~ChatClient() {
  for (ChatSessionHandler* s : held_) net_.chatSessionHandler_release(s);
}

void ChatClient::line(const std::string& text) { log_.push_back(name_ + ": " + text); }

// Returns before there is a session: session is set only when onChatSessionCreated runs.
void ChatClient::create() { net_.createChatSession(this); }

// Adds a reference of its own because the caller keeps the one it has. This differs from
// onChatSessionCreated, where the reference comes with the callback and none is added.
void ChatClient::takeOver(ChatSessionHandler* s) {
  net_.chatSessionHandler_addRef(s);
  held_.push_back(s);
  session = s;
  net_.chatSessionHandler_setListener(s, this);
}

// Needs a session from create or takeOver. The reference is not released here: it stays in held_
// until onChatSessionListenerRemoved or the destructor gives it back.
void ChatClient::end() {
  net_.chatSessionHandler_setListener(session, nullptr);
  net_.chatSessionHandler_endSession(session);
}

void ChatClient::onChatSessionCreated(ChatSessionHandler* s) {
  line("created");
  held_.push_back(s);
  session = s;
  net_.chatSessionHandler_setListener(s, this);
}
void ChatClient::onChatSessionExpired(const std::wstring& reason) {
  line("expired" + (reason.empty() ? "" : " " + narrow(reason)));
}
// Releases what held_ contains and empties it, so the destructor finds nothing left to release.
void ChatClient::onChatSessionListenerRemoved() {
  line("removed");
  for (ChatSessionHandler* s : held_) net_.chatSessionHandler_release(s);
  held_.clear();
  session = nullptr;
}
// In a client named "alice", a private "hi" from bob becomes "alice: private bob: hi".
void ChatClient::onChatMessage(const ChatMessage& m) {
  line(std::string(m.privateMessage ? "private " : "") + (m.systemMessage ? "system " : "") + narrow(m.sender) +
       ": " + narrow(m.message));
}
// An empty recipient list means the message went to the whole room. Otherwise each name brings its
// own leading space, as in "send result 0 to bob carol".
void ChatClient::onChatMessageResult(const ChatMessageResult& result, const std::list<std::wstring>& recipients) {
  std::string to;
  for (const auto& r : recipients) to += " " + narrow(r);
  line("send result " + std::to_string(result.code) + (to.empty() ? " to all" : " to" + to));
}
void ChatClient::onParticipantList(const std::list<ChatParticipantEntry>& participants) {
  std::string list;
  for (const auto& p : participants) list += " [" + narrow(p.name) + "|" + narrow(p.address) + "]";
  line("participants" + list);
}
void ChatClient::onTopic(const std::wstring& topic, const std::wstring& by) {
  line("topic " + narrow(topic) + (by.empty() ? "" : " by " + narrow(by)));
}
void ChatClient::onTopicRejected() { line("topic rejected"); }
// An event other than Joined is written as left.
void ChatClient::onParticipantEvent(int event, const std::wstring& participant) {
  line(narrow(participant) + (event == Joined ? " joined" : " left"));
}
void ChatClient::onInvitationResponse(int type, const std::wstring& invitee, const std::wstring& response) {
  line("invitation " + std::to_string(type) + " " + narrow(invitee) + (response.empty() ? "" : ": " + narrow(response)));
}
void ChatClient::onJoinedRoom(const std::wstring& room, int type) {
  line("joined " + narrow(room) + " " + std::to_string(type));
}
void ChatClient::onJoinRoomFailed(int error, const std::wstring& details) {
  line("join failed " + std::to_string(error) + " " + narrow(details));
}
// A room "lobby" with 3 users and a password is written as "lobby(3,password)", and an empty list
// gives just "rooms".
void ChatClient::onRoomList(const std::list<ChatroomListEntry>& rooms) {
  std::string list;
  for (const auto& r : rooms)
    list += " " + narrow(r.name) + "(" + std::to_string(r.userCount) + (r.passwordProtected ? ",password" : "") + ")";
  line("rooms" + list);
}
void ChatClient::onRoomListError(int error) { line("room list error " + std::to_string(error)); }
void ChatClient::onRoomCreated(const std::wstring& room, int type) {
  line("created room " + narrow(room) + " " + std::to_string(type));
}
// Writes the error as text from errorToString, unlike the join and room list failures, which write
// the number.
void ChatClient::onRoomCreateFailed(int error, const std::wstring& reason) {
  line("create failed " + errorToString(error) + " " + narrow(reason));
}

// Gives back the reference that came with each invitation. A client that took such a session over
// has added its own and releases that separately.
InvitationClient::~InvitationClient() {
  for (ChatSessionHandler* s : sessions) net_.chatSessionHandler_release(s);
}

void InvitationClient::onInvite(const std::wstring& inviter, const std::wstring& room, ChatSessionHandler* session) {
  lines.push_back("invite from " + narrow(inviter) + " to " + narrow(room));
  sessions.push_back(session);
}

}  // namespace VRQTest
