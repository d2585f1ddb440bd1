#include "vrqmisc/PreferenceFile.h"

#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {

bool readPreferenceBool(const std::wstring& section, const std::wstring& key, bool defaultValue,
                        const std::wstring& iniFile) {
  std::wstring text = trim(readPreferenceString(section, key, L"", iniFile));
  lowercase(text);
  if (text == L"true" || text == L"yes" || text == L"on" || text == L"1") return true;
  if (text == L"false" || text == L"no" || text == L"off" || text == L"0") return false;
  return defaultValue;
}

bool writePreferenceString(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                           const std::wstring& iniFile) {
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), iniFile.c_str()) != FALSE;
}

std::wstring boolToWString(bool flag) { return flag ? L"true" : L"false"; }

}  // namespace VRQ
