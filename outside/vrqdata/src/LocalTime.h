#pragma once
// A time of the logs (seconds since 1970) as local time, formatted for the
// user's eyes.

#include <cstdint>
#include <ctime>
#include <cwchar>
#include <string>

namespace VRQ {
namespace Data {

inline std::wstring formatLocalTime(std::int64_t time, const wchar_t* format) {
  const std::time_t seconds = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  wchar_t text[64];
  const std::size_t length = std::wcsftime(text, sizeof(text) / sizeof(text[0]), format, &local);
  return std::wstring(text, length);
}

}  // namespace Data
}  // namespace VRQ
