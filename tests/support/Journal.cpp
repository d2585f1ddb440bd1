/*
 * Keeps a mutex-guarded list of entries and wakes waiting threads on each addition.
 */
#include "support/Journal.h"

#include "Misc/FunctorExecutors.h"
#include "support/Gate.h"

namespace VRQTest {

void Journal::add(const std::string& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(entry);
  changed_.notify_all();
}

std::vector<std::string> Journal::entries() {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

bool Journal::waitForSize(std::size_t size) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate is tested before sleeping, so entries added earlier count too.
  return changed_.wait_for(lock, kHangGuard, [&] { return entries_.size() >= size; });
}

void Journal::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

// The functor holds a pointer to this journal, which must still exist when it runs.
VRQ::Functor Journal::note(const std::string& entry) { return VRQ::makeFunctor(this, &Journal::add, entry); }

}  // namespace VRQTest
