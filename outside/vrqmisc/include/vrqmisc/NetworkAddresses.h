#pragma once
// Checks and look-ups of network addresses the settings hold.

#include <string>

namespace VRQ {

// A proxy or server address: an IPv4 or IPv6 literal or a host name, with
// an optional ":port" (1 to 65535; an IPv6 literal with a port in brackets).
bool validateProxyAddress(const std::wstring& address);

// The machine's first name server in the resolver configuration (UTF-8),
// empty when it names none or cannot be read.
std::string getDNSServer();
std::string getDNSServer(const std::string& resolverConfiguration);

}  // namespace VRQ
