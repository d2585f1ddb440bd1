#include "Misc/DbgMsg.h"
#include "vrqnetwork/Handles.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

namespace VRQ {
namespace Net {

std::uintptr_t HandleRegistry::createRaw(HandleKind kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Steps of 16 keep the numbers looking like aligned pointers in traces.
  next_ += 0x10;
  live_.emplace(next_, Entry{kind, 1});
  ++addRefs_;
  return next_;
}

long HandleRegistry::addRefRaw(std::uintptr_t handle, HandleKind kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = live_.find(handle);
  if (it == live_.end() || it->second.kind != kind) {
    VRQ_TRACE_ERROR("AddRef of a handle that is not live: 0x" << std::hex << handle);
    return 0;
  }
  ++addRefs_;
  return ++it->second.refs;
}

long HandleRegistry::releaseRaw(std::uintptr_t handle, HandleKind kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = live_.find(handle);
  if (it == live_.end() || it->second.kind != kind) {
    VRQ_TRACE_ERROR("Release of a handle that is not live: 0x" << std::hex << handle);
    return -1;
  }
  ++releases_;
  long left = --it->second.refs;
  if (left == 0) live_.erase(it);
  return left;
}

long HandleRegistry::refCountRaw(std::uintptr_t handle, HandleKind kind) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = live_.find(handle);
  return it == live_.end() || it->second.kind != kind ? 0 : it->second.refs;
}

std::size_t HandleRegistry::liveCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return live_.size();
}

void HandleRegistry::reportLive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (live_.empty()) return;
  std::vector<std::pair<std::uintptr_t, Entry>> sorted(live_.begin(), live_.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::ostringstream names;
  for (const auto& e : sorted)
    names << " 0x" << std::hex << e.first << std::dec << "(kind " << static_cast<int>(e.second.kind) << ", refs "
          << e.second.refs << ")";
  VRQ_TRACE_ERROR("Handles still live at the library's end:" << names.str());
}

std::size_t HandleRegistry::liveCount(HandleKind kind) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t n = 0;
  for (const auto& e : live_)
    if (e.second.kind == kind) ++n;
  return n;
}

std::uint64_t HandleRegistry::addRefs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return addRefs_;
}

std::uint64_t HandleRegistry::releases() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return releases_;
}

}  // namespace Net
}  // namespace VRQ
