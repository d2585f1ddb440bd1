#include "ScenarioMessaging.h"

#include <initializer_list>

#include "Misc/StringUtils.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Net {

namespace {

using nlohmann::json;

// Ten days, as for the other steps of a scenario.
constexpr std::int64_t kMaxDelayMs = 10LL * 24 * 3600 * 1000;

class In {
 public:
  explicit In(const ScenarioFail& fail) : fail_(fail) {}

  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    fail_(path, what);
    throw std::logic_error("scenario fault not thrown");
  }
  void keys(const json& v, const std::string& p, std::initializer_list<const char*> known) const {
    if (!v.is_object()) fail(p, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
  }
  const json* find(const json& v, const char* key) const {
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
  }
  // Each element of the array at `key`, with its path.
  template <class F>
  void each(const json& v, const std::string& p, const char* key, F f) const {
    const json* a = find(v, key);
    if (a == nullptr) return;
    if (!a->is_array()) fail(p + "/" + key, "expected an array");
    for (std::size_t i = 0; i < a->size(); ++i) f((*a)[i], p + "/" + key + "/" + std::to_string(i));
  }
  std::wstring text(const json& v, const std::string& p) const {
    if (!v.is_string()) fail(p, "expected a string");
    return fromUtf8(v.get<std::string>());
  }
  std::wstring text(const json& v, const std::string& p, const char* key, const std::wstring& otherwise) const {
    const json* x = find(v, key);
    return x == nullptr ? otherwise : text(*x, p + "/" + key);
  }
  std::wstring needText(const json& v, const std::string& p, const char* key) const {
    const json* x = find(v, key);
    if (x == nullptr) fail(p, std::string("missing \"") + key + "\"");
    return text(*x, p + "/" + key);
  }
  bool flag(const json& v, const std::string& p, const char* key, bool otherwise) const {
    const json* x = find(v, key);
    if (x == nullptr) return otherwise;
    if (!x->is_boolean()) fail(p + "/" + key, "expected true or false");
    return x->get<bool>();
  }
  std::int64_t number(const json& v, const std::string& p, const char* key, std::int64_t min, std::int64_t max,
                      std::int64_t otherwise) const {
    const json* x = find(v, key);
    if (x == nullptr) return otherwise;
    if (!x->is_number_integer()) fail(p + "/" + key, "expected a whole number");
    // Beyond the signed range first, so that the value read next is whole.
    const bool huge = x->is_number_unsigned() && x->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    if (huge || x->get<std::int64_t>() < min || x->get<std::int64_t>() > max)
      fail(p + "/" + key, "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return x->get<std::int64_t>();
  }
  std::int64_t delay(const json& v, const std::string& p, const char* key, std::int64_t otherwise) const {
    return number(v, p, key, 0, kMaxDelayMs, otherwise);
  }
  std::wstring address(const json& v, const std::string& p) const {
    std::wstring a = needText(v, p, "address");
    if (extractUser(a).empty() || extractDomain(a).empty()) fail(p + "/address", "expected sip:user@domain");
    return addSipUrlScheme(a, 0);
  }

 private:
  const ScenarioFail& fail_;
};

std::vector<MessagingScenario::Say> readSays(const In& in, const json& v, const std::string& p) {
  std::vector<MessagingScenario::Say> says;
  in.each(v, p, "says", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"at", "text", "count", "everyMs", "private"});
    MessagingScenario::Say say;
    say.atMs = in.delay(s, sp, "at", 0);
    say.text = in.needText(s, sp, "text");
    // Bursts of many are for measuring the client; a million is surely a slip.
    say.count = static_cast<int>(in.number(s, sp, "count", 1, 100000, 1));
    say.everyMs = in.delay(s, sp, "everyMs", 0);
    say.privately = in.flag(s, sp, "private", false);
    says.push_back(say);
  });
  return says;
}

