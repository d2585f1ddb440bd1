// The call controller's park: the park target asked of the user, the park
// request, the retrieval token and the park service's events. The park
// states come with the hold report; retrieving is the hold command on a
// parked call; failures come as transfer results.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

void CallController::parkCall() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CALL PARKED");
  if (noCallHandler()) return;
  if (!inActiveCall() || isParkedStatus(callStatus_)) return;
  std::wstring target;
  const int result = showModalDialog(kParkingDialog, &target);
  // The call may have ended while the dialog was open.
  if (!inActiveCall() || result != kParkConfirmed || callHandler_ == nullptr) return;
  network().callHandler_ParkCall(callHandler_, target);
}

void CallController::onCallParkToken(const std::wstring& token) {
  VRQ_TRACE(DbgMsg::EntryId, "token=" + toUtf8(token));
  services_->infoBox(services_->text(L"CALLVIEW_CALL_PARKED_WITH_TOKEN") + L" " + token,
                     services_->text(L"CALLVIEW_CALL_PARKED_TITLE"), 3, 0);
}

void CallController::onCallParkEvent(int event) {
  if (event == 0) {
    fireCallStatusChanged(CS_RetrievingParked);
  } else if (event == 4) {
    callEventHandlers_.callHandlers(&ICallEventHandler::onCallParkRefresh);
    services_->playSound(CallServices::SoundIncomingIM, false, false);
  }
}

}  // namespace Controller
}  // namespace VRQ
