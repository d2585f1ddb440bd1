#pragma once
// A millisecond clock that moves only when it is told to, never backwards
// but by a new start: the one manual clock of the tests. The clock behind
// GetTickCount (win::UseManualClock), the timer scheduler's, the simulated
// service's and the voice engine's manual clocks are each one of these.
// Safe to read and move from any thread.

#include <atomic>
#include <cstdint>

namespace win {

class ManualClock {
 public:
  explicit ManualClock(std::int64_t startMs = 0) : now_(startMs) {}
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  std::int64_t now() const { return now_.load(); }
  // Moves on by `ms` (a negative step moves nothing); answers the new time.
  std::int64_t advance(std::int64_t ms) {
    if (ms <= 0) return now_.load();
    return now_.fetch_add(ms) + ms;
  }
  // Moves on to `ms` unless the clock is already there or past it; answers
  // the time, so that steps run in order of their due times never go back.
  std::int64_t advanceTo(std::int64_t ms) {
    std::int64_t current = now_.load();
    while (current < ms && !now_.compare_exchange_weak(current, ms)) {
    }
    return current < ms ? ms : current;
  }
  // A new start, backwards too.
  void reset(std::int64_t ms) { now_.store(ms); }

 private:
  std::atomic<std::int64_t> now_;
};

}  // namespace win
