#include <arpa/inet.h>
#include <dirent.h>
#include <kernel/loopbackpeer.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace win {

namespace {

const unsigned kFinWait2 = 0x05;
const unsigned kListen = 0x0A;
const unsigned kTimeWait = 0x06;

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

// A connection that its owner has closed lingers in FIN_WAIT2 or TIME_WAIT
// without a socket and shows no owner (uid 0): it must not pass for root's,
// and loopback reuses its addresses at once. (A connection not yet accepted
// has no socket either, but shows its listener's owner.)
bool isOwnerless(unsigned state, unsigned long inode) {
  return inode == 0 && (state == kFinWait2 || state == kTimeWait);
}

enum class Asked { Found, NotFound, CannotAsk };

// The far end's socket asked of the kernel by its four addresses (sock
// diagnostics): one answer, where the table would be read whole, and the
// table grows with every connection that lingers after it closed.
Asked askKernel(const Endpoint& self, const Endpoint& peer, unsigned& uid) {
  const int link = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (link < 0) return Asked::CannotAsk;
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } message;
  std::memset(&message, 0, sizeof message);
  message.header.nlmsg_len = sizeof message;
  message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  message.header.nlmsg_flags = NLM_F_REQUEST;
  message.request.sdiag_family = AF_INET;
  message.request.sdiag_protocol = IPPROTO_TCP;
  message.request.idiag_states = ~0u;
  // The far end's own view: its local address is our peer, its remote us.
  message.request.id.idiag_src[0] = static_cast<__be32>(peer.address);
  message.request.id.idiag_sport = htons(static_cast<uint16_t>(peer.port));
  message.request.id.idiag_dst[0] = static_cast<__be32>(self.address);
  message.request.id.idiag_dport = htons(static_cast<uint16_t>(self.port));
  message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
  message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
  sockaddr_nl kernel;
  std::memset(&kernel, 0, sizeof kernel);
  kernel.nl_family = AF_NETLINK;
  Asked answer = Asked::CannotAsk;
  if (::sendto(link, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) ==
      static_cast<ssize_t>(sizeof message)) {
    alignas(nlmsghdr) char buffer[8192];
    const ssize_t length = ::recv(link, buffer, sizeof buffer, 0);
    const nlmsghdr* reply = reinterpret_cast<const nlmsghdr*>(buffer);
    if (length > 0 && NLMSG_OK(reply, static_cast<unsigned>(length))) {
      if (reply->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
          reply->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
        const inet_diag_msg* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(reply));
        const bool same = found->id.idiag_src[0] == message.request.id.idiag_src[0] &&
                          found->id.idiag_sport == message.request.id.idiag_sport &&
                          found->id.idiag_dst[0] == message.request.id.idiag_dst[0] &&
                          found->id.idiag_dport == message.request.id.idiag_dport;
        if (same && !isOwnerless(found->idiag_state, found->idiag_inode)) {
          uid = found->idiag_uid;
          answer = Asked::Found;
        } else {
          answer = Asked::NotFound;
        }
      } else if (reply->nlmsg_type == NLMSG_ERROR &&
                 reply->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr)) &&
                 static_cast<const nlmsgerr*>(NLMSG_DATA(reply))->error == -ENOENT) {
        answer = Asked::NotFound;
      }
    }
  }
  ::close(link);
  return answer;
}

}  // namespace

// /proc/net/tcp: "sl local rem st queues timer retransmits uid ...", the
// addresses as "%08X:%04X". The far end's row is the one whose local
// address is our peer and whose remote address is us.
bool loopbackPeerUid(int socket, unsigned& uid) {
  Endpoint self{}, peer{};
  if (!endpointOf(socket, false, self) || !endpointOf(socket, true, peer)) return false;
  switch (askKernel(self, peer, uid)) {
    case Asked::Found:
      return true;
    case Asked::NotFound:
      return false;
    case Asked::CannotAsk:
      break;
  }
  return loopbackPeerUid(socket, uid, "/proc/net/tcp");
}

bool loopbackPeerUid(int socket, unsigned& uid, const char* tablePath) {
  Endpoint self{}, peer{};
  if (!endpointOf(socket, false, self) || !endpointOf(socket, true, peer)) return false;
  std::FILE* table = std::fopen(tablePath, "r");
  if (table == nullptr) return false;
  char line[512];
  bool found = false;
  if (std::fgets(line, sizeof line, table) != nullptr) {  // the head line
    while (!found && std::fgets(line, sizeof line, table) != nullptr) {
      unsigned long localAddress = 0, remoteAddress = 0;
      unsigned localPort = 0, remotePort = 0, state = 0, owner = 0;
      unsigned long inode = 0;
      if (std::sscanf(line, " %*u: %lX:%X %lX:%X %X %*X:%*X %*X:%*X %*X %u %*d %lu", &localAddress, &localPort,
                      &remoteAddress, &remotePort, &state, &owner, &inode) != 7)
        continue;
      if (isOwnerless(state, inode)) continue;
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

namespace {

// The inode of the socket listening on 127.0.0.1 (or every address) at the port.
unsigned long listenerInode(int port) {
  std::FILE* table = std::fopen("/proc/net/tcp", "r");
  if (table == nullptr) return 0;
  char line[512];
  unsigned long found = 0;
  if (std::fgets(line, sizeof line, table) != nullptr) {
    while (found == 0 && std::fgets(line, sizeof line, table) != nullptr) {
      unsigned long localAddress = 0, remoteAddress = 0, inode = 0;
      unsigned localPort = 0, remotePort = 0, state = 0, owner = 0;
      if (std::sscanf(line, " %*u: %lX:%X %lX:%X %X %*X:%*X %*X:%*X %*X %u %*d %lu", &localAddress, &localPort,
                      &remoteAddress, &remotePort, &state, &owner, &inode) != 7)
        continue;
      const bool loopback = localAddress == htonl(INADDR_LOOPBACK) || localAddress == 0;
      if (state == kListen && loopback && localPort == static_cast<unsigned>(port)) found = inode;
    }
  }
  std::fclose(table);
  return found;
}

bool holdsSocket(int pid, const std::string& link) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* fds = ::opendir(folder.c_str());
  if (fds == nullptr) return false;
  bool held = false;
  while (!held) {
    const dirent* entry = ::readdir(fds);
    if (entry == nullptr) break;
    char target[128];
    const ssize_t length = ::readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target - 1);
    held = length > 0 && link == std::string(target, static_cast<std::size_t>(length));
  }
  ::closedir(fds);
  return held;
}

std::vector<int> childrenOf(int pid) {
  std::vector<int> children;
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  int child = 0;
  while (list >> child) children.push_back(child);
  return children;
}

}  // namespace

bool loopbackListenerHeldBy(int port, int pid) {
  const unsigned long inode = listenerInode(port);
  if (inode == 0 || pid <= 0) return false;
  const std::string link = "socket:[" + std::to_string(inode) + "]";
  if (holdsSocket(pid, link)) return true;
  for (int child : childrenOf(pid))
    if (holdsSocket(child, link)) return true;
  return false;
}

}  // namespace win
