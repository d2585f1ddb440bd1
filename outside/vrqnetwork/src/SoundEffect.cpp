#include "vrqnetwork/SoundEffect.h"

#include "Misc/Runtime.h"

#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/WavFile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/DeviceGuid.h"

namespace VRQ {
namespace Net {
namespace Media {

namespace {

constexpr std::size_t kBlock = 160;  // 20 ms at 8 kHz

voiceengine::SoundDeviceGuid engineGuid(const unsigned char (&bytes)[16]) {
  voiceengine::SoundDeviceGuid g{};
  std::memcpy(g.bytes, bytes, 16);
  return g;
}

std::mutex observerMutex;
SoundEffect::PlayObserver& playObserver() {
  static SoundEffect::PlayObserver observer;
  return observer;
}

}  // namespace

void SoundEffect::setPlayObserver(PlayObserver observer) {
  std::lock_guard<std::mutex> lock(observerMutex);
  playObserver() = std::move(observer);
}

// One playing of a sound on its own thread: the samples go to the device in
// blocks at the pace of playback, until the end (or, looped, until stopped).
struct SoundEffect::Playback {
  std::vector<std::int16_t> samples;
  bool loop = false;
  int device = -1;
  voiceengine::SoundDeviceInfo info;
  std::atomic<int> volume{100};
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::atomic<bool> running{true};
  std::thread thread;

  void run() {
    auto& table = voiceengine::SoundDeviceTable::instance();
    voiceengine::WavWriter writer;
    if (info.kind == voiceengine::SoundDeviceKind::WavPlayout) writer.open(info.file);
    // Paced in real time, as the sound device plays it.
    auto next = std::chrono::steady_clock::now();
    std::size_t at = 0;
    std::vector<std::int16_t> block(kBlock);
    for (;;) {
      if (at >= samples.size()) {
        if (!loop) break;
        at = 0;
      }
      std::size_t n = std::min(kBlock, samples.size() - at);
      const int v = volume;
      for (std::size_t i = 0; i < n; ++i) block[i] = static_cast<std::int16_t>(samples[at + i] * v / 100);
      if (writer.isOpen()) writer.write(block.data(), n);
      at += n;
      next += std::chrono::milliseconds(20);
      std::unique_lock<std::mutex> lock(mutex);
      if (wake.wait_until(lock, next, [this] { return stopping; })) break;
    }
    writer.close();
    table.release(false, device, this);
    running = false;
  }
};

SoundEffect::SoundEffect() = default;
SoundEffect::SoundEffect(const std::wstring& file) : file_(file) {}
SoundEffect::SoundEffect(const SoundEffect& other)
    : file_(other.file_), hasDevice_(other.hasDevice_), volume_(other.volume_) {
  std::memcpy(device_, other.device_, sizeof device_);
}
SoundEffect& SoundEffect::operator=(const SoundEffect& other) {
  if (this == &other) return *this;
  stop();
  file_ = other.file_;
  hasDevice_ = other.hasDevice_;
  std::memcpy(device_, other.device_, sizeof device_);
  volume_ = other.volume_;
  return *this;
}
SoundEffect::~SoundEffect() { stop(); }

void SoundEffect::setFileName(const std::wstring& file) { file_ = file; }

void SoundEffect::setDevice(const GUID& device) {
  voiceengine::SoundDeviceGuid g = fromGuid(device);
  std::memcpy(device_, g.bytes, sizeof device_);
  hasDevice_ = true;
}

void SoundEffect::setVolume(int volume) {
  volume_ = std::max(0, std::min(100, volume));
  if (playing_) playing_->volume = volume_;
}

int SoundEffect::getVolume() const { return volume_; }

bool SoundEffect::play(bool loop) {
  stop();
  auto p = std::make_shared<Playback>();
  std::string error;
  if (file_.empty() || !voiceengine::readWavFile(toCodePage(file_, 65001), p->samples, &error) ||
      p->samples.empty()) {
    VRQ_TRACE_ERROR("Sound not played: " << toCodePage(file_, 65001) << " " << error);
    return false;
  }
  auto& table = voiceengine::SoundDeviceTable::instance();
  bool recording = false;
  int index = hasDevice_ ? table.findByGuid(engineGuid(device_), recording) : -1;
  if (index < 0 || recording) index = table.defaultIndex(false);
  if (!table.device(false, index, p->info) || !table.claim(false, index, p.get())) {
    VRQ_TRACE_ERROR("Sound not played: the alert device is not available");
    return false;
  }
  p->device = index;
  p->loop = loop;
  p->volume = volume_;
  Playback* raw = p.get();
  p->thread = std::thread([raw] { raw->run(); });
  playing_ = p;
  PlayObserver observer;
  {
    std::lock_guard<std::mutex> lock(observerMutex);
    observer = playObserver();
  }
  if (observer) observer(file_, toGuid(p->info.guid), loop);
  return true;
}

void SoundEffect::stop() {
  if (!playing_) return;
  {
    std::lock_guard<std::mutex> lock(playing_->mutex);
    playing_->stopping = true;
  }
  playing_->wake.notify_all();
  if (playing_->thread.joinable()) playing_->thread.join();
  playing_.reset();
}

bool SoundEffect::isPlaying() const { return playing_ && playing_->running; }

namespace {

// One sound at a time, as one speaker would play it; it lives as long as
// the player that holds it.
struct DataSound {
  std::mutex mutex;
  SoundEffect sound;
};

std::mutex dataSoundsMutex;

// The level the run's call sounds play at (a run, and so a test, starts at
// full volume).
struct DataSoundsLevel {
  std::atomic<int> volume{100};
};
std::atomic<int>& dataVolume() {
  return Misc::Runtime::current().object<DataSoundsLevel>([] { return new DataSoundsLevel; }).volume;
}
std::vector<std::weak_ptr<DataSound>>& dataSounds() {
  static std::vector<std::weak_ptr<DataSound>> all;
  return all;
}

}  // namespace

std::function<void(const std::wstring&, bool)> SoundEffect::dataSoundPlayer() {
  auto shared = std::make_shared<DataSound>();
  {
    std::lock_guard<std::mutex> lock(dataSoundsMutex);
    auto& all = dataSounds();
    all.erase(std::remove_if(all.begin(), all.end(), [](const std::weak_ptr<DataSound>& w) { return w.expired(); }),
              all.end());
    all.push_back(shared);
  }
  return [shared](const std::wstring& file, bool repeat) {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (file.empty()) {
      shared->sound.stop();
      return;
    }
    shared->sound.setFileName(file);
    shared->sound.setVolume(dataVolume());
    shared->sound.play(repeat);
  };
}

void SoundEffect::stopDataSounds() {
  std::vector<std::shared_ptr<DataSound>> playing;
  {
    std::lock_guard<std::mutex> lock(dataSoundsMutex);
    for (const auto& w : dataSounds())
      if (auto s = w.lock()) playing.push_back(s);
  }
  for (const auto& s : playing) {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->sound.stop();
  }
}

void SoundEffect::setDataSoundsVolume(int volume) {
  std::vector<std::shared_ptr<DataSound>> live;
  {
    std::lock_guard<std::mutex> lock(dataSoundsMutex);
    dataVolume() = std::max(0, std::min(100, volume));
    for (const auto& w : dataSounds())
      if (auto s = w.lock()) live.push_back(s);
  }
  for (const auto& s : live) {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->sound.setVolume(dataVolume());
  }
}

int SoundEffect::dataSoundsVolume() { return dataVolume(); }

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
