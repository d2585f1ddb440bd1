/*
 * Keeps the client's settings in memory, with the build version as the user-agent version until
 * another is set.
 */
#include "vrqmisc/KeswinIni.h"

#include "vrqmisc/BuildInfo.h"

namespace VRQ {
namespace Data {

KeswinIni& KeswinIni::instance() {
  static KeswinIni ini;
  return ini;
}

KeswinIni::KeswinIni() : userAgentVersionNumber_(getBuildVersion()) {}

std::wstring KeswinIni::getUserAgentVersionNumber() const { return userAgentVersionNumber_; }

std::wstring KeswinIni::getUserAgentVersionNumberNoBuild() const {
  std::size_t dot = std::wstring::npos;
  for (int seen = 0; seen < 3; ++seen) {
    dot = userAgentVersionNumber_.find(L'.', dot == std::wstring::npos ? 0 : dot + 1);
    if (dot == std::wstring::npos) return userAgentVersionNumber_;
  }
  return userAgentVersionNumber_.substr(0, dot);
}

void KeswinIni::setUserAgentVersionNumber(const std::wstring& version) { userAgentVersionNumber_ = version; }

}  // namespace Data
}  // namespace VRQ
