#include <arpa/inet.h>
#include <kernel/loopbackpeer.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

namespace win {

namespace {

struct Endpoint {
  unsigned long address;  // as the table prints it: the network-order word
  unsigned port;          // host order
};

bool endpointOf(int socket, bool peer, Endpoint& endpoint) {
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  socklen_t length = sizeof address;
  const int rc = peer ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                      : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  if (rc != 0 || address.sin_family != AF_INET) return false;
  endpoint.address = address.sin_addr.s_addr;
  endpoint.port = ntohs(address.sin_port);
  return true;
}

}  // namespace

// /proc/net/tcp: "sl local rem st queues timer retransmits uid ...", the
// addresses as "%08X:%04X". The far end's row is the one whose local
// address is our peer and whose remote address is us.
bool loopbackPeerUid(int socket, unsigned& uid) {
  Endpoint self{}, peer{};
  if (!endpointOf(socket, false, self) || !endpointOf(socket, true, peer)) return false;
  std::FILE* table = std::fopen("/proc/net/tcp", "r");
  if (table == nullptr) return false;
  char line[512];
  bool found = false;
  if (std::fgets(line, sizeof line, table) != nullptr) {  // the head line
    while (!found && std::fgets(line, sizeof line, table) != nullptr) {
      unsigned long localAddress = 0, remoteAddress = 0;
      unsigned localPort = 0, remotePort = 0, state = 0, owner = 0;
      if (std::sscanf(line, " %*u: %lX:%X %lX:%X %X %*X:%*X %*X:%*X %*X %u", &localAddress, &localPort, &remoteAddress,
                      &remotePort, &state, &owner) != 6)
        continue;
      if (localAddress == peer.address && localPort == peer.port && remoteAddress == self.address &&
          remotePort == self.port) {
        uid = owner;
        found = true;
      }
    }
  }
  std::fclose(table);
  return found;
}

}  // namespace win
