#include "VRQSoap/AfterResponse.h"

#include <utility>

namespace VRQSoap {

namespace {
thread_local HeldWork* holding = nullptr;
}  // namespace

HeldWork::HeldWork() : outer_(holding) { holding = this; }

HeldWork::~HeldWork() {
  runHeld();
  holding = outer_;
}

void HeldWork::runHeld() {
  // Work may hand on more work: it runs in this round too.
  for (std::size_t i = 0; i < held_.size(); ++i) {
    std::function<void()> work = std::move(held_[i]);
    work();
  }
  held_.clear();
}

void afterResponse(std::function<void()> work) {
  if (holding == nullptr) {
    work();
    return;
  }
  holding->held_.push_back(std::move(work));
}

}  // namespace VRQSoap
