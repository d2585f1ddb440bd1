/*
 * Builds a MessagingScenario from JSON in one pass, followed by a check across sections.
 * readMessagingScenario reads the parties, then the chat server with its rooms, and only then
 * matches each party's invites against the room names, since neither section can settle that
 * alone. Smaller readers return finished values, which are checked for duplicates before being
 * appended. All of them share one In, whose fail throws, so the first fault drops everything read
 * so far.
 */
#include "ScenarioMessaging.h"

#include "Misc/StringUtils.h"
#include "ScenarioCollab.h"
#include "ScenarioIn.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Net {

namespace {

using nlohmann::json;

using scenario::In;
using scenario::kMaxDelayMs;

// Shared by parties and room participants, so both take the same "says" entries. A missing array
// gives an empty list. The text key must be present but may hold an empty string.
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

// Checks the object's keys first, then fills a Party whose own initial values act as defaults for
// replyMs, answerMs and the sections left out. The room names in "invites" are not checked here,
// because the chat server has not been read yet.
MessagingScenario::Party readMessagingParty(const In& in, const json& v, const std::string& p) {
  in.keys(v, p,
          {"address", "name", "online", "presence", "result", "replies", "echo", "replyMs", "typingMs", "says",
           "renames", "invites", "invitations", "collab"});
  MessagingScenario::Party party;
  party.address = in.address(v, p);
  party.name = in.text(v, p, "name", L"");
  party.online = in.flag(v, p, "online", true);
  // Times may repeat but not go back: 0, 500, 500 passes, and 500, 400 fails. A step without "at"
  // counts as 0, so it fails after any later step.
  std::int64_t last = 0;
  in.each(v, p, "presence", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"at", "online"});
    MessagingScenario::Step step;
    step.atMs = in.delay(s, sp, "at", 0);
    if (step.atMs < last) in.fail(sp + "/at", "steps go forward in time");
    last = step.atMs;
    // flag() would quietly take a missing value as true, so presence is tested first and each step
    // has to say which way it goes.
    if (in.find(s, "online") == nullptr) in.fail(sp, "missing \"online\"");
    step.online = in.flag(s, sp, "online", true);
    party.presence.push_back(step);
  });
  if (const json* r = in.find(v, "result")) {
    std::string rp = p + "/result";
    in.keys(*r, rp, {"kind", "reason", "problemKey"});
    party.resultKind = static_cast<int>(in.number(*r, rp, "kind", 0, 10, 0));
    // Code page 65001 is UTF-8, so the reason is held as narrow UTF-8 text, while problemKey stays
    // wide.
    party.resultReason = toCodePage(in.text(*r, rp, "reason", L""), 65001);
    party.problemKey = in.text(*r, rp, "problemKey", L"");
  }
  in.each(v, p, "replies", [&](const json& s, const std::string& sp) { party.replies.push_back(in.text(s, sp)); });
  party.echo = in.flag(v, p, "echo", false);
  party.replyMs = in.delay(v, p, "replyMs", party.replyMs);
  party.typingMs = in.delay(v, p, "typingMs", 0);
  // Needs both times read first. Typing must fit within the reply delay: with replyMs 1000, a
  // typingMs of 1000 passes and 1200 fails. Without "replyMs", the comparison is with the Party's
  // default.
  if (party.typingMs > party.replyMs) in.fail(p + "/typingMs", "types longer than it takes to answer");
  party.says = readSays(in, v, p);
  in.each(v, p, "renames", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"at", "name"});
    // A braced list is evaluated from left to right, so a bad "at" is reported before a bad
    // "name".
    party.renames.push_back({in.delay(s, sp, "at", 0), in.needText(s, sp, "name")});
  });
  in.each(v, p, "invites", [&](const json& s, const std::string& sp) {
    in.keys(s, sp, {"at", "room", "acceptedElsewhere"});
    party.invites.push_back(
        {in.delay(s, sp, "at", 0), in.needText(s, sp, "room"), in.flag(s, sp, "acceptedElsewhere", false)});
  });
  // Without this section the Party keeps its initial answer. Once the section is present, even as
  // an empty object, a missing "answer" means accept.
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
  // The nested reader wants a ScenarioFail, and In keeps its own private, so a lambda forwards to
  // in.fail. The temporary function made from it lives until the call returns, which matters
  // because the reader's In holds only a reference to it.
  if (const json* c = in.find(v, "collab"))
    party.collab = readCollabScript(*c, p + "/collab",
                                    [&in](const std::string& cp, const std::string& what) { in.fail(cp, what); });
  return party;
}

