#pragma once
// What a run has put in, looked for from the current run outwards: a run made
// inside another (a test's row) uses what was put in around it until it puts
// in its own.

#include <utility>

#include "Misc/Runtime.h"

namespace VRQ {
namespace Misc {

// What `pick` finds in the current run's object of kind T, else in that of
// the nearest run around it; null if none has one.
template <class T, class Pick>
auto nearestInRuns(Pick pick) -> decltype(pick(std::declval<T&>())) {
  for (Runtime* run = &Runtime::current(); run != nullptr; run = run->outer()) {
    if (T* object = run->find<T>()) {
      if (auto picked = pick(*object)) return picked;
    }
  }
  return nullptr;
}

}  // namespace Misc
}  // namespace VRQ
