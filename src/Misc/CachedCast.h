#pragma once
// dynamic_cast for the paths that ask it the same question over and over
// (a window asked again and again for the interface it implements): the
// thread keeps the last answer for each pair of types, keyed by the object's
// virtual table, and answers from it while that table comes back. A virtual
// table tells both the object's class and which of its base subobjects the
// pointer is (and, during construction or destruction, the class being made
// or unmade), so the same table always gives the same offset, or no answer.
// The hierarchy walk, string comparisons of type names among it, is paid
// once per class instead of once per call.

#include <cstddef>
#include <type_traits>

namespace VRQ {

template <class T, class S>
T* cachedDynamicCast(S* object) {
  static_assert(std::is_polymorphic<S>::value, "the object's class has a virtual table");
  static_assert(std::is_class<T>::value, "a cast to a class");
  if (object == nullptr) return nullptr;
  struct Last {
    const void* table = nullptr;
    std::ptrdiff_t offset = 0;
    bool found = false;
  };
  thread_local Last last;
  // The Itanium C++ ABI, which our compilers follow, puts the pointer to
  // the virtual table at the start of every polymorphic subobject.
  const void* table = *reinterpret_cast<const void* const*>(object);
  char* from = reinterpret_cast<char*>(const_cast<std::remove_cv_t<S>*>(object));
  if (table != last.table) {
    T* answer = dynamic_cast<T*>(object);
    last.table = table;
    last.found = answer != nullptr;
    last.offset = answer ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(answer)) - from : 0;
    return answer;
  }
  return last.found ? reinterpret_cast<T*>(from + last.offset) : nullptr;
}

}  // namespace VRQ
