#pragma once
// The presence of one person per device: a state and a note for each device
// type the service reports, with the aggregated presence as type 5.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {

// The devices presence is reported for.
enum DeviceType {
  UnknownDevice = 0,
  AggregatedDevice = 5,
  SoftphoneDevice = 6,
  MobileDevice = 7,
  DeskPhoneDevice = 8,
  OtherDevice = 9,
};

namespace Data {

struct SimplePresenceInfo {
  int presenceState = 0;
  std::wstring note;
  bool operator==(const SimplePresenceInfo& o) const { return presenceState == o.presenceState && note == o.note; }
};

// The records are shared, never changed once made: a copy, as each layer
// between the presence store and a buddy row keeps one, takes no allocation,
// and two copies of one notice compare equal without reading the records.
class SimpleMultiPresenceInfo {
 public:
  SimpleMultiPresenceInfo() = default;
  // From the service's report: each device's record, and the aggregate
  // (the report's own, else the device that says most) as type 5.
  explicit SimpleMultiPresenceInfo(const std::map<int, VRQ::Net::PresenceStatusInfo>& devices);

  void set(int deviceType, const SimplePresenceInfo& info);
  void setDevicePresence(int deviceType, const SimplePresenceInfo& info) { set(deviceType, info); }
  // Null when the person has no presence for that device.
  const SimplePresenceInfo* getDevicePresence(int deviceType) const;
  int getNumberOfRecords() const { return records_ ? static_cast<int>(records_->size()) : 0; }
  // The aggregate as a status (Unknown when there is none).
  VRQ::Net::PresenceStatusInfo aggregate() const;
  bool operator==(const SimpleMultiPresenceInfo& o) const;
  bool operator!=(const SimpleMultiPresenceInfo& o) const { return !(*this == o); }

 private:
  // By device type, in its order; a person has a handful of devices.
  using Records = std::vector<std::pair<int, SimplePresenceInfo>>;
  std::shared_ptr<const Records> records_;
};

}  // namespace Data
}  // namespace VRQ
