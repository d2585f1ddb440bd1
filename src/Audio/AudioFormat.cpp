// The call's format and devices, device identities, the device-availability
// test and the mixer levels.

#include <voiceengine/VoiceEngine.h>

#include <cmath>
#include <cstring>
#include <cwchar>

#include "AudioEventLog.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"

namespace ferrow {
namespace {

// A Windows-style status for "no such device".
constexpr long kDeviceNotFound = static_cast<long>(static_cast<int>(0x80070490u));
const char kDefaultCname[] = "user@ferrow.example.net";  // 23 characters

// Lays the GUID out in its usual memory order: the first three fields go low byte first whatever
// the host's byte order, and Data4 is copied as it stands. A Data1 of 0x11223344 becomes 44 33 22
// 11.
voiceengine::SoundDeviceGuid toDeviceGuid(const GUID& guid) {
  voiceengine::SoundDeviceGuid out{};
  for (int i = 0; i < 4; ++i) out.bytes[i] = static_cast<unsigned char>(guid.Data1 >> (8 * i));
  out.bytes[4] = static_cast<unsigned char>(guid.Data2);
  out.bytes[5] = static_cast<unsigned char>(guid.Data2 >> 8);
  out.bytes[6] = static_cast<unsigned char>(guid.Data3);
  out.bytes[7] = static_cast<unsigned char>(guid.Data3 >> 8);
  std::memcpy(out.bytes + 8, guid.Data4, 8);
  return out;
}

// The recording flag given to the lookup is handed on to device(), because an index means
// something only within the recording or the playout list it came from. Returns false when the
// GUID is unknown or the entry cannot be read.
bool findDevice(const GUID& guid, voiceengine::SoundDeviceInfo& info) {
  auto& table = voiceengine::SoundDeviceTable::instance();
  bool recording = false;
  int index = table.findByGuid(toDeviceGuid(guid), recording);
  return index >= 0 && table.device(recording, index, info);
}

// Shared gate of the mixer calls that talk to the engine. The playback setter uses it too, so that
// level also stays unchanged while no recording device is counted.
bool levelConditions() {
  LibraryState& s = state();
  return s.recordingDeviceCount > 0 && s.volume != nullptr && s.engineInitResult == 0;
}

// Capacity counts wide characters including the terminator and must be at least 1, since one is
// subtracted from it. Longer text is cut: "Speaker" into a capacity of 4 gives "Spe" and the
// terminator.
void copyWide(wchar_t* out, int capacity, const std::string& text) {
  std::wstring wide(text.begin(), text.end());
  std::size_t n = std::min<std::size_t>(wide.size(), static_cast<std::size_t>(capacity - 1));
  std::wmemcpy(out, wide.data(), n);
  out[n] = L'\0';
}

}  // namespace

int waveInGetNumDevs() { return voiceengine::SoundDeviceTable::instance().count(true); }
int mixerGetNumDevs() { return voiceengine::SoundDeviceTable::instance().count(false); }

// Turns the two remembered GUIDs into device numbers. Both outputs start as 0xFFFFFFFF and keep it
// when there is no playout device, as no lookup is made then.
void GetWaveDevIds(unsigned int& recording, unsigned int& playout) {
  FERROW_TRACE_EXPORT("`anonymous namespace'::GetWaveDevIds");
  LibraryState& s = state();
  recording = playout = 0xFFFFFFFFu;
  if (mixerGetNumDevs() >= 1) {
    recording = GetWaveIDFromDSoundGUID(s.captureDevice);
    playout = GetWaveIDFromDSoundGUID(s.playoutDevice);
  }
  // Only a real device number goes to the engine; a failed lookup means the
  // default device, never its status read as a number.
  if (recording != 0xFFFFFFFFu && static_cast<int>(recording) >= waveInGetNumDevs()) recording = 0xFFFFFFFFu;
  // Numbers start at 0, so with two playout devices 0 and 1 pass, while 2 falls back to
  // 0xFFFFFFFF, which the engine receives as -1.
  if (playout != 0xFFFFFFFFu && static_cast<int>(playout) >= mixerGetNumDevs()) playout = 0xFFFFFFFFu;
  CountAudioEvent(le_GetWaveDevId_In, static_cast<int>(recording));
  CountAudioEvent(le_GetWaveDevId_Out, static_cast<int>(playout));
  FERROW_ADVUSER("In device Wave ID = " << recording << "; Out device Wave ID = " << playout);
}

}  // namespace ferrow

