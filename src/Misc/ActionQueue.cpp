#include "Misc/ActionQueue.h"

#include <utility>

#include "Misc/MainActionQueue.h"

namespace VRQ {

namespace {

// The queue's lock is held for a move or a pop: a thread that finds it taken
// spins a moment before it sleeps, which spares both threads a system call
// at every push of a burst.
ACE_mutexattr_t* adaptiveMutex() {
  static pthread_mutexattr_t* attributes = [] {
    static pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    pthread_mutexattr_settype(&a, PTHREAD_MUTEX_ADAPTIVE_NP);
    return &a;
  }();
  return attributes;
}

}  // namespace

ActionQueue::ActionQueue() : lock_(nullptr, adaptiveMutex()) {}

ActionQueue::~ActionQueue() {
  // Destroyed by a functor it runs: the run ends without its queue.
  if (destroyedWhileRunning_ != nullptr) *destroyedWhileRunning_ = true;
  // Nothing is pushed onto a queue that is gone: a test's queue ends before
  // its runtime, whose objects may still post as they go.
  if (getMainActionQueue() == this) resetMainActionQueue();
}

void ActionQueue::push_back(const Functor& functor, int priority) {
  // The copy is made before the lock is taken, so the queue's thread waits
  // on the lock for no more than the move.
  pushOwned(Functor(functor), priority);
}

void ActionQueue::push_back(Functor&& functor, int priority) { pushOwned(std::move(functor), priority); }

void ActionQueue::pushOwned(Functor&& functor, int priority) {
  // Its creation stack too is taken outside the lock.
  functor.captureCreationStack();
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  queues_[priority].push_back(std::move(functor));
  if (runningPending_ && priority > pendingPriority_) interruptPending();
  signalAfterPush(guard);
}

bool ActionQueue::tryPushBack(const Functor& functor, int priority) {
  Functor copy(functor);
  copy.captureCreationStack();
  ACE_Guard<ACE_Thread_Mutex> guard(lock_, false);
  if (!guard.locked()) return false;
  queues_[priority].push_back(std::move(copy));
  if (runningPending_ && priority > pendingPriority_) interruptPending();
  // Under the lock: waiting for it again after the wake-up is what this
  // push must never do.
  signal();
  return true;
}

void ActionQueue::signalAfterPush(ACE_Guard<ACE_Thread_Mutex>&) { signal(); }

void ActionQueue::pushHighPriority(const Functor& functor) { push_back(functor, kHighPriority); }

std::size_t ActionQueue::size() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  return count();
}

std::size_t ActionQueue::count() const {
  std::size_t n = 0;
  for (const auto& entry : queues_) n += entry.second.size();
  return n + pendingLeft_.load(std::memory_order_relaxed);
}

bool ActionQueue::empty() const {
  for (const auto& entry : queues_)
    if (!entry.second.empty()) return false;
  return true;
}

Functor ActionQueue::popFront() {
  for (auto it = queues_.rbegin(); it != queues_.rend(); ++it) {
    if (it->second.empty()) continue;
    Functor next(std::move(it->second.front()));
    it->second.pop_front();
    return next;
  }
  return Functor();
}

void ActionQueue::runNext(ACE_Guard<ACE_Thread_Mutex>& guard) {
  Functor next = popFront();
  guard.release();
  next.runAtBoundary();
  next.reset();
  guard.acquire();
}

void ActionQueue::interruptPending() {
  if (runningPending_) pendingInterrupted_.store(true, std::memory_order_relaxed);
}

bool ActionQueue::runPending(ACE_Guard<ACE_Thread_Mutex>& guard) {
  auto top = queues_.rbegin();
  while (top != queues_.rend() && top->second.empty()) ++top;
  if (top == queues_.rend()) return true;
  // The swap hands over the queue's storage as it is: nothing is moved or
  // allocated per functor, and the queue keeps the taken run's empty blocks.
  pending_.swap(top->second);
  pendingPriority_ = top->first;
  runningPending_ = true;
  pendingInterrupted_.store(false, std::memory_order_relaxed);
  pendingLeft_.store(pending_.size(), std::memory_order_relaxed);
  bool destroyed = false;
  destroyedWhileRunning_ = &destroyed;
  guard.release();
  do {
    Functor next(std::move(pending_.front()));
    pending_.pop_front();
    pendingLeft_.store(pending_.size(), std::memory_order_relaxed);
    next.runAtBoundary();
    // The rest of the run went with the queue, unrun.
    if (destroyed) return false;
    next.reset();
  } while (!pending_.empty() && !pendingInterrupted_.load(std::memory_order_relaxed));
  guard.acquire();
  destroyedWhileRunning_ = nullptr;
  runningPending_ = false;
  if (!pending_.empty()) {
    // Ahead of whatever of its priority was pushed while it ran.
    std::deque<Functor>& queue = queues_[pendingPriority_];
    while (!pending_.empty()) {
      queue.push_front(std::move(pending_.back()));
      pending_.pop_back();
    }
  }
  pendingLeft_.store(0, std::memory_order_relaxed);
  return true;
}

}  // namespace VRQ
