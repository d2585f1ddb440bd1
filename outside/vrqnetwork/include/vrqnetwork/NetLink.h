#pragma once
// Where DNS queries go: the local address to send from, the server's port and
// address, and a transport selector (0: UDP).

#include <cstdint>
#include <string>

namespace VRQ {

struct NetLink {
  NetLink() = default;
  NetLink(const std::string& local, std::uint16_t remotePort, const std::string& remote, int transport)
      : localAddress(local), port(remotePort), remoteAddress(remote), transport(transport) {}

  std::string localAddress;
  std::uint16_t port = 0;
  std::string remoteAddress;
  int transport = 0;
};

}  // namespace VRQ
