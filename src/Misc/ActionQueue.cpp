#include "Misc/ActionQueue.h"

#include <utility>

namespace VRQ {

ActionQueue::ActionQueue() = default;

ActionQueue::~ActionQueue() = default;

void ActionQueue::push_back(const Functor& functor, int priority) {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  std::deque<Functor>& list = queues_[priority];
  list.push_back(functor);
  list.back().captureCreationStack();
  signal();
}

void ActionQueue::pushHighPriority(const Functor& functor) { push_back(functor, kHighPriority); }

std::size_t ActionQueue::size() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  return count();
}

std::size_t ActionQueue::count() const {
  std::size_t n = 0;
  for (const auto& entry : queues_) n += entry.second.size();
  return n;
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

}  // namespace VRQ
