// The call controller's pickup: a call ringing for another member of the
// user's pickup group (or offered ad hoc) shown before any call exists
// here, taken over, ignored, or failing to be taken over.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

void CallController::onNewPickupCall(const Data::CallPickupEntry& entry) {
  if (callHandler_ != nullptr)
    VRQ_TRACE_ERROR("Assertion failed: callHandler_==NULL (CallController::onNewPickupCall() callHandler not NULL)");
  callInfo_.pickupEntry = entry;
  // What the views say of the offer: the kind of pickup, and the user the
  // call rings for (the group's name when the entry names no user).
  callInfo_.pickupKind = entry.adHoc;
  callInfo_.pickupText = extractUser(entry.calleeAddress);
  if (callInfo_.pickupText.empty()) callInfo_.pickupText = entry.groupName;
  pickupEnded_ = false;
  callInfo_.remoteAddress = entry.remoteAddress;
  sendVideo_ = false;
  postConnectDigitsSent_ = false;
  callStartLogged_ = false;
  callInfo_.voiceMailCall = false;
  callInfo_.incoming = true;
  callInfo_.pickupCall = true;
  callInfo_.logAsIncoming = false;
  callInfo_.videoAllowed = false;
  callInfo_.multimediaCapable = false;
  relatedCallHandler_ = nullptr;
  fireNewCall(callInfo_);
  playRinginSound();
  fireCallStatusChanged(CS_PickupOffered);
}

void CallController::onCallPickupCommand() {
  if (!callInfo_.pickupCall) return;
  Net::NewPickUpCallParams params;
  params.callId = callInfo_.pickupEntry.callId;
  params.dialogId = toUtf8(callInfo_.pickupEntry.dialogId);
  params.calleeProtocol = callInfo_.pickupEntry.getCalleeProtocol();
  params.listener = this;
  params.owner = this;
  params.videoWindows = videoWindows_;
  params.mediaListener = this;
  network().newPickUpCall(params);
}

void CallController::pickingUpCall(Net::CallHandler* handler, int callLogId) {
  if (handler == nullptr)
    VRQ_TRACE_ERROR("Assertion failed: callHandler (CallController::pickingUpCall, callhandler is NULL)");
  callHandler_ = handler;
  pickupEnded_ = false;
  sendVideo_ = !services_->videoReceiveOnly();
  callInfo_.videoAllowed = services_->videoEnabled() && sendVideo_;
  callInfo_.callLogId = callLogId;
  callInfo_.pickupCall = false;
  newCallHandlers_.callHandlers(&INewCallHandler::onPickupTakenOver);
  fireCallStatusChanged(CS_PickingUp);
}

void CallController::onPickupIgnoreCommand() {
  if (!callInfo_.pickupCall) return;
  callInfo_.pickupEntry.ignored = true;
  services_->ignorePickupCall(callInfo_.pickupEntry);
  if (callInfo_.pickupEntry.adHoc == Data::CallPickupEntry::GroupCall) return;
  callInfo_.pickupCall = false;
  onHangUp(HUR_Ignored);
  if (sessionListener_ != nullptr) sessionListener_->stopSession(true);
}

// The hang-up that follows closes the call's log entry, once.
void CallController::onPickingUpCallFailed(const std::wstring& reasonPhrase) {
  VRQ_TRACE(DbgMsg::EntryId, "reasonPhrase=" + toUtf8(reasonPhrase));
  const std::wstring text = services_->stringExists(reasonPhrase) ? services_->text(reasonPhrase) : reasonPhrase;
  services_->infoBox(text, services_->text(L"CALLPICKUP_UNSUCCESSFUL_TITLE"), 0, 0);
  onHangUp(HUR_Cancel);
  pickupEnded_ = true;
}

}  // namespace Controller
}  // namespace VRQ
