#pragma once
// Filling the network library's registration record from the preferences,
// the client ini and the proxy chosen for this registration.

#include <cstdint>
#include <string>

namespace VRQ {
class SelfCleanWString;
namespace Net {
struct ProxyInfo;
}
namespace Controller {

class SignInSettings;

// The proxy to register with: the active server entry's, or an SRV record's
// resolved address with its port (TLS on the port above).
struct RegistrationTarget {
  std::string proxyAddress;
  std::uint16_t tlsPort = 5061;
  std::uint16_t tcpPort = 5060;
  std::uint16_t udpPort = 5060;
  bool fromSrvRecord = false;
};

// The SIP resend configuration for a connection speed (0 low, 1 medium,
// 2 high); another speed is logged and reads as low.
std::string getSipResendConfig(const SignInSettings& settings, int connectionSpeed);

void fillProxyInfo(const SignInSettings& settings, const std::wstring& bestInterface, int mtu,
                   const VRQ::SelfCleanWString& password, const RegistrationTarget& target,
                   VRQ::Net::ProxyInfo& info);

}  // namespace Controller
}  // namespace VRQ
