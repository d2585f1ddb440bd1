/*
 * Installs a hand-moved clock in the timer scheduler and presents its milliseconds as ACE time
 * values.
 */
#include "support/ManualTimerClock.h"

#include "Misc/TimerScheduler.h"

namespace VRQTest {

ManualTimerClock::ManualTimerClock() : win::ManualClock(1000000 * 1000LL) { VRQ::TimerScheduler::setClock(this); }

ManualTimerClock::~ManualTimerClock() { VRQ::TimerScheduler::setClock(nullptr); }

ACE_Time_Value ManualTimerClock::now() const {
  ACE_Time_Value value;
  value.msec(static_cast<long>(win::ManualClock::now()));
  return value;
}

void ManualTimerClock::advance(const ACE_Time_Value& delta) {
  // Moved first, so the scheduler finds the new time when told of the change.
  win::ManualClock::advance(static_cast<std::int64_t>(delta.msec()));
  VRQ::TimerScheduler::clockChanged();
}

}  // namespace VRQTest
