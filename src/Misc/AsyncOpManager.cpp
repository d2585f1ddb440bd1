#include "Misc/AsyncOpManager.h"

#include <ace/Guard_T.h>
#include <ace/OS_NS_Thread.h>
#include <ace/Thread.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {

namespace {
std::atomic<unsigned long> s_workerNumber{0};
}

AsyncOpManager::AsyncOpManager(ActionQueue& resultQueue, unsigned maxThreads)
    : resultQueue_(&resultQueue),
      queueTid_(0),
      haveQueueTid_(false),
      condition_(mutex_),
      terminating_(false),
      maxThreads_(maxThreads) {}

AsyncOpManager::~AsyncOpManager() {
  std::deque<Functor> dropped;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
    VRQ_ASSERT(threads_.empty());
    VRQ_ASSERT(!terminating_);
    for (const auto& flag : cancelers_) *flag = true;
    cancelers_.clear();
    dropped.swap(pendingOps_);
  }
}

void AsyncOpManager::startLocked(const Functor& op) {
  if (maxThreads_ != 0 && threads_.size() >= maxThreads_) {
    pendingOps_.push_back(op);
    return;
  }
  std::string name = "AOM-" + std::to_string(++s_workerNumber);
  // Held across the start: an operation that reports at once waits until
  // its thread is registered.
  threads_.push_back(createThread(op, name));
}

void AsyncOpManager::startOp(const Functor& op) {
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  VRQ_ASSERT(!terminating_);
  startLocked(op);
}

bool AsyncOpManager::reportResult(const Functor& result) {
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  auto it = std::find(threads_.begin(), threads_.end(), currentThread());
  // clang-format off
  VRQ_ASSERT(it!=threads_.end());
  // clang-format on
  if (it != threads_.end()) threads_.erase(it);
  if (terminating_) {
    if (threads_.empty()) condition_.signal();
    return false;
  }
  auto canceled = std::make_shared<CancelFlag>(false);
  cancelers_.insert(canceled);
  resultQueue_->push_back(makeFunctor(&AsyncOpManager::resultReporter, canceled, this, result),
                          ActionQueue::kNormalPriority);
  if (!pendingOps_.empty()) {
    Functor next = std::move(pendingOps_.front());
    pendingOps_.pop_front();
    startLocked(next);
  }
  return true;
}

void AsyncOpManager::resultReporter(std::shared_ptr<CancelFlag> canceled, AsyncOpManager* that, const Functor& result) {
  VRQ_TRACE_FUNCTION();
  // clang-format off
  VRQ_ASSERT(0!=canceled);
  // clang-format on
  if (!canceled || *canceled) return;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(that->mutex_);
    auto it = that->cancelers_.find(canceled);
    // clang-format off
    VRQ_ASSERT(it!=that->cancelers_.end());
    // clang-format on
    if (it != that->cancelers_.end()) that->cancelers_.erase(it);
    // clang-format off
    if (that->haveQueueTid_) VRQ_ASSERT(ACE_OS::thr_equal(that->queueTid_,ACE_Thread::self()));
    // clang-format on
    that->haveQueueTid_ = true;
    that->queueTid_ = currentThread();
  }
  result();
}

void AsyncOpManager::terminate() {
  VRQ_TRACE_FUNCTION();
  std::deque<Functor> dropped;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
    if (haveQueueTid_) VRQ_ASSERT(!haveQueueTid_ || ACE_OS::thr_equal(queueTid_, ACE_Thread::self()));
    terminating_ = true;
    while (!threads_.empty()) condition_.wait();
    for (auto it = cancelers_.begin(); it != cancelers_.end(); ++it) {
      // clang-format off
      VRQ_ASSERT(0!=*it);
      // clang-format on
      **it = true;
    }
    cancelers_.clear();
    terminating_ = false;
    haveQueueTid_ = false;
    dropped.swap(pendingOps_);
  }
  // Waiting operations are destroyed unrun, outside the lock.
}

std::size_t AsyncOpManager::waitingOps() {
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  return pendingOps_.size();
}

bool AsyncOpManager::isTerminating() {
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  return terminating_;
}

}  // namespace VRQ
