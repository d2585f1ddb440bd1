/*
 * Reports the version, date and kind of this build from compile-time macros, and the system's FIPS
 * mode from the kernel.
 */
#include "vrqmisc/BuildInfo.h"

#include <fstream>

namespace VRQ {

std::wstring getBuildVersion() { return L"" QUENBY_BUILD_VERSION; }

std::wstring getBuildNumber() {
  const std::wstring version = L"" QUENBY_BUILD_NUMBER;
  return version.empty() ? std::wstring(L"0") : version;
}

std::wstring getBuildDate() { return L"" __DATE__; }

std::wstring getCopyrightYear() {
  const std::wstring date = getBuildDate();
  // __DATE__ has the form "Mmm dd yyyy", so the last four characters are the year.
  return date.size() >= 4 ? date.substr(date.size() - 4) : date;
}

bool isOSFIPSMode() {
  std::ifstream fips("/proc/sys/crypto/fips_enabled");
  int enabled = 0;
  // A missing file fails the extraction and counts as off.
  return static_cast<bool>(fips >> enabled) && enabled == 1;
}

bool isBuildSecure() {
#ifdef QUENBY_SECURE_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace VRQ
