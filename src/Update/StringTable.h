#pragma once
// The texts an update shows the user, by key: thirteen built-in defaults,
// and the texts of this system's own notices, that an update script may
// replace or add to. Separate from the client's
// own string tables.

#include <map>
#include <string>

namespace ASUScriptEngine {

struct DefaultText {
  const char* key;
  const wchar_t* text;
};

// The built-in texts, in the order a new script's table receives them.
extern const DefaultText defaultTexts[13];
// This system's notices besides: an update that could not be unpacked or
// verified, and rights that are missing.
extern const DefaultText noticeTexts[4];

class StringTable {
 public:
  // Keys are compared exactly (case matters).
  void setString(const std::string& key, const std::wstring& text);
  // The stored text, else the key itself; an empty result is logged.
  std::wstring getString(const std::string& key) const;
  // Stores every default text.
  void loadDefaults();

 private:
  std::map<std::string, std::wstring> texts_;
};

}  // namespace ASUScriptEngine
