#pragma once
// The state of the client's connection to the service, as the network side
// reports it, for the parts of the client that only read it.

#include <mutex>

#include "Misc/HandlerList.h"
#include "vrqnetwork/IConnectivityHandler.h"

namespace VRQ {
namespace Data {

class IConnectionStatusListener {
 public:
  virtual ~IConnectionStatusListener() = default;
  virtual void onConnectionStateChanged(int state) = 0;
};

// The network library's connectivity handler: it follows the connection
// state from the events and passes every event on to its own list, so that
// several parts of the client hear the one handler the library takes.
class ConnectionManager : public VRQ::Net::IConnectivityHandler {
 public:
  enum Status { Disconnected = 0, Connecting = 1, Connected = 2, Disconnecting = 3 };

  static ConnectionManager& instance();

  // Whether the client is connected to the service.
  bool getConnectionStatus() const { return getConnectionState() == Connected; }
  int getConnectionState() const;
  void setConnectionState(int state);
  // At shutdown: disconnected, and no further status is taken.
  void deactivate();
  // A new run in the same process: disconnected, and status taken again.
  void activate();
  bool isActive() const;

  // IConnectivityHandler, from the network library.
  void onConnectionEvent(const ConnectionEvent& event) override;
  void onFirewallDetectionResult(int result) override;
  void onRegistrationRefreshed() override;
  void onKeepAliveFailed() override;
  void onLocalAddressInUse(const std::string& address) override;
  void onDisconnect(DisconnectReason reason) override;
  void onProxyReachabilityChanged(bool reachable) override;
  // The TLS questions go to the list, where one listener (the controller)
  // answers; with nobody listening they are refused so that the library's
  // thread goes on.
  void onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent* event) override;
  void onSSLClientCertificateRefusedByServer() override;
  void onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent* event) override;
  void onFIPSModeFailed() override;
  void onNetworkModeChanged(int mode, const VRQ::Net::tagModeOptions& options) override;

  HandlerList<IConnectionStatusListener> connectionStatusListeners_;
  HandlerList<VRQ::Net::IConnectivityHandler> connectivityHandlers_;

 private:
  mutable std::mutex mutex_;
  bool active_ = true;
  int status_ = Disconnected;
};

}  // namespace Data
}  // namespace VRQ
