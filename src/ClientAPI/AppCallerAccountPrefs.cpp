// The account and the server entry: the user name, the remembered password
// and automatic sign-in, the active server entry and the local interface.
// User name and server entry stay as they are while signed in; the refusal
// is answered by the event of the stored values.
#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace ClientAPI {

void AppCaller2Impl::retrieveUserPrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated UserPrefs retrieval ");
  reportUserPrefs(dispatch_, managers_.data.prefs);
}

void AppCaller2Impl::setUsernameImpl(std::wstring username) {
  VRQ_TRACE_FUNCTION();
  // User name and server entry are what the running sign-in uses.
  if (managers_.data.connection.getConnectionStatus()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "API attempt to change user name while logged in has been rejected");
    reportUserPrefs(dispatch_, managers_.data.prefs);
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "username change from API: username=" << toUtf8(username));
  Data::UserPrefs& user = managers_.data.prefs.getUserPrefs();
  user.setSipUserName(username);
  user.setDisplayName(L"");
  // Last: its notification answers the caller with all three in place.
  user.setUserName(username);
}

void AppCaller2Impl::setAutoSignInImpl(bool rememberPassword, bool autoSignIn) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "autoSignIn change from API: rememberPassword=" << (rememberPassword ? 1 : 0)
                                                                                  << (autoSignIn ? 1 : 0));
  Data::UserPrefs& user = managers_.data.prefs.getUserPrefs();
  // The password stays; only whether it is remembered changes.
  user.setLoginInfo(user.getPassword(), rememberPassword);
  managers_.data.prefs.getNetworkPrefs().setAutoSignIn(autoSignIn);
  reportUserPrefs(dispatch_, managers_.data.prefs);
}

void AppCaller2Impl::retrieveNetworkPrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated NetworkPrefs retrieval");
  reportNetworkPrefs(dispatch_, managers_.data.prefs);
}

void AppCaller2Impl::setNetworkPrefsImpl(std::wstring proxyAddress, long proxyPort, std::wstring domain,
                                         long firewallPingInterval) {
  VRQ_TRACE_FUNCTION();
  // User name and server entry are what the running sign-in uses.
  if (managers_.data.connection.getConnectionStatus()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Attempt to change active proxy info has been rejected");
    reportNetworkPrefs(dispatch_, managers_.data.prefs);
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "NetworkPrefs changes from API: proxy=" << toUtf8(proxyAddress) << ":" << proxyPort
                                                                          << " domain=" << toUtf8(domain)
                                                                          << " pingTimer=" << firewallPingInterval);
  Data::NetworkPrefs& network = managers_.data.prefs.getNetworkPrefs();
  std::vector<Data::NetworkConfig> proxies = network.getProxies();
  const int active = network.getActiveProxy();
  // Nothing to change: the caller sees the stored values.
  if (active < 0 || active >= static_cast<int>(proxies.size())) {
    reportNetworkPrefs(dispatch_, managers_.data.prefs);
    return;
  }
  // The entry the network event reports is the one changed; the others,
  // and the locations chosen for their domains, stay.
  Data::NetworkConfig& entry = proxies[static_cast<std::size_t>(active)];
  std::map<std::wstring, Data::LocationSelection> locations = network.getLocations();
  const bool changed = domain != entry.domain || proxyAddress != entry.proxyAddress || entry.udpPort != proxyPort;
  if (changed) {
    entry.proxyAddress = proxyAddress;
    entry.udpPort = static_cast<int>(proxyPort);
    entry.tcpPort = static_cast<int>(proxyPort);
    entry.tlsPort = static_cast<int>(proxyPort) + 1;
    entry.domain = domain;
    // A new server: no location chosen there yet.
    locations[domain] = Data::LocationSelection();
    entry.firewallDetected = false;
  }
  entry.firewallKeepAliveTimer = static_cast<int>(firewallPingInterval);
  network.setNetworkPrefsValues(proxies, active, locations, network.getAttemptReconnection(),
                                network.getAutoSignIn());
}

void AppCaller2Impl::onUsernameChanged() { reportUserPrefs(dispatch_, managers_.data.prefs); }

void AppCaller2Impl::onIpAddressChanged() { reportNetworkPrefs(dispatch_, managers_.data.prefs); }

void AppCaller2Impl::onConferencePrefsAddressAdded(const std::wstring& /*address*/) {
  reportUserPrefs(dispatch_, managers_.data.prefs);
}

// The automatic sign-in belongs to the network group: both events.
void AppCaller2Impl::onNetworkPrefsChanged() {
  reportNetworkPrefs(dispatch_, managers_.data.prefs);
  reportUserPrefs(dispatch_, managers_.data.prefs);
}

}  // namespace ClientAPI
}  // namespace VRQ
