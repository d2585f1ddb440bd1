/*
 * Turns the network layer's sign-in events into one connection state and passes the events on to
 * the registered handlers. The state changes only while the manager is active, and listeners hear
 * of it only when it differs from the last one. Event methods that affect the state set it before
 * they call the handlers, so a handler that asks sees the new value. The mutex guards the state
 * and the active flag and is released before any callback.
 */
#include "vrqdata/ConnectionManager.h"
#include "Misc/Runtime.h"

#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/SSLEvent.h"

namespace VRQ {
namespace Data {

ConnectionManager& ConnectionManager::instance() {
  return VRQ::Misc::Runtime::current().object<ConnectionManager>([] { return new ConnectionManager; });
}

int ConnectionManager::getConnectionState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return status_;
}

void ConnectionManager::setConnectionState(int state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // While inactive, late events change nothing and the state stays Disconnected, as deactivate
    // left it.
    if (!active_ || status_ == state) return;
    status_ = state;
  }
  // Called without the lock: the mutex isn't recursive, so a listener calling getConnectionState
  // would otherwise deadlock.
  connectionStatusListeners_.callHandlers(&IConnectionStatusListener::onConnectionStateChanged, state);
}

void ConnectionManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  // Written directly, not through setConnectionState, so listeners aren't told of this change.
  status_ = Disconnected;
}

void ConnectionManager::activate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
  status_ = Disconnected;
}

bool ConnectionManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

void ConnectionManager::onConnectionEvent(const ConnectionEvent& event) {
  using H = VRQ::Net::IConnectivityHandler;
  // True for the phases up to the challenge. The service package is ruled out by name, so that its
  // failure can't count as a failed sign-in.
  const bool signingIn = event.phase <= H::Phase_Challenge && event.phase != H::Phase_ServicePackage;
  if (event.phase == H::Phase_SignOutStart) {
    setConnectionState(Disconnecting);
  } else if (event.phase == H::Phase_SignOutEnd) {
    setConnectionState(Disconnected);
  } else if (signingIn && event.status == H::Status_Failure) {
    // A later phase failing (the service package, the address book) leaves
    // the registration standing.
    setConnectionState(Disconnected);
  } else if (event.phase == H::Phase_Registering && event.status == H::Status_Success) {
    setConnectionState(Connected);
  } else if (signingIn && getConnectionState() != Connected) {
    // A registration repeated while connected doesn't fall back to Connecting; only a failure or a
    // sign-out takes the state away from Connected.
    setConnectionState(Connecting);
  }
  // The handlers come before the presence step below, which asks for the state again because a
  // handler may have changed it meanwhile.
  connectivityHandlers_.callHandlers(&H::onConnectionEvent, event);
  // Once the sign-in is told, the service reports the user's presence back.
  if (event.phase == H::Phase_Registering && event.status == H::Status_Success && getConnectionStatus())
    UserStatusManager::instance().onSignedIn();
}

void ConnectionManager::onFirewallDetectionResult(int result) {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onFirewallDetectionResult, result);
}

void ConnectionManager::onRegistrationRefreshed() {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onRegistrationRefreshed);
}

void ConnectionManager::onKeepAliveFailed() {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onKeepAliveFailed);
}

void ConnectionManager::onLocalAddressInUse(const std::string& address) {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onLocalAddressInUse, address);
}

void ConnectionManager::onDisconnect(DisconnectReason reason) {
  setConnectionState(Disconnected);
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onDisconnect, reason);
}

void ConnectionManager::onProxyReachabilityChanged(bool reachable) {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onProxyReachabilityChanged, reachable);
}

void ConnectionManager::onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent* event) {
  // With no handler to decide, the event is answered here with a refusal. The reason must be set
  // before wake, so that whoever waits on the event finds it. When there are handlers, answering
  // and waking are left to them.
  if (connectivityHandlers_.empty()) {
    event->reason = VRQ::SSLCertificateAlertEvent::kRefuse;
    event->wake();
    return;
  }
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onSSLCertificateAlert, event);
}

void ConnectionManager::onSSLClientCertificateRefusedByServer() {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onSSLClientCertificateRefusedByServer);
}

void ConnectionManager::onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent* event) {
  // Answered here for the same reason as the certificate alert: without handlers nobody else would
  // wake the event.
  if (connectivityHandlers_.empty()) {
    event->selectionResult = 5;  // no client certificate found
    event->wake();
    return;
  }
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onSSLClientCertRequired, event);
}

void ConnectionManager::onFIPSModeFailed() {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onFIPSModeFailed);
}

void ConnectionManager::onNetworkModeChanged(int mode, const VRQ::Net::tagModeOptions& options) {
  connectivityHandlers_.callHandlers(&VRQ::Net::IConnectivityHandler::onNetworkModeChanged, mode, options);
}

}  // namespace Data
}  // namespace VRQ
