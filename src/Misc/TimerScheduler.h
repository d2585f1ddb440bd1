#pragma once
// Runs a functor once, after a delay, on a chosen action queue. Every
// scheduler of the process shares one thread, "VRQ::TimerScheduler", which
// pushes each due timer onto its queue; the functor runs on the queue's
// thread. Periodic work schedules its next timer from inside the functor.
// A timer set from the queue's own thread, on a queue whose loop can wait
// for it (a window's), is left to that loop: the scheduler's thread would
// otherwise wake to hand it over, and again for each re-arm.

#include <ace/Time_Value.h>

#include <cstdint>

namespace win {
class ManualClock;
}  // namespace win

namespace VRQ {

class ActionQueue;
class Functor;
struct Timer;

class TimerScheduler {
 public:
  // Where due times come from: the system clock, or a test's manual clock
  // (milliseconds) that the test moves by hand, telling the scheduler when
  // it moved. The name stays for the tests' clocks.
  using Clock = win::ManualClock;

  // Process-wide; null puts the system clock back. Set it while no timer is
  // pending.
  static void setClock(Clock* clock);
  // Makes the scheduler thread look at the due times again.
  static void clockChanged();

  TimerScheduler();
  // Cancels this scheduler's timers: pending ones are freed, queued ones are
  // discarded when their queue reaches them.
  ~TimerScheduler();
  TimerScheduler(const TimerScheduler&) = delete;
  TimerScheduler& operator=(const TimerScheduler&) = delete;

  // Callable from any thread. An urgent timer takes the queue's
  // high-priority push. The handle is valid until its functor has run or has
  // been discarded; a cancelled pending timer is freed at once.
  Timer* schedule(const Functor& functor, ActionQueue* queue, const ACE_Time_Value& delay, bool urgent = false);
  // On the target queue's thread; null is ignored.
  void cancel(Timer* timer);

  // On a queue's thread: its own timer `id` (see ActionQueue::armOwnTimer)
  // fell due; its functor runs now. An id no longer pending is ignored.
  static void ownTimerDue(ActionQueue* queue, std::uintptr_t id);

  struct Impl;

 private:
  Impl* pimpl_;
};

}  // namespace VRQ
