#pragma once

namespace VRQ {

class RefCounted;

// Told when a counted object drops back to its last reference.
class RefObserver {
 public:
  virtual void lastReference(RefCounted* object) = 0;

 protected:
  ~RefObserver() = default;
};

// The counted object as a handle sees it: deleted through its virtual
// destructor, a count, and an optional last-reference observer.
class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() = default;

  int refCount = 1;
  RefObserver* observer = nullptr;
};

// A handle that releases one reference of its object when it goes.
class Ref {
 public:
  Ref() = default;
  explicit Ref(RefCounted* object) : object_(object) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() { decRef(); }

  void decRef();
  RefCounted* get() const { return object_; }

 protected:
  RefCounted* object_ = nullptr;
};

template <class T>
class RefTemplate : public Ref {
 public:
  RefTemplate() = default;
  explicit RefTemplate(T* object) : Ref(object) {}
  ~RefTemplate() override = default;
  T* get() const { return static_cast<T*>(object_); }
};

}  // namespace VRQ
