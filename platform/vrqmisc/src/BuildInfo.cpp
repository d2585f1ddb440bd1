#include "vrqmisc/BuildInfo.h"

namespace VRQ {

std::wstring getBuildVersion() { return L"" QUENBY_BUILD_VERSION; }

}  // namespace VRQ
