#pragma once
// The display names of the spelling dictionaries the client knows by code
// ("EN_US" reads "English (US)"), in the current language at construction.

#include <map>
#include <string>

namespace VRQ {

class DictionaryNameMap : public std::map<std::wstring, std::wstring> {
 public:
  DictionaryNameMap();
  // The display name of a dictionary's code, matched as file names are,
  // whatever the case ("en_US" reads "English (US)"); false leaves `display`
  // alone.
  bool displayNameOf(const std::wstring& code, std::wstring& display) const;
};

}  // namespace VRQ
