#pragma once
// Wide text to the UTF-8 that file names, arguments, the environment, files
// and libraries speak here, and back: the one conversion every module uses.
// Invalid sequences become U+FFFD (a broken sequence once, reading resuming
// at the byte that broke it). Wide characters are code points; texts that
// came in as 16-bit units (escapes in string tables) may hold surrogate pairs,
// which the encoder joins into one character.

#include <cstddef>
#include <string>

namespace win {

std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);

// `invalid` (when given) tells whether anything had to be replaced.
std::string toUtf8(const wchar_t* text, std::size_t length, bool* invalid = nullptr);
std::wstring fromUtf8(const char* text, std::size_t length, bool* invalid = nullptr);

}  // namespace win
