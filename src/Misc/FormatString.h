#pragma once
// printf-style and message-style ("%1") formatting. Texts from the string
// tables are used as formats and themes may bring their own tables, so the
// arguments are passed with their types and every conversion is checked
// against the argument it takes: a format that does not fit never reads
// memory that is not there (the argument is printed as it is, a missing one
// leaves its conversion as written, and an ERROR line names the format).

#include <cstddef>
#include <string>

#include <kernel/typedformat.h>

namespace VRQ {
namespace detail {

std::wstring formatStringArgs(const std::wstring& format, const winfmt::Arg* args, std::size_t count);
std::string formatStringArgs(const std::string& format, const winfmt::Arg* args, std::size_t count);
std::wstring formatMessageStringArgs(const std::wstring& format, const winfmt::Arg* args, std::size_t count);

}  // namespace detail

// printf conventions of the wide C functions: "%s" takes a text (wide or
// narrow), "%d" an integer, "%f" a floating value and so on.
template <class... Args>
std::wstring formatString(std::wstring format, const Args&... args) {
  const winfmt::Arg list[] = {winfmt::Arg(args)..., winfmt::Arg(0)};
  return detail::formatStringArgs(format, list, sizeof...(Args));
}

// The same over UTF-8 text.
template <class... Args>
std::string formatString(std::string format, const Args&... args) {
  const winfmt::Arg list[] = {winfmt::Arg(args)..., winfmt::Arg(0)};
  return detail::formatStringArgs(format, list, sizeof...(Args));
}

// Message inserts "%1", "%2"..., each optionally with a printf conversion
// between exclamation marks ("%1!d!"); "%n" is a line break.
template <class... Args>
std::wstring formatMessageString(std::wstring format, const Args&... args) {
  const winfmt::Arg list[] = {winfmt::Arg(args)..., winfmt::Arg(0)};
  return detail::formatMessageStringArgs(format, list, sizeof...(Args));
}

}  // namespace VRQ
