#pragma once
// An action queue with a worker thread of its own: functors pushed from any
// thread run one after the other on the worker, in the queue's order.

#include <ace/Condition_Thread_Mutex.h>
#include <pthread.h>

#include <atomic>
#include <string>

#include "Misc/ActionQueue.h"

namespace VRQ {

class ActionThread : public ActionQueue {
 public:
  enum StopStyle {
    AbandonQueue = 0,  // end after the running functor; the rest stays queued
    FinishQueue = 1,   // run the queue empty first
  };
  enum ReturnStyle {
    ReturnImmediately = 0,
    WaitForThread = 1,  // return once the worker has ended
  };
  enum State { Stopped = 0, Running = 1, Finishing = 2, Aborting = 3 };

  ActionThread();
  // The owner stops the worker (waiting for it) before; one still running is
  // stopped here, abandoning its queue, rather than left on a dead object.
  // A functor of the queue may destroy it: its worker then ends on its own
  // once that functor returns, and the rest of the queue is not run.
  ~ActionThread() override;

  void start(const std::string& name);
  void stop(StopStyle stopStyle, ReturnStyle returnStyle);
  // Waits until a stop asked before (without waiting) is complete.
  void waitForStop();
  unsigned long tid() override;
  // An operating-system thread priority; 0, or -1 with errno set.
  int setPriority(int priority);
  State state();

 protected:
  void signal() override;
  void signalAfterPush(ACE_Guard<ACE_Thread_Mutex>& guard) override;

 private:
  void run();
  // With lock_ held: waits for a stop in progress and reaps the last worker.
  void waitForWorkerEnd();

  ACE_Condition_Thread_Mutex condition_;
  bool workerWaiting_ = false;  // under lock_
  // Pushes waking the worker after they let the lock go: the condition
  // outlives them.
  std::atomic<int> wakingOutside_{0};
  std::atomic<unsigned long> tid_;
  pthread_t handle_;
  bool joinable_;
  State state_;
  std::string name_;
};

}  // namespace VRQ
