#include "ScenarioCollab.h"

#include <initializer_list>
#include <stdexcept>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {

namespace {

using nlohmann::json;
using Fail = std::function<void(const std::string&, const std::string&)>;

constexpr std::int64_t kMaxDelayMs = 10LL * 24 * 3600 * 1000;

struct Reader {
  const Fail& failTo;

  [[noreturn]] void fail(const std::string& p, const std::string& what) const {
    failTo(p, what);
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
  std::string utf8(const json& v, const std::string& p, const char* key, const std::string& otherwise) const {
    const json* x = find(v, key);
    if (x == nullptr) return otherwise;
    if (!x->is_string()) fail(p + "/" + key, "expected a string");
    return x->get<std::string>();
  }
  std::wstring text(const json& v, const std::string& p, const char* key, const std::wstring& otherwise) const {
    const json* x = find(v, key);
    return x == nullptr ? otherwise : fromUtf8(utf8(v, p, key, ""));
  }
  std::int64_t number(const json& v, const std::string& p, const char* key, std::int64_t min, std::int64_t max,
                      std::int64_t otherwise) const {
    const json* x = find(v, key);
    if (x == nullptr) return otherwise;
    if (!x->is_number_integer()) fail(p + "/" + key, "expected a whole number");
    const bool huge = x->is_number_unsigned() && x->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    if (huge || x->get<std::int64_t>() < min || x->get<std::int64_t>() > max)
      fail(p + "/" + key, "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return x->get<std::int64_t>();
  }
  std::int64_t delay(const json& v, const std::string& p, const char* key, std::int64_t otherwise) const {
    return number(v, p, key, 0, kMaxDelayMs, otherwise);
  }
  template <class F>
  void each(const json& v, const std::string& p, const char* key, F f) const {
    const json* a = find(v, key);
    if (a == nullptr) return;
    if (!a->is_array()) fail(p + "/" + key, "expected an array");
    for (std::size_t i = 0; i < a->size(); ++i) f((*a)[i], p + "/" + key + "/" + std::to_string(i));
  }
  CollabScript::Answer answer(const json& v, const std::string& p, const char* key,
                              CollabScript::Answer otherwise) const {
    const std::string a = utf8(v, p, key, "");
    if (a.empty()) return otherwise;
    if (a == "accept") return CollabScript::Accept;
    if (a == "reject") return CollabScript::Reject;
    if (a == "none") return CollabScript::NoAnswer;
    fail(p + "/" + key, "expected \"accept\", \"reject\" or \"none\"");
  }
};

}  // namespace

std::shared_ptr<const CollabScript> readCollabScript(const json& v, const std::string& p, const Fail& failTo) {
  Reader in{failTo};
  in.keys(v, p,
          {"answer", "answerMs", "rejectCode", "tasks", "taskMs", "bytesPerSecond", "progressMs", "fileResult",
           "pushResult", "stopMs", "timeoutMs", "files", "pushes", "draws", "drawMs", "offers", "sharingPort",
           "sharingDisplay"});
  auto s = std::make_shared<CollabScript>();
  s->answer = in.answer(v, p, "answer", CollabScript::Accept);
  s->answerMs = in.delay(v, p, "answerMs", s->answerMs);
  s->rejectCode = static_cast<int>(in.number(v, p, "rejectCode", 0, 12, s->rejectCode));
  s->tasks = in.answer(v, p, "tasks", CollabScript::Accept);
  if (s->tasks == CollabScript::NoAnswer) in.fail(p + "/tasks", "expected \"accept\" or \"reject\"");
  s->taskMs = in.delay(v, p, "taskMs", s->taskMs);
  s->bytesPerSecond = in.number(v, p, "bytesPerSecond", 1, 1LL << 40, s->bytesPerSecond);
  s->progressMs = in.number(v, p, "progressMs", 1, kMaxDelayMs, s->progressMs);
  s->fileResult = static_cast<int>(in.number(v, p, "fileResult", 0, 12, s->fileResult));
  s->pushResult = static_cast<int>(in.number(v, p, "pushResult", 0, 10, s->pushResult));
  s->stopMs = in.number(v, p, "stopMs", -1, kMaxDelayMs, s->stopMs);
  s->timeoutMs = in.delay(v, p, "timeoutMs", s->timeoutMs);
  in.each(v, p, "files", [&](const json& f, const std::string& fp) {
    in.keys(f, fp, {"at", "name", "format", "text", "from"});
    CollabScript::File file;
    file.atMs = in.delay(f, fp, "at", 0);
    file.format = in.text(f, fp, "format", L"");
    file.name = in.text(f, fp, "name", L"");
    if (file.name.empty() && file.format.empty()) in.fail(fp, "missing \"name\" (or \"format\" for clipboard data)");
    const bool hasText = in.find(f, "text") != nullptr;
    file.bytes = in.utf8(f, fp, "text", "");
    file.from = in.text(f, fp, "from", L"");
    if (hasText == !file.from.empty()) in.fail(fp, "expected one of \"text\" and \"from\"");
    // Only a file beside the scenario: no folder, no way up.
    if (!file.from.empty() && (file.from.find_first_of(L"/\\") != std::wstring::npos || file.from == L"." ||
                               file.from == L".." || file.from.find(L'\0') != std::wstring::npos))
      in.fail(fp + "/from", "expected the name of a file beside the scenario");
    s->files.push_back(std::move(file));
  });
  in.each(v, p, "pushes", [&](const json& x, const std::string& xp) {
    in.keys(x, xp, {"at", "url"});
    CollabScript::Push push;
    push.atMs = in.delay(x, xp, "at", 0);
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
    const std::string kind = in.utf8(x, xp, "kind", "session");
    if (kind == "session")
      offer.type = 5;
    else if (kind == "appSharing")
      offer.type = 6;
    else if (kind == "plugin")
      offer.type = 7;
    else
      in.fail(xp + "/kind", "expected \"session\", \"appSharing\" or \"plugin\"");
    offer.text = in.utf8(x, xp, "text", "");
    s->offers.push_back(offer);
  });
  s->sharingPort = static_cast<int>(in.number(v, p, "sharingPort", 1, 65535, s->sharingPort));
  s->sharingDisplay = static_cast<int>(in.number(v, p, "sharingDisplay", 0, 1000, s->sharingDisplay));
  return s;
}

}  // namespace Net
}  // namespace VRQ
