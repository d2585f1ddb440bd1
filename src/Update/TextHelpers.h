#pragma once
// The update engine's text functions: code-page conversions, trimming,
// prefix and suffix tests, comparison ignoring case, splitting, number
// parsing and formatting. Paths and messages are wide; script lines and zip
// names narrow. None of them throws.

#include <kernel/typedformat.h>

#include <string>
#include <vector>

// Empty in, empty out; a failed conversion gives an empty text and a log line.
std::string toCodePage(unsigned int codePage, const std::wstring& text);
std::wstring fromCodePage(unsigned int codePage, const std::string& text);
std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);
// The ANSI code page is UTF-8 on this platform.
std::string toAnsi(const std::wstring& text);
std::wstring fromAnsi(const std::string& text);

std::string trimRight(const std::string& text, const std::string& characters);
std::string trimLeft(const std::string& text, const std::string& characters);
std::string trim(const std::string& text, const std::string& characters);
// True, with the prefix taken off `text`, when `text` begins with it.
bool stripPrefix(std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);

int compareNoCase(const std::string& a, const std::string& b);
int compareNoCase(const std::wstring& a, const std::wstring& b);

// Pieces between the separators, empty ones included.
std::vector<std::wstring> split(const std::wstring& text, const std::wstring& separator);

// True when the whole text is a number in `base` that fits 32 bits unsigned.
bool parseUnsigned(const std::wstring& text, int base, unsigned long& value);

namespace UpdateText {
std::string format(const char* format, const winfmt::Arg* args, std::size_t count);
std::wstring format(const wchar_t* format, const winfmt::Arg* args, std::size_t count);
}  // namespace UpdateText

// printf-style; "%s" takes wide and narrow texts alike.
template <class... A>
std::string formatText(const char* format, const A&... args) {
  const winfmt::Arg list[] = {winfmt::Arg(0), winfmt::Arg(args)...};
  return UpdateText::format(format, list + 1, sizeof...(A));
}
template <class... A>
std::wstring formatText(const wchar_t* format, const A&... args) {
  const winfmt::Arg list[] = {winfmt::Arg(0), winfmt::Arg(args)...};
  return UpdateText::format(format, list + 1, sizeof...(A));
}
