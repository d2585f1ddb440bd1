#include "JitterBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voiceengine {
namespace {
// Concealment keeps full level for one 20 ms packet, then fades to silence
// over the next 40 ms: long enough to bridge single and double losses, short
// enough not to drone on through a real pause.
constexpr std::size_t kFullLevel = 160;
constexpr std::size_t kFade = 320;
constexpr int kMinPeriod = 20;   // 400 Hz
constexpr int kMaxPeriod = 120;  // 67 Hz
// How far the buffer may run ahead of its target before it skips forward.
constexpr std::int64_t kMaxExcess = 1600;
}  // namespace

JitterBuffer::JitterBuffer() : ring_(kCapacity), valid_(kCapacity) {}

void JitterBuffer::reset() {
  std::fill(valid_.begin(), valid_.end(), 0);
  started_ = false;
  historyFill_ = 0;
  historyPos_ = 0;
  concealing_ = false;
  concealRun_ = 0;
}

std::int64_t JitterBuffer::extend(std::uint32_t timestamp) {
  std::int32_t delta = static_cast<std::int32_t>(timestamp - static_cast<std::uint32_t>(lastExtended_));
  return lastExtended_ + delta;
}

void JitterBuffer::resync(std::int64_t start) {
  std::fill(valid_.begin(), valid_.end(), 0);
  playPos_ = start - static_cast<std::int64_t>(kDelay);
  newestEnd_ = start;
  lastExtended_ = start;
}

JitterBuffer::Insert JitterBuffer::insert(std::uint32_t timestamp, const std::int16_t* samples, std::size_t count) {
  if (count > kCapacity / 2) count = kCapacity / 2;
  std::int64_t start;
  if (!started_) {
    started_ = true;
    // Timestamps live well above 0 in the extended space, so that positions
    // a target delay before the first packet are never negative.
    start = static_cast<std::int64_t>(timestamp) + (std::int64_t(1) << 32);
    resync(start);
  } else {
    start = extend(timestamp);
    // A sender jumping back by half the timestamp range again and again
    // would take the positions below 0: that is a new stream, placed as the
    // first one was.
    if (start < (std::int64_t(1) << 31)) {
      start = static_cast<std::int64_t>(timestamp) + (std::int64_t(1) << 32);
      resync(start);
    }
  }
  std::int64_t end = start + static_cast<std::int64_t>(count);
  if (end <= playPos_) {
    // A stream that restarted far behind is a new stream, not a late packet.
    if (playPos_ - end > static_cast<std::int64_t>(kCapacity)) {
      resync(start);
    } else {
      ++late_;
      return Insert::Late;
    }
  } else if (end - playPos_ > static_cast<std::int64_t>(kCapacity)) {
    resync(start);
  }
  if (start > lastExtended_) lastExtended_ = start;
  newestEnd_ = std::max(newestEnd_, end);

  // At most two runs, split where the ring wraps.
  std::int64_t from = std::max(start, playPos_);
  std::size_t slot = static_cast<std::size_t>(from % static_cast<std::int64_t>(kCapacity));
  const std::int16_t* in = samples + (from - start);
  std::size_t left = static_cast<std::size_t>(end - from);
  while (left > 0) {
    std::size_t run = std::min(left, kCapacity - slot);
    std::copy(in, in + run, ring_.begin() + static_cast<std::ptrdiff_t>(slot));
    std::fill_n(valid_.begin() + static_cast<std::ptrdiff_t>(slot), run, std::uint8_t(1));
    in += run;
    left -= run;
    slot = 0;
  }
  return Insert::Stored;
}

void JitterBuffer::remember(const std::int16_t* samples, std::size_t count) {
  historyFill_ = std::min(kHistory, historyFill_ + count);
  if (count > kHistory) {
    // Only the last kHistory samples stay; the ring ends where it would have.
    historyPos_ = (historyPos_ + count - kHistory) % kHistory;
    samples += count - kHistory;
    count = kHistory;
  }
  std::size_t first = std::min(count, kHistory - historyPos_);
  std::copy(samples, samples + first, history_ + historyPos_);
  std::copy(samples + first, samples + count, history_);
  historyPos_ = (historyPos_ + count) % kHistory;
}

