#pragma once
// The presence of one person per device: a state and a note for each device
// type the service reports, with the aggregated presence as type 5.

#include <map>
#include <string>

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

class SimpleMultiPresenceInfo {
 public:
  SimpleMultiPresenceInfo() = default;
  // From the service's report: each device's record, and the aggregate
  // (the report's own, else the device that says most) as type 5.
  explicit SimpleMultiPresenceInfo(const std::map<int, VRQ::Net::PresenceStatusInfo>& devices);

  void set(int deviceType, const SimplePresenceInfo& info) { records_[deviceType] = info; }
  // Null when the person has no presence for that device.
  const SimplePresenceInfo* getDevicePresence(int deviceType) const;
  int getNumberOfRecords() const { return static_cast<int>(records_.size()); }
  const std::map<int, SimplePresenceInfo>& records() const { return records_; }
  // The aggregate as a status (Unknown when there is none).
  VRQ::Net::PresenceStatusInfo aggregate() const;
  bool operator==(const SimpleMultiPresenceInfo& o) const { return records_ == o.records_; }
  bool operator!=(const SimpleMultiPresenceInfo& o) const { return !(*this == o); }

 private:
  std::map<int, SimplePresenceInfo> records_;
};

}  // namespace Data
}  // namespace VRQ
