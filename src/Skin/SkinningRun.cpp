#include "Skin/SkinningRun.h"

#include <cstddef>
#include <vector>

namespace VRQ {
namespace Skin {
namespace SkinningRun {

namespace {

struct State {
  int depth = 0;
  unsigned number = 0;
  unsigned count = 0;
  // Cancelling clears an object's slot.
  std::vector<IDeferredSkinWork*> work[2];
};

// Each thread has its own runs: a window is skinned on the thread that owns it.
State& state() {
  thread_local State s;
  return s;
}

}  // namespace

void begin() {
  State& s = state();
  if (s.depth++ == 0) s.number = ++s.count;
}

bool isActive() { return state().depth > 0; }

unsigned current() {
  const State& s = state();
  return s.depth > 0 ? s.number : 0;
}

void defer(IDeferredSkinWork* work, Phase phase) {
  State& s = state();
  if (!work || s.depth == 0 || work->deferredPhase_ >= 0) return;
  work->deferredPhase_ = phase;
  work->deferredIndex_ = s.work[phase].size();
  s.work[phase].push_back(work);
}

void cancel(IDeferredSkinWork* work) {
  if (!work || work->deferredPhase_ < 0) return;
  state().work[work->deferredPhase_][work->deferredIndex_] = nullptr;
  work->deferredPhase_ = -1;
}

void finish() {
  State& s = state();
  if (s.depth == 0 || --s.depth > 0) return;
  // The run is over before the work runs: what the work causes now happens
  // at once, and nothing new is put off.
  for (auto& list : s.work) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      IDeferredSkinWork* work = list[i];
      if (!work) continue;
      list[i] = nullptr;
      work->deferredPhase_ = -1;
      work->finishDeferredSkinWork();
    }
    list.clear();
  }
}

}  // namespace SkinningRun
}  // namespace Skin
}  // namespace VRQ
