#include <gtest/gtest.h>
#include <kernel/thread.h>

#include <ctime>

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

}  // namespace