// Returns one room whose type and password agree. Whether the name is already taken is left to
// readChat, which holds the other rooms.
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
  // Read by hand and not through In::text, so that the UTF-8 and the wide copy are both named
  // locals that can be passed to wipeString. The wiping has to follow the assignment, which still
  // reads the wide copy.
  if (const json* x = in.find(v, "password")) {
    if (!x->is_string()) in.fail(p + "/password", "expected a string");
    std::string utf8 = x->get<std::string>();
    std::wstring wide = fromUtf8(utf8);
    room.password = SelfCleanWString(wide);
    wipeString(wide);
    wipeString(utf8);
  }
  // Fails when the two sides agree: a password room with an empty password, or another type with a
  // non-empty one. An empty "password" on a public room therefore passes.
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
    in.keys(s, sp, {"address", "name", "joinMs", "leaveMs", "says", "reply", "replyMs"});
    MessagingScenario::Participant who;
    who.address = in.address(s, sp);
    who.name = in.text(s, sp, "name", L"");
    who.joinMs = in.delay(s, sp, "joinMs", 0);
    // -1 stands for no leaving time and lies outside what delay() accepts, so it can't be confused
    // with an explicit 0. The check below skips it; otherwise joinMs 500 with leaveMs 300 fails,
    // and equal times pass.
    who.leaveMs = in.find(s, "leaveMs") == nullptr ? -1 : in.delay(s, sp, "leaveMs", 0);
    if (who.leaveMs >= 0 && who.leaveMs < who.joinMs) in.fail(sp + "/leaveMs", "leaves before it joins");
    who.says = readSays(in, s, sp);
    who.reply = in.text(s, sp, "reply", L"");
    who.replyMs = in.delay(s, sp, "replyMs", who.replyMs);
    room.participants.push_back(std::move(who));
  });
  return room;
}

// Fills the scenario's chat server in place, so keys that are missing keep what it already holds
// where the member itself is passed as fallback.
void readChat(const In& in, const json& v, const std::string& p, MessagingScenario::ChatServer& chat) {
  in.keys(v, p,
          {"rooms", "answerMs", "maxMessageLength", "maxRooms", "roomListError", "createError",
           "invitationTimeoutMs", "expiries"});
  in.each(v, p, "rooms", [&](const json& r, const std::string& rp) {
    MessagingScenario::Room room = readRoom(in, r, rp);
    // Compared before the push, so a room is not matched against itself. Case is ignored: "Lobby"
    // and "lobby" clash, and the fault points at the later one. An invite can thus match at most
    // one room.
    for (const auto& other : chat.rooms)
      if (equalsIgnoreCase(other.name, room.name)) in.fail(rp + "/name", "a second room of this name");
    chat.rooms.push_back(std::move(room));
  });
  chat.answerMs = in.delay(v, p, "answerMs", chat.answerMs);
  chat.maxMessageLength = static_cast<int>(in.number(v, p, "maxMessageLength", 1, 1000000, chat.maxMessageLength));
  chat.maxRooms = static_cast<int>(in.number(v, p, "maxRooms", 0, 10000, 0));
  // The fallback -1 lies outside the accepted 0 to 99, which keeps a missing key distinct from an
  // error code of 0.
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

// The caller's `fail` is held by reference in the local In, which is used only during this call.
std::shared_ptr<MessagingScenario> readMessagingScenario(const json& v, const std::string& p,
                                                         const ScenarioFail& fail) {
  In in(fail);
  in.keys(v, p, {"resultMs", "isComposingPaceMs", "parties", "chatServer", "sms"});
  auto m = std::make_shared<MessagingScenario>();
  m->resultMs = in.delay(v, p, "resultMs", m->resultMs);
  m->isComposingPaceMs = in.number(v, p, "isComposingPaceMs", 100, 3600000, m->isComposingPaceMs);
  in.each(v, p, "parties", [&](const json& x, const std::string& xp) {
    MessagingScenario::Party party = readMessagingParty(in, x, xp);
    // findParty searches the parties accepted so far, so this must come before the push. Addresses
    // are compared with equalsSipAddress and not as plain text.
    if (m->findParty(party.address) != nullptr) in.fail(xp + "/address", "a second party with this address");
    m->parties.push_back(std::move(party));
  });
  if (const json* c = in.find(v, "chatServer")) readChat(in, *c, p + "/chatServer", m->chat);
  // Has to run after both sections are read, whatever their order in the JSON. Indexes are used so
  // the fault can name the exact value, such as /parties/1/invites/0/room below the section's
  // path. With no rooms, every invite is a fault.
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

// Linear search that gives null when no party matches. The pointer leads into the parties vector,
// so adding a party may invalidate it.
const MessagingScenario::Party* MessagingScenario::findParty(const std::wstring& address) const {
  for (const auto& party : parties)
    if (equalsSipAddress(party.address, address)) return &party;
  return nullptr;
}

}  // namespace Net
}  // namespace VRQ
