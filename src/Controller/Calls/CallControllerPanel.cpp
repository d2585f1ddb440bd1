// The call panel's own commands: the exit button, redial, the volume
// slider's hold on the level display, ad-hoc conferencing and the list of
// the other calls a transfer or conference may take.

#include "Controller/Calls/CallController.h"

#include <map>
#include <memory>
#include <mutex>

#include "Controller/Calls/CallServices.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace Controller {

void CallController::onExitButton() {
  VRQ_TRACE_FUNCTION();
  stopSessionRequestListeners_.callHandlers(&IStopSessionRequestListener::onStopSessionRequest);
}
void CallController::onRedialButton(const Net::MlppResourcePriority& priority) {
  redialRequestListeners().callHandlers(&IRedialRequestListener::onRedialRequest, priority);
}

HandlerList<CallController::IRedialRequestListener>& CallController::redialRequestListeners() {
  // A controller's listeners have all left before it goes, so a list found
  // again under a reused address is empty.
  static std::mutex guard;
  static std::map<const CallController*, std::unique_ptr<HandlerList<IRedialRequestListener>>> lists;
  std::lock_guard<std::mutex> lock(guard);
  std::unique_ptr<HandlerList<IRedialRequestListener>>& list = lists[this];
  if (!list) list = std::make_unique<HandlerList<IRedialRequestListener>>();
  return *list;
}
// While the user moves a volume slider the measured levels would pull it
// back: they wait until the slider is let go.
void CallController::onVolumeSliderReleased() { levelUpdatesEnabled_ = true; }
void CallController::onVolumeSliderMoving() { levelUpdatesEnabled_ = false; }

bool CallController::hasAdHoc() {
  return (services_->enabledFeatures() & Data::ServicePackage::AdHocConference) != 0 || services_->telvoxMode() == 3;
}

std::list<CallController::ActiveCall> CallController::getOtherActiveCalls() {
  std::list<ActiveCall> calls;
  for (ISessionListener* session : services_->sessions().getAllSessions()) {
    INewCallListener* listener = session != nullptr ? session->getNewCallListener() : nullptr;
    if (listener == nullptr) continue;
    Net::CallHandler* call = listener->getCallHandler();
    if (call == nullptr || call == callHandler_) continue;
    calls.push_back(ActiveCall{session->getRemotePartyInfo().getNormalizedDisplayName(false, false), call});
  }
  return calls;
}

Net::RemotePartyInfo CallController::getRemotePartyInfo() {
  return sessionListener_ != nullptr ? sessionListener_->getRemotePartyInfo() : Net::RemotePartyInfo();
}

}  // namespace Controller
}  // namespace VRQ
