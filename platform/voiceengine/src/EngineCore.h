#pragma once
// State shared by the engine's interfaces: initialisation, the channel
// table, the media clocks, the chosen sound devices and the playout mix,
// engine-wide settings and the last error.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <kernel/manualclock.h>

#include "PlayoutMixer.h"

class GIPSVETraceCallback;

namespace voiceengine {

class Channel;
class RecordingSource;

class EngineCore {
 public:
  EngineCore();
  ~EngineCore();
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  // Records the error and returns -1, the failure result of every operation.
  int fail(int code);
  int lastError() const { return lastError_.load(); }

  int init();
  int terminate();
  bool initialised() const { return initialised_.load(); }

  int createChannel();
  int deleteChannel(int id);
  // The channel, or null with the "channel not valid" error recorded.
  std::shared_ptr<Channel> channel(int id);

  // Media clocks.
  void useManualClock(bool manual);
  bool manualClock() const { return manual_.load(); }
  void advanceClock(int milliseconds);
  std::int64_t now() const;
  std::int64_t nowUs() const;  // the same clock in microseconds
  std::uint64_t ntpNow() const;
  void setRtcpInterval(int milliseconds);
  int rtcpInterval() const { return rtcpInterval_.load(); }
  // Starts or stops the channel's clock after it started or stopped running.
  void updateClock(Channel& channel);

  // Sound devices.
  int setSoundDevices(int recordingIndex, int playoutIndex, bool disableMicBoost);
  bool deviceAvailable(bool recording) const;
  std::unique_ptr<RecordingSource> openRecording();
  int startPlayout(Channel& channel);
  void stopPlayout(Channel& channel);
  PlayoutMixer& mixer() { return mixer_; }

  // Microphone volume 0-255; 128 leaves the signal as recorded.
  std::atomic<unsigned> micVolume{128};
  // The mean square of the last recorded frame; its speech level is
  // worked out when asked for.
  std::atomic<double> inputMeanSquare{0.0};
  std::atomic<int> inputPeak{0};
  std::atomic<bool> micBoostDisabled{false};
  double micGain() const { return micVolume.load() / 128.0; }

  // Voice-quality state, kept and reported; no processing beyond gain.
  std::atomic<bool> agcEnabled{false};
  std::atomic<int> agcMode{0};
  std::atomic<bool> ecEnabled{false};
  std::atomic<int> ecMode{0};
  std::atomic<int> aesMode{0};
  std::atomic<int> aesAttenuation{28};

  std::atomic<bool> dtmfFeedback{true};
  std::atomic<bool> dtmfDirectFeedback{false};

  int setTraceStatus(bool enable);
  int setTraceFile(const char* path);
  int setTraceCallback(GIPSVETraceCallback* callback);
  void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  int resolveDevice(bool recording, int index) const;
  void shutDown(Channel& channel);

  std::atomic<int> lastError_{0};
  std::atomic<bool> initialised_{false};
  std::mutex channelsMutex_;
  std::map<int, std::shared_ptr<Channel>> channels_;

  std::atomic<bool> manual_{false};
  win::ManualClock manualClock_;
  std::int64_t createdAt_;
  std::atomic<int> rtcpInterval_{5000};

  mutable std::mutex devicesMutex_;
  int recordingIndex_ = -1;
  int playoutIndex_ = -1;
  int openPlayoutIndex_ = -1;
  PlayoutMixer mixer_;

  std::mutex traceMutex_;
  bool traceEnabled_ = false;
  std::string traceFile_;
  std::FILE* trace_ = nullptr;
  GIPSVETraceCallback* traceCallback_ = nullptr;
};

}  // namespace voiceengine
