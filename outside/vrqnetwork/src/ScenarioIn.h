#pragma once
// The reader the scenario's sections share: typed values at JSON pointers,
// each fault sent to the scenario's `fail` with the pointer of the value at
// fault (which throws, naming the line).

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "Misc/StringUtils.h"
#include "ScenarioMessaging.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Net {
namespace scenario {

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

}  // namespace scenario
}  // namespace Net
}  // namespace VRQ
