#pragma once
// What the build says about itself.

#include <string>

namespace VRQ {

// The program's version, major and minor ("0.1").
std::wstring getBuildVersion();
// The build's number (the patch part of the project version, "0" when none).
std::wstring getBuildNumber();
// The day the library was compiled, "Mmm dd yyyy" as the compiler writes it.
std::wstring getBuildDate();
// The last year of the copyright period: the year of the build.
std::wstring getCopyrightYear();
// True in the secure build of the product (configured with QUENBY_SECURE_BUILD).
bool isBuildSecure();
// The system runs its cryptography in FIPS mode (the kernel's switch).
bool isOSFIPSMode();

}  // namespace VRQ
