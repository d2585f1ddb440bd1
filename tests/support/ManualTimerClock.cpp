#include "support/ManualTimerClock.h"

namespace VRQTest {

ManualTimerClock::ManualTimerClock() : now_(1000000, 0) { VRQ::TimerScheduler::setClock(this); }

ManualTimerClock::~ManualTimerClock() { VRQ::TimerScheduler::setClock(nullptr); }

ACE_Time_Value ManualTimerClock::now() {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

void ManualTimerClock::advance(const ACE_Time_Value& delta) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ += delta;
  }
  VRQ::TimerScheduler::clockChanged();
}

}  // namespace VRQTest
