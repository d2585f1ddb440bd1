#include "Controller/Session/PairedCallController.h"

#include <ctime>

#include <kernel/thread.h>

#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/CallTrace.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/SessionLog.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {
Data::CallLogger::Time callLogNow() { return static_cast<Data::CallLogger::Time>(_time64(nullptr)); }
}  // namespace

PairedCallController::PairedCallController(InSessionController* owner, ISessionListener* session,
                                           CallServices* services, const Kind& kind)
    : CallController(owner, session, services), kindOf_(kind), kind_(kind.controller) {}

PairedCallController::~PairedCallController() = default;

void PairedCallController::notImplemented(const std::string& what) const {
  VRQ_TRACE_ERROR(kind_ << "::" << what << " not implemented");
}

void PairedCallController::startCamera() { notImplemented("toggleCamera"); }
void PairedCallController::stopCamera() { notImplemented("endVideo()"); }
void PairedCallController::togglePreview() { notImplemented("togglePreview()"); }
void PairedCallController::setVideoWindowSize(int) { notImplemented("setVideoWindowSize"); }
void PairedCallController::onMuted(bool) { notImplemented("onMuted"); }
void PairedCallController::onVideoDirectionChanged(int) { notImplemented("onVideoDirectionChanged"); }
void PairedCallController::onVideoWindowSizeChanged(int) { notImplemented("onVideoWindowSizeChanged"); }
void PairedCallController::onVideoStatusMessage(int) { notImplemented("onVideoStatusMessage"); }
void PairedCallController::onVideoPaused(bool) { notImplemented("onVideoPaused"); }

void PairedCallController::onNewCall(Net::ConvergedCall*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, kind_ << " received a DL2 call!");
}

void PairedCallController::onNewCall(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, kind_ << " received an unconverged call!");
}

void PairedCallController::onNewDL3Call(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                                        int callLogId) {
  if (kindOf_.csta) {
    VRQ_ASSERT_MSG(false, kind_ << " received a DL3 call!");
    return;
  }
  advLog(details.incoming ? kindOf_.receivingLine : kindOf_.makingLine);
  takeCall(call, details, callLogId);
  onCallTaken(details);
}

void PairedCallController::onNewCSTACall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                                         int callLogId) {
  if (!kindOf_.csta) {
    VRQ_ASSERT_MSG(false, kind_ << " received a CSTA call!");
    return;
  }
  advLog(details.incoming ? kindOf_.receivingLine : kindOf_.makingLine);
  takeCall(call, details, callLogId);
  onCallTaken(details);
}

void PairedCallController::makeNewCall() {
  advLog(kindOf_.makingLine);
  MakeSessionParams params(false);
  showModalDialog(kindOf_.makeCallDialog, &params);
}

void PairedCallController::takeCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                                    int callLogId) {
  VRQ_ASSERT(0==callHandler_);
  callHandler_ = call;
  callLogId_ = callLogId;
  incoming_ = details.incoming;
  answered_ = false;
  logClosed_ = false;
  sendVideo_ = false;
  callStartLogged_ = false;
  callInfo_ = CallInfo();
  callInfo_.voiceMailCall = details.voiceMail;
  callInfo_.incoming = details.incoming;
  callInfo_.remoteAddress = details.remoteParty.getSipAddress();
  callInfo_.remoteUserAgent = details.remoteParty.getUserAgent();
  callInfo_.subject = details.autoRetrieved ? services().text(L"INSESSION_STATUS_AUTORETRIEVED") : details.subject;
  callInfo_.callLogId = callLogId;
  callInfo_.remoteOffersVideo = details.videoOffered;
  callInfo_.addressProtocol = details.remoteParty.getProtocol();
  callInfo_.firstCall = details.firstCall;
  alertInfo_ = details.alertInfo;
  if (details.relatedCall != nullptr) relatedCallHandler_ = details.relatedCall;
  fireNewCall(callInfo_);
  if (videoWindows_ != nullptr) network().callHandler_SetWindows(call, videoWindows_);
  services().sessions().registerCallEventListener(call, this);
}

void PairedCallController::onActivated(int, bool emergency) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, kindOf_.activationLine);
  Data::SessionLog& log = Data::SessionLog::instance();
  if (callStatus_ != CS_HeldLocally && callLogId_ != -1) {
    log.setCallStartTime(callLogId_, incoming_, callLogNow());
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

void PairedCallController::closeLog() {
  if (logClosed_) return;
  logClosed_ = true;
  // A call never answered keeps end time 0: an incoming one stays missed.
  if (callLogId_ != -1) Data::SessionLog::instance().setCallEndTime(callLogId_, incoming_, answered_ ? callLogNow() : 0);
}

void PairedCallController::onHangUp(int reason) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, kind_ << "::onHangUp reason: " << hangUpReasonToString(reason));
  services().stopSound();
  if (callHandler_ != nullptr) {
    releaseHandle(callHandler_);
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
}

}  // namespace Controller
}  // namespace VRQ
