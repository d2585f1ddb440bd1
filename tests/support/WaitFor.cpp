/*
 * Polls a condition against a steady-clock deadline, and builds the wait for a child process on
 * the same loop.
 */
#include "support/WaitFor.h"

#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace VRQTest {

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds guard) {
  const auto deadline = std::chrono::steady_clock::now() + guard;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, so a condition met during the final sleep still counts.
  return condition();
}

std::optional<int> waitForChild(pid_t pid, std::chrono::milliseconds guard) {
  int status = 0;
  // With WNOHANG, 0 means the child is still running.
  if (waitFor([&] { return ::waitpid(pid, &status, WNOHANG) != 0; }, guard)) return status;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

}  // namespace VRQTest
