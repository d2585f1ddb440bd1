#pragma once
// Starting a program from an argument vector with posix_spawn, and the exit
// watcher that reaps it.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace win {
namespace detail {

struct SpawnRequest {
  std::string program;  // a path or a name to look up on PATH
  std::vector<std::string> argv;
  const std::vector<std::string>* environment = nullptr;  // null: ours
  const std::string* currentDirectory = nullptr;          // null: ours
  bool inheritDescriptors = false;
};

// The program's path, or empty with a Win32 error code in `error`.
std::string resolveProgram(const std::string& name, unsigned long& error);

// Starts the program; on failure returns false with a Win32 error code.
bool spawnProgram(const SpawnRequest& request, pid_t& pid, unsigned long& error);

// Waits for the child on a thread of its own. `onExit` runs on that thread
// while the child is still a zombie (so its pid cannot be reused), with the
// exit status (128 + signal for a killed program); the child is reaped after.
void watchExit(pid_t pid, std::function<void(unsigned long status)> onExit);

unsigned long win32ErrorFromErrno(int error);

}  // namespace detail
}  // namespace win
