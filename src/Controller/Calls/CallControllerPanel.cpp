// The call panel's commands that no feature of the call carries out yet:
// each is traced and does nothing, so a panel button never reaches the
// network library by another road.

#include "Controller/Calls/CallController.h"

#include <map>
#include <memory>
#include <mutex>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

namespace {
void notYet(const char* command) { VRQ_TRACE(DbgMsg::EntryId, command << ": not available for this call"); }
}  // namespace

void CallController::onExitButton() { notYet("onExitButton"); }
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
void CallController::onVolumeSliderReleased() { notYet("onVolumeSliderReleased"); }
void CallController::onVolumeSliderMoving() { notYet("onVolumeSliderMoving"); }
bool CallController::hasAdHoc() { return false; }
std::list<CallController::ActiveCall> CallController::getOtherActiveCalls() { return {}; }

Net::RemotePartyInfo CallController::getRemotePartyInfo() {
  return sessionListener_ != nullptr ? sessionListener_->getRemotePartyInfo() : Net::RemotePartyInfo();
}

}  // namespace Controller
}  // namespace VRQ
