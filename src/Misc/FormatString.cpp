#include "Misc/FormatString.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

#include <windows.h>

namespace VRQ {
namespace detail {

namespace {

template <class Format>
void reportMismatch(bool matched, const Format& format) {
  if (!matched) VRQ_TRACE_ERROR("Format does not match its arguments: " << format);
}

}  // namespace

std::wstring formatStringArgs(const std::wstring& format, const winfmt::Arg* args, std::size_t count) {
  bool matched = true;
  std::wstring text = winfmt::formatPrintf(format, args, count, &matched);
  reportMismatch(matched, format);
  return text;
}

std::string formatStringArgs(const std::string& format, const winfmt::Arg* args, std::size_t count) {
  bool matched = true;
  std::wstring text = winfmt::formatPrintf(fromUtf8(format), args, count, &matched);
  reportMismatch(matched, format);
  return toCodePage(text, CP_UTF8);
}

std::wstring formatMessageStringArgs(const std::wstring& format, const winfmt::Arg* args, std::size_t count) {
  bool matched = true;
  std::wstring text = winfmt::formatInserts(format, args, count, false, &matched);
  reportMismatch(matched, format);
  return text;
}

}  // namespace detail
}  // namespace VRQ
