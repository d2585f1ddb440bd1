#pragma once
// The process-wide table behind HANDLE values. Every kernel object changes
// its signalled state under one mutex and wakes every waiter through one
// condition, which keeps waits over mixed objects simple and exact.

#include <kernel/base.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace win {
namespace detail {

class KernelObject {
 public:
  virtual ~KernelObject();
  // Both are called with kernelMutex() held.
  virtual bool isSignalled() const = 0;
  // A satisfied wait takes the signal of auto-reset objects.
  virtual void onWaitSatisfied() {}
};

std::mutex& kernelMutex();
// Call with kernelMutex() held after a signalled state changed.
void notifyWaiters();

HANDLE insertHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> lookupHandle(HANDLE handle);

template <typename T>
std::shared_ptr<T> lookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(lookupHandle(handle));
}

}  // namespace detail
}  // namespace win
