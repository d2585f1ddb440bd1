#pragma once
// A downcast that checks itself: where the static and the dynamic cast
// disagree the failed check is reported, and the static result returned as
// the caller asked for it.

#include "Misc/VRQException.h"

namespace VRQ {

template <class T, class S>
T safe_cast(S* s) {
  VRQ_ASSERT_MSG((static_cast<T>(s) == dynamic_cast<T>(s)), "safe_cast failed!");
  return static_cast<T>(s);
}

}  // namespace VRQ
