#pragma once
// A downcast that checks itself: where the static and the dynamic cast
// disagree the failed check is reported, and the static result returned as
// the caller asked for it.

#include "Misc/VRQException.h"

namespace VRQ {

// The static cast of an object of another type is what this reports, so the
// sanitizer's own check of that cast is left out here.
template <class T, class S>
#if defined(__clang__)
__attribute__((no_sanitize("vptr")))
#endif
T safe_cast(S* s) {
  VRQ_ASSERT_MSG((static_cast<T>(s) == dynamic_cast<T>(s)), "safe_cast failed!");
  return static_cast<T>(s);
}

}  // namespace VRQ
