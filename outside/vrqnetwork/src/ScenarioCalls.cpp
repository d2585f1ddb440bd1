/*
 * Turns the JSON section that describes simulated calls into a ScenarioCalls value and, once that
 * is built, matches addresses against its parties and voice mail box. readScenarioCalls walks the
 * section from the top and hands nested objects to readParty, readIncoming and readStep, all
 * working through one Checks object. Each of these first refuses unknown keys, then reads its
 * fields with defaults, range checks and a slash-separated path for error messages. The first bad
 * value leaves by exception, so a caller gets a complete result or none. The lookups at the end
 * compare addresses without regard to ASCII case and cut URI parameters from the address asked
 * about.
 */
#include <nlohmann/json.hpp>

#include <utility>

#include "Misc/StringUtils.h"
#include "ScenarioCallsReader.h"

namespace VRQ {
namespace Net {

namespace {

using nlohmann::json;

// Ten days, 864,000,000 ms: the upper bound for every delay read here. It still fits a signed
// 32-bit integer.
constexpr std::int64_t kMaxCallDelayMs = 10LL * 24 * 3600 * 1000;

// The checks of the section, each failing through the scenario's reader.
struct Checks {
  // Held by reference, so a Checks must not outlive the callback; readScenarioCalls keeps it on
  // the stack for one call.
  const ScenarioFail& fail;

