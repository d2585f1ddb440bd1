#include "UI/Login/PrefsLoginSettings.h"

#include <vector>

#include "vrqdata/ConnectionManager.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

// The active server entry; false when the active index names none, and the
// user and proxy lines then show empty texts.
bool activeEntry(Data::NetworkPrefs& network, Data::NetworkConfig& entry) {
  const std::vector<Data::NetworkConfig> proxies = network.getProxies();
  const int active = network.getActiveProxy();
  if (active < 0 || static_cast<size_t>(active) >= proxies.size()) return false;
  entry = proxies[static_cast<size_t>(active)];
  return true;
}

}  // namespace

PrefsLoginSettings::PrefsLoginSettings(Data::PreferencesManager& prefs, Net::INetwork* network)
    : prefs_(prefs), network_(network) {}

std::wstring PrefsLoginSettings::getUserName() { return prefs_.getUserPrefs().getUserName(); }

bool PrefsLoginSettings::getRememberPassword() { return prefs_.getUserPrefs().getRememberPassword(); }

SelfCleanWString PrefsLoginSettings::getPassword() { return prefs_.getUserPrefs().getPassword(); }

std::wstring PrefsLoginSettings::getActiveDomain() {
  Data::NetworkConfig entry;
  return activeEntry(prefs_.getNetworkPrefs(), entry) ? entry.domain : std::wstring();
}

std::wstring PrefsLoginSettings::getActiveProxyAddress() {
  Data::NetworkConfig entry;
  return activeEntry(prefs_.getNetworkPrefs(), entry) ? entry.proxyAddress : std::wstring();
}

bool PrefsLoginSettings::getAutoSignIn() { return prefs_.getNetworkPrefs().getAutoSignIn(); }

bool PrefsLoginSettings::isForwardFromMobile() { return prefs_.getNetworkPrefs().isForwardFromMobile(); }

void PrefsLoginSettings::setForwardFromMobile(bool forward) { prefs_.getNetworkPrefs().setForwardFromMobile(forward); }

bool PrefsLoginSettings::getAllowAutoSignIn() { return Data::KeswinIni::instance().getAllowAutoSignIn(); }

bool PrefsLoginSettings::getUseLocation() { return Data::KeswinIni::instance().getUseLocation(); }

bool PrefsLoginSettings::isForwardFromMobileAllowed() { return Data::KeswinIni::instance().isForwardFromMobileAllowed(); }

bool PrefsLoginSettings::getNewPresenceAlgorithm() { return Data::KeswinIni::instance().getNewPresenceAlgorithm(); }

bool PrefsLoginSettings::isNivoMode() { return prefs_.getUserSettings().isNivoMode(); }

bool PrefsLoginSettings::isBuildSecure() { return VRQ::isBuildSecure(); }

bool PrefsLoginSettings::isConnected() { return Data::ConnectionManager::instance().getConnectionStatus(); }

void PrefsLoginSettings::authCancelled() {
  if (network_ != nullptr) network_->authCancelled();
}

}  // namespace Controller
}  // namespace VRQ
