// The API events of the sign-in's phases, the sign-out's reason, the
// firewall's detection and lost presence, from what the facade's
// connectivity and presence listeners hear.

#include "ApiCallEvents.h"
#include "vrqnetwork/ApiValueTables.h"
#include "vrqnetwork/INetwork2.h"

namespace VRQ {
namespace ClientAPI {

using namespace VRQClientAPI;

void ApiCallEvents::onConnectionEvent(const Net::IConnectivityHandler::ConnectionEvent& event) {
  API__LoginEvent e;
  e.loginPhase = Tables::kLoginPhase.toApi(event.phase);
  e.loginStatus = Tables::kLoginStatus.toApi(event.status);
  e.responseCode = event.responseCode;
  network2_.raise(e);
}

void ApiCallEvents::onDisconnect(int reason) {
  API__LogoutEvent e;
  e.logoutReason = Tables::kLogoutReason.toApi(reason);
  network2_.raise(e);
}

void ApiCallEvents::onFirewallDetectionResult(int result) {
  API__FirewallEvent e;
  e.firewallDetected = result != 0;
  network2_.raise(e);
}

void ApiCallEvents::onPresenceInfoLoss(const std::wstring& address) {
  API__PresenceInfoLossEvent e;
  e.address = address;
  network2_.raise(e);
}

}  // namespace ClientAPI
}  // namespace VRQ