using namespace ferrow;

// Prepares the engine for a call: channel, sound devices, tone feedback, echo control and the
// default cname, in that order. It stops at the first engine failure and returns that error; an
// engine interface that is null is skipped. The wave format is only traced.
int AudioSetFormat(unsigned int waveFormat, int codecType) {
  FERROW_TRACE_EXPORT("AudioSetFormat");
  FERROW_ADVUSER("AudioSetFormat waveFormat:" << waveFormat << " codecType:" << codecType);
  LibraryState& s = state();
  s.codecPayloadType = codecType;
  // Reopening comes before flushing so that events counted up to now land in the new file, not in
  // the one being kept as the previous call's. Both happen even if the engine failed to
  // initialise.
  ReopenAudioEventLog();
  FlushAudioEvents();
  if (s.engineInitResult != 0) return s.engineInitResult;

  if (s.base != nullptr) {
    // One channel at a time: the one a set-up without a session left behind goes.
    if (s.channelCreated && !s.sessionOpen) s.base->GIPSVE_DeleteChannel(s.channel);
    int channel = s.base->GIPSVE_CreateChannel();
    if (channel == -1) return kitFailure(le_GIPSVE_CreateChannel);
    s.channel = channel;
    s.channelCreated = true;
  }
  // Must precede GIPSVE_SetSoundDevices, which takes the numbers stored here.
  GetWaveDevIds(s.recordingWaveId, s.playoutWaveId);
  if (s.hardware != nullptr &&
      s.hardware->GIPSVE_SetSoundDevices(static_cast<int>(s.recordingWaveId), static_cast<int>(s.playoutWaveId),
                                         s.micBoostDisabled, false, 2) == -1) {
    return kitFailure(le_GIPSVE_SetSoundDevices);
  }
  if (s.dtmf != nullptr && s.dtmf->GIPSVE_SetDTMFFeedbackStatus(true, false) == -1) {
    return kitFailure(le_GIPSVE_SetDTMFFeedbackStatus);
  }
  if (s.vqe != nullptr && s.vqe->GIPSVE_SetECStatus(true, 0, 0, 28) == -1) return kitFailure(le_GIPSVE_SetECStatus);
  std::memset(s.cname, 0, sizeof s.cname);
  // The size includes the terminator, so 24 bytes are copied over the cleared buffer.
  std::memcpy(s.cname, kDefaultCname, sizeof kDefaultCname);
  // Set only once every step above has succeeded or been skipped.
  s.formatReady = true;
  CountAudioEvent(le_AudioSetFormat, 0);
  FlushAudioEvents();
  return 0;
}

// Only remembers the GUID; the engine is not told until GetWaveDevIds resolves it and the number
// is passed on, as AudioSetFormat does.
void AudioSetDeviceGuid(const GUID& device, bool isCapture) {
  FERROW_TRACE_EXPORT("AudioSetDeviceGuid");
  (isCapture ? state().captureDevice : state().playoutDevice) = device;
}

// The number is a position within the device's own list, so a recording and a playout device can
// share it. An unknown GUID gives 0xFFFFFFFF.
unsigned int GetWaveIDFromDSoundGUID(GUID device) {
  FERROW_TRACE_EXPORT("GetWaveIDFromDSoundGUID");
  voiceengine::SoundDeviceInfo info;
  if (!findDevice(device, info)) return 0xFFFFFFFFu;
  return static_cast<unsigned int>(info.index);
}

// Returns 0 on success, 1 for unusable arguments or a device lacking either text, and
// kDeviceNotFound for an unknown GUID. The buffers are written only on success, and their lengths
// count wide characters, not bytes.
long GetDSDeviceNameFromGUID(GUID device, wchar_t* description, int descriptionLength, wchar_t* interfaceName,
                             int interfaceLength) {
  FERROW_TRACE_EXPORT("GetDSDeviceNameFromGUID");
  if (description == nullptr || interfaceName == nullptr) return 1;
  voiceengine::SoundDeviceInfo info;
  if (!findDevice(device, info)) return kDeviceNotFound;
  if (info.description.empty() || info.interfacePath.empty() || descriptionLength <= 0 || interfaceLength <= 0) {
    return 1;
  }
  copyWide(description, descriptionLength, info.description);
  copyWide(interfaceName, interfaceLength, info.interfacePath);
  return 0;
}

