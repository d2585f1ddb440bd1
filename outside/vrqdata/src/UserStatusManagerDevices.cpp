// The user's presence per device: this client's status and the other
// devices the service reports, with their aggregate.

#include "vrqdata/UserStatusManager.h"

namespace VRQ {
namespace Data {

const SimpleMultiPresenceInfo& UserStatusManager::getSelfMultiPresence() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::map<int, VRQ::Net::PresenceStatusInfo> devices = selfDevices_;
  devices[SoftphoneDevice] = myStatus_;
  selfMulti_ = SimpleMultiPresenceInfo(devices);
  return selfMulti_;
}

void UserStatusManager::onSelfDevicesPresence(const std::map<int, VRQ::Net::PresenceStatusInfo>& devices) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    selfDevices_ = devices;
    selfDevices_.erase(AggregatedDevice);
    selfDevices_.erase(SoftphoneDevice);
  }
  selfMultiPresenceHandlers_.callHandlers(&ISelfMultiPresenceHandler::onSelfMultiPresenceChanged);
}

}  // namespace Data
}  // namespace VRQ
