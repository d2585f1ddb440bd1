#include "ReceiveStatistics.h"

#include <cstdlib>

namespace voiceengine {
namespace {
constexpr std::uint32_t kMaxDropout = 3000;
constexpr std::uint32_t kMaxMisorder = 100;
constexpr std::uint32_t kSeqMod = 1u << 16;
constexpr std::uint32_t kWindow = 128;
}  // namespace

void ReceiveStatistics::reset() { *this = ReceiveStatistics(); }

void ReceiveStatistics::restart(std::uint16_t sequence) {
  maxSeq_ = sequence;
  cycles_ = 0;
  baseSeq_ = sequence;
  badSeq_ = kSeqMod + 1;
  received_ = 0;
  expectedPrior_ = 0;
  receivedPrior_ = 0;
  window_[0] = window_[1] = 0;
  started_ = true;
}

bool ReceiveStatistics::seen(std::uint32_t extended) const {
  std::uint32_t back = extendedMax() - extended;
  if (back >= kWindow) return false;
  return (window_[back / 64] >> (back % 64)) & 1u;
}

void ReceiveStatistics::mark(std::uint32_t extended) {
  std::uint32_t back = extendedMax() - extended;
  if (back < kWindow) window_[back / 64] |= std::uint64_t(1) << (back % 64);
}

ReceiveStatistics::Verdict ReceiveStatistics::onPacket(std::uint16_t sequence, std::uint32_t timestamp,
                                                       std::uint32_t arrival) {
  if (!started_) {
    restart(sequence);
  } else {
    std::uint16_t delta = static_cast<std::uint16_t>(sequence - maxSeq_);
    if (delta == 0) {
      ++duplicates_;
      return Verdict::Duplicate;
    }
    if (delta < kMaxDropout) {
      // In order, possibly with a gap: slide the arrival window forward.
      if (sequence < maxSeq_) cycles_ += kSeqMod;
      if (delta >= kWindow) {
        window_[0] = window_[1] = 0;
      } else {
        for (std::uint16_t i = 0; i < delta; ++i) {
          window_[1] = (window_[1] << 1) | (window_[0] >> 63);
          window_[0] <<= 1;
        }
      }
      maxSeq_ = sequence;
    } else if (delta <= kSeqMod - kMaxMisorder) {
      // A jump too large to be loss: believe it only when the next packet follows it.
      if (sequence == badSeq_) {
        restart(sequence);
      } else {
        badSeq_ = (sequence + 1u) & (kSeqMod - 1);
        return Verdict::Discarded;
      }
    } else {
      std::uint32_t extended = extendedMax() - (kSeqMod - delta);
      if (seen(extended)) {
        ++duplicates_;
        return Verdict::Duplicate;
      }
      ++outOfOrder_;
      ++received_;
      mark(extended);
      return Verdict::Accepted;
    }
  }
  ++received_;
  mark(extendedMax());

  std::int64_t transit = static_cast<std::int32_t>(arrival - timestamp);
  if (haveTransit_) {
    double d = std::llabs(transit - lastTransit_);
    jitter_ += (d - jitter_) / 16.0;
  }
  lastTransit_ = transit;
  haveTransit_ = true;
  return Verdict::Accepted;
}

std::uint32_t ReceiveStatistics::expected() const {
  if (!started_) return 0;
  return extendedMax() - baseSeq_ + 1;
}

std::uint32_t ReceiveStatistics::cumulativeLost() const {
  std::int64_t lost = std::int64_t(expected()) - received_;
  return lost > 0 ? static_cast<std::uint32_t>(lost) : 0;
}

std::uint8_t ReceiveStatistics::closeInterval() {
  std::uint32_t expectedNow = expected();
  std::int64_t expectedInterval = std::int64_t(expectedNow) - expectedPrior_;
  std::int64_t receivedInterval = std::int64_t(received_) - receivedPrior_;
  expectedPrior_ = expectedNow;
  receivedPrior_ = received_;
  std::int64_t lostInterval = expectedInterval - receivedInterval;
  lastIntervalExpected_ = expectedInterval > 0 ? static_cast<std::uint32_t>(expectedInterval) : 0;
  lastIntervalLost_ = lostInterval > 0 ? static_cast<std::uint32_t>(lostInterval) : 0;
  if (expectedInterval <= 0 || lostInterval <= 0) {
    lastFraction_ = 0;
  } else {
    std::int64_t fraction = (lostInterval << 8) / expectedInterval;
    lastFraction_ = static_cast<std::uint8_t>(fraction > 255 ? 255 : fraction);
  }
  return lastFraction_;
}

}  // namespace voiceengine
