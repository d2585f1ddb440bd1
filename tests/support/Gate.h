#pragma once
// Small synchronisation helpers for tests with real threads. Every wait has
// a generous guard against hangs and reports whether the event came.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace VRQTest {

constexpr std::chrono::seconds kHangGuard{30};

// Closed until opened; then every wait passes.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  bool wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, kHangGuard, [this] { return open_; });
  }
  bool isOpen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// For states that only the code under test knows: checks the predicate
// until it holds, giving the other threads the processor in between.
template <class Predicate>
bool waitUntil(Predicate predicate) {
  auto deadline = std::chrono::steady_clock::now() + kHangGuard;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace VRQTest
