#pragma once
// The audio test of the configuration wizard: the microphone played back on
// the speaker through the voice engine, with both sides' voice activity;
// and the names of the codecs the audio preferences choose from. Refused
// while a call is up or a sound device is held by someone else.

#include <memory>
#include <mutex>
#include <string>

namespace VRQ {
namespace Net {
namespace Media {

class MediaManager {
 public:
  static MediaManager& instance();
  ~MediaManager();

  static const char* const g723;
  static const char* const g729;
  static const char* const gsm;
  static const char* const pcma;
  static const char* const pcmu;

  // A microphone and a speaker can be opened (nobody else holds them).
  bool isAudioAvailable() const;
  // False, and nothing starts, while a call is up or without devices.
  bool startAudioConfiguration();
  void stopAudioConfiguration();
  bool isAudioConfigurationRunning() const;
  // The last frame's peak amplitude (0-32767): the microphone's, and what
  // the speaker plays.
  int getLocalVoiceActivity() const;
  int getRemoteVoiceActivity() const;

  // The microphone and speaker the audio preferences chose (GUID text and
  // name; empty: the default), which the next test uses.
  void setDevices(const std::wstring& microphoneGuid, const std::wstring& microphone, const std::wstring& speakerGuid,
                  const std::wstring& speaker);

  // The library's calls up now (the test is refused while any is).
  void setCallsUp(int count);
  // Tests: the test's engine runs on a manual clock, moved by advanceClock.
  void useManualClock(bool manual);
  void advanceClock(int ms);

 private:
  MediaManager();
  struct Test;
  mutable std::mutex mutex_;
  std::unique_ptr<Test> test_;
  int callsUp_ = 0;
  std::wstring microphoneGuid_, microphone_, speakerGuid_, speaker_;
  // The table's indexes of the chosen devices.
  int microphoneIndex() const;
  int speakerIndex() const;
  bool manualClock_ = false;
};

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
