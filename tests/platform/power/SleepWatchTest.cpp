/*
 * Checks that power::SleepWatch calls its handlers in order, and that it stays quiet when there is
 * no system bus. The handlers write their names into the shared list `calls`, which each test
 * clears first.
 */
#include "power/SleepWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

power::SleepWatch::Handlers recording() {
  power::SleepWatch::Handlers h;
  h.suspending = [] { calls.push_back("suspending"); };
  h.resumed = [] { calls.push_back("resumed"); };
  return h;
}

TEST(SleepWatch, WithoutASystemBusNothingIsWatchedAndNothingBreaks) {
  calls.clear();
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quenby-test-bus", 1);
  power::SleepWatch watch(recording());
  EXPECT_FALSE(watch.start());
  EXPECT_FALSE(watch.isWatching());
  watch.allowSleep();
  watch.stop();
  EXPECT_TRUE(calls.empty());
  ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

TEST(SleepWatch, AnnouncementsReachTheHandlersInOrder) {
  calls.clear();
  power::SleepWatch watch(recording());
  // The watch is not started; inject() stands in for the bus, true for going to sleep and false
  // for waking.
  watch.inject(true);
  watch.allowSleep();
  watch.inject(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"suspending", "resumed"}));
}

}  // namespace
