#include "vrqdata/SimpleMultiPresenceInfo.h"

#include <algorithm>

namespace VRQ {
namespace Data {

namespace {

// Where the device's record is, or goes, in records kept in device order.
template <class Records>
auto placeOf(Records& records, int deviceType) {
  return std::lower_bound(records.begin(), records.end(), deviceType,
                          [](const typename Records::value_type& r, int device) { return r.first < device; });
}

}  // namespace

SimpleMultiPresenceInfo::SimpleMultiPresenceInfo(const std::map<int, VRQ::Net::PresenceStatusInfo>& devices) {
  if (devices.empty()) return;
  auto records = std::make_shared<Records>();
  records->reserve(devices.size() + 1);
  const VRQ::Net::PresenceStatusInfo* best = nullptr;
  bool aggregated = false;
  for (const auto& entry : devices) {
    // The map is in device order, so the records are too.
    records->emplace_back(entry.first, SimplePresenceInfo{entry.second.getPresenceState(), entry.second.getNote()});
    if (entry.first == AggregatedDevice) {
      aggregated = true;
    } else if (best == nullptr || entry.second.getPresenceState() > best->getPresenceState()) {
      best = &entry.second;
    }
  }
  if (!aggregated && best != nullptr) {
    records->emplace(placeOf(*records, AggregatedDevice), AggregatedDevice,
                     SimplePresenceInfo{best->getPresenceState(), best->getNote()});
  }
  records_ = std::move(records);
}

void SimpleMultiPresenceInfo::set(int deviceType, const SimplePresenceInfo& info) {
  // Copies made before keep what they were given.
  auto records = records_ ? std::make_shared<Records>(*records_) : std::make_shared<Records>();
  const auto at = placeOf(*records, deviceType);
  if (at != records->end() && at->first == deviceType) {
    at->second = info;
  } else {
    records->emplace(at, deviceType, info);
  }
  records_ = std::move(records);
}

const SimplePresenceInfo* SimpleMultiPresenceInfo::getDevicePresence(int deviceType) const {
  if (!records_) return nullptr;
  for (const auto& record : *records_)
    if (record.first == deviceType) return &record.second;
  return nullptr;
}

bool SimpleMultiPresenceInfo::operator==(const SimpleMultiPresenceInfo& o) const {
  if (records_ == o.records_) return true;
  if (getNumberOfRecords() != o.getNumberOfRecords()) return false;
  return getNumberOfRecords() == 0 || *records_ == *o.records_;
}

VRQ::Net::PresenceStatusInfo SimpleMultiPresenceInfo::aggregate() const {
  const SimplePresenceInfo* info = getDevicePresence(AggregatedDevice);
  if (info == nullptr) return VRQ::Net::PresenceStatusInfo(VRQ::Net::PresenceStatusInfo::Unknown, L"");
  return VRQ::Net::PresenceStatusInfo(info->presenceState, info->note);
}

}  // namespace Data
}  // namespace VRQ
