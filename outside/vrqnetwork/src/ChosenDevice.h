#pragma once
// The sound device the audio preferences name, as the voice engine's table
// holds it: found by its GUID text first, else by its name; the default of
// its direction when neither is there (the preferences' "Default" is that).

#include <voiceengine/SoundDeviceTable.h>

#include <string>

namespace VRQ {
namespace Net {
namespace Media {

struct WantedDevice {
  std::wstring guid;
  std::wstring name;
};

voiceengine::SoundDeviceInfo chosenDevice(bool recording, const WantedDevice& wanted);

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
