/*
 * Converts, trims, compares, splits, parses and formats text for the update engine. The UTF-8 and
 * ANSI conversions go through toCodePage and fromCodePage, which call the platform twice, first
 * for the size and then for the text. The functions share no state, so they can be called in any
 * order.
 */
#include "Update/TextHelpers.h"

#include <kernel/codepage.h>
#include <kernel/utf8.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "Update/Logger.h"

std::string toCodePage(unsigned int codePage, const std::wstring& text) {
  if (text.empty()) return std::string();
  // The length -1 makes the call stop at the first NUL and count the terminator in its answer:
  // L"abc" to UTF-8 gives 4, not 3. Text after an embedded NUL is not converted.
  const int size = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size == 0) {
    ASUScriptEngine::logLine(L"toCodePage failed, WideCharToMultiByte returned 0, Text: %s, codePage: %u", text,
                             codePage);
    return std::string();
  }
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
  // Takes the counted terminator off again, so that size() is 3 for "abc". Left in, it would break
  // comparisons and appended text.
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

std::wstring fromCodePage(unsigned int codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
  if (size == 0) {
    ASUScriptEngine::logLine("fromCodePage failed, MultiByteToWideChar returned 0, Text: %s, codePage: %u", text,
                             codePage);
    return std::wstring();
  }
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text.c_str(), -1, &out[0], size);
  out.resize(std::char_traits<wchar_t>::length(out.c_str()));
  return out;
}

std::string toUtf8(const std::wstring& text) { return toCodePage(CP_UTF8, text); }
std::wstring fromUtf8(const std::string& text) { return fromCodePage(CP_UTF8, text); }
std::string toAnsi(const std::wstring& text) { return toCodePage(CP_ACP, text); }
std::wstring fromAnsi(const std::string& text) { return fromCodePage(CP_ACP, text); }

std::string trimRight(const std::string& text, const std::string& characters) {
  const std::string::size_type last = text.find_last_not_of(characters);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string trimLeft(const std::string& text, const std::string& characters) {
  const std::string::size_type first = text.find_first_not_of(characters);
  // The npos test is needed because substr(npos) throws; a text made only of trimmed characters
  // gives an empty one instead.
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trim(const std::string& text, const std::string& characters) {
  return trimLeft(trimRight(text, characters), characters);
}

bool stripPrefix(std::string& text, const std::string& prefix) {
  // An empty prefix counts as no match here, while endsWith accepts an empty suffix.
  if (text.empty() || prefix.empty() || text.size() < prefix.size()) return false;
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  text.erase(0, prefix.size());
  return true;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  if (suffix.empty()) return true;
  // Must come before the subtraction below, which is unsigned and would wrap for a suffix longer
  // than the text.
  if (suffix.size() > text.size()) return false;
  return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Folds byte by byte, so multi-byte characters are not folded as characters. Only the sign of the
// result has meaning: it may be a difference of two bytes, or -1 or 1 when one text is the
// beginning of the other, as "AB" against "abc" gives -1.
int compareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, for which it is
    // undefined.
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareNoCase(const std::wstring& a, const std::wstring& b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::wint_t ca = std::towlower(static_cast<std::wint_t>(a[i]));
    const std::wint_t cb = std::towlower(static_cast<std::wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<std::wstring> split(const std::wstring& text, const std::wstring& separator) {
  std::vector<std::wstring> pieces;
  // An empty separator would be found at `start` each time without moving it, and the loop would
  // not end.
  if (text.empty() || separator.empty()) return pieces;
  std::wstring::size_type start = 0;
  for (;;) {
    const std::wstring::size_type found = text.find(separator, start);
    if (found == std::wstring::npos) {
      // The rest after the last separator is a piece too, even when empty: L"a;;b;" split at L";"
      // gives L"a", L"", L"b" and L"".
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
}

bool parseUnsigned(const std::wstring& text, int base, unsigned long& value) {
  // wcstoull sets errno on overflow but does not reset it, so an ERANGE left by an earlier call
  // would look like one from here.
  errno = 0;
  wchar_t* end = nullptr;
  const unsigned long long parsed = std::wcstoull(text.c_str(), &end, base);
  const bool overflow = errno == ERANGE || parsed > UINT32_MAX;
  // `value` is written even when the answer is false: L"12x" in base 10 leaves 12, and
  // L"100000000" in base 16 leaves 4294967295, the highest value accepted.
  value = overflow ? static_cast<unsigned long>(UINT32_MAX) : static_cast<unsigned long>(parsed);
  return end != nullptr && *end == L'\0' && !overflow;
}

namespace UpdateText {

std::string format(const char* format, const winfmt::Arg* args, std::size_t count) {
  if (format == nullptr) return std::string();
  // The formatter is given a wide format, so the narrow one is widened first and the result turned
  // back into UTF-8.
  return win::toUtf8(winfmt::formatPrintf(win::fromUtf8(std::string(format)), args, count));
}

std::wstring format(const wchar_t* format, const winfmt::Arg* args, std::size_t count) {
  if (format == nullptr) return std::wstring();
  return winfmt::formatPrintf(format, args, count);
}

}  // namespace UpdateText
