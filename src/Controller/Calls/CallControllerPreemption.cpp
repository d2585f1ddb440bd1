// The call controller's part in precedence (MLPP): giving way to a call of
// higher precedence through the network library, the preemption tones, and
// the call's precedence as the network changes it.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

void CallController::playPrecedenceCallRelatedSound(int sound, bool loop) {
  services_->playSound(static_cast<CallServices::Sound>(sound), loop, true);
}

bool CallController::preemptCall(IPreemptionHandler* handler) {
  if (preemptionHandler_ != nullptr) {
    VRQ_ASSERT_MSG(preemptionHandler_ == NULL, "CallController::preemptCall - unable to preempt call. Call already "
                                               "has a preemption handler Attached");
  } else if (callHandler_ != nullptr) {
    preemptionHandler_ = handler;
    network().callHandler_Preempt(callHandler_);
    return true;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "CallController::preemptCall - unable to preempt call. preemptHandler or callhandler is invalid");
  return false;
}

void CallController::onPreempted() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "PREEMPT THE CALL");
  preempted_ = true;
  switch (callStatus_) {
    case CS_None:
    case CS_Ringing:
      // The caller of an unanswered incoming call simply stops ringing.
      if (!callInfo_.incoming) playPrecedenceCallRelatedSound(CallServices::SoundPreemption, true);
      endedByPreemption_ = true;
      break;
    case CS_Active: playPrecedenceCallRelatedSound(CallServices::SoundPreemption, true); break;
    case CS_HeldLocally:
    case CS_HeldRemotely: playPrecedenceCallRelatedSound(CallServices::SoundPreemptionHeld, true); break;
    default: break;
  }
  fireCallStatusChanged(CS_Preempted);
}

void CallController::onCallPrecedenceChanged(const Net::MlppResourcePriority& priority) {
  VRQ_TRACE(DbgMsg::EntryId, "Call Precedence - networkDomain:" << priority.getNetworkDomain() << " precedenceDomain:"
                                                                 << priority.getPrecedenceDomain()
                                                                 << " priority:" << priority.getValue());
  if (priority.hasPriority()) callInfo_.priority = priority;
}

}  // namespace Controller
}  // namespace VRQ
