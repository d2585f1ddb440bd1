#include "Controller/Session/DL3CallController.h"

#include "Controller/Calls/AudioQuality.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/CallTrace.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

DL3CallController::DL3CallController(InSessionController* owner, ISessionListener* session, CallServices* services)
    : PairedCallController(owner, session, services,
                           {"DL3CallController", false, "RECEIVING A NEW DL3 CALL", "MAKING A NEW DL3 CALL",
                            "ACTIVATING A DL3 CALL", kMakeCallDialog}) {}

DL3CallController::~DL3CallController() {
  VRQ_ASSERT(0==callHandler_);
  // Nothing may reach a listener that is gone.
  if (callHandler_ != nullptr) {
    network().callHandler_RegisterListener(callHandler_, nullptr);
    network().dl3call_Release(callHandler_);
    callHandler_ = nullptr;
  }
  closeLog();
}

void DL3CallController::releaseHandle(Net::CallHandler* call) { network().dl3call_Release(call); }

bool DL3CallController::isVoiceMailAddress(const std::wstring& remote, const std::wstring& voiceMail) {
  if (voiceMail.find(L'@') == std::wstring::npos || remote.empty()) return false;
  return extractUser(remote) == extractUser(voiceMail) && extractDomain(remote) == extractDomain(voiceMail);
}

// ---- Requests ----

void DL3CallController::hangUp() {
  advLog("DL3 CALL HUNG UP");
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("hangUp called, but no call handler");
    return;
  }
  network().dl3call_Hangup(callHandler_);
}

void DL3CallController::ignore() {
  advLog("DL3 CALL IGNORED");
  if (noCallHandler()) return;
  network().dl3call_Ignore(callHandler_);
}

void DL3CallController::declineCall(bool askReason) {
  advLog("DL3 CALL DECLINED");
  if (noCallHandler()) return;
  DeclineReason reason;
  if (askReason) {
    const int result = showModalDialog(kDeclineDialog, &reason);
    if (result == kDialogCancel || result == -1 || callHandler_ == nullptr) return;
  }
  Data::SessionLog::instance().setCallAnswered(callInfo_.callLogId, true);
  network().dl3call_Decline(callHandler_, reason.reason);
}

void DL3CallController::onHoldCommand() {
  if (noCallHandler()) return;
  if (callStatus_ == CS_HeldLocally) {
    network().dl3call_Activate(callHandler_, kCurrentAudioQuality);
  } else if (isParkedStatus(callStatus_)) {
    if (services().sessions().isParkedCallRetrievalPossible()) {
      network().callHandler_RetrieveCall(callHandler_, kLowAudioQuality);
    } else {
      services().infoBox(services().text(L"INSESSION_STATUS_CALLPARK_ERROR_CP2"),
                         services().text(L"INSESSION_STATUS_CALLPARK_ERROR_TITLE"), 0, 0);
    }
  } else {
    network().dl3call_Hold(callHandler_);
  }
}

void DL3CallController::onConferenceCommand() {
  if (callCount_ < 2) {
    makeNewCall();
    return;
  }
  const int ports = services().conferencePorts();
  if (ports > 0 && callCount_ < ports) {
    // The phone carries the voice: no desk phone and no video offered.
    Net::ConferenceParams params;
    fillConferenceParams(params, true);
    params.deskPhoneActive = false;
    params.videoOffered = false;
    network().startConference(params);
    return;
  }
  // Without a service package, or with the ports full, the base refuses.
  CallController::onConferenceCommand();
}

// ---- New calls ----

void DL3CallController::onCallTaken(const Net::INewCallListener::CallDetails& details) {
  parkedCallRetrieval_ = details.callPark;
  countedLogged_ = false;

  // A parked call coming back to this phone never counts as ringing here.
  countedRinging_ = !(parkedCallRetrieval_ && incoming_);
  if (countedRinging_) {
    if (incoming_) services().sessions().addIncomingDL3Call();
    else services().sessions().addOutgoingDL3Call();
  }
  if (incoming_) {
    network().callHandler_Ringing(callHandler_);
    if (parkedCallRetrieval_) {
      services().playSound(CallServices::SoundCallWaiting, false, false);
    } else {
      playRinginSound();
      fireCallStatusChanged(CS_Ringing);
    }
  }
  if (isVoiceMailAddress(callInfo_.remoteAddress, services().voiceMailAddress()))
    callEventHandlers_.callHandlers(&ICallEventHandler::onCallIsVoiceMail);
}

// ---- Events ----

// Each answered call counts once among the logged calls, whichever of
// the answer and the activation tells it first.
void DL3CallController::onCallAnswered() {
  advLog("DL3 CALL ANSWERED");
  services().stopSound();
  fireCallStatusChanged(CS_Active);
  if (!countedLogged_) {
    countedLogged_ = true;
    services().sessions().addLoggedCall();
  }
  answered_ = true;
  uncountRinging();
  if (incoming_) parkedCallRetrieval_ = false;
}

void DL3CallController::onHold(int holdType) {
  advLog("DL3 CALL HELD");
  static constexpr CallStatus statusOf[] = {CS_HeldLocally, CS_HeldRemotely, CS_Parked, CS_HeldParked};
  if (holdType < 0 || holdType > 3) {
    VRQ_ASSERT(!"Unsupportted held state.");
    return;
  }
  fireCallStatusChanged(statusOf[holdType]);
}

void DL3CallController::uncountRinging() {
  if (!countedRinging_) return;
  countedRinging_ = false;
  if (incoming_) services().sessions().removeIncomingDL3Call();
  else services().sessions().removeOutgoingDL3Call();
}

void DL3CallController::closeLog() {
  PairedCallController::closeLog();
  if (countedLogged_) {
    countedLogged_ = false;
    services().sessions().removeLoggedCall();
  }
  uncountRinging();
}

void DL3CallController::onHangUp(int reason) {
  PairedCallController::onHangUp(reason);
  parkedCallRetrieval_ = false;
}

void DL3CallController::onCallDone() {
  advLog("DL3 CALL IS DONE");
  if (callHandler_ != nullptr) network().dl3call_Release(callHandler_);
  callHandler_ = nullptr;
  fireCallStatusChanged(CS_Done);
  closeLog();
  parkedCallRetrieval_ = false;
}

}  // namespace Controller
}  // namespace VRQ
