#pragma once
// Hands work to one particular thread: functors pushed from any thread run on
// the queue's thread, highest priority first, first in first out within a
// priority, each outside the queue's lock. Subclasses say which thread that
// is and how it is woken.

#include <ace/Guard_T.h>
#include <ace/Thread_Mutex.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include "Misc/Functor.h"

namespace VRQ {

class ActionQueue {
 public:
  // What producers push with, and what the high-priority push uses.
  static constexpr int kNormalPriority = 5;
  static constexpr int kHighPriority = 10;

  ActionQueue();
  ActionQueue(const ActionQueue&) = delete;
  ActionQueue& operator=(const ActionQueue&) = delete;
  // Queued functors are destroyed unrun.
  virtual ~ActionQueue();

  // Callable from any thread. The stored copy keeps the pushing thread's
  // stack, shown in back traces while it runs.
  void push_back(const Functor& functor, int priority = kNormalPriority);
  // The same for a functor the caller is done with: it is moved onto the
  // queue, so its executor is neither cloned nor freed here.
  void push_back(Functor&& functor, int priority = kNormalPriority);
  // The same, but only when the queue's lock is free at once: false (and
  // nothing queued) when another thread holds it. For callers that must
  // never wait on the queue, such as tracing, whose lines may come from a
  // thread that the lock's holder is waiting for.
  bool tryPushBack(const Functor& functor, int priority = kNormalPriority);
  virtual void pushHighPriority(const Functor& functor);
  // The thread that runs the functors (a pthread id; 0 when there is none).
  virtual unsigned long tid() = 0;

  // Functors waiting to run.
  std::size_t size();

  // A one-shot timer of `ms` milliseconds that the queue's own thread waits
  // for in its loop, so that no other thread wakes to hand it over: its id,
  // or 0 when the queue has none (or is not asked from its own thread).
  // When it falls due the queue's thread calls TimerScheduler::ownTimerDue.
  virtual std::uintptr_t armOwnTimer(unsigned ms) {
    (void)ms;
    return 0;
  }
  // On the queue's thread: the timer armed so will not be wanted.
  virtual void killOwnTimer(std::uintptr_t id) { (void)id; }

 protected:
  // Wakes the queue's thread; called with lock_ held, must not block.
  virtual void signal() = 0;
  // The wake-up after a push (not a tryPushBack), the push's last step, with
  // lock_ held through `guard`: a queue may release the lock to wake its
  // thread, so that the woken thread does not sleep on it at once. signal()
  // by default.
  virtual void signalAfterPush(ACE_Guard<ACE_Thread_Mutex>& guard);
  // With lock_ held.
  bool empty() const;
  std::size_t count() const;
  Functor popFront();
  // With lock_ held through `guard` and the queue not empty: takes the next
  // functor and runs it with the lock released; the lock is held again on
  // return. The functor is destroyed before the lock is taken again, as its
  // values may take locks that rank before this queue's.
  void runNext(ACE_Guard<ACE_Thread_Mutex>& guard);
  // The same for every functor of the highest priority waiting now, taken
  // under this one hold of the lock and run one after the other without it,
  // each destroyed before the next runs: a burst costs the two threads one
  // hand-over of the lock, not one per functor. A push of a higher priority,
  // or interruptPending(), ends the run after the running functor; what is
  // left goes back to the front of its queue. False when one of the functors
  // destroyed the queue: the lock is not taken again, and the caller returns
  // without touching the queue.
  bool runPending(ACE_Guard<ACE_Thread_Mutex>& guard);
  // With lock_ held: a runPending() under way stops after its running functor.
  void interruptPending();

  ACE_Thread_Mutex lock_;

 private:
  // Both push_backs: `functor` is the queue's own from here on.
  void pushOwned(Functor&& functor, int priority);

  std::map<int, std::deque<Functor>> queues_;
  // What runPending() has taken and not yet run; only the queue's thread
  // touches it outside the lock.
  std::deque<Functor> pending_;
  int pendingPriority_ = 0;   // under lock_
  bool runningPending_ = false;  // under lock_
  // Read by the queue's thread before each functor, written on an
  // interruption only, so that a burst's pushes leave its line alone.
  alignas(64) std::atomic<bool> pendingInterrupted_{false};
  // Counted by size(); written by the queue's thread alone.
  std::atomic<std::size_t> pendingLeft_{0};
  // Where runPending() is told, while it runs functors without the lock,
  // that one of them destroyed the queue; null otherwise. Written by the
  // queue's thread; the destructor reads it after a worker of another
  // thread has ended.
  bool* destroyedWhileRunning_ = nullptr;
};

}  // namespace VRQ
