#include "Misc/SimpleRefCountedObject.h"

#include "Misc/VRQException.h"

namespace VRQ {

SimpleRefCountedObject::SimpleRefCountedObject() : count_(1) {}

SimpleRefCountedObject::~SimpleRefCountedObject() {
  const long count = count_.load();
  VRQ_ASSERT(count <= 1);
  if (count != 0) VRQ_TRACE_ERROR("destroying refcounted object with refcount=" << count);
}

long SimpleRefCountedObject::addRef() { return ++count_; }

long SimpleRefCountedObject::release() {
  const long count = --count_;
  if (count == 0) delete this;
  return count;
}

}  // namespace VRQ
