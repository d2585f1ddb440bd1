#pragma once
// Receive figures of one RTP source, kept as RFC 3550 describes: extended
// highest sequence number, expected and lost counts, the loss fraction per
// report interval and the interarrival jitter; plus reordering and
// duplicates, which a report block does not carry.

#include <cstdint>

namespace voiceengine {

class ReceiveStatistics {
 public:
  enum class Verdict { Accepted, Duplicate, Discarded };

  void reset();
  // arrival is the arrival time in timestamp units (8 kHz).
  Verdict onPacket(std::uint16_t sequence, std::uint32_t timestamp, std::uint32_t arrival);

  bool started() const { return started_; }
  std::uint32_t received() const { return received_; }
  std::uint32_t extendedMax() const { return cycles_ + maxSeq_; }
  std::uint32_t expected() const;
  // Cumulative loss, clamped to 0 when duplicates outrun losses.
  std::uint32_t cumulativeLost() const;
  std::uint32_t outOfOrder() const { return outOfOrder_; }
  std::uint32_t duplicates() const { return duplicates_; }
  std::uint32_t jitter() const { return static_cast<std::uint32_t>(jitter_); }

  // Closes a report interval: the loss fraction (1/256 units) since the
  // previous call, kept as lastFraction().
  std::uint8_t closeInterval();
  std::uint8_t lastFraction() const { return lastFraction_; }
  std::uint32_t lastIntervalExpected() const { return lastIntervalExpected_; }
  std::uint32_t lastIntervalLost() const { return lastIntervalLost_; }

 private:
  void restart(std::uint16_t sequence);
  bool seen(std::uint32_t extended) const;
  void mark(std::uint32_t extended);

  bool started_ = false;
  std::uint16_t maxSeq_ = 0;
  std::uint32_t cycles_ = 0;
  std::uint32_t baseSeq_ = 0;
  std::uint32_t badSeq_ = 0x10001;
  std::uint32_t received_ = 0;
  std::uint32_t expectedPrior_ = 0;
  std::uint32_t receivedPrior_ = 0;
  std::uint32_t outOfOrder_ = 0;
  std::uint32_t duplicates_ = 0;
  std::uint8_t lastFraction_ = 0;
  std::uint32_t lastIntervalExpected_ = 0;
  std::uint32_t lastIntervalLost_ = 0;
  double jitter_ = 0;
  std::int64_t lastTransit_ = 0;
  bool haveTransit_ = false;
  // Which of the 128 extended sequence numbers up to the highest have arrived.
  std::uint64_t window_[2] = {0, 0};
};

}  // namespace voiceengine
