#pragma once
// A part of a test (a row of its table) in a run of its own: the managers
// new while it lives, made ready by the set-up it is given; its end first
// ends what the part made over them (a controller, say), then them.

#include <functional>
#include <utility>

#include "Misc/Runtime.h"

namespace VRQTest {

class OwnRun {
 public:
  OwnRun(const std::function<void()>& setUp, std::function<void()> end) : end_(std::move(end)) { setUp(); }
  ~OwnRun() { end_(); }
  OwnRun(const OwnRun&) = delete;
  OwnRun& operator=(const OwnRun&) = delete;

 private:
  VRQ::Misc::Runtime run_;
  std::function<void()> end_;
};

}  // namespace VRQTest
