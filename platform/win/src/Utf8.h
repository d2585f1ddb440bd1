#pragma once
// Wide text to the UTF-8 that file names, arguments and the environment use
// here, and back; invalid sequences become U+FFFD.

#include <string>

namespace win {
namespace detail {

std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);

}  // namespace detail
}  // namespace win
