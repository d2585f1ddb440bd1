#include "Controller/MainWindow/DictionaryNameMap.h"

#include <cwctype>

#include "Misc/Texts.h"

namespace VRQ {

DictionaryNameMap::DictionaryNameMap() {
  // The codes are the spell checker's names, not text keys.
  static const struct {
    const char* code;
    const wchar_t* key;
  } kRows[] = {
      {"EN_US", L"DICTIONARYCONFIG_ENGLISH_US"},          {"DE_DE", L"DICTIONARYCONFIG_GERMAN_GERMANY"},
      {"ES_ES", L"DICTIONARYCONFIG_SPANISH_SPAIN"},       {"FR_FR", L"DICTIONARYCONFIG_FRENCH_FRANCE"},
      {"NB_NO", L"DICTIONARYCONFIG_NORWEGIAN_NORWAY"},    {"NL_NL", L"DICTIONARYCONFIG_DUTCH_NETHERLANDS"},
      {"PT_PT", L"DICTIONARYCONFIG_PORTUGUESE_PORTUGAL"}, {"RU_RU", L"DICTIONARYCONFIG_RUSSIAN_RUSSIA"},
      {"SV_SE", L"DICTIONARYCONFIG_SWEDISH_SWEDEN"},
  };
  for (const auto& row : kRows) {
    const std::string code(row.code);
    emplace(std::wstring(code.begin(), code.end()), Data::text(row.key));
  }
}

bool DictionaryNameMap::displayNameOf(const std::wstring& code, std::wstring& display) const {
  std::wstring key = code;
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towupper(c));
  const auto found = find(key);
  if (found == end()) return false;
  display = found->second;
  return true;
}

}  // namespace VRQ
