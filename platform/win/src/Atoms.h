#pragma once

#include <windows.h>

#include <string>

namespace win {
namespace detail {

// The name a registered message or clipboard format was made from.
bool registeredName(UINT value, std::wstring& name);

}  // namespace detail
}  // namespace win
