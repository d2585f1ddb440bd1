#include "Misc/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include <windows.h>

#include "Misc/VRQException.h"

namespace VRQ {

namespace {

// The first `count` characters of `text`, converted.
std::wstring widen(const std::string& text, unsigned int codePage, int count) {
  const int needed = MultiByteToWideChar(codePage, 0, text.c_str(), count, nullptr, 0);
  if (needed == 0) {
    const DWORD lastError = GetLastError();
    VRQ_TRACE_ERROR("MBToWC returned 0. lasterror:" << lastError);
    return std::wstring();
  }
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  const int len = MultiByteToWideChar(codePage, 0, text.c_str(), count, &wide[0], needed);
  VRQ_ASSERT(len == needed);
  return wide;
}

std::string narrow(const std::wstring& text, unsigned int codePage, int count) {
  const int needed = WideCharToMultiByte(codePage, 0, text.c_str(), count, nullptr, 0, nullptr, nullptr);
  if (needed == 0) {
    const DWORD lastError = GetLastError();
    VRQ_TRACE_ERROR("WCToMB returned 0. lasterror:" << lastError);
    return std::string();
  }
  std::string out(static_cast<std::size_t>(needed), '\0');
  const int len = WideCharToMultiByte(codePage, 0, text.c_str(), count, &out[0], needed, nullptr, nullptr);
  VRQ_ASSERT(len == needed);
  return out;
}

}  // namespace

// The terminating zero is part of the input, so the result ends at the first
// zero the text holds.
std::wstring fromCodePage(const std::string& text, unsigned int codePage) {
  return std::wstring(widen(text, codePage, static_cast<int>(text.size()) + 1).c_str());
}

std::string toCodePage(const std::wstring& text, unsigned int codePage) {
  return std::string(narrow(text, codePage, static_cast<int>(text.size()) + 1).c_str());
}

// The UTF-8 pair converts exactly the text's length: a zero inside is a
// character like any other. Plain ASCII (most addresses and names) is the
// same in both forms, so it is copied without the code-page conversion.
std::wstring fromUtf8(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) return widen(text, CP_UTF8, static_cast<int>(text.size()));
    out[i] = static_cast<wchar_t>(c);
  }
  return out;
}

std::string toUtf8(const std::wstring& text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(text[i]);
    if (c >= 0x80) return narrow(text, CP_UTF8, static_cast<int>(text.size()));
    out[i] = static_cast<char>(c);
  }
  return out;
}

std::wstring fromCurrentCodePage(const std::string& text) { return fromCodePage(text, CP_ACP); }

std::string toCurrentCodePage(const std::wstring& text) { return toCodePage(text, CP_ACP); }

std::wstring fromLatin1(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

std::string toLatin1(const std::wstring& text) {
  std::string out(text.size(), '?');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(text[i]);
    if (c < 0x100) out[i] = static_cast<char>(c);
  }
  return out;
}

std::string toHexString(unsigned long long value, int width, bool prefix) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  do {
    hex.insert(hex.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (width > static_cast<int>(hex.size())) hex.insert(0, static_cast<std::size_t>(width) - hex.size(), '0');
  return prefix ? "0x" + hex : hex;
}

std::string toHexString(long long value, int width, bool prefix) {
  if (value < 0 && value >= INT32_MIN) {
    return toHexString(static_cast<unsigned long long>(static_cast<std::uint32_t>(value)), width, prefix);
  }
  return toHexString(static_cast<unsigned long long>(value), width, prefix);
}

std::string toHexString(const void* address, int width, bool prefix) {
  return toHexString(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)), width, prefix);
}

bool stringToLong(const std::string& text, long* dest, int base) {
  VRQ_ASSERT(0!=dest);
  if (dest == nullptr) return false;
  errno = 0;
  char* end = nullptr;
  *dest = std::strtol(text.c_str(), &end, base);
  return end == text.c_str() + text.size() && errno != ERANGE;
}

bool stringToLong(const std::wstring& text, long* dest, int base) {
  VRQ_ASSERT(0!=dest);
  if (dest == nullptr) return false;
  errno = 0;
  wchar_t* end = nullptr;
  *dest = std::wcstol(text.c_str(), &end, base);
  return end == text.c_str() + text.size() && errno != ERANGE;
}

bool urlEscape(const std::wstring& url, std::wstring& out) {
  std::wstring buffer(64, L'\0');
  DWORD size = static_cast<DWORD>(buffer.size());
  HRESULT hr = UrlEscapeW(url.c_str(), &buffer[0], &size, URL_ESCAPE_SEGMENT_ONLY | URL_ESCAPE_PERCENT);
  if (hr == E_POINTER) {
    buffer.assign(size, L'\0');
    hr = UrlEscapeW(url.c_str(), &buffer[0], &size, URL_ESCAPE_SEGMENT_ONLY | URL_ESCAPE_PERCENT);
  }
  if (FAILED(hr)) return false;
  out.assign(buffer.c_str(), size);
  return true;
}

