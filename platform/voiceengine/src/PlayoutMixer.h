#pragma once
// The engine's playout: sums what each playing channel produces, at the
// channel's own position in the device's timeline, and hands a sample to the
// device once every playing channel has passed it. Local tones (key-press
// feedback) are added on the way out.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "ToneGenerator.h"

namespace voiceengine {

class PlayoutSink;

class PlayoutMixer {
 public:
  PlayoutMixer();
  ~PlayoutMixer();

  // The sink belongs to the mixer until taken back.
  void setSink(std::unique_ptr<PlayoutSink> sink);
  std::unique_ptr<PlayoutSink> takeSink();
  bool hasSink() const;

  void attach(int channel);
  // Returns true when it was the last playing channel (everything is flushed).
  bool detach(int channel);
  bool playing() const;

  void add(int channel, const std::int16_t* samples, std::size_t count);
  bool playTone(int event, int lengthMs, int attenuationDb);

 private:
  void commitLocked(std::int64_t upTo);

  static constexpr std::size_t kCapacity = 16000;
  mutable std::mutex mutex_;
  std::unique_ptr<PlayoutSink> sink_;
  std::vector<std::int32_t> accumulator_;
  std::int64_t committed_ = 0;
  std::int64_t furthest_ = 0;
  std::map<int, std::int64_t> positions_;
  ToneGenerator tone_;
};

}  // namespace voiceengine
