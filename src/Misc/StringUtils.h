#pragma once
// Text at the borders: code-page conversions, hexadecimal, numbers read from
// text, URL escaping, splitting, trimming and comparing without case. None of
// these keeps state; every one may run on any thread.

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace VRQ {

// The UTF-8 pair converts the whole text, zero characters included; the
// code-page conversions stop at the first zero character of the input. A
// conversion the system refuses gives an empty text and an ERROR line.
std::wstring fromUtf8(const std::string& text);
// UTF-8 whatever the locale: the form file names take at the file system.
std::string toUtf8(const std::wstring& text);
std::wstring fromCodePage(const std::string& text, unsigned int codePage);
std::string toCodePage(const std::wstring& text, unsigned int codePage);
// The ANSI code page, which is UTF-8 here.
std::wstring fromCurrentCodePage(const std::string& text);
std::string toCurrentCodePage(const std::wstring& text);

// Byte n is character n; characters above U+00FF become "?".
std::wstring fromLatin1(const std::string& text);
std::string toLatin1(const std::wstring& text);

// Upper-case digits padded with "0" to `width` ("0x" not counted). A
// negative value that fits in 32 bits prints as its 32-bit two's complement.
std::string toHexString(long long value, int width = 0, bool prefix = false);
std::string toHexString(unsigned long long value, int width = 0, bool prefix = false);
inline std::string toHexString(int value, int width = 0, bool prefix = false) {
  return toHexString(static_cast<long long>(value), width, prefix);
}
inline std::string toHexString(long value, int width = 0, bool prefix = false) {
  return toHexString(static_cast<long long>(value), width, prefix);
}
inline std::string toHexString(unsigned int value, int width = 0, bool prefix = false) {
  return toHexString(static_cast<unsigned long long>(value), width, prefix);
}
inline std::string toHexString(unsigned long value, int width = 0, bool prefix = false) {
  return toHexString(static_cast<unsigned long long>(value), width, prefix);
}
std::string toHexString(const void* address, int width = 0, bool prefix = false);
template <class T>
std::wstring toHexWString(T value, int width = 0, bool prefix = false) {
  const std::string narrow = toHexString(value, width, prefix);
  return std::wstring(narrow.begin(), narrow.end());
}

// A URL as it may be written to a trace line: without the user name and
// password of its authority, however it is spelled ("http://u:p@host",
// "http:\\u:p@host", "http:/u:p@host", "http:u:p@host"). Text that is no
// URL comes back as it is.
std::wstring urlWithoutCredentials(const std::wstring& url);

// strtol in `base` (0: from the prefix); the value is stored whatever the
// outcome. True only when the whole text was read and was in range.
bool stringToLong(const std::string& text, long* dest, int base = 10);
bool stringToLong(const std::wstring& text, long* dest, int base = 10);

// Escapes a URL segment ("%" included); false leaves `out` unchanged.
bool urlEscape(const std::wstring& url, std::wstring& out);

// Splits at every occurrence of the whole delimiter; empty pieces stay.
std::vector<std::wstring> tokenizeString(const std::wstring& text, const std::wstring& delimiter);
std::vector<std::string> tokenizeString(const std::string& text, const std::string& delimiter);

std::wstring trim(const std::wstring& text);

// Whether `text` is exactly the literal `word`: the lengths are compared
// first, so a name that differs in length costs no character comparison;
// the characters are then compared as bytes of a known count, which the
// compiler does in a few wide loads instead of a loop.
template <std::size_t N>
inline bool isWord(const std::wstring& text, const wchar_t (&word)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), word, (N - 1) * sizeof(wchar_t)) == 0;
}

bool equalsIgnoreCase(const std::wstring& a, const std::wstring& b);
bool equalsIgnoreCase(const std::string& a, const std::string& b);
// Position of `what` in `text` without regard to case, or -1.
int findIgnoreCase(const std::wstring& text, const std::wstring& what);
// Compares at most `count` characters of each, without regard to case.
int stringCompareIgnoreCase(const std::wstring& a, const std::wstring& b, unsigned int count);
int stringCompareIgnoreCase(const std::string& a, const std::string& b, unsigned int count);
void lowercase(std::wstring& text);
// A lower-cased copy.
std::wstring lowered(std::wstring text);
bool stringStartsWithIgnoreCase(const std::wstring& text, const std::wstring& prefix);
bool stringEndsWithIgnoreCase(const std::wstring& text, const std::wstring& suffix);
// The character the key makes with the keyboard's present state, in `out`;
// false when it makes none.
bool getCharFromVirtualKey(unsigned int virtualKey, std::wstring& out);
// Removes every occurrence of each of `characters` anywhere in `text`.
void removeChars(std::wstring& text, const std::wstring& characters);
// Replaces every `pattern` in `text`, left to right, never inside a
// replacement; the number of replacements (0 for an empty pattern).
int replaceAll(const wchar_t* pattern, const std::wstring& replacement, std::wstring& text);

}  // namespace VRQ
