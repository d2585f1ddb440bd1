#pragma once
// Conversions between the wide texts of the interfaces and the UTF-8 that
// libxml2 and the file system speak.

#include <cstddef>
#include <string>

namespace xmlimpl {

// Malformed sequences become U+FFFD.
std::wstring utf8ToWide(const char* text, std::size_t length);
std::wstring utf8ToWide(const char* text);
std::string wideToUtf8(const std::wstring& text);

}  // namespace xmlimpl
