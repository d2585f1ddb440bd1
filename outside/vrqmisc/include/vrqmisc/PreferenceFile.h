#pragma once
// Typed values of ini files, beside the text reader of the support library.

#include <string>

namespace VRQ {

// "true", "yes", "on" and "1" (any case, blanks around ignored) read as true,
// "false", "no", "off" and "0" as false; a missing key or any other text
// gives the default.
bool readPreferenceBool(const std::wstring& section, const std::wstring& key, bool defaultValue,
                        const std::wstring& iniFile);
// Sets the key, adding the section and the key (and the file) when missing.
bool writePreferenceString(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                           const std::wstring& iniFile);
// "true" or "false", which readPreferenceBool reads back as the same flag.
std::wstring boolToWString(bool flag);

}  // namespace VRQ
