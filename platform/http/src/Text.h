#pragma once
// Wide text and the UTF-8 that URLs and headers travel in.

#include <string>

namespace http {
namespace detail {

std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);

}  // namespace detail
}  // namespace http
