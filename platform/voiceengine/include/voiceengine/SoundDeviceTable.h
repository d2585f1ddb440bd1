#pragma once
// The sound devices the engine can use. No sound card is assumed: the table
// holds a silent microphone, a tone microphone, a null speaker and, when a
// setting names them, WAV-file devices that record from a file or play out
// into one. Tests and tools add devices of their own.
//
// Settings, environment first, then the ini file named by QUENBY_VOICE_INI
// or else "voice.ini" under QUENBY_HOME (section [devices]):
//   QUENBY_VOICE_RECORD_WAV  / recordWav      WAV file the microphone plays
//   QUENBY_VOICE_PLAYOUT_WAV / playoutWav     WAV file the speaker writes
//   QUENBY_VOICE_LOOP        / loopRecording  1 to repeat the recording file
//   QUENBY_VOICE_TONE_HZ     / toneHz         frequency of the tone microphone
//   QUENBY_VOICE_TONE_DB     / toneLevel      its level in dB below full scale
// A configured WAV device is the default of its direction.

#include <mutex>
#include <string>
#include <vector>

namespace voiceengine {

enum class SoundDeviceKind { Silence, Tone, WavRecording, Null, WavPlayout };

struct SoundDeviceGuid {
  unsigned char bytes[16];
  bool operator==(const SoundDeviceGuid& other) const;
  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", the first three groups read as
  // little-endian numbers as the system's GUID structure holds them.
  std::string toString() const;
};

struct SoundDeviceInfo {
  SoundDeviceKind kind = SoundDeviceKind::Silence;
  bool recording = true;
  int index = -1;
  SoundDeviceGuid guid{};
  std::string description;
  std::string interfacePath;
  std::string file;
  int toneHz = 1000;
  double toneLevelDb = 12.0;  // below full scale
  bool loop = false;
};

class SoundDeviceTable {
 public:
  static SoundDeviceTable& instance();

  // Builds the table again from the settings; added devices are dropped.
  void reload();

  int count(bool recording) const;
  bool device(bool recording, int index, SoundDeviceInfo& info) const;
  int defaultIndex(bool recording) const;
  // The index of the device with that GUID, or -1; recording tells its direction.
  int findByGuid(const SoundDeviceGuid& guid, bool& recording) const;

  int addWavRecordingDevice(const std::string& path, const std::string& description, bool loop = false);
  int addWavPlayoutDevice(const std::string& path, const std::string& description);
  int addToneRecordingDevice(int hz, double levelDb, const std::string& description);

  // Another program holding a device (tests use it to take one away).
  void setBusy(bool recording, int index, bool busy);
  // Whether the device can be opened by owner: it exists, is not busy, its
  // file can be used, and no other owner holds it exclusively (a WAV speaker
  // has one writer).
  bool available(bool recording, int index, const void* owner) const;
  bool claim(bool recording, int index, const void* owner);
  void release(bool recording, int index, const void* owner);

 private:
  struct Entry {
    SoundDeviceInfo info;
    bool busy = false;
    const void* holder = nullptr;
  };
  SoundDeviceTable();
  int add(SoundDeviceInfo info);
  const Entry* find(bool recording, int index) const;
  bool availableLocked(const Entry& entry, const void* owner) const;

  mutable std::mutex mutex_;
  std::vector<Entry> recording_;
  std::vector<Entry> playout_;
  int defaultRecording_ = 0;
  int defaultPlayout_ = 0;
};

}  // namespace voiceengine
