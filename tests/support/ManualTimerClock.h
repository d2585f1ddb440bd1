#pragma once
// The timer scheduler's clock under the test's hand: the kernel's manual
// clock, installed for the life of the object; timers fall due as the test
// advances it.

#include <ace/Time_Value.h>
#include <kernel/manualclock.h>

namespace VRQTest {

class ManualTimerClock : public win::ManualClock {
 public:
  // Starts at an arbitrary fixed time and installs itself.
  ManualTimerClock();
  ~ManualTimerClock();

  ACE_Time_Value now() const;
  // Moves the clock and wakes the scheduler.
  void advance(const ACE_Time_Value& delta);
};

}  // namespace VRQTest
