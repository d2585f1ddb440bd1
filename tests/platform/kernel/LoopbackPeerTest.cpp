// Who is at the other end of a loopback connection, as the kernel answers
// it when asked for the one socket: the owner the table of all sockets
// shows.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <kernel/loopbackpeer.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

struct Pair {
  int listener = -1;
  int client = -1;
  int server = -1;
  Pair() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    server = ::accept(listener, nullptr, nullptr);
  }
  ~Pair() {
    for (int socket : {listener, client, server})
      if (socket >= 0) ::close(socket);
  }
};

TEST(LoopbackPeer, TheFarEndsOwnerAsTheTableOfSocketsHasIt) {
  Pair pair;
  ASSERT_GE(pair.server, 0);
  for (int socket : {pair.server, pair.client}) {
    unsigned uid = 12345;
    EXPECT_TRUE(win::loopbackPeerUid(socket, uid));
    EXPECT_EQ(uid, ::getuid());
    unsigned inTable = 12345;
    EXPECT_TRUE(win::loopbackPeerUid(socket, inTable, "/proc/net/tcp"));
    EXPECT_EQ(uid, inTable);
  }
  // A socket that is not connected has no far end.
  unsigned uid = 0;
  EXPECT_FALSE(win::loopbackPeerUid(pair.listener, uid));
}

}  // namespace
