#include "Controller/Session/DL3CallController.h"

#include <ctime>

#include "Controller/CallServices.h"
#include "Controller/CallStatus.h"
#include "Controller/MakeSessionParams.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

void advLog(const std::string& text) { VRQ_TRACE(DbgMsg::AdvUserLogId, text); }

Data::CallLogger::Time now() { return static_cast<Data::CallLogger::Time>(std::time(nullptr)); }

constexpr int kCurrentQuality = 2;
constexpr int kLowQuality = 1;

}  // namespace

DL3CallController::DL3CallController(InSessionController* owner, ISessionListener* session, CallServices* services)
    : CallController(owner, session, services) {}

DL3CallController::~DL3CallController() {
  VRQ_ASSERT(0==callHandler_);
  // Nothing may reach a listener that is gone.
  if (callHandler_ != nullptr) {
    network().callHandler_RegisterListener(callHandler_, nullptr);
    network().dl3call_Release(callHandler_);
    callHandler_ = nullptr;
  }
  uncountRinging();
  closeLog();
}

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
    network().dl3call_Activate(callHandler_, kCurrentQuality);
  } else if (isParkedStatus(callStatus_)) {
    if (services().sessions().isParkedCallRetrievalPossible()) {
      network().callHandler_RetrieveCall(callHandler_, kLowQuality);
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

void DL3CallController::makeNewCall() {
  advLog("MAKING A NEW DL3 CALL");
  MakeSessionParams params(false);
  showModalDialog(kMakeCallDialog, &params);
}

void DL3CallController::startCamera() { VRQ_TRACE_ERROR("DL3CallController::toggleCamera not implemented"); }
void DL3CallController::stopCamera() { VRQ_TRACE_ERROR("DL3CallController::endVideo() not implemented"); }
void DL3CallController::togglePreview() { VRQ_TRACE_ERROR("DL3CallController::togglePreview() not implemented"); }
void DL3CallController::setVideoWindowSize(int) {
  VRQ_TRACE_ERROR("DL3CallController::setVideoWindowSize not implemented");
}
void DL3CallController::setWindows(Net::VideoWindows* windows) { videoWindows_ = windows; }

// ---- New calls ----

void DL3CallController::onNewCall(Net::ConvergedCall*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "DL3CallController received a DL2 call!");
}
void DL3CallController::onNewCall(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "DL3CallController received an unconverged call!");
}
void DL3CallController::onNewCSTACall(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "DL3CallController received a CSTA call!");
}

