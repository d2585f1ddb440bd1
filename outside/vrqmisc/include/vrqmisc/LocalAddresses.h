#pragma once
// The machine's own IP addresses, as the account settings show them.

#include <string>
#include <vector>

struct ifaddrs;

namespace VRQ {

// Every address of the machine's interfaces in text form, loopback left
// out, the IPv4 addresses before the IPv6 ones, each once; empty when the
// machine has none or the system cannot list them.
std::vector<std::string> getLocalAddresses();
// The same over a given interface list (the system's, or a test's).
std::vector<std::string> localAddressesOf(const ifaddrs* list);

}  // namespace VRQ
