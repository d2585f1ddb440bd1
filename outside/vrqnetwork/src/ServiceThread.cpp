#include "ServiceThread.h"

#include <sched.h>

#include <chrono>

#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"

namespace VRQ {
namespace Net {

std::int64_t ServiceThread::nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ServiceThread::ServiceThread(const Functor& onDue) : onDue_(onDue) {}

ServiceThread::~ServiceThread() {
  if (running()) stop();
  // A push may still be in its wake-up call, after the locks: one system
  // call's time at most.
  while (wakingOutside_.load(std::memory_order_acquire) != 0) sched_yield();
}

void ServiceThread::start(const std::string& name) {
  if (joinable_) return;
  {
    std::lock_guard<std::mutex> sleep(sleepMutex_);
    stopping_ = false;
  }
  tid_ = createThread(makeFunctor(this, &ServiceThread::run), name, &handle_);
  joinable_ = true;
}

bool ServiceThread::running() const { return joinable_; }

void ServiceThread::stop() {
  if (!joinable_) return;
  {
    std::lock_guard<std::mutex> sleep(sleepMutex_);
    stopping_ = true;
    dueAt_ = kNever;
  }
  wake_.notify_one();
  pthread_join(handle_, nullptr);
  joinable_ = false;
  tid_ = 0;
}

void ServiceThread::wakeAt(std::int64_t steadyMs) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> sleep(sleepMutex_);
    if (steadyMs == dueAt_) return;
    // A sleeping worker waits for the time it had: an earlier one needs it
    // awake (a later one only wakes it for nothing).
    wake = sleeping_ && steadyMs < dueAt_;
    dueAt_ = steadyMs;
    if (wake) poked_ = true;
  }
  if (wake) wake_.notify_one();
}

unsigned long ServiceThread::tid() { return tid_; }

void ServiceThread::signal() { wakeWorker(); }

void ServiceThread::signalAfterPush(ACE_Guard<ACE_Thread_Mutex>& guard) {
  // Woken under the queue's lock, the worker would at once sleep on it.
  wakingOutside_.fetch_add(1, std::memory_order_acq_rel);
  guard.release();
  wakeWorker();
  wakingOutside_.fetch_sub(1, std::memory_order_acq_rel);
}

void ServiceThread::wakeWorker() {
  bool sleeping;
  {
    std::lock_guard<std::mutex> sleep(sleepMutex_);
    poked_ = true;
    sleeping = sleeping_;
  }
  // Only a sleeping worker needs the system call; a busy one looks at the
  // queue again before it sleeps.
  if (sleeping) wake_.notify_one();
}

void ServiceThread::run() {
  for (;;) {
    {
      ACE_Guard<ACE_Thread_Mutex> guard(lock_);
      if (!empty()) {
        runNext(guard);
        continue;
      }
    }
    std::unique_lock<std::mutex> sleep(sleepMutex_);
    // Work pushed since the queue was looked at: look again.
    if (poked_) {
      poked_ = false;
      continue;
    }
    if (stopping_) break;
    if (dueAt_ != kNever && nowMs() >= dueAt_) {
      dueAt_ = kNever;
      sleep.unlock();
      onDue_.runAtBoundary();
      continue;
    }
    sleeping_ = true;
    if (dueAt_ == kNever) {
      wake_.wait(sleep, [this] { return poked_ || stopping_; });
    } else {
      const std::chrono::steady_clock::time_point due{std::chrono::milliseconds(dueAt_)};
      wake_.wait_until(sleep, due, [this] { return poked_ || stopping_; });
    }
    sleeping_ = false;
  }
}

}  // namespace Net
}  // namespace VRQ
