#include "PlayoutMixer.h"

#include <emmintrin.h>

#include <algorithm>

#include "Samples.h"
#include "SoundDevices.h"

namespace voiceengine {

namespace {

// to[k] += samples[k], eight at a time.
void accumulate(std::int32_t* to, const std::int16_t* samples, std::size_t count) {
  std::size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + k));
    // Each sample into the upper half of a 32-bit lane, shifted down with its sign.
    const __m128i lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    const __m128i hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
    __m128i* a = reinterpret_cast<__m128i*>(to + k);
    _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), lo));
    _mm_storeu_si128(a + 1, _mm_add_epi32(_mm_loadu_si128(a + 1), hi));
  }
  for (; k < count; ++k) to[k] += samples[k];
}

// out[i] = saturate(from[i]) and the slots emptied, eight at a time.
void takeSaturated(std::int32_t* from, std::int16_t* out, std::size_t count) {
  std::size_t i = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= count; i += 8) {
    __m128i* a = reinterpret_cast<__m128i*>(from + i);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(_mm_loadu_si128(a), _mm_loadu_si128(a + 1)));
    _mm_storeu_si128(a, zero);
    _mm_storeu_si128(a + 1, zero);
  }
  for (; i < count; ++i) {
    out[i] = saturate(from[i]);
    from[i] = 0;
  }
}

}  // namespace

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
    accumulate(&accumulator_[slot], samples + i, run);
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
    takeSaturated(from, out, n);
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