  // The throw keeps the noreturn promise even if the callback returns. The readers depend on it:
  // they go on to use a value right after a failed check, and choice has no return statement after
  // its last error.
  [[noreturn]] void error(const std::string& path, const std::string& what) const {
    fail(path, what);
    throw std::logic_error("scenario fail returned");
  }
  // Call this before reading fields. It is also the object check: find on an array or a number
  // just yields end(), so every optional field would silently take its default. An empty object
  // passes; required fields are checked by the readers.
  void keys(const json& v, const std::string& path, std::initializer_list<const char*> known) const {
    if (!v.is_object()) error(path, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) error(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
  }
  // Returns a pointer into v, or nullptr only when the key is absent. An explicit JSON null counts
  // as present and so fails the type checks instead of giving the default.
  const json* find(const json& v, const char* key) const {
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
  }
  // The fallback applies only to an absent key; a key given as "" yields the empty string.
  std::string text(const json& v, const std::string& path, const char* key, const std::string& otherwise) const {
    const json* f = find(v, key);
    if (f == nullptr) return otherwise;
    if (!f->is_string()) error(path + "/" + key, "expected a string");
    return f->get<std::string>();
  }
  std::wstring wtext(const json& v, const std::string& path, const char* key) const {
    return fromUtf8(text(v, path, key, ""));
  }
  std::int64_t number(const json& v, const std::string& path, const char* key, std::int64_t otherwise,
                      std::int64_t min, std::int64_t max) const {
    const json* f = find(v, key);
    if (f == nullptr) return otherwise;
    // Integers of either sign pass, but a value written as 5.0 is a float and is refused.
    if (!f->is_number_integer()) error(path + "/" + key, "expected a whole number");
    // Must come before the signed conversion. The parser stores non-negative numbers as unsigned,
    // and 18446744073709551615 would turn into -1, which the range -1 to 9 used for precedence
    // would accept. The cast of max requires a max that is not negative.
    if (f->is_number_unsigned() && f->get<std::uint64_t>() > static_cast<std::uint64_t>(max))
      error(path + "/" + key, "out of range");
    std::int64_t n = f->get<std::int64_t>();
    if (n < min || n > max)
      error(path + "/" + key, "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return n;
  }
  std::int64_t delay(const json& v, const std::string& path, const char* key, std::int64_t otherwise) const {
    return number(v, path, key, otherwise, 0, kMaxCallDelayMs);
  }
  bool flag(const json& v, const std::string& path, const char* key) const {
    const json* f = find(v, key);
    if (f == nullptr) return false;
    if (!f->is_boolean()) error(path + "/" + key, "expected true or false");
    return f->get<bool>();
  }
  // Maps a word to its value by exact, case-sensitive match. A value that is not a string is
  // treated as "", so it ends in the same "unknown value" error unless the table has an empty
  // name.
  template <class E>
  E choice(const json& v, const std::string& path, const char* key, E otherwise,
           std::initializer_list<std::pair<const char*, E>> names) const {
    const json* f = find(v, key);
    if (f == nullptr) return otherwise;
    std::string s = f->is_string() ? f->get<std::string>() : std::string();
    for (const auto& n : names)
      if (s == n.first) return n.second;
    error(path + "/" + key, "unknown value \"" + s + "\"");
  }
  // An address of a party: sip:, sips: or tel:, without control characters.
  std::wstring address(const json& v, const std::string& path, const char* key, bool required) const {
    // Absent and "" are treated alike: an error if required, otherwise an empty result. That error
    // carries the path of the enclosing object, while a malformed address is reported at the key
    // itself. The scheme test is case-sensitive, so "SIP:" is refused here although later
    // comparisons ignore case.
    std::string s = text(v, path, key, "");
    if (s.empty()) {
      if (required) error(path, std::string("missing \"") + key + "\"");
      return {};
    }
    if (s.rfind("sip:", 0) != 0 && s.rfind("sips:", 0) != 0 && s.rfind("tel:", 0) != 0)
      error(path + "/" + key, "expected a sip:, sips: or tel: address");
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
    // taken for control characters.
    for (char c : s)
      if (static_cast<unsigned char>(c) < 0x20) error(path + "/" + key, "control character in an address");
    return fromUtf8(s);
  }
  // Calls f for the elements in file order, each with its own path: the first step of a party at P
  // gets P/steps/0. An absent key means no calls. f runs before each returns, so callbacks may
  // capture locals by reference.
  template <class F>
  void each(const json& v, const std::string& path, const char* key, F f) const {
    const json* a = find(v, key);
    if (a == nullptr) return;
    if (!a->is_array()) error(path + "/" + key, "expected an array");
    for (std::size_t i = 0; i < a->size(); ++i) f((*a)[i], path + "/" + key + "/" + std::to_string(i));
  }
};

ScenarioCalls::Step readStep(const Checks& c, const json& v, const std::string& p) {
  c.keys(v, p, {"after", "afterEndOf", "do", "target", "name", "digits", "precedence", "precedenceDomain"});
  ScenarioCalls::Step s;
  s.afterMs = c.delay(v, p, "after", 0);
  s.afterEndOf = c.address(v, p, "afterEndOf", false);
  // Checked separately because choice would otherwise return its fallback, and a step without an
  // action would quietly become a hang-up.
  if (c.find(v, "do") == nullptr) c.error(p, "missing \"do\"");
  s.type = c.choice<ScenarioCalls::Step::Type>(v, p, "do", ScenarioCalls::Step::HangUp,
                                               {{"hold", ScenarioCalls::Step::Hold},
                                                {"resume", ScenarioCalls::Step::Resume},
                                                {"transferRequest", ScenarioCalls::Step::TransferRequest},
                                                {"dtmf", ScenarioCalls::Step::Dtmf},
                                                {"partyChange", ScenarioCalls::Step::PartyChange},
                                                {"hangUp", ScenarioCalls::Step::HangUp},
                                                {"preempt", ScenarioCalls::Step::Preempt},
                                                {"precedence", ScenarioCalls::Step::Precedence}});
  // Only these two actions demand a target; for the others it is optional but must still be well
  // formed.
  bool needsTarget = s.type == ScenarioCalls::Step::TransferRequest || s.type == ScenarioCalls::Step::PartyChange;
  s.target = c.address(v, p, "target", needsTarget);
  s.name = c.wtext(v, p, "name");
  s.digits = c.text(v, p, "digits", "");
  for (char d : s.digits)
    if (!((d >= '0' && d <= '9') || d == '*' || d == '#')) c.error(p + "/digits", "expected digits, * and #");
  // -1 stands for no value given and may also be written out. The range check makes the narrowing
  // to int lossless.
  s.precedence = static_cast<int>(c.number(v, p, "precedence", -1, -1, 9));
  // Passing the field's current value as the fallback keeps the default set by the Step type; the
  // same pattern recurs below.
  s.precedenceDomain = c.text(v, p, "precedenceDomain", s.precedenceDomain);
  return s;
}

std::vector<ScenarioCalls::Step> readSteps(const Checks& c, const json& v, const std::string& p) {
  std::vector<ScenarioCalls::Step> steps;
  c.each(v, p, "steps", [&](const json& s, const std::string& sp) { steps.push_back(readStep(c, s, sp)); });
  return steps;
}

ScenarioCalls::Party readParty(const Checks& c, const json& v, const std::string& p) {
  c.keys(v, p, {"address", "name", "answer", "ring", "comment", "forwardTo", "media", "toneHz", "musicOnHold",
                "steps"});
  ScenarioCalls::Party party;
  party.address = c.address(v, p, "address", true);
  party.name = c.wtext(v, p, "name");
  party.answer = c.choice<ScenarioCalls::Party::Answer>(v, p, "answer", ScenarioCalls::Party::Answers,
                                                        {{"answer", ScenarioCalls::Party::Answers},
                                                         {"busy", ScenarioCalls::Party::Busy},
                                                         {"decline", ScenarioCalls::Party::Declines},
                                                         {"noAnswer", ScenarioCalls::Party::NoAnswer},
                                                         {"forward", ScenarioCalls::Party::Forwards},
                                                         {"voiceMail", ScenarioCalls::Party::VoiceMail}});
  party.ringMs = c.delay(v, p, "ring", party.ringMs);
  party.comment = c.wtext(v, p, "comment");
  // Depends on answer having been read already: forwardTo is mandatory only for a party that
  // forwards.
  party.forwardTo = c.address(v, p, "forwardTo", party.answer == ScenarioCalls::Party::Forwards);
  // The table maps each word to itself, so the field stays a string but can hold only these three
  // values.
  party.media = c.choice<std::string>(v, p, "media", "tone", {{"tone", "tone"}, {"echo", "echo"}, {"silence", "silence"}});
  party.toneHz = static_cast<int>(c.number(v, p, "toneHz", 440, 50, 4000));
  party.musicOnHold = c.flag(v, p, "musicOnHold");
  party.steps = readSteps(c, v, p);
  return party;
}

ScenarioCalls::Incoming readIncoming(const Checks& c, const json& v, const std::string& p) {
  c.keys(v, p, {"at", "from", "name", "mode", "subject", "video", "alertInfo", "priorityHeader", "precedence",
                "precedenceDomain", "precedenceNamespace", "cancelAfter", "answerAfter", "steps", "afterPrevious",
                "afterPreviousAnswer"});
  ScenarioCalls::Incoming in;
  in.atMs = c.delay(v, p, "at", 0);
  in.afterPrevious = c.flag(v, p, "afterPrevious");
  in.afterPreviousAnswer = c.flag(v, p, "afterPreviousAnswer");
  // Both flags may be false, but not both true, since each names a different event of the previous
  // call to start from.
  if (in.afterPrevious && in.afterPreviousAnswer) c.error(p, "afterPrevious and afterPreviousAnswer together");
  in.from = c.address(v, p, "from", true);
  in.name = c.wtext(v, p, "name");
  in.mode = c.choice<ScenarioCalls::Incoming::Mode>(v, p, "mode", ScenarioCalls::Incoming::Sip,
                                                    {{"sip", ScenarioCalls::Incoming::Sip},
                                                     {"duoline", ScenarioCalls::Incoming::Duoline},
                                                     {"dl3", ScenarioCalls::Incoming::DL3},
                                                     {"csta", ScenarioCalls::Incoming::CSTA},
                                                     {"deskPhone", ScenarioCalls::Incoming::DeskPhone}});
  in.subject = c.wtext(v, p, "subject");
  in.video = c.flag(v, p, "video");
  in.alertInfo = c.wtext(v, p, "alertInfo");
  in.priorityHeader = c.wtext(v, p, "priorityHeader");
  in.precedence = static_cast<int>(c.number(v, p, "precedence", -1, -1, 9));
  in.precedenceDomain = c.text(v, p, "precedenceDomain", in.precedenceDomain);
  in.precedenceNamespace = c.text(v, p, "precedenceNamespace", "");
  in.cancelAfterMs = c.delay(v, p, "cancelAfter", 0);
  in.answerAfterMs = c.delay(v, p, "answerAfter", 0);
  in.steps = readSteps(c, v, p);
  return in;
}

}  // namespace

// Checks the whole section and returns the filled value; p is the section's own path and prefixes
// every error path. Absent arrays leave their lists empty, and array order is kept.
ScenarioCalls readScenarioCalls(const json& v, const std::string& p, const ScenarioFail& fail) {
  Checks c{fail};
  c.keys(v, p, {"parties", "incoming", "pickups", "voiceMail", "conferencePorts", "noAnswer", "parkTimeout",
                "media", "preemptionTone", "pickupGroups", "parked", "recordings", "adHocPickup",
                "stillVideo"});
  ScenarioCalls calls;
  c.each(v, p, "parties", [&](const json& e, const std::string& ep) { calls.parties.push_back(readParty(c, e, ep)); });
  c.each(v, p, "incoming",
         [&](const json& e, const std::string& ep) { calls.incoming.push_back(readIncoming(c, e, ep)); });
  c.each(v, p, "pickups", [&](const json& e, const std::string& ep) {
    c.keys(e, ep, {"callId", "from", "at", "pickedElsewhereAfter", "group", "callee", "name"});
    ScenarioCalls::PickupOffer o;
    o.callId = c.wtext(e, ep, "callId");
    // wtext returns an empty string for an absent key, so this one test refuses both a left-out
    // and an empty callId. The group name and the parked call's token are checked the same way.
    if (o.callId.empty()) c.error(ep, "missing \"callId\"");
    o.from = c.address(e, ep, "from", true);
    o.atMs = c.delay(e, ep, "at", 0);
    o.pickedElsewhereAfterMs = c.delay(e, ep, "pickedElsewhereAfter", 0);
    o.group = c.wtext(e, ep, "group");
    o.callee = c.address(e, ep, "callee", false);
    o.name = c.wtext(e, ep, "name");
    calls.pickups.push_back(o);
  });
  c.each(v, p, "pickupGroups", [&](const json& e, const std::string& ep) {
    c.keys(e, ep, {"name", "displayText", "dirNumber", "aliases", "active"});
    PickupGroup g;
    g.name = c.wtext(e, ep, "name");
    if (g.name.empty()) c.error(ep, "missing \"name\"");
    g.displayText = c.wtext(e, ep, "displayText");
    g.dirNumber = c.wtext(e, ep, "dirNumber");
    // A nested list: ap extends the path of the group, for example to
    // .../pickupGroups/0/aliases/1, so an error points at the single alias.
    c.each(e, ep, "aliases", [&](const json& a, const std::string& ap) {
      if (!a.is_string()) c.error(ap, "expected a string");
      g.aliases.push_back(fromUtf8(a.get<std::string>()));
    });
    // A group is active unless told otherwise, whereas flag alone defaults to false. Absent gives
    // true, false gives false, and a value that is not a boolean is still an error.
    g.active = c.find(e, "active") == nullptr || c.flag(e, ep, "active");
    calls.pickupGroups.push_back(g);
  });
  c.each(v, p, "parked", [&](const json& e, const std::string& ep) {
    c.keys(e, ep, {"at", "from", "name", "lot", "token", "retrievedElsewhereAfter"});
    ScenarioCalls::ParkedCall pc;
    pc.atMs = c.delay(e, ep, "at", 0);
    pc.from = c.address(e, ep, "from", true);
    pc.name = c.wtext(e, ep, "name");
    const std::wstring lot = c.wtext(e, ep, "lot");
    // An absent or empty lot leaves the default of ParkedCall in place, unlike the text fallback,
    // which would let "" replace it.
    if (!lot.empty()) pc.lot = lot;
    pc.token = c.wtext(e, ep, "token");
    if (pc.token.empty()) c.error(ep, "missing \"token\"");
    pc.retrievedElsewhereAfterMs = c.delay(e, ep, "retrievedElsewhereAfter", 0);
    calls.parked.push_back(pc);
  });
  calls.voiceMail = c.address(v, p, "voiceMail", false);
  calls.conferencePorts = static_cast<int>(c.number(v, p, "conferencePorts", 3, 0, 64));
  calls.noAnswerMs = c.delay(v, p, "noAnswer", calls.noAnswerMs);
  calls.parkTimeoutMs = c.delay(v, p, "parkTimeout", 0);
  using AdHoc = ScenarioCalls::AdHocPickup;
  calls.adHocPickup = c.choice(v, p, "adHocPickup", AdHoc::Answer,
                               {{"answer", AdHoc::Answer}, {"refuse", AdHoc::Refuse}, {"silent", AdHoc::Silent}});
  calls.preemptionToneMs = c.delay(v, p, "preemptionTone", calls.preemptionToneMs);
  // A boolean at this level, although a party has a key of the same name that takes a word.
  calls.media = c.flag(v, p, "media");
  calls.recordings = c.text(v, p, "recordings", "");
  calls.stillVideo = c.flag(v, p, "stillVideo");
  return calls;
}

namespace {
// Works on its own copy and folds only A to Z, so the result does not depend on the locale and
// letters such as Ä keep their case.
std::wstring lowered(std::wstring s) {
  for (wchar_t& ch : s)
    if (ch >= L'A' && ch <= L'Z') ch = static_cast<wchar_t>(ch - L'A' + L'a');
  return s;
}
}  // namespace

// Compares everything before the first semicolon, scheme included: "SIP:100@Host;x=1" equals
// "sip:100@host", but "sips:100@host" does not. Without a semicolon, find gives npos and substr
// keeps the whole string.
bool ScenarioCalls::sameParty(const std::wstring& a, const std::wstring& b) {
  // A party is its address of record: URI parameters (a meet-me access
  // code, a chair PIN) do not make another party.
  return lowered(a.substr(0, a.find(L';'))) == lowered(b.substr(0, b.find(L';')));
}

// The first match in list order wins, so a later party with the same address is never returned.
// The pointer refers into parties and becomes invalid when that vector is changed; nullptr means
// no match.
const ScenarioCalls::Party* ScenarioCalls::findParty(const std::wstring& address) const {
  for (const auto& p : parties)
    if (sameParty(p.address, address)) return &p;
  return nullptr;
}

// True if the address is the box itself or one of voiceMailNumbers on the box's host. With no box
// configured nothing matches, whatever the numbers say.
bool ScenarioCalls::isVoiceMail(const std::wstring& address) const {
  if (voiceMail.empty() || address.empty()) return false;
  const std::wstring a = lowered(address.substr(0, address.find(L';')));
  const std::wstring box = lowered(voiceMail);
  if (a == box) return true;
  // Splits into user and host at the first @. Only "sip:" is removed, which works for any case
  // because both inputs are already lowered; other schemes stay in the user part, so "tel:500"
  // gives "tel:500" and an empty host.
  const auto split = [](const std::wstring& uri) {
    const std::wstring bare = uri.compare(0, 4, L"sip:") == 0 ? uri.substr(4) : uri;
    const std::size_t at = bare.find(L'@');
    return at == std::wstring::npos ? std::make_pair(bare, std::wstring())
                                    : std::make_pair(bare.substr(0, at), bare.substr(at + 1));
  };
  const auto dialled = split(a);
  // The host must agree before a number counts. With box "sip:vm@pbx" and number "500",
  // "sip:500@pbx" matches, while "sip:500@other" does not.
  if (dialled.second != split(box).second) return false;
  // Empty entries are skipped because an address without a user part, such as "sip:@pbx", would
  // otherwise match one.
  for (const std::wstring& number : voiceMailNumbers)
    if (!number.empty() && lowered(number) == dialled.first) return true;
  return false;
}

}  // namespace Net
}  // namespace VRQ
