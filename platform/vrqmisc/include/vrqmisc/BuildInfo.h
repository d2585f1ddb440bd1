#pragma once
// What the build says about itself.

#include <string>

namespace VRQ {

// The program's version, major and minor ("0.1").
std::wstring getBuildVersion();
// True in the secure build of the product (configured with QUENBY_SECURE_BUILD).
bool isBuildSecure();

}  // namespace VRQ
