/*
 * Turns a SoundDeviceInfo into an object that yields or takes samples. openRecordingSource and
 * openPlayoutSink pick the class by device kind and return null, with the reason in error if
 * given, when the kind does not fit or the file fails. A source fills the buffer it is given, with
 * zeros once a recording has run out. Decoded recordings are shared through recordingSamples,
 * while each WavSource keeps its own position.
 */
#include "SoundDevices.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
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
    // Refilled before rendering, so that for any count up to an hour of samples render() does not
    // come back short and leave the end of out unwritten.
    if (tone_.remaining() < count) restart();
    tone_.render(out, count);
  }

 private:
  // A tone an hour long at a time; restarting costs one phase reset an hour.
  void restart() {
    // extend() sets a new count and keeps the phase, so the sine runs on without a click; start(),
    // which resets the phase, is for a tone that has run out or not begun.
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
  WavSource(std::shared_ptr<const std::vector<std::int16_t>> samples, bool loop)
      : samples_(std::move(samples)), loop_(loop) {}
  void read(std::int16_t* out, std::size_t count) override {
    const std::vector<std::int16_t>& samples = *samples_;
    std::size_t done = 0;
    while (done < count) {
      if (position_ >= samples.size()) {
        // An empty recording must leave here even when looping, or the loop would not advance.
        // Without looping, position_ stays at the end and later reads are all silence.
        if (!loop_ || samples.empty()) break;
        position_ = 0;
      }
      // Looping over 100 samples in reads of 80, the second read copies 20, wraps and copies 60
      // more.
      std::size_t n = std::min(count - done, samples.size() - position_);
      std::copy(samples.begin() + position_, samples.begin() + position_ + n, out + done);
      position_ += n;
      done += n;
    }
    std::fill(out + done, out + count, 0);
  }

 private:
  std::shared_ptr<const std::vector<std::int16_t>> samples_;
  bool loop_;
  std::size_t position_ = 0;
};

// The samples of a recording file, decoded once and shared by every call
// that records from it until the file changes (another file in its place,
// another size or time).
std::shared_ptr<const std::vector<std::int16_t>> recordingSamples(const std::string& path, std::string* error) {
  struct Decoded {
    ino_t inode = 0;
    off_t size = -1;
    struct timespec modified {};
    struct timespec changed {};
    std::shared_ptr<const std::vector<std::int16_t>> samples;
    bool same(const struct stat& info) const {
      return inode == info.st_ino && size == info.st_size && modified.tv_sec == info.st_mtim.tv_sec &&
             modified.tv_nsec == info.st_mtim.tv_nsec && changed.tv_sec == info.st_ctim.tv_sec &&
             changed.tv_nsec == info.st_ctim.tv_nsec;
    }
  };
  static std::mutex mutex;
  static std::map<std::string, Decoded> decoded;
  struct stat info {};
  // Taken before the file is read: if it changes in between, the stored stamp is already old and
  // the next call decodes again.
  const bool known = ::stat(path.c_str(), &info) == 0;
  // Held through the decoding, so callers wanting the same file at once wait and share one copy.
  std::lock_guard<std::mutex> lock(mutex);
  auto found = decoded.find(path);
  if (known && found != decoded.end() && found->second.same(info)) return found->second.samples;
  auto samples = std::make_shared<std::vector<std::int16_t>>();
  if (!readWavFile(path, *samples, error)) {
    decoded.erase(path);
    return nullptr;
  }
  // A handful of recordings is what a run uses; more are not kept.
  if (decoded.size() >= 8) decoded.clear();
  // Without a stamp there would be nothing to compare later, so such samples are not cached.
  // Sources already open keep theirs through the shared_ptr when the map is cleared.
  if (known) decoded[path] = Decoded{info.st_ino, info.st_size, info.st_mtim, info.st_ctim, samples};
  return samples;
}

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
      auto samples = recordingSamples(device.file, error);
      if (!samples) return nullptr;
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
      // Opening creates the file or empties an existing one, before any sample is written.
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
