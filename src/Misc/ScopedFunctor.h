#pragma once
// Runs a functor when its scope ends: an undo registered as soon as a step is
// taken, reset once the whole operation has succeeded.

#include <utility>

#include "Misc/Functor.h"

namespace VRQ {

class ScopedFunctor {
 public:
  ScopedFunctor() = default;
  explicit ScopedFunctor(const Functor& functor) : functor_(functor) {}
  explicit ScopedFunctor(Functor&& functor) : functor_(std::move(functor)) {}
  ScopedFunctor(const ScopedFunctor&) = delete;
  ScopedFunctor& operator=(const ScopedFunctor&) = delete;
  // An exception from the functor cannot leave a destructor; it is reported.
  ~ScopedFunctor() { functor_.runAtBoundary(); }

  // The scope ends without running anything.
  void reset() { functor_.reset(); }
  // Replaces what runs at the end of the scope.
  void set(const Functor& functor) { functor_ = functor; }
  Functor& functor() { return functor_; }

 private:
  Functor functor_;
};

}  // namespace VRQ
