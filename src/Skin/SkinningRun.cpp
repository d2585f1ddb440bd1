#include "Skin/SkinningRun.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VRQ {
namespace Skin {
namespace SkinningRun {

namespace {

struct State {
  int depth = 0;
  unsigned number = 0;
  unsigned count = 0;
  std::vector<IDeferredSkinWork*> work[2];
  // Where each object waits: its phase and index (cancel clears the slot).
  std::unordered_map<IDeferredSkinWork*, std::pair<int, std::size_t>> slots;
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
  if (!work || s.depth == 0 || s.slots.count(work)) return;
  s.slots.emplace(work, std::make_pair(static_cast<int>(phase), s.work[phase].size()));
  s.work[phase].push_back(work);
}

void cancel(IDeferredSkinWork* work) {
  State& s = state();
  auto found = s.slots.find(work);
  if (found == s.slots.end()) return;
  s.work[found->second.first][found->second.second] = nullptr;
  s.slots.erase(found);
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
      s.slots.erase(work);
      work->finishDeferredSkinWork();
    }
    list.clear();
  }
  s.slots.clear();
}

}  // namespace SkinningRun
}  // namespace Skin
}  // namespace VRQ