namespace {

template <class String>
std::vector<String> tokenize(const String& text, const String& delimiter) {
  std::vector<String> pieces;
  if (text.empty() || delimiter.empty()) return pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t match = text.find(delimiter, start);
    if (match == String::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, match - start));
    start = match + delimiter.size();
  }
}

inline wchar_t lowerChar(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c))); }
inline char lowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Character by character, as the lowered copies would compare, without
// making them: the buddy list and the directory compare names by the
// thousand.
template <class String>
int compareIgnoringCase(const String& a, const String& b, unsigned int count) {
  using Unit = typename String::traits_type::char_type;
  const std::size_t n = std::min<std::size_t>(std::min(a.size(), b.size()), count);
  for (std::size_t i = 0; i < n; ++i) {
    const Unit x = lowerChar(a[i]), y = lowerChar(b[i]);
    if (x != y) return String::traits_type::lt(x, y) ? -1 : 1;
  }
  const std::size_t la = std::min<std::size_t>(a.size(), count), lb = std::min<std::size_t>(b.size(), count);
  return la == lb ? 0 : (la < lb ? -1 : 1);
}

template <class String>
bool equalIgnoringCase(const String& a, const String& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerChar(a[i]) != lowerChar(b[i])) return false;
  return true;
}

}  // namespace

std::vector<std::wstring> tokenizeString(const std::wstring& text, const std::wstring& delimiter) {
  return tokenize(text, delimiter);
}

std::vector<std::string> tokenizeString(const std::string& text, const std::string& delimiter) {
  return tokenize(text, delimiter);
}

std::wstring trim(const std::wstring& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::iswspace(static_cast<std::wint_t>(text[begin]))) ++begin;
  while (end > begin && std::iswspace(static_cast<std::wint_t>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

bool equalsIgnoreCase(const std::wstring& a, const std::wstring& b) { return equalIgnoringCase(a, b); }

bool equalsIgnoreCase(const std::string& a, const std::string& b) { return equalIgnoringCase(a, b); }

int findIgnoreCase(const std::wstring& text, const std::wstring& what) {
  const std::size_t at = lowered(text).find(lowered(what));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int stringCompareIgnoreCase(const std::wstring& a, const std::wstring& b, unsigned int count) {
  return compareIgnoringCase(a, b, count);
}

int stringCompareIgnoreCase(const std::string& a, const std::string& b, unsigned int count) {
  return compareIgnoringCase(a, b, count);
}

void lowercase(std::wstring& text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
}

std::wstring lowered(std::wstring text) {
  lowercase(text);
  return text;
}

int replaceAll(const wchar_t* pattern, const std::wstring& replacement, std::wstring& text) {
  const std::wstring what(pattern);
  if (what.empty()) return 0;
  int count = 0;
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + replacement.size())) {
    text.replace(at, what.size(), replacement);
    ++count;
  }
  return count;
}

void removeChars(std::wstring& text, const std::wstring& characters) {
  if (characters.empty()) return;
  std::size_t kept = 0;
  for (wchar_t c : text) {
    if (characters.find(c) == std::wstring::npos) text[kept++] = c;
  }
  text.resize(kept);
}

bool stringStartsWithIgnoreCase(const std::wstring& text, const std::wstring& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(static_cast<wint_t>(text[i])) != std::towlower(static_cast<wint_t>(prefix[i]))) return false;
  return true;
}

bool stringEndsWithIgnoreCase(const std::wstring& text, const std::wstring& suffix) {
  if (suffix.size() > text.size()) return false;
  return stringStartsWithIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

bool getCharFromVirtualKey(unsigned int virtualKey, std::wstring& out) {
  BYTE keys[256];
  if (!GetKeyboardState(keys)) return false;
  WCHAR buffer[2] = {0, 0};
  if (ToUnicode(virtualKey, 0, keys, buffer, 2, 0) != 1) return false;
  out.assign(1, buffer[0]);
  return true;
}

std::wstring urlWithoutCredentials(const std::wstring& url) {
  // The scheme: a letter, then letters, digits, "+", "-" or "."; one letter
  // alone is a drive ("C:\\..."), not a scheme.
  std::size_t colon = 0;
  while (colon < url.size() && url[colon] < 0x80 &&
         (std::iswalpha(static_cast<wint_t>(url[colon])) ||
          (colon > 0 && (std::iswdigit(static_cast<wint_t>(url[colon])) || url[colon] == L'+' ||
                         url[colon] == L'-' || url[colon] == L'.'))))
    ++colon;
  if (colon < 2 || colon >= url.size() || url[colon] != L':') return url;
  // Parsers take any run of slashes or backslashes before the authority.
  std::size_t start = colon + 1;
  while (start < url.size() && (url[start] == L'/' || url[start] == L'\\')) ++start;
  const std::size_t end = std::min(url.find_first_of(L"/\\?#", start), url.size());
  const std::size_t at = url.rfind(L'@', end == 0 ? 0 : end - 1);
  if (at == std::wstring::npos || at < start || at >= end) return url;
  // Without slashes only a password makes it a login ("mailto:joe@host" stays).
  if (start == colon + 1 && url.find(L':', start) >= at) return url;
  return url.substr(0, start) + url.substr(at + 1);
}

}  // namespace VRQ
