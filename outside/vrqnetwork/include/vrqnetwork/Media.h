#pragma once
// Media settings the client pushes from its audio and connection preferences.

#include <string>

namespace VRQ {
namespace Net {
namespace Media {

struct AudioParameters {
  bool useHighPassFilter = false;
  int noiseReductionLevel = 0;
  bool useNoiseReducer = false;
  std::wstring alertDevice;
  std::wstring microphoneDevice;
  std::wstring speakerDevice;
  std::wstring microphoneGuid;
  std::wstring speakerGuid;
  std::wstring alertDeviceGuid;
  std::string selectedCodecs;
  int packetTime = 20;
  bool useAGC = false;
  bool disableMicBoost = false;
};

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
