#pragma once
// Keeps a process-wide count of the live instances of T (leak checks).

#include <atomic>

namespace VRQ {

template <class T>
class TCountedObject {
 public:
  TCountedObject() { ++count_; }
  TCountedObject(const TCountedObject&) { ++count_; }
  TCountedObject& operator=(const TCountedObject&) = default;
  ~TCountedObject() { --count_; }

  static long instances() { return count_; }

 private:
  static inline std::atomic<long> count_{0};
};

}  // namespace VRQ
