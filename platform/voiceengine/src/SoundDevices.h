#pragma once
// The open ends of the sound devices: a source of recorded samples per
// sending channel, and one sink that the engine's playout mix goes to.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace voiceengine {

struct SoundDeviceInfo;

class RecordingSource {
 public:
  virtual ~RecordingSource() = default;
  virtual void read(std::int16_t* out, std::size_t count) = 0;
};

class PlayoutSink {
 public:
  virtual ~PlayoutSink() = default;
  virtual void write(const std::int16_t* samples, std::size_t count) = 0;
  virtual bool close() = 0;
};

std::unique_ptr<RecordingSource> openRecordingSource(const SoundDeviceInfo& device, std::string* error);
std::unique_ptr<PlayoutSink> openPlayoutSink(const SoundDeviceInfo& device, std::string* error);

}  // namespace voiceengine
