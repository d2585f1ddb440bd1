#pragma once
// How registration and the connection go. Every operation arrives as a
// functor on the callback queue, except the TLS ones (certificate alert,
// client-certificate request and refusal, FIPS failure), which are entered on
// the library's own thread; the alert and the request block that thread until
// their event is woken.

#include <iosfwd>
#include <string>

namespace VRQ {
class SSLCertificateAlertEvent;
class SSLClientCertRequestEvent;

namespace Net {

// What the service tells with the Telvox mode in force.
struct tagModeOptions {
  // The user is to choose among several modes.
  bool multipleModesAvailable = false;
  // The modes the service offers the user, bit n for mode n; 0 when it did
  // not say.
  unsigned enabledModes = 0;
};

class IConnectivityHandler {
 public:
  enum Phase {
    Phase_Connecting0 = 0,
    Phase_Connecting = 1,
    Phase_Registering = 2,
    Phase_ServicePackage = 3,
    Phase_Challenge = 4,  // a challenge during the first registration
    Phase_AddressBook = 5,
    Phase_LocatingFriends = 6,
    Phase_ChallengeWhileRegistered = 10,
    Phase_SignOutStart = 12,
    Phase_SignOutEnd = 13,
  };
  enum Status { Status_Progress = 0, Status_Success = 1, Status_Failure = 2, Status_Challenge = 3 };

  struct ConnectionEvent {
    int phase = 0;
    int status = 0;
    int responseCode = 0;
    std::wstring reasonText;
    bool operator==(const ConnectionEvent& o) const {
      return phase == o.phase && status == o.status && responseCode == o.responseCode && reasonText == o.reasonText;
    }
  };

  enum DisconnectReason {
    Timeout = 0,
    Manual = 1,
    InvalidIP = 2,
    AlreadyDisconnected = 3,
    Quitting = 4,
    ConvergedForcedLogout = 5,
    ConvergedForcedLogoutOnError = 6,
    ReLogin = 7,
    ConvergedForcedLogoutOnActiveCalls = 8,
    ReLoginPermMoved = 9,
    ModeChange = 10,
  };

  virtual ~IConnectivityHandler();

  virtual void onConnectionEvent(const ConnectionEvent& event) = 0;
  virtual void onFirewallDetectionResult(int result) = 0;
  virtual void onRegistrationRefreshed() {}
  virtual void onKeepAliveFailed() {}
  virtual void onLocalAddressInUse(const std::string& /*address*/) {}
  virtual void onDisconnect(DisconnectReason reason) = 0;
  virtual void onProxyReachabilityChanged(bool reachable) = 0;
  // Library thread; the thread waits until `event->wake()`.
  virtual void onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent* event) = 0;
  // Library thread.
  virtual void onSSLClientCertificateRefusedByServer() = 0;
  // Library thread; the thread waits until `event->wake()`.
  virtual void onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent* event) = 0;
  // Library thread.
  virtual void onFIPSModeFailed() = 0;
  virtual void onNetworkModeChanged(int mode, const tagModeOptions& options) = 0;
};

// The reason's name ("Timeout" ... "ModeChange"), or "undefined disconnect reason".
const char* disconnectReasonName(int reason);
std::ostream& operator<<(std::ostream& os, const IConnectivityHandler::ConnectionEvent& event);

}  // namespace Net
}  // namespace VRQ
