#include "Controller/Session/CSTACallController.h"

#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/CallTrace.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

CSTACallController::CSTACallController(InSessionController* owner, ISessionListener* session,
                                       CallServices* services)
    : PairedCallController(owner, session, services,
                           {"CSTACallController", true, "RECEIVING A NEW CSTA-MODE CALL",
                            "MAKING A NEW CSTA-MODE CALL", "ACTIVATE A CSTA-MODE CALL", kCstaMakeCallDialog}) {}

CSTACallController::~CSTACallController() {
  VRQ_ASSERT(0==callHandler_);
  // Nothing may reach a listener that is gone.
  if (callHandler_ != nullptr) {
    network().callHandler_RegisterListener(callHandler_, nullptr);
    network().callHandler_Release(callHandler_);
    callHandler_ = nullptr;
  }
  closeLog();
}

void CSTACallController::releaseHandle(Net::CallHandler* call) { network().callHandler_Release(call); }

void CSTACallController::hangUp() {
  advLog("CSTA CALL HUNG UP");
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("hangUp called, but no call handler");
    return;
  }
  network().cstacall_Hangup(callHandler_);
}

// The phone has no decline with a reason: the call is simply ended.
void CSTACallController::declineCall(bool /*askReason*/) {
  advLog("CSTA-MODE CALL DECLINED");
  if (noCallHandler()) return;
  Data::SessionLog::instance().setCallAnswered(callInfo_.callLogId, true);
  network().cstacall_Hangup(callHandler_);
}

void CSTACallController::startConference() {
  Net::ConferenceParams params;
  fillConferenceParams(params, true);
  network().startCSTAConference(params);
}

void CSTACallController::onConferenceCommand() {
  if (callCount_ < 2) {
    makeNewCall();
    return;
  }
  startConference();
}

void CSTACallController::makeConference(const std::vector<Net::CallHandler*>& calls) {
  advLog("MAKING A CSTA-MODE CONFERENCE");
  if (!calls.empty() && callCount_ > 1) startConference();
}

void CSTACallController::onCallTaken(const Net::INewCallListener::CallDetails& details) {
  if (incoming_) {
    playRinginSound();
    fireCallStatusChanged(CS_Ringing);
  }
  const std::wstring voiceMail = Data::PreferencesManager::instance().getVoiceMailPrefs().getPhoneNumber();
  if (!voiceMail.empty() && details.remoteParty.getCallableURL() == voiceMail)
    callEventHandlers_.callHandlers(&ICallEventHandler::onCallIsVoiceMail);
}

void CSTACallController::onCallAnswered() {
  advLog("CSTA-MODE CALL ANSWERED");
  services().stopSound();
  fireCallStatusChanged(CS_Active);
  answered_ = true;
}

void CSTACallController::onHold(int holdType) {
  advLog("CSTA-MODE CALL HELD");
  advLog("CSTACallController::onHold, holdType=" + std::to_string(holdType));
  if (holdType == Net::ICallEventListener::HeldLocally) {
    fireCallStatusChanged(CS_HeldLocally);
  } else if (holdType == Net::ICallEventListener::HeldRemotely) {
    fireCallStatusChanged(CS_HeldRemotely);
  } else {
    VRQ_ASSERT(!"Unsupportted held state.");
  }
}

void CSTACallController::onActivationFailed(int kind) {
  const bool restore = kind == 4;
  services().infoBox(
      services().text(restore ? L"CSTACALLVIEW_RESTORE_REQUIRED_MSG" : L"CSTACALLVIEW_ACTIVATION_FAILED_MSG"),
      services().text(restore ? L"CSTACALLVIEW_RESTORE_REQUIRED_TITLE" : L"CSTACALLVIEW_ACTIVATION_FAILED_TITLE"), 3,
      0);
}

}  // namespace Controller
}  // namespace VRQ
