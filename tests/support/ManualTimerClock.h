#pragma once
// A timer clock that moves only when the test says so. Installed for the
// life of the object; timers fall due as the test advances it.

#include <ace/Time_Value.h>

#include <mutex>

#include "Misc/TimerScheduler.h"

namespace VRQTest {

class ManualTimerClock : public VRQ::TimerScheduler::Clock {
 public:
  // Starts at an arbitrary fixed time and installs itself.
  ManualTimerClock();
  ~ManualTimerClock() override;

  ACE_Time_Value now() override;
  bool realTime() const override { return false; }
  void advance(const ACE_Time_Value& delta);

 private:
  std::mutex mutex_;
  ACE_Time_Value now_;
};

}  // namespace VRQTest
