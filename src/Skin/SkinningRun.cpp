#include "Skin/SkinningRun.h"

#include <cstddef>
#include <vector>

namespace VRQ {
namespace Skin {
namespace SkinningRun {

namespace {

struct State {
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

namespace detail {
__thread int t_runDepth __attribute__((tls_model("initial-exec"))) = 0;
}  // namespace detail

void begin() {
  if (detail::t_runDepth++ == 0) {
    State& s = state();
    s.number = ++s.count;
  }
}

unsigned current() { return detail::t_runDepth > 0 ? state().number : 0; }

void defer(IDeferredSkinWork* work, Phase phase) {
  if (!work || detail::t_runDepth == 0 || work->deferredPhase_ >= 0) return;
  State& s = state();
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
  if (detail::t_runDepth == 0 || --detail::t_runDepth > 0) return;
  State& s = state();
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
