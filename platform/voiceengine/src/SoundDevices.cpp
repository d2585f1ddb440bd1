#include "SoundDevices.h"

#include <algorithm>
#include <vector>

#include "ToneGenerator.h"
#include "voiceengine/SoundDeviceTable.h"
#include "voiceengine/WavFile.h"

namespace voiceengine {
namespace {

class SilentSource : public RecordingSource {
 public:
  void read(std::int16_t* out, std::size_t count) override { std::fill(out, out + count, 0); }
};

class ToneSource : public RecordingSource {
 public:
  ToneSource(int hz, double levelDb) : hz_(hz), levelDb_(levelDb) { restart(); }
  void read(std::int16_t* out, std::size_t count) override {
    if (tone_.remaining() < count) restart();
    tone_.render(out, count);
  }

 private:
  // A tone an hour long at a time; restarting costs one phase reset an hour.
  void restart() {
    if (tone_.remaining() == 0)
      tone_.start(hz_, 0, levelDb_, 8000u * 3600u);
    else
      tone_.extend(8000u * 3600u);
  }
  int hz_;
  double levelDb_;
  ToneGenerator tone_;
};

class WavSource : public RecordingSource {
 public:
  WavSource(std::vector<std::int16_t> samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
  void read(std::int16_t* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      if (position_ >= samples_.size()) {
        if (!loop_ || samples_.empty()) break;
        position_ = 0;
      }
      std::size_t n = std::min(count - done, samples_.size() - position_);
      std::copy(samples_.begin() + position_, samples_.begin() + position_ + n, out + done);
      position_ += n;
      done += n;
    }
    std::fill(out + done, out + count, 0);
  }

 private:
  std::vector<std::int16_t> samples_;
  bool loop_;
  std::size_t position_ = 0;
};

class NullSink : public PlayoutSink {
 public:
  void write(const std::int16_t*, std::size_t) override {}
  bool close() override { return true; }
};

class WavSink : public PlayoutSink {
 public:
  bool open(const std::string& path) { return writer_.open(path); }
  void write(const std::int16_t* samples, std::size_t count) override { writer_.write(samples, count); }
  bool close() override { return writer_.close(); }

 private:
  WavWriter writer_;
};

}  // namespace

std::unique_ptr<RecordingSource> openRecordingSource(const SoundDeviceInfo& device, std::string* error) {
  switch (device.kind) {
    case SoundDeviceKind::Silence:
      return std::make_unique<SilentSource>();
    case SoundDeviceKind::Tone:
      return std::make_unique<ToneSource>(device.toneHz, device.toneLevelDb);
    case SoundDeviceKind::WavRecording: {
      std::vector<std::int16_t> samples;
      if (!readWavFile(device.file, samples, error)) return nullptr;
      return std::make_unique<WavSource>(std::move(samples), device.loop);
    }
    default:
      if (error) *error = "not a recording device";
      return nullptr;
  }
}

std::unique_ptr<PlayoutSink> openPlayoutSink(const SoundDeviceInfo& device, std::string* error) {
  switch (device.kind) {
    case SoundDeviceKind::Null:
      return std::make_unique<NullSink>();
    case SoundDeviceKind::WavPlayout: {
      auto sink = std::make_unique<WavSink>();
      if (!sink->open(device.file)) {
        if (error) *error = "cannot create " + device.file;
        return nullptr;
      }
      return sink;
    }
    default:
      if (error) *error = "not a playout device";
      return nullptr;
  }
}

}  // namespace voiceengine
