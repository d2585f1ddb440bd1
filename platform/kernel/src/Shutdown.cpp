/*
 * Records requests to end the session in a list guarded by a mutex, without acting on them, until
 * a caller takes them.
 */
#include <kernel/shutdown.h>

#include <mutex>

namespace {

std::mutex& requestsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<win::ExitWindowsRequest>& requests() {
  static std::vector<win::ExitWindowsRequest> made;
  return made;
}

}  // namespace

BOOL ExitWindowsEx(UINT flags, DWORD reason) {
  std::lock_guard<std::mutex> lock(requestsMutex());
  requests().push_back({flags, reason});
  return TRUE;
}

namespace win {

std::vector<ExitWindowsRequest> takeExitWindowsRequests() {
  std::lock_guard<std::mutex> lock(requestsMutex());
  std::vector<ExitWindowsRequest> taken;
  // The swap empties the shared list under the lock, so each request is handed out once.
  taken.swap(requests());
  return taken;
}

}  // namespace win
