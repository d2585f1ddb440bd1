#pragma once
// Whether a COM library is registered: a class of the registrations in the
// view of its bitness (the 32-bit view for the 32-bit builds) names it as
// its in-process server.

#include <string>

namespace VRQ {

bool isDLLRegisterred(const std::wstring& path, bool is32Bit);

}  // namespace VRQ
