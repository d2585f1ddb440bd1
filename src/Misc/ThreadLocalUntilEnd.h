#pragma once
// A thread's own object that code running in the thread's last moments may
// still ask for: thread-local objects destroyed after it, or, on the main
// thread, static objects destroyed at exit. Once it is gone the answer is
// null, never the destroyed object.

namespace VRQ {

// One object of type T per thread and Tag, made on first use.
template <class T, class Tag = T>
T* threadLocalUntilEnd() {
  // Trivially destructible, so readable to the thread's very end.
  static thread_local bool gone = false;
  struct Holder {
    T value;
    ~Holder() { gone = true; }
  };
  if (gone) return nullptr;
  thread_local Holder holder;
  return &holder.value;
}

}  // namespace VRQ
