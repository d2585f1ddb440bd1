#pragma once
// An intrusive, thread-safe reference count: the object deletes itself when
// its last reference is released.

#include <atomic>

namespace VRQ {

class SimpleRefCountedObject {
 public:
  SimpleRefCountedObject();
  SimpleRefCountedObject(const SimpleRefCountedObject&) = delete;
  SimpleRefCountedObject& operator=(const SimpleRefCountedObject&) = delete;

  long addRef();
  // Deletes the object when the count reaches 0, before returning 0.
  long release();

 protected:
  // Checks that only the last release (or its creator) destroys the object.
  virtual ~SimpleRefCountedObject();

 private:
  std::atomic<long> count_;
};

}  // namespace VRQ
