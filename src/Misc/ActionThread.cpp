#include "Misc/ActionThread.h"

#include <ace/Guard_T.h>
#include <ace/OS_NS_Thread.h>
#include <ace/Thread.h>
#include <sched.h>

#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {

ActionThread::ActionThread() : condition_(lock_), tid_(0), handle_(), joinable_(false), state_(Stopped) {}

ActionThread::~ActionThread() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  // One of its own functors may destroy the queue (its owner ending on the
  // worker): the worker, which cannot join itself, is detached below and
  // ends as that functor returns, the rest of the queue unrun.
  if (state_ == Stopped || !ACE_OS::thr_equal(ACE_Thread::self(), tid_.load())) {
    VRQ_ASSERT(Stopped == state_);
    VRQ_ASSERT(0 == tid_);
  }
  if (state_ == Running) {
    state_ = Aborting;
    interruptPending();
    condition_.broadcast();
  }
  waitForWorkerEnd();
  if (joinable_) pthread_detach(handle_);
  // A push may still be in its wake-up call, after the lock: one system
  // call's time at most.
  while (wakingOutside_.load(std::memory_order_acquire) != 0) sched_yield();
}

void ActionThread::waitForWorkerEnd() {
  if (state_ != Stopped && !ACE_OS::thr_equal(ACE_Thread::self(), tid_.load())) {
    while (state_ != Stopped) condition_.wait();
  }
  if (joinable_ && state_ == Stopped && !ACE_OS::thr_equal(ACE_Thread::self(), handle_)) {
    // The worker has set Stopped as its last step under the lock; its last
    // steps after that (a trace line handed to a queue) may still need the
    // lock, so it is joined without it.
    const pthread_t worker = handle_;
    joinable_ = false;
    lock_.release();
    ACE_Thread::join(worker);
    lock_.acquire();
  }
}

void ActionThread::start(const std::string& name) {
  {
    ACE_Guard<ACE_Thread_Mutex> guard(lock_);
    VRQ_ASSERT(0 == tid_);
    VRQ_ASSERT(Stopped == state_);
    if (state_ == Running) return;  // a second worker on one queue would break its order
    // A stop asked without waiting may still be under way: let it end first.
    waitForWorkerEnd();
    if (state_ != Stopped) return;
    name_ = name;
    state_ = Running;
  }
  // The new thread is waited for with no lock held: its first steps (a trace
  // line handed to a queue, a push onto this one) may need any lock this
  // thread holds.
  pthread_t handle{};
  unsigned long tid = 0;
  try {
    tid = createThread(makeFunctor(this, &ActionThread::run), name, &handle, 0);
  } catch (...) {
    ACE_Guard<ACE_Thread_Mutex> guard(lock_);
    state_ = Stopped;
    condition_.broadcast();
    throw;
  }
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  VRQ_ASSERT(0 != tid);
  handle_ = handle;
  joinable_ = true;
  // The worker names itself once it runs; until then, and unless it has
  // already ended, the id is the one it was created with.
  if (state_ != Stopped && tid_ == 0) tid_ = tid;
}

void ActionThread::stop(StopStyle stopStyle, ReturnStyle returnStyle) {
  VRQ_TRACE_FUNCTION_ARGS("stop=" << stopStyle << " return=" << returnStyle);
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  VRQ_ASSERT(Stopped != state_);
  if (state_ == Stopped) {
    waitForWorkerEnd();
    return;
  }
  if (stopStyle == AbandonQueue) {
    state_ = Aborting;
    interruptPending();
  } else if (state_ != Aborting) {
    state_ = Finishing;
  }
  condition_.broadcast();
  if (returnStyle == WaitForThread) {
    // Waiting for ourselves would never end: the worker stops once this
    // functor returns, as with ReturnImmediately.
    // clang-format off
    VRQ_ASSERT(!ACE_OS::thr_equal(ACE_Thread::self(),tid_));
    // clang-format on
    waitForWorkerEnd();
  }
}

void ActionThread::waitForStop() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  VRQ_ASSERT(Running != state_);
  if (state_ != Running) waitForWorkerEnd();
}

unsigned long ActionThread::tid() { return tid_; }

int ActionThread::setPriority(int priority) {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  if (!joinable_) {
    errno = ESRCH;
    return -1;
  }
  return ACE_OS::thr_setprio(handle_, priority) == -1 ? -1 : 0;
}

ActionThread::State ActionThread::state() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  return state_;
}

// A busy worker looks at the queue again before it waits: only a waiting
// one needs the wake-up (and its system call), and only once: it stays in
// its wait until it has the lock again, so the pushes after the first,
// while it has not yet run, leave it be.
void ActionThread::signal() {
  if (!workerWaiting_) return;
  workerWaiting_ = false;
  condition_.broadcast();
}

void ActionThread::signalAfterPush(ACE_Guard<ACE_Thread_Mutex>& guard) {
  if (!workerWaiting_) return;
  workerWaiting_ = false;
  // Woken under the lock, the worker would at once sleep on it again, and
  // the pusher would wake it a second time when letting it go.
  wakingOutside_.fetch_add(1, std::memory_order_acq_rel);
  guard.release();
  condition_.broadcast();
  wakingOutside_.fetch_sub(1, std::memory_order_acq_rel);
}

void ActionThread::run() {
  VRQ_TRACE_FUNCTION();
  ActionThread* that = this;
  // clang-format off
  VRQ_ASSERT(0!=that);
  // clang-format on
  if (!name_.empty()) setThreadName(name_);
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  tid_ = currentThread();
  for (;;) {
    VRQ_ASSERT(0 != that->tid_);
    // clang-format off
    VRQ_ASSERT(ACE_OS::thr_equal(ACE_Thread::self(),that->tid_));
    // clang-format on
    VRQ_ASSERT(Stopped != that->state_);
    if (state_ == Aborting) break;
    if (!empty()) {
      // A functor that destroyed the queue left the worker nothing to touch:
      // it ends here, detached by the destructor.
      if (!runPending(guard)) return;
      continue;
    }
    if (state_ == Finishing) break;
    VRQ_ASSERT(Running == that->state_);
    workerWaiting_ = true;
    condition_.wait();
    workerWaiting_ = false;
  }
  state_ = Stopped;
  tid_ = 0;
  condition_.broadcast();
}

}  // namespace VRQ
