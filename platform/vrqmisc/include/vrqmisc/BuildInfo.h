#pragma once
// What the build says about itself.

#include <string>

namespace VRQ {

// The program's version, major and minor ("0.1").
std::wstring getBuildVersion();

}  // namespace VRQ
