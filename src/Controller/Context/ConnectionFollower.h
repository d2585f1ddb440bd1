#pragma once
// The connectivity handler of a controller that follows the connection and
// its loss only: the proxy's reachability, the security alerts and the
// network mode are the main window's to answer, and nothing to it.

#include "vrqnetwork/IConnectivityHandler.h"

namespace VRQ {
namespace Controller {

class ConnectionFollower : public Net::IConnectivityHandler {
 public:
  void onProxyReachabilityChanged(bool) override {}
  void onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent*) override {}
  void onSSLClientCertificateRefusedByServer() override {}
  void onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent*) override {}
  void onFIPSModeFailed() override {}
  void onNetworkModeChanged(int, const Net::tagModeOptions&) override {}
};

}  // namespace Controller
}  // namespace VRQ
