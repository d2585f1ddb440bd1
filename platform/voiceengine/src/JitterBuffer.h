#pragma once
// Receive buffer of one channel: decoded samples placed by RTP timestamp,
// so packets may arrive in any order and of any size; played out a packet
// at a time a fixed delay behind the first arrival. The delay stays where it
// started for the whole stream: waiting longer in the middle of a call
// would put every later packet a slot behind where it was sent. What is
// missing at its playout time is concealed by repeating the last pitch
// period, fading out after a while; a packet that comes after its playout
// time is dropped.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace voiceengine {

class JitterBuffer {
 public:
  static constexpr std::size_t kCapacity = 16000;  // 2 s at 8 kHz
  // 60 ms: the jitter of an ordinary network and a packet overtaken by the
  // next one arrive before their time.
  static constexpr std::size_t kDelay = 480;

  JitterBuffer();

  void reset();
  enum class Insert { Stored, Late };
  Insert insert(std::uint32_t timestamp, const std::int16_t* samples, std::size_t count);
  void pull(std::int16_t* out, std::size_t count);

  // Received samples played (neither concealed nor silence).
  std::uint64_t playedSamples() const { return played_; }
  std::uint64_t concealedSamples() const { return concealed_; }
  std::uint64_t silentSamples() const { return silent_; }
  std::uint64_t latePackets() const { return late_; }

 private:
  std::int64_t extend(std::uint32_t timestamp);
  void resync(std::int64_t start);
  std::int16_t conceal();
  void remember(const std::int16_t* samples, std::size_t count);
  int estimatePeriod() const;

  std::vector<std::int16_t> ring_;
  std::vector<std::uint8_t> valid_;
  bool started_ = false;
  std::int64_t lastExtended_ = 0;
  std::int64_t playPos_ = 0;    // next sample to play, in extended timestamp units
  std::int64_t newestEnd_ = 0;  // one past the newest sample stored

  // The last samples played, from which losses are concealed.
  static constexpr std::size_t kHistory = 320;
  std::int16_t history_[kHistory] = {};
  std::size_t historyFill_ = 0;
  std::size_t historyPos_ = 0;
  bool concealing_ = false;
  int period_ = 0;
  std::size_t concealRun_ = 0;
  std::int16_t periodCopy_[kHistory] = {};

  std::uint64_t played_ = 0;
  std::uint64_t concealed_ = 0;
  std::uint64_t silent_ = 0;
  std::uint64_t late_ = 0;
};

}  // namespace voiceengine