MessagingScenario::Party readParty(const In& in, const json& v, const std::string& p) {
  in.keys(v, p,
          {"address", "name", "online", "presence", "result", "replies", "echo", "replyMs", "typingMs", "says",
           "renames", "invites", "invitations"});
  MessagingScenario::Party party;
  party.address = in.address(v, p);
  party.name = in.text(v, p, "name", L"");
  party.online = in.flag(v, p, "online", true);
  std::int64_t last = 0;
  in.each(v, p, "presence", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"at", "online"});
    MessagingScenario::Step step;
    step.atMs = in.delay(s, sp, "at", 0);
    if (step.atMs < last) in.fail(sp + "/at", "steps go forward in time");
    last = step.atMs;
    if (in.find(s, "online") == nullptr) in.fail(sp, "missing \"online\"");
    step.online = in.flag(s, sp, "online", true);
    party.presence.push_back(step);
  });
  if (const json* r = in.find(v, "result")) {
    std::string rp = p + "/result";
    in.keys(*r, rp, {"kind", "reason", "problemKey"});
    party.resultKind = static_cast<int>(in.number(*r, rp, "kind", 0, 10, 0));
    party.resultReason = toCodePage(in.text(*r, rp, "reason", L""), 65001);
    party.problemKey = in.text(*r, rp, "problemKey", L"");
  }
  in.each(v, p, "replies", [&](const json& s, const std::string& sp) { party.replies.push_back(in.text(s, sp)); });
  party.echo = in.flag(v, p, "echo", false);
  party.replyMs = in.delay(v, p, "replyMs", party.replyMs);
  party.typingMs = in.delay(v, p, "typingMs", 0);
  if (party.typingMs > party.replyMs) in.fail(p + "/typingMs", "types longer than it takes to answer");
  party.says = readSays(in, v, p);
  in.each(v, p, "renames", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"at", "name"});
    party.renames.push_back({in.delay(s, sp, "at", 0), in.needText(s, sp, "name")});
  });
  in.each(v, p, "invites", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"at", "room", "acceptedElsewhere"});
    party.invites.push_back(
        {in.delay(s, sp, "at", 0), in.needText(s, sp, "room"), in.flag(s, sp, "acceptedElsewhere", false)});
  });
  if (const json* a = in.find(v, "invitations")) {
    std::string ap = p + "/invitations";
    in.keys(*a, ap, {"answer", "reason", "afterMs"});
    std::wstring answer = in.text(*a, ap, "answer", L"accept");
    if (answer == L"accept")
      party.answer = MessagingScenario::Party::Accept;
    else if (answer == L"decline")
      party.answer = MessagingScenario::Party::Decline;
    else if (answer == L"none")
      party.answer = MessagingScenario::Party::NoAnswer;
    else
      in.fail(ap + "/answer", "expected \"accept\", \"decline\" or \"none\"");
    party.declineReason = in.text(*a, ap, "reason", L"");
    party.answerMs = in.delay(*a, ap, "afterMs", party.answerMs);
  }
  return party;
}

MessagingScenario::Room readRoom(const In& in, const json& v, const std::string& p) {
  in.keys(v, p, {"name", "type", "password", "topic", "capacity", "joinError", "participants"});
  MessagingScenario::Room room;
  room.name = in.needText(v, p, "name");
  if (room.name.empty()) in.fail(p + "/name", "a room needs a name");
  std::wstring type = in.text(v, p, "type", L"public");
  if (type == L"public")
    room.type = 0;
  else if (type == L"private")
    room.type = 1;
  else if (type == L"password")
    room.type = 2;
  else
    in.fail(p + "/type", "expected \"public\", \"private\" or \"password\"");
  if (const json* x = in.find(v, "password")) {
    if (!x->is_string()) in.fail(p + "/password", "expected a string");
    std::string utf8 = x->get<std::string>();
    std::wstring wide = fromUtf8(utf8);
    room.password = SelfCleanWString(wide);
    wipeString(wide);
    wipeString(utf8);
  }
  if ((room.type == 2) == room.password.empty())
    in.fail(p + "/password", room.type == 2 ? "a password room needs a password" : "only a password room has one");
  room.topic = in.text(v, p, "topic", L"");
  room.capacity = static_cast<int>(in.number(v, p, "capacity", 0, 10000, 0));
  if (const json* e = in.find(v, "joinError")) {
    std::string ep = p + "/joinError";
    in.keys(*e, ep, {"code", "reason"});
    room.joinErrorCode = static_cast<int>(in.number(*e, ep, "code", 0, 99, 0));
    room.joinErrorReason = in.text(*e, ep, "reason", L"");
  }
  in.each(v, p, "participants", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"address", "name", "joinMs", "leaveMs", "says"});
    MessagingScenario::Participant who;
    who.address = in.address(s, sp);
    who.name = in.text(s, sp, "name", L"");
    who.joinMs = in.delay(s, sp, "joinMs", 0);
    who.leaveMs = in.find(s, "leaveMs") == nullptr ? -1 : in.delay(s, sp, "leaveMs", 0);
    if (who.leaveMs >= 0 && who.leaveMs < who.joinMs) in.fail(sp + "/leaveMs", "leaves before it joins");
    who.says = readSays(in, s, sp);
    room.participants.push_back(std::move(who));
  });
  return room;
}

