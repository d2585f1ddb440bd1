/*
 * Lets the test's thread wait for queued functors and run them one by one, with a condition tied
 * to the queue's own lock.
 */
#include "support/ManualActionQueue.h"

#include <ace/Guard_T.h>
#include <ace/OS_NS_sys_time.h>

#include "Misc/ThreadUtils.h"

namespace VRQTest {

ManualActionQueue::ManualActionQueue() : tid_(VRQ::currentThread()), arrived_(lock_) {}

void ManualActionQueue::signal() { arrived_.broadcast(); }

void ManualActionQueue::pushHighPriority(const VRQ::Functor& functor) {
  ++highPriorityPushes_;
  VRQ::ActionQueue::pushHighPriority(functor);
}

bool ManualActionQueue::waitForFunctors(std::size_t count) {
  ACE_Time_Value deadline = ACE_OS::gettimeofday() + ACE_Time_Value(30);
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  // A wake-up may come with too few functors queued, so the count is tested again, against one
  // fixed deadline.
  while (this->count() < count) {
    if (arrived_.wait(&deadline) == -1 && ACE_OS::gettimeofday() >= deadline) return false;
  }
  return true;
}

bool ManualActionQueue::runOne() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  if (empty()) return false;
  runNext(guard);
  return true;
}

std::size_t ManualActionQueue::runAll() {
  // Functors queued by a running one are run and counted too.
  std::size_t n = 0;
  while (runOne()) ++n;
  return n;
}

}  // namespace VRQTest
