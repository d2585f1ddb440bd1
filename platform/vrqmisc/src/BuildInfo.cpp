/*
 * Reports the version and the secure setting, both fixed at compile time.
 */
#include "vrqmisc/BuildInfo.h"

namespace VRQ {

std::wstring getBuildVersion() { return L"" QUENBY_BUILD_VERSION; }

bool isBuildSecure() {
#ifdef QUENBY_SECURE_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace VRQ
