#pragma once
// The sound devices the user can choose, as the voice engine lists them:
// each with its name and the GUID text the audio preferences store.

#include <string>
#include <vector>

namespace VRQ {

struct WaveDevice {
  std::wstring name;
  std::wstring guid;  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
};

// Microphones, in the engine's order.
std::vector<WaveDevice> enumerateWaveInDevices();
// Speakers and headsets, in the engine's order.
std::vector<WaveDevice> enumerateWaveOutDevices();

}  // namespace VRQ
