#include "vrqnetwork/MediaManager.h"
#include "Misc/Runtime.h"

#include <voiceengine/VoiceEngine.h>

#include <cstring>

#include "ChosenDevice.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Net {
namespace Media {

const char* const MediaManager::g723 = "G723";
const char* const MediaManager::g729 = "G729";
const char* const MediaManager::gsm = "GSM";
const char* const MediaManager::pcma = "PCMA";
const char* const MediaManager::pcmu = "PCMU";

// One running test: an engine of its own whose one channel sends to itself.
struct MediaManager::Test : public GIPS_transport {
  GIPSVoiceEngine* engine = nullptr;
  GIPSVEBase* base = nullptr;
  GIPSVENetwork* network = nullptr;
  GIPSVEHardware* hardware = nullptr;
  GIPSVEVolumeControl* volume = nullptr;
  int channel = -1;

  // What is sent comes straight back: the microphone is heard on the speaker.
  int SendRtpPacket(int ch, const void* data, int length) override {
    network->GIPSVE_ReceivedRTPPacket(ch, data, length);
    return length;
  }
  int SendRtcpPacket(int, const void*, int length) override { return length; }

  bool start(bool manualClock, int microphone, int speaker) {
    engine = GIPSVoiceEngine::Create();
    if (engine == nullptr) return false;
    engine->UseManualClock(manualClock);
    base = GIPSVEBase::GetInterface(engine);
    network = GIPSVENetwork::GetInterface(engine);
    hardware = GIPSVEHardware::GetInterface(engine);
    volume = GIPSVEVolumeControl::GetInterface(engine);
    if (base->GIPSVE_Init() == -1) return false;
    channel = base->GIPSVE_CreateChannel();
    if (channel == -1) return false;
    if (hardware->GIPSVE_SetSoundDevices(microphone, speaker) == -1) return false;
    if (network->GIPSVE_SetExternalTransport(channel, true, this) == -1) return false;
    return base->GIPSVE_StartPlayout(channel) != -1 && base->GIPSVE_StartSend(channel) != -1;
  }

  ~Test() override {
    if (base != nullptr && channel != -1) {
      base->GIPSVE_StopSend(channel);
      base->GIPSVE_StopPlayout(channel);
      base->GIPSVE_DeleteChannel(channel);
    }
    if (base != nullptr) base->GIPSVE_Terminate();
    if (volume != nullptr) volume->Release();
    if (hardware != nullptr) hardware->Release();
    if (network != nullptr) network->Release();
    if (base != nullptr) base->Release();
    if (engine != nullptr) GIPSVoiceEngine::Delete(engine);
  }
};

MediaManager& MediaManager::instance() {
  return VRQ::Misc::Runtime::current().object<MediaManager>([] { return new MediaManager; });
}

MediaManager::MediaManager() = default;
MediaManager::~MediaManager() = default;

bool MediaManager::isAudioAvailable() const {
  auto& table = voiceengine::SoundDeviceTable::instance();
  std::lock_guard<std::mutex> lock(mutex_);
  // The test's own devices count as available to it.
  const void* owner = test_ ? test_->engine : nullptr;
  return table.available(true, microphoneIndex(), owner) && table.available(false, speakerIndex(), owner);
}

int MediaManager::microphoneIndex() const { return chosenDevice(true, {microphoneGuid_, microphone_}).index; }
int MediaManager::speakerIndex() const { return chosenDevice(false, {speakerGuid_, speaker_}).index; }

void MediaManager::setDevices(const std::wstring& microphoneGuid, const std::wstring& microphone,
                              const std::wstring& speakerGuid, const std::wstring& speaker) {
  std::lock_guard<std::mutex> lock(mutex_);
  microphoneGuid_ = microphoneGuid;
  microphone_ = microphone;
  speakerGuid_ = speakerGuid;
  speaker_ = speaker;
}

bool MediaManager::startAudioConfiguration() {
  if (!isAudioAvailable()) {
    VRQ_TRACE_ERROR("Audio test refused: a sound device is in use");
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (callsUp_ > 0) {
    VRQ_TRACE_ERROR("Audio test refused: a call is up");
    return false;
  }
  if (test_) return true;
  auto test = std::make_unique<Test>();
  if (!test->start(manualClock_, microphoneIndex(), speakerIndex())) {
    VRQ_TRACE_ERROR("Audio test could not start the voice engine");
    return false;
  }
  test_ = std::move(test);
  return true;
}

void MediaManager::stopAudioConfiguration() {
  std::unique_ptr<Test> ending;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending = std::move(test_);
  }
}

bool MediaManager::isAudioConfigurationRunning() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return test_ != nullptr;
}

int MediaManager::getLocalVoiceActivity() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The last frame's peak on the 16-bit scale, which the wizard's bars map.
  return test_ ? test_->volume->GIPSVE_GetSpeechInputPeak() : 0;
}

int MediaManager::getRemoteVoiceActivity() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return test_ ? test_->volume->GIPSVE_GetSpeechOutputPeak(test_->channel) : 0;
}

void MediaManager::setCallsUp(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  callsUp_ = count;
}

void MediaManager::useManualClock(bool manual) {
  std::lock_guard<std::mutex> lock(mutex_);
  manualClock_ = manual;
}

void MediaManager::advanceClock(int ms) {
  GIPSVoiceEngine* engine;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    engine = test_ ? test_->engine : nullptr;
  }
  if (engine != nullptr) engine->AdvanceClock(ms);
}

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