int JitterBuffer::estimatePeriod() const {
  // The lag with the best normalised autocorrelation over the last 20 ms.
  const std::size_t window = 160;
  if (historyFill_ < window + kMaxPeriod) return 0;
  auto at = [this](std::size_t back) { return double(history_[(historyPos_ + kHistory - 1 - back) % kHistory]); };
  double bestScore = 0;
  int best = 0;
  for (int lag = kMinPeriod; lag <= kMaxPeriod; ++lag) {
    double cross = 0, energy = 0;
    for (std::size_t i = 0; i < window; ++i) {
      double a = at(i), b = at(i + lag);
      cross += a * b;
      energy += b * b;
    }
    if (energy <= 0) continue;
    double score = cross / std::sqrt(energy);
    if (score > bestScore) {
      bestScore = score;
      best = lag;
    }
  }
  return best;
}

std::int16_t JitterBuffer::conceal() {
  if (!concealing_) {
    concealing_ = true;
    concealRun_ = 0;
    period_ = estimatePeriod();
    if (period_ == 0) period_ = static_cast<int>(std::min<std::size_t>(historyFill_, kMaxPeriod));
    for (int i = 0; i < period_; ++i) {
      periodCopy_[i] = history_[(historyPos_ + kHistory - static_cast<std::size_t>(period_) + i) % kHistory];
    }
  }
  std::int16_t out = 0;
  if (period_ > 0 && concealRun_ < kFullLevel + kFade) {
    double gain = concealRun_ < kFullLevel ? 1.0 : 1.0 - double(concealRun_ - kFullLevel) / kFade;
    out = static_cast<std::int16_t>(periodCopy_[concealRun_ % static_cast<std::size_t>(period_)] * gain);
    ++concealed_;
  } else {
    ++silent_;
  }
  ++concealRun_;
  return out;
}

void JitterBuffer::pull(std::int16_t* out, std::size_t count) {
  if (!started_) {
    std::fill(out, out + count, 0);
    silent_ += count;
    return;
  }
  // Far more buffered than wanted (the sender's clock ran ahead, or playout
  // stalled): skip forward rather than lag for the rest of the call.
  if (newestEnd_ - playPos_ > static_cast<std::int64_t>(kDelay) + kMaxExcess) {
    std::int64_t skipTo = newestEnd_ - static_cast<std::int64_t>(kDelay);
    for (std::int64_t pos = playPos_; pos < skipTo; ++pos) valid_[pos % static_cast<std::int64_t>(kCapacity)] = 0;
    playPos_ = skipTo;
  }
  std::size_t slot = static_cast<std::size_t>(playPos_ % static_cast<std::int64_t>(kCapacity));
  std::size_t remembered = 0;
  std::size_t i = 0;
  while (i < count) {
    // The samples present from here, up to the ring's end, go in one copy.
    std::size_t span = std::min(count - i, kCapacity - slot);
    const void* gap = std::memchr(&valid_[slot], 0, span);
    std::size_t present = gap ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(gap) - &valid_[slot]) : span;
    if (present > 0) {
      std::copy_n(&ring_[slot], present, out + i);
      std::fill_n(&valid_[slot], present, std::uint8_t(0));
      played_ += present;
      concealing_ = false;
      i += present;
      slot += present;
    } else {
      // Concealment starts from what was played up to here.
      if (!concealing_) {
        remember(out + remembered, i - remembered);
        remembered = i;
      }
      out[i++] = conceal();
      ++slot;
    }
    if (slot == kCapacity) slot = 0;
  }
  remember(out + remembered, count - remembered);
  playPos_ += static_cast<std::int64_t>(count);
}

}  // namespace voiceengine
