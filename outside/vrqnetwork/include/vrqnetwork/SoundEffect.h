#pragma once
// A call sound (ring, ring-back, busy, call waiting, ...): a WAV file played
// on the voice engine's alert device, once or looped until stopped. A copy
// takes the file, device and volume, not the playing: a controller keeps
// one sound and a new tone replaces the one playing.

#include <functional>
#include <memory>
#include <string>

struct GUID;

namespace VRQ {
namespace Net {
namespace Media {

class SoundEffect {
 public:
  SoundEffect();
  explicit SoundEffect(const std::wstring& file);
  SoundEffect(const SoundEffect& other);
  SoundEffect& operator=(const SoundEffect& other);
  ~SoundEffect();

  void setFileName(const std::wstring& file);
  const std::wstring& getFileName() const { return file_; }
  // The device by the GUID the voice engine's device list gives it; a GUID
  // of no device (or none set) is the default speaker.
  void setDevice(const GUID& device);
  // 0 to 100; applies at once to a sound playing.
  void setVolume(int volume);
  int getVolume() const;

  // Starts the file from its beginning, replacing what this sound played;
  // false when the file or the device cannot be used.
  bool play(bool loop);
  void stop();
  bool isPlaying() const;

  // The data library's sound player (VRQ::Data::Sound::setPlayer): the
  // preferences' sounds play through one sound effect, a new one replacing
  // the one playing. An empty file stops the one playing.
  static std::function<void(const std::wstring& file, bool repeat)> dataSoundPlayer();
  // Stops what the data library's players play: a call's audio takes the
  // speaker from a ring-back still looping.
  static void stopDataSounds();
  // The volume (0 to 100) of what the data library's players play: it
  // applies at once to a sound playing and to the sounds played after it,
  // as one sound's own volume does.
  static void setDataSoundsVolume(int volume);
  static int dataSoundsVolume();

  // Told of every play that started: its file, the GUID of the device it
  // plays on, and whether it loops. Tests watch the client's sounds here;
  // the observer runs on the thread that plays. An empty one stops it.
  using PlayObserver = std::function<void(const std::wstring& file, const GUID& device, bool loop)>;
  static void setPlayObserver(PlayObserver observer);

 private:
  struct Playback;
  std::wstring file_;
  unsigned char device_[16] = {};
  bool hasDevice_ = false;
  std::shared_ptr<Playback> playing_;
  int volume_ = 100;
};

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
