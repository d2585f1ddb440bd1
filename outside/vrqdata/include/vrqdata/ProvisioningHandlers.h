#pragma once
// Listener interfaces of the provisioning manager.

#include <string>

namespace VRQ {
namespace Net {
namespace Opi {
class LocationInfo;
}
}  // namespace Net
namespace Data {

class IServicePackageUpdateHandler {
 public:
  virtual ~IServicePackageUpdateHandler() = default;
  // A new service package arrived (ProvisioningManager::getServicePackage).
  virtual void onServicePackageUpdated() {}
};

// The service sent its list of locations again.
class ILocationListHandler {
 public:
  virtual ~ILocationListHandler() = default;
  virtual void onLocationListRefreshed(const VRQ::Net::Opi::LocationInfo& locations) = 0;
};

class IMeetMeInfoHandler {
 public:
  virtual ~IMeetMeInfoHandler() = default;
  virtual void onMeetMeInfoUpdated() {}
};

struct ClickToCallFailure {
  int code = 0;
  std::wstring text;
};

class IClickToCallResultHandler {
 public:
  virtual ~IClickToCallResultHandler() = default;
  virtual void onClickToCallFailure(const ClickToCallFailure& failure) = 0;
};

class IQosChangedHandler {
 public:
  virtual ~IQosChangedHandler() = default;
  virtual void onQosChanged() = 0;
};

}  // namespace Data
}  // namespace VRQ
