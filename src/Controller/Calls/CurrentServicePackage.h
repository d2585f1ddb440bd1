#pragma once
// The service package the user is provisioned with now (null before the
// first provisioning).

#include <memory>

#include "vrqdata/ProvisioningManager.h"

namespace VRQ {
namespace Controller {

inline std::shared_ptr<const Data::ServicePackage> currentServicePackage() {
  return Data::ProvisioningManager::instance().getServicePackage();
}

}  // namespace Controller
}  // namespace VRQ
