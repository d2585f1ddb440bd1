/*
 * Keeps a process-wide count of socket start-ups: each successful WSAStartup adds one and each
 * successful WSACleanup takes one away.
 */
#include <kernel/errors.h>
#include <kernel/winsock.h>

#include <atomic>
#include <cstring>

namespace {
std::atomic<int> users{0};
}

int WSAStartup(WORD versionRequested, LPWSADATA data) {
  const unsigned major = versionRequested & 0xFF;
  const unsigned minor = (versionRequested >> 8) & 0xFF;
  if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
  // A request for 3.0 is granted 2.2, while 2.1 is granted as asked.
  const WORD granted = major > 2 || (major == 2 && minor > 2) ? static_cast<WORD>(0x0202) : versionRequested;
  if (data != nullptr) {
    std::memset(data, 0, sizeof *data);
    data->wVersion = granted;
    data->wHighVersion = 0x0202;
    std::strcpy(data->szDescription, "Sockets");
    std::strcpy(data->szSystemStatus, "Running");
  }
  ++users;
  return 0;
}

int WSACleanup() {
  int current = users.load();
  // A failed exchange reloads current, so the test runs again and the count cannot drop below
  // zero.
  while (current > 0 && !users.compare_exchange_weak(current, current - 1)) {
  }
  if (current <= 0) {
    SetLastError(WSANOTINITIALISED);
    return SOCKET_ERROR;
  }
  return 0;
}

namespace win {
int winsockUsers() { return users.load(); }
}  // namespace win