void DL3CallController::onNewDL3Call(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                                     int callLogId) {
  advLog(details.incoming ? "RECEIVING A NEW DL3 CALL" : "MAKING A NEW DL3 CALL");
  VRQ_ASSERT(0==callHandler_);
  callHandler_ = call;
  parkedCallRetrieval_ = details.callPark;
  callLogId_ = callLogId;
  incoming_ = details.incoming;
  answered_ = false;
  sendVideo_ = false;
  callStartLogged_ = false;
  logClosed_ = false;
  countedLogged_ = false;

  callInfo_ = CallInfo();
  callInfo_.voiceMailCall = details.voiceMail;
  callInfo_.incoming = details.incoming;
  callInfo_.remoteAddress = details.remoteParty.getSipAddress();
  callInfo_.remoteUserAgent = details.remoteParty.getUserAgent();
  callInfo_.subject = details.autoRetrieved ? services().text(L"INSESSION_STATUS_AUTORETRIEVED") : details.subject;
  callInfo_.callLogId = callLogId;
  callInfo_.remoteOffersVideo = details.videoOffered;
  alertInfo_ = details.alertInfo;
  if (details.relatedCall != nullptr) relatedCallHandler_ = details.relatedCall;

  // A parked call coming back to this phone never counts as ringing here.
  countedRinging_ = !(parkedCallRetrieval_ && incoming_);
  if (countedRinging_) {
    if (incoming_) services().sessions().addIncomingDL3Call();
    else services().sessions().addOutgoingDL3Call();
  }
  fireNewCall(callInfo_);
  if (videoWindows_ != nullptr) network().callHandler_SetWindows(call, videoWindows_);
  else VRQ_TRACE_ERROR("DL3CallController::onNewDL3Call - callHandler is NULL");
  services().sessions().registerCallEventListener(call, this);
  if (incoming_) {
    network().callHandler_Ringing(call);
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

void DL3CallController::onActivated(int, bool emergency) {
  advLog("ACTIVATING A DL3 CALL");
  Data::SessionLog& log = Data::SessionLog::instance();
  if (callStatus_ != CS_HeldLocally && callLogId_ != -1) {
    log.setCallStartTime(callLogId_, incoming_, now());
    log.setCallAnswered(callLogId_, true);
  }
  services().stopSound();
  if (emergency) {
    emergencyCall_ = true;
    fireCallStatusChanged(CS_EmergencyActive);
    if (auto* session = dynamic_cast<InSessionController*>(owner_))
      services().sessions().activateEmergencyMode(static_cast<unsigned long>(session->getViewId()));
    else
      VRQ_ASSERT(0!="inSessionController");
  } else {
    fireCallStatusChanged(CS_Active);
  }
  if (hasRelatedCall()) fireCallStatusChanged(CS_ConsultationActive);
  answered_ = true;
}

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
  if (logClosed_) return;
  logClosed_ = true;
  if (callLogId_ != -1) Data::SessionLog::instance().setCallEndTime(callLogId_, incoming_, answered_ ? now() : 0);
  if (countedLogged_) {
    countedLogged_ = false;
    services().sessions().removeLoggedCall();
  }
  uncountRinging();
}

void DL3CallController::onHangUp(int reason) {
  advLog(std::string("DL3CallController::onHangUp reason: ") + hangUpReasonToString(reason));
  services().stopSound();
  if (callHandler_ != nullptr) {
    network().dl3call_Release(callHandler_);
    callHandler_ = nullptr;
  }
  const wchar_t* key = L"";
  switch (reason) {
    case Net::ICallEventListener::HUR_Timeout:
      services().playSound(CallServices::SoundBusy, true, false);
      key = L"INSESSION_STATUS_TIMEOUT";
      break;
    case Net::ICallEventListener::HUR_Cancel:
    case Net::ICallEventListener::HUR_Bye:
      services().playSound(CallServices::SoundCallDone, false, false);
      key = L"INSESSION_STATUS_FINISHED";
      break;
    case Net::ICallEventListener::HUR_LocalCancel: key = L"INSESSION_STATUS_REQUESTTERMINATED"; break;
    case Net::ICallEventListener::HUR_LocalBye:
    case Net::ICallEventListener::HUR_LocalDeclined:
    case Net::ICallEventListener::HUR_Ignored: key = L"INSESSION_STATUS_FINISHED"; break;
    case Net::ICallEventListener::HUR_MediaError: key = L"INSESSION_STATUS_MEDIAERROR"; break;
    case Net::ICallEventListener::HUR_Retrieved:
      closeAllowed_ = true;
      key = L"INSESSION_STATUS_RETRIEVED";
      break;
    case Net::ICallEventListener::HUR_Transferred:
      closeAllowed_ = true;
      key = L"INSESSION_STATUS_TRANSFERRED";
      break;
    default: break;
  }
  if (relatedCallHandler_ != nullptr) {
    network().callHandler_Release(relatedCallHandler_);
    relatedCallHandler_ = nullptr;
    closeAllowed_ = true;
  }
  closeLog();
  statusText_ = *key != L'\0' ? services().text(key) : std::wstring();
  fireCallStatusChanged(CS_Ended);
  if (reason != Net::ICallEventListener::HUR_Timeout) {
    if (modalDialogOpen_) {
      services().abortModalDialogs(owner_);
      endStatusDeferred_ = true;
    } else {
      fireCallStatusChanged(CS_Done);
    }
  }
  if (emergencyCall_) {
    emergencyCall_ = false;
    services().sessions().deactivateEmergencyMode();
  }
  statusText_.clear();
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

void DL3CallController::onMuted(bool) { VRQ_TRACE_ERROR("DL3CallController::onMuted not implemented"); }
void DL3CallController::onVideoDirectionChanged(int) {
  VRQ_TRACE_ERROR("DL3CallController::onVideoDirectionChanged not implemented");
}
void DL3CallController::onVideoWindowSizeChanged(int) {
  VRQ_TRACE_ERROR("DL3CallController::onVideoWindowSizeChanged not implemented");
}
void DL3CallController::onVideoStatusMessage(int) {
  VRQ_TRACE_ERROR("DL3CallController::onVideoStatusMessage not implemented");
}
void DL3CallController::onVideoPaused(bool) { VRQ_TRACE_ERROR("DL3CallController::onVideoPaused not implemented"); }

}  // namespace Controller
}  // namespace VRQ
