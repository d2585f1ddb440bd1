#include "vrqmisc/WaveDevices.h"

#include <voiceengine/SoundDeviceTable.h>

#include "Misc/StringUtils.h"

namespace VRQ {

namespace {
std::vector<WaveDevice> devices(bool recording) {
  voiceengine::SoundDeviceTable& table = voiceengine::SoundDeviceTable::instance();
  std::vector<WaveDevice> found;
  const int count = table.count(recording);
  for (int i = 0; i < count; ++i) {
    voiceengine::SoundDeviceInfo info;
    if (table.device(recording, i, info)) found.push_back({fromUtf8(info.description), fromUtf8(info.guid.toString())});
  }
  return found;
}
}  // namespace

std::vector<WaveDevice> enumerateWaveInDevices() { return devices(true); }
std::vector<WaveDevice> enumerateWaveOutDevices() { return devices(false); }

}  // namespace VRQ
