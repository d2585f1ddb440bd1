/*
 * Manages what the channels share: their table, the clocks, the sound devices and the trace. The
 * table holds shared pointers, so a channel deleted while another thread is using it lives until
 * that use ends. Channels, devices and trace have a mutex each, and channels are shut down or
 * ticked with the table unlocked. The playout device is opened when a channel starts playing and
 * no sink exists, and closed when the mixer's detach asks for it.
 */
#include "EngineCore.h"

#include <chrono>
#include <cstdarg>
#include <ctime>

#include "Channel.h"
#include "SoundDevices.h"
#include "voiceengine/GIPSVECommon.h"
#include "voiceengine/SoundDeviceTable.h"

namespace voiceengine {
namespace {
constexpr int kMaxChannels = 32;
// Seconds from 1900 (NTP's era) to 1970.
constexpr std::uint64_t kNtpUnixOffset = 2208988800ull;

// Real time, not the program's manual clock: the channels pace their audio
// on the steady clock, and a call in a test that holds GetTickCount still
// must go on carrying audio. Tests that want the engine's time in hand use
// its own manual clock (useManualClock).
std::int64_t steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
std::int64_t steadyUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

EngineCore::EngineCore() : createdAt_(steadyMs()) {}

// terminate() may still write a trace line, so the file is closed after it.
EngineCore::~EngineCore() {
  terminate();
  std::lock_guard<std::mutex> lock(traceMutex_);
  if (trace_ != nullptr) std::fclose(trace_);
}

// Some callers hold channelsMutex_ or devicesMutex_ here, so neither this nor trace() may take
// those locks. A later success does not clear lastError_.
int EngineCore::fail(int code) {
  lastError_ = code;
  trace("error %d", code);
  return -1;
}

int EngineCore::init() {
  // The exchange makes repeated or concurrent calls harmless: one caller sees false and writes the
  // line.
  if (!initialised_.exchange(true)) trace("initialised");
  return 0;
}

int EngineCore::terminate() {
  std::map<int, std::shared_ptr<Channel>> channels;
  {
    std::lock_guard<std::mutex> lock(channelsMutex_);
    // Emptying the table first makes the ids invalid at once and lets the shutdown below run
    // without the lock.
    channels.swap(channels_);
  }
  for (auto& entry : channels) shutDown(*entry.second);
  if (initialised_.exchange(false)) trace("terminated");
  return 0;
}

int EngineCore::createChannel() {
  if (!initialised_) return fail(GIPSVE_ERR_NOT_INITIALISED);
  std::lock_guard<std::mutex> lock(channelsMutex_);
  // The lowest free id is taken, so ids are reused: with 0 and 2 in use the next channel is 1.
  for (int id = 0; id < kMaxChannels; ++id) {
    if (channels_.count(id) == 0) {
      channels_[id] = std::make_shared<Channel>(*this, id);
      trace("channel %d created", id);
      return id;
    }
  }
  return fail(GIPSVE_ERR_TOO_MANY_CHANNELS);
}

int EngineCore::deleteChannel(int id) {
  std::shared_ptr<Channel> channel;
  {
    std::lock_guard<std::mutex> lock(channelsMutex_);
    auto it = channels_.find(id);
    if (it == channels_.end()) return fail(GIPSVE_ERR_CHANNEL_NOT_VALID);
    channel = it->second;
    channels_.erase(it);
  }
  shutDown(*channel);
  trace("channel %d deleted", id);
  return 0;
}

// Ends the channel's own sending and playout before taking it out of the mix, and stops its clock
// last. It also runs on channels that were never started, so each step must tolerate that.
void EngineCore::shutDown(Channel& channel) {
  channel.stopSend();
  channel.stopPlayout();
  stopPlayout(channel);
  channel.stopClock();
}

std::shared_ptr<Channel> EngineCore::channel(int id) {
  {
    std::lock_guard<std::mutex> lock(channelsMutex_);
    auto it = channels_.find(id);
    if (it != channels_.end()) return it->second;
  }
  fail(GIPSVE_ERR_CHANNEL_NOT_VALID);
  return nullptr;
}

void EngineCore::useManualClock(bool manual) { manual_ = manual; }

std::int64_t EngineCore::now() const { return manual_ ? manualClock_.now() : steadyMs() - createdAt_; }

// Uses the same createdAt_ as now(), scaled up, so the two agree: created at 5000 ms, a steady
// time of 5001250 us gives 1250 here and 1 there.
std::int64_t EngineCore::nowUs() const { return manual_ ? manualClock_.now() * 1000 : steadyUs() - createdAt_ * 1000; }

// NTP format: seconds since 1900 in the upper 32 bits, the fraction of a second in the lower 32.
std::uint64_t EngineCore::ntpNow() const {
  if (manual_) {
    // A fixed epoch, so that two engines advanced together agree.
    std::int64_t ms = manualClock_.now();
    std::uint64_t seconds = kNtpUnixOffset + 1000000000ull + std::uint64_t(ms / 1000);
    // At 1500 ms the remainder is 500, and (500 << 32) / 1000 is 0x80000000, half a second.
    std::uint64_t fraction = (std::uint64_t(ms % 1000) << 32) / 1000;
    return (seconds << 32) | fraction;
  }
  // The peer reads this as the wall clock, to the microsecond.
  auto since = std::chrono::system_clock::now().time_since_epoch();
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
  std::uint64_t seconds = kNtpUnixOffset + std::uint64_t(micros / 1000000);
  std::uint64_t fraction = (std::uint64_t(micros % 1000000) << 32) / 1000000;
  return (seconds << 32) | fraction;
}

void EngineCore::setRtcpInterval(int milliseconds) {
  if (milliseconds > 0) rtcpInterval_ = milliseconds;
}

// Runs the channel ticks that fall due up to the target on the calling thread, in time order. From
// 100, advancing by 50 with ticks due at 110 and 120 sets the clock to 110, ticks, sets it to 120,
// ticks, and ends at 150. The search starts afresh after each tick, because a tick can change what
// is due next.
void EngineCore::advanceClock(int milliseconds) {
  if (!manual_ || milliseconds <= 0) return;
  std::int64_t target = manualClock_.now() + milliseconds;
  while (true) {
    // The earliest tick due, found without copying the table.
    std::shared_ptr<Channel> due;
    {
      std::lock_guard<std::mutex> lock(channelsMutex_);
      const Channel* earliest = nullptr;
      for (auto& entry : channels_) {
        const Channel& channel = *entry.second;
        // The strict comparison settles ties in favour of the lower channel id, which keeps runs
        // repeatable.
        if (channel.clockRunning() && channel.nextTick() <= target &&
            (earliest == nullptr || channel.nextTick() < earliest->nextTick())) {
          earliest = &channel;
          due = entry.second;
        }
      }
    }
    if (!due) break;
    // The clock moves before the tick so that now() gives the tick's own time while it runs. The
    // lock is released by then, and due keeps the channel alive.
    manualClock_.advanceTo(due->nextTick());
    due->runManualTick();
  }
  manualClock_.advanceTo(target);
}

// One clock serves both directions, so it runs while either is active and stops when both have
// ended.
void EngineCore::updateClock(Channel& channel) {
  bool run = channel.sending() || channel.playing();
  if (run && !channel.clockRunning()) {
    channel.startClock(manual_);
  } else if (!run && channel.clockRunning()) {
    channel.stopClock();
  }
}

// A negative index means the default device, looked up at each use rather than stored.
int EngineCore::resolveDevice(bool recording, int index) const {
  const SoundDeviceTable& table = SoundDeviceTable::instance();
  return index < 0 ? table.defaultIndex(recording) : index;
}

// Both indexes are checked before either is stored, so a refusal changes nothing. An open playout
// sink is kept; the new choice counts when a device is next opened.
int EngineCore::setSoundDevices(int recordingIndex, int playoutIndex, bool disableMicBoost) {
  const SoundDeviceTable& table = SoundDeviceTable::instance();
  if (recordingIndex >= table.count(true) || playoutIndex >= table.count(false)) {
    return fail(GIPSVE_ERR_DEVICE_NOT_AVAILABLE);
  }
  std::lock_guard<std::mutex> lock(devicesMutex_);
  recordingIndex_ = recordingIndex < 0 ? -1 : recordingIndex;
  playoutIndex_ = playoutIndex < 0 ? -1 : playoutIndex;
  micBoostDisabled = disableMicBoost;
  return 0;
}

bool EngineCore::deviceAvailable(bool recording) const {
  int index;
  {
    std::lock_guard<std::mutex> lock(devicesMutex_);
    index = resolveDevice(recording, recording ? recordingIndex_ : playoutIndex_);
  }
  return SoundDeviceTable::instance().available(recording, index, this);
}

// Returns null with the error recorded, either because the device is missing or unavailable or
// because its source can't be opened. The caller owns the source.
std::unique_ptr<RecordingSource> EngineCore::openRecording() {
  int index;
  {
    std::lock_guard<std::mutex> lock(devicesMutex_);
    index = resolveDevice(true, recordingIndex_);
  }
  SoundDeviceInfo info;
  SoundDeviceTable& table = SoundDeviceTable::instance();
  if (!table.device(true, index, info) || !table.available(true, index, this)) {
    fail(GIPSVE_ERR_DEVICE_NOT_AVAILABLE);
    return nullptr;
  }
  std::string error;
  auto source = openRecordingSource(info, &error);
  if (!source) {
    trace("recording device %d: %s", index, error.c_str());
    fail(GIPSVE_ERR_FILE);
  }
  return source;
}

// devicesMutex_ is held throughout, so two channels starting together can't both open a sink.
// Later channels just join the mix.
int EngineCore::startPlayout(Channel& channel) {
  std::lock_guard<std::mutex> lock(devicesMutex_);
  if (!mixer_.hasSink()) {
    int index = resolveDevice(false, playoutIndex_);
    SoundDeviceInfo info;
    SoundDeviceTable& table = SoundDeviceTable::instance();
    if (!table.device(false, index, info) || !table.claim(false, index, this)) {
      return fail(GIPSVE_ERR_DEVICE_NOT_AVAILABLE);
    }
    std::string error;
    auto sink = openPlayoutSink(info, &error);
    if (!sink) {
      // The claim must be given back, or the device would stay taken with no sink using it.
      table.release(false, index, this);
      trace("playout device %d: %s", index, error.c_str());
      return fail(GIPSVE_ERR_FILE);
    }
    mixer_.setSink(std::move(sink));
    // Remembers the device actually claimed, since playoutIndex_ may change or the default may
    // move before it is released.
    openPlayoutIndex_ = index;
  }
  mixer_.attach(channel.id());
  return 0;
}

void EngineCore::stopPlayout(Channel& channel) {
  std::lock_guard<std::mutex> lock(devicesMutex_);
  if (mixer_.detach(channel.id())) {
    auto sink = mixer_.takeSink();
    // Closed before the release below, so that the device is no longer in use when others can
    // claim it.
    if (sink) sink->close();
    if (openPlayoutIndex_ >= 0) SoundDeviceTable::instance().release(false, openPlayoutIndex_, this);
    openPlayoutIndex_ = -1;
  }
}

int EngineCore::setTraceStatus(bool enable) {
  std::lock_guard<std::mutex> lock(traceMutex_);
  traceEnabled_ = enable;
  if (!enable && trace_ != nullptr) {
    std::fclose(trace_);
    trace_ = nullptr;
  }
  return 0;
}

// Just stores the path; trace() opens the file when it next has a line to write.
int EngineCore::setTraceFile(const char* path) {
  if (path == nullptr || *path == '\0') return fail(GIPSVE_ERR_INVALID_ARGUMENT);
  std::lock_guard<std::mutex> lock(traceMutex_);
  if (trace_ != nullptr) {
    std::fclose(trace_);
    trace_ = nullptr;
  }
  traceFile_ = path;
  return 0;
}

int EngineCore::setTraceCallback(GIPSVETraceCallback* callback) {
  std::lock_guard<std::mutex> lock(traceMutex_);
  traceCallback_ = callback;
  return 0;
}

// A callback gets lines even while file tracing is off. It is called with traceMutex_ held.
void EngineCore::trace(const char* format, ...) {
  std::lock_guard<std::mutex> lock(traceMutex_);
  const bool toFile = traceEnabled_ && !traceFile_.empty();
  if (!toFile && traceCallback_ == nullptr) return;
  char line[512];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 511 characters plus the terminator.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (traceCallback_ != nullptr) traceCallback_->Print(line);
  if (!toFile) return;
  if (trace_ == nullptr) {
    // Append mode keeps earlier lines when tracing is switched off and on again. If the open
    // fails, the line is dropped and the next one tries again.
    trace_ = std::fopen(traceFile_.c_str(), "a");
    if (trace_ == nullptr) return;
  }
  std::fprintf(trace_, "%10lld %s\n", static_cast<long long>(steadyMs() - createdAt_), line);
  std::fflush(trace_);
}

}  // namespace voiceengine
