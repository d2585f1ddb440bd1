#include "Misc/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace VRQ {
namespace Misc {

namespace {

std::atomic<Runtime*> currentRuntime{nullptr};

}  // namespace

Runtime::Runtime() : outer_(currentRuntime.exchange(this)) {}

// Never current: only the fallback.
Runtime::Runtime(ProcessTag) {}

Runtime& Runtime::process() {
  // Never destroyed: static destructors and exit functions still reach
  // the managers through it after every other runtime has ended.
  static Runtime* const runtime = new Runtime(ProcessTag{});
  return *runtime;
}

Runtime::~Runtime() {
  // What goes with the runtime may still ask for the run's other objects,
  // or make new ones: this stays the current runtime until all are gone.
  currentRuntime = this;
  std::unique_lock<std::recursive_mutex> lock(mutex_);
  while (!made_.empty()) {
    const auto [slot, made] = made_.back();
    made_.pop_back();
    slots_[slot].store(nullptr, std::memory_order_release);
    lock.unlock();
    made.destroy(made.object);
    lock.lock();
  }
  lock.unlock();
  currentRuntime = outer_;
}

Runtime& Runtime::current() {
  if (Runtime* runtime = currentRuntime.load(std::memory_order_acquire)) return *runtime;
  return process();
}

std::size_t Runtime::nextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void* Runtime::makeSlow(std::size_t slot, MakeFn make, void* f) {
  if (slot >= kSlots) {
    std::fprintf(stderr, "runtime: more kinds of objects than its %zu slots\n", kSlots);
    std::abort();
  }
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (void* made = slots_[slot].load(std::memory_order_acquire)) return made;
  const Made made = make(f);
  // Making it may have made it already (a constructor asking for itself
  // through another manager): the first one made stays.
  if (void* first = slots_[slot].load(std::memory_order_acquire)) {
    made.destroy(made.object);
    return first;
  }
  made_.emplace_back(slot, made);
  slots_[slot].store(made.object, std::memory_order_release);
  return made.object;
}

}  // namespace Misc
}  // namespace VRQ
