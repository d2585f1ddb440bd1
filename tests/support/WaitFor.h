#pragma once
// Waiting for what another thread or process does, where no event of its
// own tells the test.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

namespace VRQTest {

// Looks at `condition` every few milliseconds until it holds; false when
// `guard`, a guard against hangs only, runs out first.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds guard = std::chrono::seconds(30));

// The status of the child `pid` as waitpid gives it, once it has ended and
// been reaped; a child still running when `guard` runs out is killed and
// reaped, and gives none.
std::optional<int> waitForChild(pid_t pid, std::chrono::milliseconds guard);

}  // namespace VRQTest
