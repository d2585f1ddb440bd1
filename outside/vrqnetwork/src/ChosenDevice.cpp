#include "ChosenDevice.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {
namespace Media {

voiceengine::SoundDeviceInfo chosenDevice(bool recording, const WantedDevice& wanted) {
  auto& table = voiceengine::SoundDeviceTable::instance();
  voiceengine::SoundDeviceInfo info;
  const std::string guid = toUtf8(wanted.guid);
  const std::string name = toUtf8(wanted.name);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < table.count(recording); ++i) {
      if (!table.device(recording, i, info)) continue;
      if (pass == 0 && !guid.empty() && equalsIgnoreCase(info.guid.toString(), guid)) return info;
      if (pass == 1 && !name.empty() && info.description == name) return info;
    }
  if (!guid.empty() || (!name.empty() && !equalsIgnoreCase(name, std::string("Default"))))
    VRQ_TRACE_ERROR("The chosen " << (recording ? "microphone" : "speaker") << " is not there; the default serves");
  table.device(recording, table.defaultIndex(recording), info);
  return info;
}

}  // namespace Media
}  // namespace Net
}  // namespace VRQ
