#include <gtest/gtest.h>
#include <kernel/manualclock.h>
#include <kernel/thread.h>

#include <ctime>
#include <thread>
#include <vector>

namespace {

// The run-time clock follows the manual clock in whole seconds, from the
// time of day at which the manual clock was put in.
TEST(ClockTest, TheRunTimeClockMovesOnlyWithTheManualClock) {
  const time_t before = time(nullptr);
  win::UseManualClock(2000000);
  const time_t start = _time64(nullptr);
  EXPECT_GE(start, before);
  EXPECT_LE(start, time(nullptr));
  win::AdvanceClock(999);
  EXPECT_EQ(_time64(nullptr), start);
  win::AdvanceClock(1);
  time_t out = 0;
  EXPECT_EQ(_time64(&out), start + 1);
  EXPECT_EQ(out, start + 1);
  win::AdvanceClock(3600 * 1000);
  EXPECT_EQ(_time64(nullptr), start + 3601);
  win::UseRealClock();
  EXPECT_LE(_time64(nullptr) - time(nullptr), 1);
}

// Each step on a fresh clock at 100: what the clock answers and shows after it.
TEST(ManualClockTest, MovesOnlyForwardButByANewStart) {
  struct Case {
    const char* step;
    std::int64_t arg;
    std::int64_t answer;
  };
  const Case cases[] = {
      {"advance", 50, 150},   {"advance", 0, 100},    {"advance", -30, 100},
      {"advanceTo", 160, 160}, {"advanceTo", 100, 100}, {"advanceTo", 40, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.arg));
    win::ManualClock clock(100);
    const std::int64_t answer = std::string(c.step) == "advance" ? clock.advance(c.arg) : clock.advanceTo(c.arg);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.answer, clock.now());
  }
  win::ManualClock clock(100);
  clock.reset(7);
  EXPECT_EQ(7, clock.now());
}

// Threads that move one clock at once lose none of each other's steps, and a
// late advanceTo never takes the clock back.
TEST(ManualClockTest, StepsFromManyThreadsAllCount) {
  win::ManualClock clock(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&clock] {
      for (int i = 0; i < 10000; ++i) {
        clock.advance(1);
        clock.advanceTo(1);
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(40000, clock.now());
}

}  // namespace
