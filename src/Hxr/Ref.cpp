#include "Hxr/Ref.h"

#include <cinttypes>
#include <cstdint>
#include <mutex>

#include "Hxr/HxrTrace.h"

namespace VRQ {
namespace {
std::mutex& refMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void Ref::decRef() {
  HXR_SCOPE("Ref", "decRef", this);
  if (object_ == nullptr) return;
  RefCounted* object = object_;
  std::unique_lock<std::mutex> lock(refMutex());
  const int count = --object->refCount;
  // The address at its full width: a 64-bit pointer does not fit "%x".
  hxrTrace.message(HXR_INFO, __LINE__, "%" PRIxPTR " (ref %d)", reinterpret_cast<std::uintptr_t>(object), count);
  if (count == 1 && object->observer != nullptr) {
    RefObserver* observer = object->observer;
    object->observer = nullptr;
    lock.unlock();
    observer->lastReference(object);
  } else if (count <= 0) {
    lock.unlock();
    hxrTrace.message(HXR_INFO, __LINE__, "Deleting object");
    object_ = nullptr;
    delete object;
  }
}

}  // namespace VRQ