void readChat(const In& in, const json& v, const std::string& p, MessagingScenario::ChatServer& chat) {
  in.keys(v, p,
          {"rooms", "answerMs", "maxMessageLength", "maxRooms", "roomListError", "createError",
           "invitationTimeoutMs", "expiries"});
  in.each(v, p, "rooms", [&](const json& r, const std::string& rp) {
    MessagingScenario::Room room = readRoom(in, r, rp);
    for (const auto& other : chat.rooms)
      if (equalsIgnoreCase(other.name, room.name)) in.fail(rp + "/name", "a second room of this name");
    chat.rooms.push_back(std::move(room));
  });
  chat.answerMs = in.delay(v, p, "answerMs", chat.answerMs);
  chat.maxMessageLength = static_cast<int>(in.number(v, p, "maxMessageLength", 1, 1000000, chat.maxMessageLength));
  chat.maxRooms = static_cast<int>(in.number(v, p, "maxRooms", 0, 10000, 0));
  chat.roomListError = static_cast<int>(in.number(v, p, "roomListError", 0, 99, -1));
  if (const json* e = in.find(v, "createError")) {
    std::string ep = p + "/createError";
    in.keys(*e, ep, {"code", "reason"});
    chat.createErrorCode = static_cast<int>(in.number(*e, ep, "code", 0, 99, 0));
    chat.createErrorReason = in.text(*e, ep, "reason", L"");
  }
  chat.invitationTimeoutMs = in.delay(v, p, "invitationTimeoutMs", chat.invitationTimeoutMs);
  in.each(v, p, "expiries", [&](const json& e, const std::string& ep) {
    in.keys(e, ep, {"at", "reason"});
    chat.expiries.push_back({in.delay(e, ep, "at", 0), in.text(e, ep, "reason", L"")});
  });
}

}  // namespace

std::shared_ptr<MessagingScenario> readMessagingScenario(const json& v, const std::string& p,
                                                         const ScenarioFail& fail) {
  In in(fail);
  in.keys(v, p, {"resultMs", "isComposingPaceMs", "parties", "chatServer", "sms"});
  auto m = std::make_shared<MessagingScenario>();
  m->resultMs = in.delay(v, p, "resultMs", m->resultMs);
  m->isComposingPaceMs = in.number(v, p, "isComposingPaceMs", 100, 3600000, m->isComposingPaceMs);
  in.each(v, p, "parties", [&](const json& x, const std::string& xp) {
    MessagingScenario::Party party = readParty(in, x, xp);
    if (m->findParty(party.address) != nullptr) in.fail(xp + "/address", "a second party with this address");
    m->parties.push_back(std::move(party));
  });
  if (const json* c = in.find(v, "chatServer")) readChat(in, *c, p + "/chatServer", m->chat);
  for (std::size_t i = 0; i < m->parties.size(); ++i)
    for (std::size_t j = 0; j < m->parties[i].invites.size(); ++j) {
      bool known = false;
      for (const auto& room : m->chat.rooms) known = known || equalsIgnoreCase(room.name, m->parties[i].invites[j].room);
      if (!known)
        in.fail(p + "/parties/" + std::to_string(i) + "/invites/" + std::to_string(j) + "/room",
                "names no room of the chat server");
    }
  if (const json* s = in.find(v, "sms")) {
    std::string sp = p + "/sms";
    in.keys(*s, sp, {"senders", "destinations", "answerMs", "rejection"});
    in.each(*s, sp, "senders", [&](const json& x, const std::string& xp) { m->sms.senders.push_back(in.text(x, xp)); });
    in.each(*s, sp, "destinations",
            [&](const json& x, const std::string& xp) { m->sms.destinations.push_back(in.text(x, xp)); });
    m->sms.answerMs = in.delay(*s, sp, "answerMs", m->sms.answerMs);
    m->sms.rejection = in.text(*s, sp, "rejection", m->sms.rejection);
  }
  return m;
}

const MessagingScenario::Party* MessagingScenario::findParty(const std::wstring& address) const {
  for (const auto& party : parties)
    if (equalsSipAddress(party.address, address)) return &party;
  return nullptr;
}

}  // namespace Net
}  // namespace VRQ
