#pragma once
// An action queue whose thread is the test's own: the test waits until
// functors arrive and runs them when it chooses, so what a producer on
// another thread queued can be checked step by step.

#include <ace/Condition_Thread_Mutex.h>

#include <cstddef>

#include "Misc/ActionQueue.h"

namespace VRQTest {

class ManualActionQueue : public VRQ::ActionQueue {
 public:
  // The constructing thread is the queue's thread.
  ManualActionQueue();

  unsigned long tid() override { return tid_; }

  // Waits (up to a generous guard against hangs) until at least `count`
  // functors are queued; false when the guard ran out.
  bool waitForFunctors(std::size_t count);
  // Runs the next functor, if any, as a queue's thread does.
  bool runOne();
  // Runs functors until the queue is empty; returns how many ran.
  std::size_t runAll();
  int highPriorityPushes() const { return highPriorityPushes_; }
  void pushHighPriority(const VRQ::Functor& functor) override;

 protected:
  void signal() override;

 private:
  unsigned long tid_;
  ACE_Condition_Thread_Mutex arrived_;
  int highPriorityPushes_ = 0;
};

}  // namespace VRQTest