// Returns 0 when both devices are available or there is no hardware interface to ask, 1 when
// either is not, and the initialisation error if the engine never started. Playout is tested
// first, so its failure hides the state of the recorder.
int CheckAudioInUse() {
  FERROW_TRACE_EXPORT("CheckAudioInUse");
  LibraryState& s = state();
  CountAudioEvent(le_CheckAudioInUse, s.engineInitResult);
  if (s.engineInitResult != 0) return s.engineInitResult;
  if (s.hardware == nullptr) return 0;
  bool available = false;
  if (s.hardware->GIPSVE_GetPlayoutDeviceStatus(available) == -1 || !available) {
    if (s.base != nullptr) CountAudioEvent(le_GIPSVE_GetPlayoutDeviceStatus, s.base->GIPSVE_LastError());
    return 1;
  }
  if (s.hardware->GIPSVE_GetRecordingDeviceStatus(available) == -1 || !available) {
    if (s.base != nullptr) CountAudioEvent(le_GIPSVE_GetRecordingDeviceStatus, s.base->GIPSVE_LastError());
    return 1;
  }
  return 0;
}

int MixerGetMicLevel() {
  FERROW_TRACE_EXPORT("MixerGetMicLevel");
  if (!levelConditions()) return 0;
  int volume = state().volume->GIPSVE_GetMicVolume();
  if (volume <= 0) return 0;
  // Scales the engine's 0 to 255 to 0 to 100, rounding to nearest: 128 gives 50.2, hence 50.
  // Failure and silence both come back as 0 from the line above.
  return static_cast<int>(std::floor(volume * 100.0 / 255.0 + 0.5));
}

// A level outside 0 to 100 is ignored and still returns 0, just like success.
int MixerSetMicLevel(int level) {
  FERROW_TRACE_EXPORT("MixerSetMicLevel");
  if (!levelConditions() || level < 0 || level > 100) return 0;
  // 50 gives 127.5 and rounds up to 128, which MixerGetMicLevel turns back into 50.
  auto volume = static_cast<unsigned int>(std::floor(level * 255.0 / 100.0 + 0.5));
  if (state().volume->GIPSVE_SetMicVolume(volume) == -1) return kitFailure(le_GIPSVE_SetMicVolume);
  return 0;
}

// Answers from the stored level without asking the engine.
int MixerGetPlaybackLevel() {
  FERROW_TRACE_EXPORT("MixerGetPlaybackLevel");
  return state().playbackLevel;
}

int MixerSetPlaybackLevel(int level) {
  FERROW_TRACE_EXPORT("MixerSetPlaybackLevel");
  LibraryState& s = state();
  if (!levelConditions() || level < 0 || level > 100) return 0;
  // Maps 0 to 100 onto a factor of 0 to 2, so 50 leaves the volume unchanged and 75 amplifies by
  // 1.5.
  float scaling = static_cast<float>(level * 2) / 100.0f;
  if (s.volume->GIPSVE_SetChannelOutputVolumeScaling(s.channel, scaling) == -1) {
    return kitFailure(le_GIPSVE_SetChannelOutputVolumeScaling);
  }
  // Stored only after the engine accepted it, so the getter does not report a refused level.
  s.playbackLevel = level;
  return 0;
}

// This and the four calls after it do nothing but trace and report success.
int AudioOpenPlayer() {
  FERROW_TRACE_EXPORT("AudioOpenPlayer");
  return 0;
}

int AudioOpenRecorder() {
  FERROW_TRACE_EXPORT("AudioOpenRecorder");
  return 0;
}

int AudioStreamSendStatus() {
  FERROW_TRACE_EXPORT("AudioStreamSendStatus");
  return 0;
}

int AudioStreamReEnableRecorder() {
  FERROW_TRACE_EXPORT("AudioStreamReEnableRecorder");
  return 0;
}

int AudioStreamSendWave(char*, int) {
  FERROW_TRACE_EXPORT("AudioStreamSendWave");
  return 0;
}
