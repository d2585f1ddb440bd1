#include "vrqnetwork/SimulatedMessaging.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/SecureWString.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQ {
namespace Net {

namespace {

using IMDetails = INewMessageListener::IMDetails;
using IMResult = IIMEventListener::IMResult;

const MessagingScenario& noMessaging() {
  static const MessagingScenario empty;
  return empty;
}

// Parties are kept by their address without scheme, parameters or case.
std::wstring key(const std::wstring& address) {
  std::wstring k = extractUserAtDomain(address, true);
  for (wchar_t& c : k) c = static_cast<wchar_t>(towlower(c));
  return k;
}

// "Room "name" ..." texts name the room between double quotes, which is
// where the client reads it from.
std::wstring quoted(const wchar_t* before, const std::wstring& room, const wchar_t* after) {
  return before + (L"\"" + room + L"\"") + after;
}

// The server's rule for topics: no ";" or "|", under 50 characters.
bool topicAllowed(const std::wstring& topic) {
  return topic.size() < 50 && topic.find_first_of(L";|") == std::wstring::npos;
}

// The display name inside the name text's quotes, else the address.
std::wstring shownName(const std::wstring& nameText, const std::wstring& address) {
  std::size_t first = nameText.find(L'"');
  std::size_t last = nameText.rfind(L'"');
  if (first != std::wstring::npos && last > first + 1) return nameText.substr(first + 1, last - first - 1);
  return address;
}

}  // namespace

SimulatedMessaging::SimulatedMessaging(SimulatedService& service) : service_(service) {}

SimulatedMessaging::~SimulatedMessaging() = default;

void SimulatedMessaging::startMessaging(Events* events) { events_ = events; }

const MessagingScenario& SimulatedMessaging::scenario() const {
  return service_.scenario_.messaging ? *service_.scenario_.messaging : noMessaging();
}

bool SimulatedMessaging::signedInNow() const {
  return service_.reg_ == SimulatedService::Reg::Registered && service_.generation_ == generation_;
}

std::wstring SimulatedMessaging::ownAddress() const {
  if (service_.user_ == nullptr) return L"";
  return L"sip:" + service_.user_->name + L"@" + service_.user_->domain;
}

std::vector<std::string> SimulatedMessaging::typingSeen() const {
  std::lock_guard<std::mutex> lock(seenMutex_);
  return typingSeen_;
}

void SimulatedMessaging::schedule(std::int64_t atMs, std::function<void()> work) {
  const unsigned g = generation_;
  service_.after(atMs, [this, g, work] {
    if (g == generation_ && signedInNow()) work();
  });
}

// --- Sign-in and sign-out ----------------------------------------------------

void SimulatedMessaging::signedIn(unsigned generation) {
  generation_ = generation;
  const MessagingScenario& m = scenario();
  parties_.clear();
  for (const auto& p : m.parties) parties_[key(p.address)] = PartyState{p.online, p.name, 0};
  rooms_.clear();
  for (const auto& r : m.chat.rooms) {
    Room room;
    room.name = r.name;
    room.type = r.type;
    room.password = r.password;
    room.topic = r.topic;
    room.capacity = r.capacity;
    room.joinErrorCode = r.joinErrorCode;
    room.joinErrorReason = r.joinErrorReason;
    rooms_.push_back(std::move(room));
  }
  for (const auto& p : m.parties) {
    const std::wstring address = p.address;
    for (const auto& step : p.presence)
      schedule(step.atMs, [this, address, step] { parties_[key(address)].online = step.online; });
    for (const auto& say : p.says) {
      // A burst all at once is one step of the clock.
      const int steps = say.everyMs == 0 ? 1 : say.count;
      const int each = say.everyMs == 0 ? say.count : 1;
      for (int i = 0; i < steps; ++i)
        schedule(say.atMs + i * say.everyMs, [this, address, say, each] {
          if (parties_[key(address)].online) receive(address, say.text, each);
        });
    }
    for (const auto& rename : p.renames)
      schedule(rename.atMs, [this, address, rename] {
        parties_[key(address)].name = rename.name;
        // Exchanges still open with the party learn its new name.
        for (const auto& open : pending_)
          if (key(open.second) == key(address)) events_->onIMPartyChanged(open.first, partyInfo(address));
      });
    for (const auto& inv : p.invites)
      schedule(inv.atMs, [this, address, inv] {
        if (!parties_[key(address)].online) return;
        ChatSessionHandler* handle = events_->newChatSession();
        Session& s = sessions_[handle];
        s.invitation = true;
        s.invitedTo = inv.room;
        s.acceptedElsewhere = inv.acceptedElsewhere;
        if (Room* room = findRoom(inv.room)) room->invited.insert(key(ownAddress()));
        service_.sip(false, "MESSAGE " + toCodePage(ownAddress(), 65001) +
                                " SIP/2.0\r\nContent-Type: "
                                "application/x-chat-invitation");
        events_->onChatInvitation(address, inv.room, handle);
        schedule(scenario().chat.invitationTimeoutMs, [this, handle] {
          Session* open = session(handle);
          if (open != nullptr && open->invitation && !open->answered) expire(handle, L"The invitation has expired");
        });
      });
  }
  for (const auto& r : m.chat.rooms)
    for (const auto& who : r.participants) {
      const std::wstring room = r.name;
      const Member member{who.address, who.name};
      schedule(who.joinMs, [this, room, member] { memberJoins(room, member); });
      for (const auto& say : who.says)
        for (int i = 0; i < say.count; ++i)
          schedule(say.atMs + i * say.everyMs, [this, room, member, say] { sayInRoom(room, member.address, say); });
      if (who.leaveMs >= 0) schedule(who.leaveMs, [this, room, member] { memberLeaves(room, member.address); });
    }
  for (const auto& expiry : m.chat.expiries)
    schedule(expiry.atMs, [this, expiry] {
      std::vector<ChatSessionHandler*> open;
      for (const auto& s : sessions_) open.push_back(s.first);
      for (ChatSessionHandler* handle : open) expire(handle, expiry.reason);
    });
}

void SimulatedMessaging::signedOut() {
  // Messages still on their way fail; sessions end without a reason.
  std::map<InstantMessageHandler*, std::wstring> pending;
  pending.swap(pending_);
  for (const auto& open : pending) {
    IMResult result;
    result.kind = IMResult::RegistrationProblem;
    events_->onMessageResult(open.first, result);
    events_->releaseInstantMessage(open.first);
  }
  std::vector<ChatSessionHandler*> open;
  for (const auto& s : sessions_) open.push_back(s.first);
  for (ChatSessionHandler* handle : open) expire(handle, L"");
  std::map<std::uint64_t, Composing> composing;
  composing.swap(composing_);
  for (const auto& c : composing) events_->onIsComposingSessionDestroyed(c.first);
}

void SimulatedMessaging::releaseAll() {
  for (const auto& open : pending_) events_->releaseInstantMessage(open.first);
  pending_.clear();
  for (const auto& s : sessions_) events_->releaseChatSession(s.first);
  sessions_.clear();
}

// --- Instant messages ----------------------------------------------------------

RemotePartyInfo SimulatedMessaging::partyInfo(const std::wstring& address) const {
  RemotePartyInfo party;
  party.setUserInfo(address, 0);
  auto it = parties_.find(key(address));
  if (it != parties_.end()) party.setRawDisplayName(it->second.name);
  return party;
}

IMResult SimulatedMessaging::outcomeFor(const std::wstring& address) const {
  IMResult result;
  if (!signedInNow()) {
    result.kind = IMResult::RegistrationProblem;
    return result;
  }
  auto it = parties_.find(key(address));
  if (it == parties_.end()) {
    // Another user of the service is signed out; anyone else is unknown.
    bool user = false;
    for (const auto& u : service_.scenario_.users)
      user = user || equalsSipAddress(L"sip:" + u.name + L"@" + u.domain, address);
    result.kind = user ? IMResult::UserUnavailable : IMResult::UserUnknown;
    return result;
  }
  if (!it->second.online) {
    result.kind = IMResult::UserUnavailable;
    return result;
  }
  const MessagingScenario::Party* p = scenario().findParty(address);
  result.kind = p->resultKind;
  result.reason = p->resultReason;
  result.problemKey = p->problemKey;
  return result;
}

namespace {

// The final response that gives a sent message its result.
std::string responseLineOf(int kind) {
  switch (kind) {
    case IMResult::Delivered:
      return "SIP/2.0 200 OK";
    case IMResult::UserUnavailable:
      return "SIP/2.0 480 Temporarily Unavailable";
    case IMResult::BusyHere:
      return "SIP/2.0 486 Busy Here";
    case IMResult::UserUnknown:
      return "SIP/2.0 404 Not Found";
    case IMResult::RequestTimedOut:
      return "SIP/2.0 408 Request Timeout";
    case IMResult::NotSupported:
      return "SIP/2.0 415 Unsupported Media Type";
    default:
      return "SIP/2.0 500 Server Internal Error";
  }
}

}  // namespace

SipDialog& SimulatedMessaging::dialogWith(const std::wstring& address, bool sent) {
  SipDialog& d = dialogs_[key(address)];
  if (d.empty()) {
    const MessagingScenario::Party* p = scenario().findParty(address);
    d = service_.newDialog(addSipUrlScheme(address, 0), p != nullptr ? p->name : std::wstring(), !sent);
  }
  return d;
}

template <class StartLine>
void SimulatedMessaging::sipOf(InstantMessageHandler* handle, SipDialog& dialog, bool sent, StartLine startLine,
                               const std::string& method, bool newRequest) {
  // The text is written only where something reads it; the dialog counts
  // its requests all the same, so a log started later reads true numbers.
  if (!events_->sipTextRead()) {
    if (newRequest) ++dialog.lastCseq;
    return;
  }
  const std::string message = service_.sessionSip(dialog, sent, startLine(), method, newRequest);
  events_->onSipDialog(handle, dialog, message);
}

void SimulatedMessaging::sendIM(const std::wstring& address, const std::wstring& message) {
  service_.post([this, address, message] { send(0, address, message); });
}

void SimulatedMessaging::sendBroadcastIM(std::uint64_t broadcast, const std::vector<std::wstring>& recipients,
                                         const std::wstring& message) {
  service_.post([this, broadcast, recipients, message] {
    for (const std::wstring& to : recipients) send(broadcast, to, message);
  });
}

void SimulatedMessaging::send(std::uint64_t broadcast, const std::wstring& address, const std::wstring& message) {
  InstantMessageHandler* handle = events_->newInstantMessage();
  auto details = std::make_shared<IMDetails>();
  details->remoteParty = partyInfo(address);
  details->message = message;
  details->type = broadcast == 0 ? IMDetails::Sent : IMDetails::SentUnshown;
  sipOf(handle, dialogWith(address, true), true,
        [&address] { return "MESSAGE " + toCodePage(addSipUrlScheme(address, 0), 65001) + " SIP/2.0"; }, "MESSAGE",
        true);
  if (broadcast == 0)
    events_->onIM(handle, details);
  else
    events_->onBroadcastIM(broadcast, handle, details);
  pending_[handle] = address;
  service_.after(scenario().resultMs, [this, handle, address, message] {
    auto it = pending_.find(handle);
    if (it == pending_.end()) return;  // failed at a sign-out already
    pending_.erase(it);
    IMResult result = outcomeFor(address);
    sipOf(handle, dialogWith(address, false), false, [&result] { return responseLineOf(result.kind); }, "MESSAGE",
          false);
    events_->onMessageResult(handle, result);
    events_->releaseInstantMessage(handle);
    if (result.kind == IMResult::Delivered) answer(address, message);
  });
}

void SimulatedMessaging::answer(const std::wstring& address, const std::wstring& message) {
  const MessagingScenario::Party* p = scenario().findParty(address);
  if (p == nullptr || (!p->echo && p->replies.empty())) return;
  PartyState& state = parties_[key(address)];
  const std::wstring text = p->echo ? message : p->replies[state.nextReply++ % p->replies.size()];
  const std::wstring from = p->address;
  if (p->typingMs > 0) {
    schedule(p->replyMs - p->typingMs, [this, from] { typing(from, IIMIsComposingListener::Active); });
  }
  const bool typed = p->typingMs > 0;
  schedule(p->replyMs, [this, from, text, typed] {
    if (!parties_[key(from)].online) return;
    if (typed) typing(from, IIMIsComposingListener::Idle);
    receive(from, text, 1);
  });
}

void SimulatedMessaging::receive(const std::wstring& from, const std::wstring& message, int count) {
  auto details = std::make_shared<IMDetails>();
  details->remoteParty = partyInfo(from);
  details->type = IMDetails::Received;
  details->message = message;
  // One look-up of the conversation for the whole burst.
  SipDialog& dialog = dialogWith(from, false);
  for (int i = 0; i < count; ++i) {
    InstantMessageHandler* handle = events_->newInstantMessage();
    sipOf(handle, dialog, false, [this] { return "MESSAGE " + toCodePage(ownAddress(), 65001) + " SIP/2.0"; },
          "MESSAGE", true);
    events_->onIM(handle, details);
    // The client holds its own reference now; nothing more is owed on it.
    events_->releaseInstantMessage(handle);
  }
}

// The service counts a message as taken when it hands it over; an accept
// adds nothing it would act on.
void SimulatedMessaging::acceptIM(InstantMessageHandler* /*handler*/) {}

// --- Is-composing ------------------------------------------------------------------

void SimulatedMessaging::registerIsComposing(std::uint64_t session, const std::wstring& partyAddress) {
  service_.post([this, session, partyAddress] {
    if (!signedInNow()) {
      events_->onFailedToCreateIsComposingSession(session);
      return;
    }
    composing_[session] = Composing{partyAddress, true};
    events_->onIsComposingSessionCreated(session);
    paceIsComposing(session);
  });
}

void SimulatedMessaging::paceIsComposing(std::uint64_t session) {
  // The library asks for the local state at its own pace, while it lasts.
  schedule(scenario().isComposingPaceMs, [this, session] {
    if (composing_.count(session) == 0) return;
    events_->onIsComposingReadyForStatusUpdate(session);
    paceIsComposing(session);
  });
}

void SimulatedMessaging::unregisterIsComposing(std::uint64_t session) {
  service_.post([this, session] {
    // One outstanding or already ended ends all the same.
    composing_.erase(session);
    events_->onIsComposingSessionDestroyed(session);
  });
}

void SimulatedMessaging::notifyIsComposing(std::uint64_t session, int status) {
  service_.post([this, session, status] {
    auto it = composing_.find(session);
    if (it == composing_.end()) return;
    std::lock_guard<std::mutex> lock(seenMutex_);
    typingSeen_.push_back(toCodePage(it->second.party, 65001) + " " + std::to_string(status));
  });
}

void SimulatedMessaging::notifyIsComposingResetState(std::uint64_t session) {
  service_.post([this, session] {
    auto it = composing_.find(session);
    if (it == composing_.end()) return;
    std::lock_guard<std::mutex> lock(seenMutex_);
    typingSeen_.push_back(toCodePage(it->second.party, 65001) + " reset");
  });
}

void SimulatedMessaging::notifyIsComposingPartyChange(std::uint64_t session, const std::wstring& partyAddress) {
  service_.post([this, session, partyAddress] {
    auto it = composing_.find(session);
    if (it != composing_.end()) it->second.party = partyAddress;
  });
}

void SimulatedMessaging::typing(const std::wstring& party, int status) {
  IIMIsComposingListener::IsComposingStatusInfo info;
  info.remoteParty = partyInfo(party);
  info.status = status;
  for (const auto& c : composing_)
    if (equalsSipAddress(c.second.party, party)) events_->onIsComposingStatusChange(c.first, info);
}

// --- Chat sessions -------------------------------------------------------------------

SimulatedMessaging::Room* SimulatedMessaging::findRoom(const std::wstring& name) {
  for (Room& room : rooms_)
    if (equalsIgnoreCase(room.name, name)) return &room;
  return nullptr;
}

SimulatedMessaging::Session* SimulatedMessaging::session(ChatSessionHandler* handle) {
  auto it = sessions_.find(handle);
  return it == sessions_.end() ? nullptr : &it->second;
}

std::vector<ChatSessionHandler*> SimulatedMessaging::sessionsIn(const std::wstring& room) const {
  std::vector<ChatSessionHandler*> in;
  for (const auto& s : sessions_)
    if (!s.second.room.empty() && equalsIgnoreCase(s.second.room, room)) in.push_back(s.first);
  return in;
}

void SimulatedMessaging::toListener(ChatSessionHandler* handle, const char* what,
                                    std::function<void(IChatEventListener&)> call) {
  events_->toChatListener(handle, what, std::move(call));
}

void SimulatedMessaging::inRoom(const std::wstring& room, const char* what,
                                std::function<void(IInChatroomHandler&)> call) {
  for (ChatSessionHandler* handle : sessionsIn(room))
    toListener(handle, what, [call](IChatEventListener& l) {
      if (l.inChatroomHandler != nullptr) call(*l.inChatroomHandler);
    });
}

void SimulatedMessaging::createChatSession(std::uint64_t request) {
  service_.post([this, request] {
    if (!signedInNow()) {
      events_->onChatSessionCreateFailed(request, L"Not signed in");
      return;
    }
    schedule(scenario().chat.answerMs, [this, request] {
      ChatSessionHandler* handle = events_->newChatSession();
      sessions_[handle] = Session();
      events_->onChatSessionCreated(request, handle);
    });
  });
}

void SimulatedMessaging::requestRoomList(ChatSessionHandler* handle) {
  service_.post([this, handle] {
    schedule(scenario().chat.answerMs, [this, handle] {
      if (session(handle) == nullptr) return;
      const int error = scenario().chat.roomListError;
      std::list<ChatroomListEntry> rooms;
      // Rooms entered by invitation only are not listed.
      for (const Room& room : rooms_)
        if (room.type != Chatroom_Private)
          rooms.push_back(
              ChatroomListEntry{room.name, static_cast<int>(room.members.size()), room.type == Chatroom_Password});
      toListener(handle, "onRoomList", [error, rooms](IChatEventListener& l) {
        if (l.chatroomListHandler == nullptr) return;
        if (error >= 0)
          l.chatroomListHandler->onRoomListError(error);
        else if (rooms.empty())
          l.chatroomListHandler->onRoomListError(IChatroomListHandler::NoRooms);
        else
          l.chatroomListHandler->onRoomList(rooms);
      });
    });
  });
}

void SimulatedMessaging::joinFailed(ChatSessionHandler* handle, int code, const std::wstring& reason) {
  toListener(handle, "onJoinRoomFailed", [code, reason](IChatEventListener& l) {
    if (l.joinChatHandler != nullptr) l.joinChatHandler->onJoinRoomFailed(code, reason);
  });
}

void SimulatedMessaging::enter(ChatSessionHandler* handle, Room& room, bool created) {
  session(handle)->room = room.name;
  room.members.push_back(Member{ownAddress(), L""});
  const std::wstring name = room.name;
  const int type = room.type;
  toListener(handle, created ? "onRoomCreated" : "onJoinedRoom", [name, type, created](IChatEventListener& l) {
    if (created && l.createChatroomHandler != nullptr) l.createChatroomHandler->onRoomCreated(name, type);
    if (!created && l.joinChatHandler != nullptr) l.joinChatHandler->onJoinedRoom(name, type);
  });
}

void SimulatedMessaging::joinRoom(ChatSessionHandler* handle, const std::wstring& roomName,
                                  const SelfCleanWString& password) {
  service_.post([this, handle, roomName, password] {
    schedule(scenario().chat.answerMs, [this, handle, roomName, password] {
      Session* s = session(handle);
      if (s == nullptr) return;
      using J = IJoinChatHandler;
      Room* room = findRoom(roomName);
      if (!s->room.empty()) return joinFailed(handle, J::OtherError, quoted(L"Already in the ", s->room, L" room"));
      if (room == nullptr) return joinFailed(handle, J::RoomNotExist, quoted(L"The ", roomName, L" room does not exist"));
      if (room->joinErrorCode >= 0) return joinFailed(handle, room->joinErrorCode, room->joinErrorReason);
      if (room->type == Chatroom_Private && room->invited.count(key(ownAddress())) == 0)
        return joinFailed(handle, J::InviteOnly, quoted(L"The ", room->name, L" room is by invitation only"));
      if (room->type == Chatroom_Password) {
        if (password.empty())
          return joinFailed(handle, J::PasswordRequired, quoted(L"The ", room->name, L" room needs a password"));
        // Compared as the secure strings they are; neither is copied out.
        if (password != room->password)
          return joinFailed(handle, J::InvalidPassword, quoted(L"Wrong password for the ", room->name, L" room"));
      }
      if (room->capacity > 0 && static_cast<int>(room->members.size()) >= room->capacity)
        return joinFailed(handle, J::RoomFull, quoted(L"The ", room->name, L" room is full"));
      enter(handle, *room, false);
    });
  });
}

void SimulatedMessaging::createFailed(ChatSessionHandler* handle, int code, const std::wstring& reason) {
  toListener(handle, "onRoomCreateFailed", [code, reason](IChatEventListener& l) {
    if (l.createChatroomHandler != nullptr) l.createChatroomHandler->onRoomCreateFailed(code, reason);
  });
}

void SimulatedMessaging::createRoom(ChatSessionHandler* handle, const std::wstring& roomName, bool privateRoom,
                                    const SelfCleanWString& password) {
  service_.post([this, handle, roomName, privateRoom, password] {
    schedule(scenario().chat.answerMs, [this, handle, roomName, privateRoom, password] {
      Session* s = session(handle);
      if (s == nullptr) return;
      using C = ICreateChatroomHandler;
      const MessagingScenario::ChatServer& chat = scenario().chat;
      if (chat.createErrorCode >= 0) return createFailed(handle, chat.createErrorCode, chat.createErrorReason);
      if (!s->room.empty()) return createFailed(handle, C::AlreadyInRoom, quoted(L"Already in the ", s->room, L" room"));
      if (roomName.empty() || roomName.find_first_of(L" \t\"") != std::wstring::npos)
        return createFailed(handle, C::InvalidRoomName, quoted(L"The room name ", roomName, L" is not valid"));
      if (password.str().find_first_of(L" \t") != std::wstring::npos)
        return createFailed(handle, C::InvalidPassword, L"The password is not valid");
      if (findRoom(roomName) != nullptr)
        return createFailed(handle, C::RoomAlreadyExists, quoted(L"Room ", roomName, L" already exists"));
      if (chat.maxRooms > 0 && static_cast<int>(rooms_.size()) >= chat.maxRooms)
        return createFailed(handle, C::MaxRoomsCreated, L"The server holds as many rooms as it can");
      Room room;
      room.name = roomName;
      room.type = privateRoom ? Chatroom_Private : password.empty() ? Chatroom_Public : Chatroom_Password;
      room.password = password;
      rooms_.push_back(std::move(room));
      enter(handle, rooms_.back(), true);
    });
  });
}

void SimulatedMessaging::requestParticipantList(ChatSessionHandler* handle) {
  service_.post([this, handle] {
    schedule(scenario().chat.answerMs, [this, handle] {
      Session* s = session(handle);
      Room* room = s == nullptr ? nullptr : findRoom(s->room);
      if (room == nullptr) return;
      std::list<ChatParticipantEntry> list;
      for (const Member& m : room->members) {
        std::wstring name = m.nameText;
        if (m.address == ownAddress() && service_.user_ != nullptr && !service_.user_->displayName.empty())
          name = L"\"" + service_.user_->displayName + L"\" <" + m.address + L">";
        list.push_back(ChatParticipantEntry{name, m.address});
      }
      const std::wstring topic = room->topic;
      toListener(handle, "onParticipantList", [topic, list](IChatEventListener& l) {
        if (l.inChatroomHandler == nullptr) return;
        if (!topic.empty()) l.inChatroomHandler->onTopic(topic, L"");
        l.inChatroomHandler->onParticipantList(list);
      });
    });
  });
}

void SimulatedMessaging::sendChatMessage(ChatSessionHandler* handle, const std::list<std::wstring>& recipients,
                                         const std::wstring& message) {
  service_.post([this, handle, recipients, message] {
    schedule(scenario().chat.answerMs, [this, handle, recipients, message] {
      Session* s = session(handle);
      if (s == nullptr) return;
      ChatMessageResult result;
      if (s->room.empty())
        result.code = ChatMessageResult::NotInRoom;
      else if (static_cast<int>(message.size()) > scenario().chat.maxMessageLength)
        result.code = ChatMessageResult::TooLong;
      toListener(handle, "onChatMessageResult", [result, recipients](IChatEventListener& l) {
        if (l.inChatroomHandler != nullptr) l.inChatroomHandler->onChatMessageResult(result, recipients);
      });
      if (result.code == ChatMessageResult::Sent) answerInRoom(s->room, recipients);
    });
  });
}

void SimulatedMessaging::answerInRoom(const std::wstring& room, const std::list<std::wstring>& recipients) {
  for (const MessagingScenario::Room& r : scenario().chat.rooms) {
    if (!equalsIgnoreCase(r.name, room)) continue;
    for (const MessagingScenario::Participant& who : r.participants) {
      if (who.reply.empty()) continue;
      if (!recipients.empty() && std::find(recipients.begin(), recipients.end(), who.address) == recipients.end())
        continue;
      MessagingScenario::Say say;
      say.text = who.reply;
      say.privately = !recipients.empty();
      const std::wstring roomName = room;
      const std::wstring from = who.address;
      schedule(who.replyMs, [this, roomName, from, say] { sayInRoom(roomName, from, say); });
    }
  }
}

void SimulatedMessaging::sayInRoom(const std::wstring& room, const std::wstring& from,
                                   const MessagingScenario::Say& say) {
  Room* r = findRoom(room);
  if (r == nullptr) return;
  bool present = false;
  for (const Member& m : r->members) present = present || m.address == from;
  if (!present) return;
  ChatMessage message;
  message.privateMessage = say.privately;
  message.sender = L"<b>" + from + L"</b>";
  message.message = say.text;
  inRoom(room, "onChatMessage", [message](IInChatroomHandler& h) { h.onChatMessage(message); });
}

void SimulatedMessaging::memberJoins(const std::wstring& room, const Member& member) {
  Room* r = findRoom(room);
  if (r == nullptr) return;
  r->members.push_back(member);
  const std::wstring shown = shownName(member.nameText, member.address);
  inRoom(room, "onParticipantEvent",
         [shown](IInChatroomHandler& h) { h.onParticipantEvent(IInChatroomHandler::Joined, shown); });
}

void SimulatedMessaging::memberLeaves(const std::wstring& room, const std::wstring& address) {
  Room* r = findRoom(room);
  if (r == nullptr) return;
  for (auto it = r->members.begin(); it != r->members.end(); ++it)
    if (it->address == address) {
      const std::wstring shown = shownName(it->nameText, it->address);
      r->members.erase(it);
      inRoom(room, "onParticipantEvent",
             [shown](IInChatroomHandler& h) { h.onParticipantEvent(IInChatroomHandler::Left, shown); });
      return;
    }
}

void SimulatedMessaging::invite(ChatSessionHandler* handle, const std::list<std::wstring>& invitees) {
  service_.post([this, handle, invitees] {
    schedule(scenario().chat.answerMs, [this, handle, invitees] {
      Session* s = session(handle);
      if (s == nullptr || s->room.empty()) return;
      const std::wstring roomName = s->room;
      for (const std::wstring& invitee : invitees) {
        auto respond = [this, handle, invitee](int type, const std::wstring& response) {
          toListener(handle, "onInvitationResponse", [type, invitee, response](IChatEventListener& l) {
            if (l.inChatroomHandler != nullptr) l.inChatroomHandler->onInvitationResponse(type, invitee, response);
          });
        };
        const MessagingScenario::Party* p = scenario().findParty(invitee);
        if (p == nullptr || !parties_[key(invitee)].online) {
          respond(IInChatroomHandler::InviteeUnavailable, L"");
          continue;
        }
        if (Room* room = findRoom(roomName)) room->invited.insert(key(invitee));
        respond(IInChatroomHandler::InvitationSent, L"");
        const std::int64_t wait = p->answer == MessagingScenario::Party::NoAnswer ? scenario().chat.invitationTimeoutMs
                                                                                   : p->answerMs;
        const int answer = p->answer;
        const std::wstring reason = p->declineReason;
        const Member member{p->address, p->name.empty() ? L"" : L"\"" + p->name + L"\" <" + p->address + L">"};
        schedule(wait, [this, handle, roomName, member, answer, reason, respond] {
          if (session(handle) == nullptr) return;
          if (answer == MessagingScenario::Party::Accept)
            memberJoins(roomName, member);
          else if (answer == MessagingScenario::Party::Decline)
            respond(IInChatroomHandler::Declined, reason);
          else
            respond(IInChatroomHandler::NoResponse, L"");
        });
      }
    });
  });
}

void SimulatedMessaging::setTopic(ChatSessionHandler* handle, const std::wstring& topic) {
  service_.post([this, handle, topic] {
    schedule(scenario().chat.answerMs, [this, handle, topic] {
      Session* s = session(handle);
      Room* room = s == nullptr ? nullptr : findRoom(s->room);
      if (room == nullptr) return;
      if (!topicAllowed(topic)) {
        toListener(handle, "onTopicRejected", [](IChatEventListener& l) {
          if (l.inChatroomHandler != nullptr) l.inChatroomHandler->onTopicRejected();
        });
        return;
      }
      room->topic = topic;
      const std::wstring who =
          service_.user_ != nullptr && !service_.user_->displayName.empty() ? service_.user_->displayName : ownAddress();
      inRoom(room->name, "onTopic", [topic, who](IInChatroomHandler& h) { h.onTopic(topic, who); });
    });
  });
}

void SimulatedMessaging::respondToInvitation(ChatSessionHandler* handle, bool decline, const std::wstring& reason) {
  service_.post([this, handle, decline, reason] {
    Session* s = session(handle);
    if (s == nullptr || !s->invitation || s->answered) {
      VRQ_TRACE_ERROR("An answer to an invitation that is not open");
      return;
    }
    s->answered = true;
    if (decline) {
      VRQ_TRACE(DbgMsg::EntryId, "invitation declined" << (reason.empty() ? "" : " with a reason"));
      endSession(handle);
      return;
    }
    schedule(scenario().chat.answerMs, [this, handle] {
      Session* open = session(handle);
      if (open == nullptr) return;
      if (open->acceptedElsewhere)
        return joinFailed(handle, IJoinChatHandler::AlreadyAccepted,
                          quoted(L"The invitation to the ", open->invitedTo, L" room was taken on another client"));
      Room* room = findRoom(open->invitedTo);
      if (room == nullptr)
        return joinFailed(handle, IJoinChatHandler::RoomNotExist, quoted(L"The ", open->invitedTo, L" room does not exist"));
      if (room->capacity > 0 && static_cast<int>(room->members.size()) >= room->capacity)
        return joinFailed(handle, IJoinChatHandler::RoomFull, quoted(L"The ", room->name, L" room is full"));
      enter(handle, *room, false);
    });
  });
}

void SimulatedMessaging::leaveRoom(ChatSessionHandler* handle) {
  Session* s = session(handle);
  if (s == nullptr || s->room.empty()) return;
  Room* room = findRoom(s->room);
  s->room.clear();
  if (room == nullptr) return;
  for (auto it = room->members.begin(); it != room->members.end(); ++it)
    if (it->address == ownAddress()) {
      room->members.erase(it);
      break;
    }
}

void SimulatedMessaging::endSession(ChatSessionHandler* handle) {
  leaveRoom(handle);
  sessions_.erase(handle);
  events_->releaseChatSession(handle);
}

void SimulatedMessaging::endChatSession(ChatSessionHandler* handle) {
  service_.post([this, handle] {
    if (session(handle) != nullptr) endSession(handle);
  });
}

void SimulatedMessaging::expire(ChatSessionHandler* handle, const std::wstring& reason) {
  if (session(handle) == nullptr) return;
  toListener(handle, "onChatSessionExpired", [reason](IChatEventListener& l) { l.onChatSessionExpired(reason); });
  endSession(handle);
}

// --- SMS ------------------------------------------------------------------------------

void SimulatedMessaging::sendSms(long requestId, const std::wstring& sender, const std::wstring& recipients,
                                 const std::wstring& message) {
  service_.post([this, requestId, sender, recipients, message] {
    const MessagingScenario::Sms& sms = scenario().sms;
    int status = ISmsResponseListener::kAccepted;
    std::wstring details;
    bool knownSender = false;
    for (const auto& s : sms.senders) knownSender = knownSender || s == sender;
    if (!signedInNow()) {
      status = 503;
      details = L"Not signed in";
    } else if (!knownSender) {
      status = 403;
      details = L"Sender number " + sender + L" is not allowed";
    } else {
      std::size_t count = 0;
      for (std::wstring to : tokenizeString(recipients, L";")) {
        to = trim(to);
        if (to.empty()) continue;
        ++count;
        bool allowed = sms.destinations.empty();
        for (const auto& d : sms.destinations) allowed = allowed || d == to;
        if (!allowed) {
          status = 400;
          details = sms.rejection;
        }
      }
      if (count == 0 || message.empty()) {
        status = 400;
        details = count == 0 ? L"No destination" : L"Empty message";
      }
    }
    service_.after(sms.answerMs, [this, requestId, status, details] {
      events_->onSmsResponse(requestId, status, details);
    });
  });
}

}  // namespace Net
}  // namespace VRQ
