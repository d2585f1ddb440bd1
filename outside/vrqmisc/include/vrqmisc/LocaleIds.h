#pragma once
// Windows locale ids (LCIDs, as the command line gives them) to the parts the
// string tables take: a language code ("en"), a country code ("US") and the
// locale's ANSI code page ("1252"). An id the table does not know gives
// empty texts.

#include <cstdint>
#include <string>

namespace VRQ {

std::wstring lcidToLanguageCode(int32_t lcid);
std::wstring lcidToCountryName(int32_t lcid);
std::wstring lcidToCodePage(int32_t lcid);

}  // namespace VRQ
