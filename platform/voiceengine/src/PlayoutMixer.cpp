#include "PlayoutMixer.h"

#include <algorithm>

#include "Samples.h"
#include "SoundDevices.h"

namespace voiceengine {

PlayoutMixer::PlayoutMixer() : accumulator_(kCapacity) {}
PlayoutMixer::~PlayoutMixer() = default;

void PlayoutMixer::setSink(std::unique_ptr<PlayoutSink> sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = std::move(sink);
}

std::unique_ptr<PlayoutSink> PlayoutMixer::takeSink() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(sink_);
}

bool PlayoutMixer::hasSink() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sink_ != nullptr;
}

void PlayoutMixer::attach(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (positions_.empty()) {
    // Nothing pending: the timeline starts afresh.
    std::fill(accumulator_.begin(), accumulator_.end(), 0);
    committed_ = furthest_ = 0;
  }
  positions_.emplace(channel, committed_);
}

bool PlayoutMixer::detach(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (positions_.erase(channel) == 0) return positions_.empty();
  if (positions_.empty()) {
    commitLocked(furthest_);
    tone_.stop();
    return true;
  }
  std::int64_t slowest = furthest_;
  for (const auto& p : positions_) slowest = std::min(slowest, p.second);
  commitLocked(slowest);
  return false;
}

bool PlayoutMixer::playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !positions_.empty();
}

void PlayoutMixer::add(int channel, const std::int16_t* samples, std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = positions_.find(channel);
  if (it == positions_.end()) return;
  std::int64_t& pos = it->second;
  // Samples before the committed point are dropped: this channel fell behind
  // and was passed.
  std::size_t skip = pos < committed_ ? static_cast<std::size_t>(std::min<std::int64_t>(committed_ - pos, count)) : 0;
  std::size_t slot = static_cast<std::size_t>((pos + std::int64_t(skip)) % std::int64_t(kCapacity));
  for (std::size_t i = skip; i < count;) {
    std::size_t run = std::min(count - i, kCapacity - slot);
    std::int32_t* to = &accumulator_[slot];
    for (std::size_t k = 0; k < run; ++k) to[k] += samples[i + k];
    i += run;
    slot = 0;
  }
  pos += std::int64_t(count);
  furthest_ = std::max(furthest_, pos);
  // A channel that stopped ticking must not hold the others back for long.
  std::int64_t limit = furthest_ - std::int64_t(kCapacity / 2);
  std::int64_t slowest = furthest_;
  for (auto& p : positions_) {
    if (p.second < limit) p.second = limit;
    slowest = std::min(slowest, p.second);
  }
  commitLocked(slowest);
}

void PlayoutMixer::commitLocked(std::int64_t upTo) {
  std::int16_t out[480];
  while (committed_ < upTo) {
    std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(upTo - committed_, 480));
    std::size_t slot = static_cast<std::size_t>(committed_ % std::int64_t(kCapacity));
    n = std::min(n, kCapacity - slot);  // one run up to the ring's end
    std::int32_t* from = &accumulator_[slot];
    for (std::size_t i = 0; i < n; ++i) out[i] = saturate(from[i]);
    std::fill_n(from, n, 0);
    tone_.mix(out, n);
    if (sink_) sink_->write(out, n);
    committed_ += std::int64_t(n);
  }
}

bool PlayoutMixer::playTone(int event, int lengthMs, int attenuationDb) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (positions_.empty()) return false;
  return tone_.startDtmf(event, attenuationDb, static_cast<std::size_t>(lengthMs) * 8);
}

}  // namespace voiceengine
