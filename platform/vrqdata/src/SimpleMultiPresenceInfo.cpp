#include "vrqdata/SimpleMultiPresenceInfo.h"

namespace VRQ {
namespace Data {

SimpleMultiPresenceInfo::SimpleMultiPresenceInfo(const std::map<int, VRQ::Net::PresenceStatusInfo>& devices) {
  const VRQ::Net::PresenceStatusInfo* best = nullptr;
  for (const auto& entry : devices) {
    set(entry.first, SimplePresenceInfo{entry.second.getPresenceState(), entry.second.getNote()});
    if (entry.first != AggregatedDevice &&
        (best == nullptr || entry.second.getPresenceState() > best->getPresenceState()))
      best = &entry.second;
  }
  if (getDevicePresence(AggregatedDevice) == nullptr && best != nullptr)
    set(AggregatedDevice, SimplePresenceInfo{best->getPresenceState(), best->getNote()});
}

const SimplePresenceInfo* SimpleMultiPresenceInfo::getDevicePresence(int deviceType) const {
  auto it = records_.find(deviceType);
  return it == records_.end() ? nullptr : &it->second;
}

VRQ::Net::PresenceStatusInfo SimpleMultiPresenceInfo::aggregate() const {
  const SimplePresenceInfo* info = getDevicePresence(AggregatedDevice);
  if (info == nullptr) return VRQ::Net::PresenceStatusInfo(VRQ::Net::PresenceStatusInfo::Unknown, L"");
  return VRQ::Net::PresenceStatusInfo(info->presenceState, info->note);
}

}  // namespace Data
}  // namespace VRQ
