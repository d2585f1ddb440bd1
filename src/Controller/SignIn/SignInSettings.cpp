#include "Controller/SignIn/SignInSettings.h"

#include "Misc/StringUtils.h"
#include "vrqnetwork/ProxyInfo.h"

namespace VRQ {
namespace Controller {

SignInSettings::~SignInSettings() = default;

bool SignInSettings::activeEntry(ServerEntry& entry) const {
  const std::vector<ServerEntry> list = getProxies();
  const int index = getActiveProxy();
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return false;
  entry = list[static_cast<std::size_t>(index)];
  return true;
}

void SignInSettings::updateActiveProxy(const VRQ::Net::ProxyInfo& proxy) {
  ServerEntry entry;
  if (activeEntry(entry)) {
    backupEntry = entry;
    haveBackup = true;
  }
  entry.proxyAddress = fromUtf8(proxy.proxyAddress);
  entry.domain = proxy.domain;
  entry.tlsPort = proxy.tlsPort;
  entry.tcpPort = proxy.tcpPort;
  entry.udpPort = proxy.udpPort;
  if (activeProxy >= 0 && static_cast<std::size_t>(activeProxy) < proxies.size()) {
    proxies[static_cast<std::size_t>(activeProxy)] = entry;
  } else {
    proxies.push_back(entry);
    activeProxy = static_cast<int>(proxies.size()) - 1;
  }
}

void SignInSettings::revertToBackupedProxy() {
  if (!haveBackup) return;
  if (activeProxy >= 0 && static_cast<std::size_t>(activeProxy) < proxies.size())
    proxies[static_cast<std::size_t>(activeProxy)] = backupEntry;
  haveBackup = false;
}

void SignInSettings::setActiveLocationToOther() {
  // The service lists Other like any location; without it no id is active.
  activeLocationId = 0xFFFFFFFFu;
  for (const auto& location : cachedLocations.getLocations()) {
    if (VRQ::fromUtf8(location.name) == VRQ::Net::Opi::LocationInfo::otherLocation_) activeLocationId = location.id;
  }
  activeLocationString = VRQ::Net::Opi::LocationInfo::otherLocation_;
}

void SignInSettings::setLoginInfo(const VRQ::SelfCleanWString& pw, bool remember) {
  rememberPassword = remember;
  if (remember) {
    password.set(pw);
  } else {
    password.clear();
  }
}

}  // namespace Controller
}  // namespace VRQ
