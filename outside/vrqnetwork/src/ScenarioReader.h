#pragma once
// Reads the values of a scenario, each checked before it is taken; a value
// at fault ends the reading with a ScenarioError naming its line and path.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "JsonLineIndex.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/Scenario.h"

namespace VRQ {
namespace Net {

using nlohmann::json;

// Ten days: later steps are surely a mistake, and sums stay far from overflow.
constexpr std::int64_t kMaxDelayMs = 10LL * 24 * 3600 * 1000;

class ScenarioReader {
 public:
  ScenarioReader(const std::string& text, const std::string& source) : text_(text), source_(source) {}

  // The line index is made only for the message of a file at fault.
  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    int line = JsonLineIndex(text_).lineOf(path);
    throw ScenarioError(source_ + ":" + std::to_string(line) + ": " + (path.empty() ? "/" : path) + ": " + what, line);
  }

  const json& object(const json& v, const std::string& path, std::initializer_list<const char*> keys) const {
    if (!v.is_object()) fail(path, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) fail(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
    return v;
  }
  const json& array(const json& v, const std::string& path) const {
    if (!v.is_array()) fail(path, "expected an array");
    return v;
  }
  const json* find(const json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  const json& need(const json& obj, const std::string& path, const char* key) const {
    const json* v = find(obj, key);
    if (v == nullptr) fail(path, std::string("missing \"") + key + "\"");
    return *v;
  }
  std::string str(const json& v, const std::string& path) const {
    if (!v.is_string()) fail(path, "expected a string");
    return v.get<std::string>();
  }
  std::wstring wstr(const json& v, const std::string& path) const { return fromUtf8(str(v, path)); }
  bool boolean(const json& v, const std::string& path) const {
    if (!v.is_boolean()) fail(path, "expected true or false");
    return v.get<bool>();
  }
  std::int64_t integer(const json& v, const std::string& path, std::int64_t min, std::int64_t max) const {
    std::int64_t value;
    if (v.is_number_integer()) {
      if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        fail(path, "out of range");
      value = v.get<std::int64_t>();
    } else if (v.is_string()) {
      // Feature words read better in hexadecimal: "0x02F83FFF".
      std::string s = v.get<std::string>();
      char* end = nullptr;
      errno = 0;
      long long parsed = std::strtoll(s.c_str(), &end, 0);
      if (s.empty() || end == nullptr || *end != '\0' || errno != 0) fail(path, "expected a whole number");
      value = parsed;
    } else {
      fail(path, "expected a whole number");
    }
    if (value < min || value > max)
      fail(path, "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return value;
  }
  std::int64_t delay(const json& v, const std::string& path) const { return integer(v, path, 0, kMaxDelayMs); }

  // The string at `key` of `obj`; empty when absent unless `needed`.
  std::wstring text(const json& obj, const std::string& path, const char* key, bool needed = false) const {
    const json* v = find(obj, key);
    if (v == nullptr) {
      if (needed) fail(path, std::string("missing \"") + key + "\"");
      return {};
    }
    return wstr(*v, path + "/" + key);
  }

 private:
  const std::string& text_;
  std::string source_;
};

}  // namespace Net
}  // namespace VRQ
