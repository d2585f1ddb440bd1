// Arbitrary bytes written to the socket on which a running client takes the
// command line of a later start: the server reads its length and its
// arguments, hands them over and answers, or drops the connection; it never
// crashes and stays ready for the next start.

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <kernel/userinstance.h>

#include "FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const wchar_t kName[] = L"FuzzHandOver";

win::HandOverServer& server() {
  static win::HandOverServer* const s = [] {
    ::setenv("QUENBY_HOME", fuzzFolder("handover").c_str(), 1);
    auto* made_server = new win::HandOverServer;
    if (!made_server->listen(kName, [](const std::vector<std::wstring>& arguments) {
          std::size_t total = 0;
          for (const std::wstring& a : arguments) total += a.size();
          return total % 2 == 0;
        })) {
      std::abort();
    }
    return made_server;
  }();
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  server();
  const std::string path = win::userRuntimeFile(kName, ".sock");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) std::abort();
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
  std::size_t sent = 0;
  while (sent < size) {
    const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  char reply[16];
  while (::recv(fd, reply, sizeof reply, 0) > 0) {
  }
  ::close(fd);
  return 0;
}
