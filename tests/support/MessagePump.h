#pragma once
// Runs the calling thread's messages until its queue is idle, or until
// something they do has happened.

#include <chrono>
#include <functional>

namespace VRQTest {

// Dispatches every message waiting for the calling thread, including the
// WM_PAINT and WM_TIMER messages that become due meanwhile, and returns how
// many it dispatched once the queue is empty. A WM_QUIT stops the pump and
// is posted again for the caller's own loop. A test fails when more than
// `limit` messages keep coming (a loop that never goes idle).
int pumpUntilIdle(int limit = 100000);

// Dispatches the calling thread's messages, waiting for more (a timer that
// becomes due later among them), until `done` holds; false when the guard
// runs out first. Work that gives way to input runs its rest from a timer,
// so an idle queue alone does not show that it is over.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard = std::chrono::seconds(20));

}  // namespace VRQTest
