#include "Controller/Calls/ParkingCallController.h"

#include "Controller/Calls/ParkPickupServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

namespace {
constexpr int kMobileDuolineMode = 2;
}

ParkingCallController::ParkingCallController(const ClientData& data, std::wstring* result, ParkPickupServices* services)
    : data_(data),
      result_(result),
      mobileDuoline_(data.modes.getTelvoxMode() == kMobileDuolineMode),
      services_(services != nullptr ? services : &ClientContext::current().parkPickup()) {}

ParkingCallController::~ParkingCallController() = default;

bool ParkingCallController::isParkingLotEnabled() const {
  if (mobileDuoline_) return false;
  const std::shared_ptr<const Data::ServicePackage> package = data_.provisioning.getServicePackage();
  // Without the service's word the lot may not exist: parking against a user
  // is the choice that cannot go wrong.
  if (package == nullptr || !package->isReceived()) return false;
  const int service = package->getParkService();
  return service != 1 && service != 4;
}

std::vector<std::wstring> ParkingCallController::getMonitoredUsersList() const {
  std::vector<std::wstring> users;
  for (const Data::AssistedUserInfo* user : Data::AssistedUsersManager::instance().getAssistedUsersList())
    if (user != nullptr) users.push_back(user->getAddress());
  return users;
}

std::vector<std::wstring> ParkingCallController::getRecentParkTargets(std::size_t count) const {
  std::vector<std::wstring> targets;
  for (const Data::SessionLog::CallParkLogEntry& entry : data_.sessionLog.getRecentCallParks(count))
    targets.push_back(entry.address);
  return targets;
}

bool ParkingCallController::setParkCallParams(ParkCallParams params) {
  VRQ_TRACE_FUNCTION_ARGS("inGeneralLot:" << (params.inGeneralLot ? 1 : 0)
                                          << " againstUser:" << toUtf8(params.againstUser));
  std::wstring target;
  if (!params.inGeneralLot) {
    if (params.againstUser.empty()) {
      services_->messageBox(this, L"PARKING_CALL_DLG_AGAINST_USER_ERROR_MSG",
                            L"PARKING_CALL_DLG_AGAINST_USER_ERROR_TITLE", 0, 0, 0);
      return false;
    }
    target = params.againstUser;
  }
  if (result_ != nullptr) *result_ = target;
  return true;
}

void ParkingCallController::recordParkTarget(const ParkCallParams& params) {
  // The general lot has no target worth offering again.
  if (params.inGeneralLot || params.againstUser.empty()) return;
  Data::SessionLog::CallParkLogEntry entry;
  entry.address = params.againstUser;
  entry.protocol = getSipUrlScheme(params.againstUser);
  data_.sessionLog.addCallParkLogEntry(entry);
}

}  // namespace Controller
}  // namespace VRQ
