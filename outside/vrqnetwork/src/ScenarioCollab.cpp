/*
 * Turns a party's collab JSON into a CollabScript that its holders can read but not change.
 * Control runs straight down readCollabScript: the key check comes first, then single values, then
 * the arrays, whose lambdas append one checked entry at a time. Missing keys fall back to the
 * value the fresh CollabScript already holds or to one named at the call. The first fault throws
 * through In, so a half-filled script never reaches the caller.
 */
#include "ScenarioCollab.h"

#include "ScenarioIn.h"

namespace VRQ {
namespace Net {

namespace {

using scenario::In;
using scenario::json;

// Unlike In::text, this keeps the JSON string's UTF-8 bytes and does not widen them. Only a
// missing key yields `otherwise`; a key holding null is found, is not a string, and so is a fault.
std::string stringField(const In& in, const json& v, const std::string& p, const char* key, const std::string& otherwise) {
  const json* x = in.find(v, key);
  if (x == nullptr) return otherwise;
  if (!x->is_string()) in.fail(p + "/" + key, "expected a string");
  return x->get<std::string>();
}

// A missing key counts as "accept". No return follows the last line because In::fail is noreturn.
CollabScript::Answer answer(const In& in, const json& v, const std::string& p, const char* key) {
  const std::string a = stringField(in, v, p, key, "accept");
  if (a == "accept") return CollabScript::Accept;
  if (a == "reject") return CollabScript::Reject;
  if (a == "none") return CollabScript::NoAnswer;
  in.fail(p + "/" + key, "expected \"accept\", \"reject\" or \"none\"");
}

}  // namespace

std::shared_ptr<const CollabScript> readCollabScript(const json& v, const std::string& p, const ScenarioFail& fail) {
  In in(fail);
  in.keys(v, p,
          {"answer", "answerMs", "rejectCode", "tasks", "taskMs", "bytesPerSecond", "progressMs", "fileResult",
           "pushResult", "stopMs", "timeoutMs", "files", "pushes", "draws", "drawMs", "offers", "sharingPort",
           "sharingDisplay"});
  // The new object's initial values serve as the defaults below: each read passes the member's
  // current value as the fallback. Fallbacks are returned before the range check, so only values
  // present in the JSON are checked.
  auto s = std::make_shared<CollabScript>();
  s->answer = answer(in, v, p, "answer");
  s->answerMs = in.delay(v, p, "answerMs", s->answerMs);
  s->rejectCode = static_cast<int>(in.number(v, p, "rejectCode", 0, 12, s->rejectCode));
  s->tasks = answer(in, v, p, "tasks");
  // answer() also admits "none", which has no meaning for tasks here, so it is turned away after
  // the read.
  if (s->tasks == CollabScript::NoAnswer) in.fail(p + "/tasks", "expected \"accept\" or \"reject\"");
  s->taskMs = in.delay(v, p, "taskMs", s->taskMs);
  // Zero is refused for both the rate and the progress interval; the rate may go up to
  // 1099511627776.
  s->bytesPerSecond = in.number(v, p, "bytesPerSecond", 1, 1LL << 40, s->bytesPerSecond);
  s->progressMs = in.number(v, p, "progressMs", 1, scenario::kMaxDelayMs, s->progressMs);
  s->fileResult = static_cast<int>(in.number(v, p, "fileResult", 0, 12, s->fileResult));
  s->pushResult = static_cast<int>(in.number(v, p, "pushResult", 0, 10, s->pushResult));
  // Read with number() because delay() starts at 0 and would refuse the -1 allowed here.
  s->stopMs = in.number(v, p, "stopMs", -1, scenario::kMaxDelayMs, s->stopMs);
  s->timeoutMs = in.delay(v, p, "timeoutMs", s->timeoutMs);
  in.each(v, p, "files", [&](const json& f, const std::string& fp) {
    in.keys(f, fp, {"at", "name", "format", "text", "from", "answering"});
    CollabScript::File file;
    file.atMs = in.delay(f, fp, "at", 0);
    file.answering = in.flag(f, fp, "answering", false);
    file.format = in.text(f, fp, "format", L"");
    file.name = in.text(f, fp, "name", L"");
    // An empty string counts as missing, so {"name": ""} without a format is a fault, while a
    // format alone is enough.
    if (file.name.empty() && file.format.empty()) in.fail(fp, "missing \"name\" (or \"format\" for clipboard data)");
    // Presence is noted apart from content, so that "text": "" describes a file of no bytes and is
    // not taken for a missing key.
    const bool hasText = in.find(f, "text") != nullptr;
    file.bytes = stringField(in, f, fp, "text", "");
    file.from = in.text(f, fp, "from", L"");
    // Exactly one source must be given. With both, true == true fails; with neither, false ==
    // false fails. An empty "from" counts as not given.
    if (hasText == !file.from.empty()) in.fail(fp, "expected one of \"text\" and \"from\"");
    // Only a file beside the scenario: no folder, no way up.
    if (!file.from.empty() && (file.from.find_first_of(L"/\\") != std::wstring::npos || file.from == L"." ||
                               file.from == L".." || file.from.find(L'\0') != std::wstring::npos))
      in.fail(fp + "/from", "expected the name of a file beside the scenario");
    s->files.push_back(std::move(file));
  });
  in.each(v, p, "pushes", [&](const json& x, const std::string& xp) {
    in.keys(x, xp, {"at", "url", "answering"});
    CollabScript::Push push;
    push.atMs = in.delay(x, xp, "at", 0);
    push.answering = in.flag(x, xp, "answering", false);
    push.url = in.text(x, xp, "url", L"");
    if (push.url.empty()) in.fail(xp, "missing \"url\"");
    s->pushes.push_back(push);
  });
  in.each(v, p, "draws", [&](const json& x, const std::string& xp) {
    if (!x.is_string()) in.fail(xp, "expected a string");
    s->draws.push_back(x.get<std::string>());
  });
  s->drawMs = in.delay(v, p, "drawMs", s->drawMs);
  in.each(v, p, "offers", [&](const json& x, const std::string& xp) {
    in.keys(x, xp, {"at", "kind", "text"});
    CollabScript::Offer offer;
    offer.atMs = in.delay(x, xp, "at", 0);
    // A missing kind means "session" and so gives type 5; any other word than the three below is a
    // fault.
    const std::string kind = stringField(in, x, xp, "kind", "session");
    if (kind == "session")
      offer.type = 5;
    else if (kind == "appSharing")
      offer.type = 6;
    else if (kind == "plugin")
      offer.type = 7;
    else
      in.fail(xp + "/kind", "expected \"session\", \"appSharing\" or \"plugin\"");
    offer.text = stringField(in, x, xp, "text", "");
    s->offers.push_back(offer);
  });
  s->sharingPort = static_cast<int>(in.number(v, p, "sharingPort", 1, 65535, s->sharingPort));
  s->sharingDisplay = static_cast<int>(in.number(v, p, "sharingDisplay", 0, 1000, s->sharingDisplay));
  return s;
}

}  // namespace Net
}  // namespace VRQ
