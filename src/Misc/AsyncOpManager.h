#pragma once
// Runs blocking operations on worker threads ("AOM-" and a number) and
// brings their results back to one action queue. An operation ends by
// calling reportResult with a functor, which then runs on the result queue's
// thread. With a limit on worker threads, later operations wait their turn.

#include <ace/Condition_Thread_Mutex.h>
#include <ace/Thread_Mutex.h>

#include <atomic>
#include <deque>
#include <list>
#include <memory>
#include <set>

#include "Misc/Functor.h"
#include "Misc/TCountedObject.h"

namespace VRQ {

class ActionQueue;

class AsyncOpManager : public TCountedObject<AsyncOpManager> {
 public:
  // Set by terminate for a result queued but not yet delivered.
  using CancelFlag = std::atomic<bool>;

  // maxThreads 0: no limit.
  AsyncOpManager(ActionQueue& resultQueue, unsigned maxThreads);
  // Owners terminate first. Results still queued are cancelled here too, so
  // their delivery never touches a dead manager.
  virtual ~AsyncOpManager();
  AsyncOpManager(const AsyncOpManager&) = delete;
  AsyncOpManager& operator=(const AsyncOpManager&) = delete;

  // From any thread. Throws std::bad_alloc when no thread can be started.
  void startOp(const Functor& op);
  // The last thing an operation does, once, on its worker thread. False when
  // the result was dropped because terminate is running.
  bool reportResult(const Functor& result);
  // On the result queue's thread: waits for the running operations, drops
  // their undelivered results and the waiting operations. The manager can be
  // used again afterwards.
  void terminate();

  // The delivery step, on the result queue's thread.
  static void resultReporter(std::shared_ptr<CancelFlag> canceled, AsyncOpManager* that, const Functor& result);

  // Operations waiting for a free worker.
  std::size_t waitingOps();
  bool isTerminating();

 private:
  // With mutex_ held.
  void startLocked(const Functor& op);

  ActionQueue* resultQueue_;
  unsigned long queueTid_;
  bool haveQueueTid_;
  std::list<unsigned long> threads_;
  std::set<std::shared_ptr<CancelFlag>> cancelers_;
  ACE_Thread_Mutex mutex_;
  ACE_Condition_Thread_Mutex condition_;
  bool terminating_;
  unsigned maxThreads_;
  std::deque<Functor> pendingOps_;
};

}  // namespace VRQ
