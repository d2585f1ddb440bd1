/*
 * Finds a port number by letting the system assign one to a short-lived socket, and later polls a
 * port by connecting to it. A connection that succeeds carries no data: it is used to find out who
 * listens, then closed.
 */
#include "Update/HelperLink.h"

#include <kernel/loopbackpeer.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace ASUScriptEngine {

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

}  // namespace

int chooseLoopbackPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return 0;
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(socket);
  return port;
}

// The deadline is tested after a failed attempt, so even a timeout of 0 tries once. With 25 ms and
// quick refusals, attempts fall at about 0, 10, 20 and 30 ms, and the last one ends the wait.
ListenerState waitForListener(int port, unsigned uid, int timeoutMs, const std::function<bool()>& alive, int pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return ListenerState::NotListening;
    const sockaddr_in address = loopback(port);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      unsigned owner = 0;
      // Asked before the close, because the lookup needs the connected socket.
      const bool known = win::loopbackPeerUid(socket, owner);
      ::close(socket);
      // An owner that cannot be determined counts as Foreign, never as Ready.
      if (!known || owner != uid) return ListenerState::Foreign;
      return pid <= 0 || win::loopbackListenerHeldBy(port, pid) ? ListenerState::Ready : ListenerState::Foreign;
    }
    ::close(socket);
    // An empty `alive` means no early end: the deadline alone stops the wait.
    if ((alive && !alive()) || std::chrono::steady_clock::now() >= deadline) return ListenerState::NotListening;
    // The program is starting; it listens within moments.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace ASUScriptEngine
