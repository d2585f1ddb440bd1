#include "Controller/Calls/CallPickupController.h"

#include "Controller/Calls/CallDockController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace Controller {

CallPickupController::CallPickupController(const ClientData& data, ParkPickupServices* services)
    : data_(data), services_(services != nullptr ? services : &ClientContext::current().parkPickup()) {
  VRQ_TRACE_FUNCTION();
  data_.callPickup.addAdHocListener(this);
  data_.callPickup.addActiveGroupListener(this);
}

CallPickupController::~CallPickupController() {
  VRQ_TRACE_FUNCTION();
  stopWaiting();
  data_.callPickup.removeAdhocListener(this);
  data_.callPickup.removeActiveGroupListener(this);
}

void CallPickupController::close() {
  VRQ_TRACE_FUNCTION();
  services_->destroyView(kViewId);
  services_->removeController(kViewId);
  delete this;
}

void CallPickupController::onDirectedPickupCommand(const std::wstring& group) {
  VRQ_TRACE_FUNCTION_ARGS("group=" << toUtf8(group));
  send([this, &group] { data_.callPickup.retrieveDirectedPickupCalls(group); });
}

void CallPickupController::onTargetPickupCommand(const std::wstring& target) {
  VRQ_TRACE_FUNCTION_ARGS("target=" << toUtf8(target));
  send([this, &target] { data_.callPickup.retrieveTargetedPickupCalls(target); });
}

void CallPickupController::send(const std::function<void()>& request) {
  // Another asker's request keeps its own wait.
  const bool another = data_.callPickup.isAdHocRequestPending();
  request();
  ActionQueue* queue = services_->mainQueue();
  if (another || queue == nullptr || !data_.callPickup.isAdHocRequestPending()) return;
  stopWaiting();
  requestTimer_ = scheduler_.schedule(bindToLife(life_, this, &CallPickupController::onRequestTimeout), queue,
                                      CallDockController::pickupListTimeout());
}

void CallPickupController::stopWaiting() {
  if (requestTimer_ != nullptr) scheduler_.cancel(requestTimer_);
  requestTimer_ = nullptr;
}

void CallPickupController::onRequestTimeout() {
  requestTimer_ = nullptr;
  if (!data_.callPickup.isAdHocRequestPending()) return;
  VRQ_TRACE_ERROR("call pickup request unanswered, given up");
  data_.callPickup.cancelAdHocRequest();
  onAdHocCallPickupFailure(0, false, data_.texts.getString(L"CALLDOCK_PICKUP_NO_ANSWER"));
}

bool CallPickupController::groupCallPickupAllowed() const {
  const auto p = data_.provisioning.getServicePackage();
  return p != nullptr && p->groupCallPickupAllowed();
}

bool CallPickupController::directedCallPickupAllowed() const {
  const auto p = data_.provisioning.getServicePackage();
  return p != nullptr && p->directedCallPickupAllowed();
}

bool CallPickupController::targetedCallPickupAllowed() const {
  const auto p = data_.provisioning.getServicePackage();
  return p != nullptr && p->targetedCallPickupAllowed();
}

void CallPickupController::onAdHocCallPickupInfoAvailable(const std::vector<Data::CallPickupEntry>& entries,
                                                          const std::wstring& target, bool directed) {
  stopWaiting();
  if (directed)
    adHocHandlers_.callHandlers(&IAdHocPickupInfoUpdatedHandler::handleDirectedPickupCallInfoUpdated, entries, target);
  else
    adHocHandlers_.callHandlers(&IAdHocPickupInfoUpdatedHandler::handleTargetedPickupCallInfoUpdated, entries, target);
}

void CallPickupController::onAdHocCallPickupFailure(int /*code*/, bool /*directed*/, const std::wstring& reason) {
  stopWaiting();
  services_->messageBox(this, reason, L"CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE", 0, 0, 50);
}

void CallPickupController::onGroupCallPickupInfoUpdated() {
  groupHandlers_.callHandlers(&IGroupPickupInfoUpdatedHandler::handleGroupPickupInfoUpdated);
}

}  // namespace Controller
}  // namespace VRQ
