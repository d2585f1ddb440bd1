// The network location: offering the choice, following the preferences'
// location events, and the warning while the default location is in force.

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/SignIn/LoginRequest.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/DbgMsg.h"
#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/LocationInfo.h"

namespace VRQ {
namespace Controller {

void MainWindowController::onLocation() {
  VRQ_TRACE_FUNCTION();
  doChooseLocation();
}

void MainWindowController::doChooseLocation() {
  VRQ_TRACE_FUNCTION();
  if (!settings_.ini().useLocation) return;
  LoginRequest request;
  request.locationInfo = settings_.getActiveCachedLocationInfo();
  if (request.locationInfo.isEmpty()) {
    views_.messageBox(L"LOCATION_NOINFO_MSG", L"LOCATION_NOINFO_CAPTION", 0, 1);
    return;
  }
  request.locationId = settings_.getActiveLocationId();
  const int result = views_.showModalDialog(IControllerViews::Id::selectLocationDialogID, &request);
  if (result == 1 || result == -1) {
    if (!settings_.isActiveLocationIdValid()) settings_.setActiveLocationToOther();
    checkAndDoLocationWarning(settings_.getActiveLocationString());
  } else {
    settings_.setActiveLocationId(request.locationId);
  }
}

void MainWindowController::onLocationChanged(unsigned long locationId, const std::wstring& locationName) {
  VRQ_TRACE_FUNCTION_ARGS("locationId=" << locationId);
  net_.setLocationId(static_cast<std::uint32_t>(locationId));
  checkAndDoLocationWarning(locationName);
}

void MainWindowController::onLocationListUpdated(bool choose) {
  VRQ_TRACE_FUNCTION_ARGS("choose=" << choose);
  // The choice runs a modal dialog: only ever from the recursive queue.
  if (choose || !settings_.isActiveLocationIdValid())
    services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::doChooseLocation), 5);
}

void MainWindowController::checkAndDoLocationWarning(const std::wstring& locationName) {
  VRQ_TRACE_FUNCTION();
  const Net::Opi::LocationInfo info = settings_.getActiveCachedLocationInfo();
  if (settings_.ini().useLocation && !info.isEmpty() && locationName == Net::Opi::LocationInfo::otherLocation_)
    views_.infoBoxWithCheck(L"LOCATION_WARNING_DLG_TEXT", L"LOCATION_WARNING_DLG_TITLE", 0, 3, L"LOCATION_WARNING_DLG_DONTSHOW");
}

}  // namespace Controller
}  // namespace VRQ
