#pragma once
// The display names of the spelling dictionaries the client knows by code
// ("EN_US" reads "English (US)"), in the current language at construction.

#include <map>
#include <string>

namespace VRQ {

class DictionaryNameMap : public std::map<std::wstring, std::wstring> {
 public:
  DictionaryNameMap();
};

}  // namespace VRQ
