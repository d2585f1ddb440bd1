// The listening socket's backlog, as the kernel reports it: a burst of as
// many connections as the server serves at once waits in it rather than
// being dropped (and tried again by the sender a second later).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "ServerFixture.h"
#include "VRQSoap/ClientApiBounds.h"

namespace ClientApiTest {
namespace {

// NLMSG_OK without its comparison of the header's unsigned length with the
// signed count left, which clang warns of where the macro is used.
bool messageFits(const nlmsghdr* message, int left) {
  return left >= static_cast<int>(sizeof(nlmsghdr)) && message->nlmsg_len >= sizeof(nlmsghdr) &&
         message->nlmsg_len <= static_cast<unsigned>(left);
}

// The backlog of the socket listening on 127.0.0.1:`port`, -1 when none is
// found.
long listenBacklog(int port) {
  const int diag = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (diag < 0) return -1;
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } ask{};
  ask.header.nlmsg_len = sizeof ask;
  ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  ask.request.sdiag_family = AF_INET;
  ask.request.sdiag_protocol = IPPROTO_TCP;
  ask.request.idiag_states = 1u << 10;  // TCP_LISTEN
  long backlog = -1;
  if (::send(diag, &ask, sizeof ask, 0) == static_cast<ssize_t>(sizeof ask)) {
    alignas(nlmsghdr) char buffer[32768];
    for (bool done = false; !done;) {
      const ssize_t n = ::recv(diag, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      int left = static_cast<int>(n);
      for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); messageFits(message, left);
           message = NLMSG_NEXT(message, left)) {
        if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
          done = true;
          break;
        }
        const auto* socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(message));
        // For a listening socket the write queue's figure is its backlog.
        if (ntohs(socket->id.idiag_sport) == port) backlog = socket->idiag_wqueue;
      }
    }
  }
  ::close(diag);
  return backlog;
}

class ListenBacklogTest : public ServerTest {};

TEST_F(ListenBacklogTest, AsManyConnectionsWaitToBeAcceptedAsAreServedAtOnce) {
  start();
  EXPECT_EQ(static_cast<long>(VRQSoap::kMaxConnections), listenBacklog(port()));
}

}  // namespace
}  // namespace ClientApiTest
