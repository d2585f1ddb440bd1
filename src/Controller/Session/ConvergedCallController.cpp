#include "Controller/Session/ConvergedCallController.h"

#include <ctime>

#include <kernel/thread.h>

#include "Controller/Calls/CallServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

Data::CallLogger::Time now() { return static_cast<Data::CallLogger::Time>(_time64(nullptr)); }


// The video statuses of the SIP call controller that the network's video
// states stand for; the last two come with a box.
constexpr unsigned kVideoStatusOfState[] = {12, 13, 9, 10, 11, 14, 15, 19, 20};

}  // namespace

ConvergedCallController::ConvergedCallController(CallServices& services, InSessionController* /*owner*/)
    : callServices_(services) {
  VRQ_TRACE_FUNCTION();
}

ConvergedCallController::~ConvergedCallController() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(0==callHandler_);
  // The library must not call a listener that is gone, nor keep the
  // reference of a call nobody follows any more.
  if (callHandler_ != nullptr) {
    callServices_.network().convCall_RegisterListener(callHandler_, nullptr);
    callServices_.network().convCall_Release(callHandler_);
    callHandler_ = nullptr;
  }
}

void ConvergedCallController::viewAttached() { VRQ_TRACE_FUNCTION(); }
void ConvergedCallController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void ConvergedCallController::toggleCamera(bool on) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SENDING CAMERA REQUEST");
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("toggleCamera called, but no call handler");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "sending Camera request to network layer, on=" << (on ? 1 : 0));
  callServices_.network().convCall_ToggleVideo(callHandler_, on);
}

void ConvergedCallController::endVideo() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "REQUEST END VIDEO");
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("endVideo called, but no call handler");
    return;
  }
  callServices_.network().convCall_EndVideo(callHandler_);
}

void ConvergedCallController::hangUp() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "HANGING UP THE CONVERGED CALL");
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("hangUp called, but no call handler");
    return;
  }
  callServices_.network().convCall_Hangup(callHandler_);
}

void ConvergedCallController::togglePreview() {
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("togglePreview called, but no call handler");
    return;
  }
  callServices_.network().convCall_TogglePreview(callHandler_);
}

void ConvergedCallController::updateVideoWindowSize() {
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("updateVideoWindowSize called, but no call handler");
    return;
  }
  callServices_.network().convCall_UpdateVideoWindowSize(callHandler_);
}

void ConvergedCallController::setVideoWindowSize(int size) {
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("setVideoWindowSize called, but no call handler");
    return;
  }
  callServices_.network().convcall_SetVideoWindowSize(callHandler_, size);
}

void ConvergedCallController::setWindows(Net::VideoWindows* windows) {
  windows_ = windows;
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("setWindows called, but no call handler: the windows wait for the call");
    return;
  }
  callServices_.network().convcall_SetWindows(callHandler_, windows);
}

void ConvergedCallController::fireVideoStatusChanged(unsigned status) {
  callEventHandlers_.callHandlers(&IConvCallEventHandler::onVideoStatusChanged, status);
}

void ConvergedCallController::fireNetworkMonitoringUpdated(int type, int value) {
  callEventHandlers_.callHandlers(&IConvCallEventHandler::onNetworkMonitoringUpdated, type, value);
}

void ConvergedCallController::onVideoStatus(int status) { fireNetworkMonitoringUpdated(5, status); }

int ConvergedCallController::getCallState() {
  if (onHold_) return 3;
  if (callHandler_ != nullptr) return answered_ ? 4 : getCallDirection();
  return 5;
}

int ConvergedCallController::getCallDirection() {
  if (callHandler_ == nullptr) return 0;
  return incoming_ ? 1 : 2;
}

void ConvergedCallController::onNewCall(Net::ConvergedCall* call, const Net::INewCallListener::CallDetails& details,
                                        int callLogId) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MAKING A NEW DL2 CALL");
  VRQ_ASSERT(0==callHandler_);
  callHandler_ = call;
  remoteParty_ = details.remoteParty;
  callServices_.network().convCall_RegisterListener(call, this);
  callServices_.network().convcall_SetWindows(call, windows_);
  convCallListeners_.callHandlers(&IConvCallListener::convCallBegins, details.incoming);
  callLogId_ = callLogId;
  incoming_ = details.incoming;
  answered_ = false;
}

void ConvergedCallController::onNewCall(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "ConvergedCallController received an unconverged call!");
}

void ConvergedCallController::onNewDL3Call(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "ConvergedCallController received a DL3 call!");
}

void ConvergedCallController::onNewCSTACall(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "ConvergedCallController received a CSTA call!");
}

void ConvergedCallController::onTransferRequest(Net::CallHandler*, const std::wstring&, const std::wstring&,
                                                unsigned, const Net::MlppResourcePriority&) {
  VRQ_TRACE_ERROR("onTransferRequest should never get called for DL!");
}

// A call without a call-log entry writes nothing to the log: an entry id of
// -1 names no entry.
void ConvergedCallController::onCallAnswered() {
  if (callLogId_ != -1) {
    Data::SessionLog& log = Data::SessionLog::instance();
    log.setCallStartTime(callLogId_, incoming_, now());
    log.setCallAnswered(callLogId_, true);
    callServices_.sessions().addLoggedCall();
  }
  convCallListeners_.callHandlers(&IConvCallListener::convCallAnswered);
  answered_ = true;
}

void ConvergedCallController::onCallDone() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Converged call done, controller going inactive.");
  Net::ConvergedCall* call = callHandler_;
  callHandler_ = nullptr;
  if (call != nullptr) callServices_.network().convCall_Release(call);
  convCallListeners_.callHandlers(&IConvCallListener::convCallEnds);
  if (callLogId_ == -1) return;
  Data::SessionLog& log = Data::SessionLog::instance();
  if (answered_) {
    callServices_.sessions().removeLoggedCall();
    log.setCallEndTime(callLogId_, incoming_, now());
  } else {
    log.setCallEndTime(callLogId_, incoming_, 0);
  }
  // The entry is closed: a late event must not count or close it again.
  callLogId_ = -1;
  answered_ = false;
}

void ConvergedCallController::onHangup(int reason) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ConvergedCallController::onHangUp reason: " << reason);
  switch (reason) {
    case Net::ICallEventListener::HUR_Cancel:
    case Net::ICallEventListener::HUR_Pickedup:
    case Net::ICallEventListener::HUR_LocalCancel:
    case Net::ICallEventListener::HUR_LocalBye:
      VRQ_TRACE(DbgMsg::AdvUserLogId, "Converged call hung up from remote end; hanging up this end.");
      if (callHandler_ != nullptr) callServices_.network().convCall_Hangup(callHandler_);
      break;
    case Net::ICallEventListener::HUR_Bye:
      break;
    default:
      VRQ_ASSERT_MSG(false, "hangup executed with a reason that is not handled (" << reason << ") doing nothing");
      break;
  }
}

void ConvergedCallController::onHoldEvent(bool onHold) {
  onHold_ = onHold;
  convCallListeners_.callHandlers(&IConvCallListener::convCallHoldEvent, onHold);
}

void ConvergedCallController::onVideoSizeChange(int size) {
  convCallListeners_.callHandlers(&IConvCallListener::convCallVideoSizeEvent, size);
}

void ConvergedCallController::onConvCallPartyChanged(const Net::RemotePartyInfo& party) {
  remoteParty_ = party;
  convCallListeners_.callHandlers(&IConvCallListener::convCallRemotePartyChanged, party);
  if (callLogId_ == -1 || !incoming_) return;
  std::wstring name = callServices_.sessions().findMatchingNickName(party);
  if (name.empty()) name = party.getNormalizedDisplayName(false, true);
  Data::SessionLog& log = Data::SessionLog::instance();
  log.setCallableUrl(callLogId_, FullSipAddress(party.getCallableURL(), party.getCallableURLProtocol()), incoming_);
  log.setCallDisplayName(callLogId_, incoming_, name);
  log.setAddress(callLogId_, FullSipAddress(party.getToMultimediaURL(), 0), incoming_);
}

bool ConvergedCallController::videoStatusOf(int state, unsigned& status) {
  if (state < 0 || state > 8) return false;
  status = kVideoStatusOfState[state];
  if (state == 7 || state == 8) {
    CallServices& s = callServices_;
    s.infoBox(s.text(state == 7 ? L"PREFERENCES_NOVIDEOCAMUSABLE" : L"PREFERENCES_NOVIDEOCAMCONNECTED"),
              s.text(L"PREFERENCES_NOVIDEOTITLELINE"), 3, 0);
  }
  return true;
}

void ConvergedCallController::onVideoStateChange(int state) {
  unsigned status = 0;
  if (!videoStatusOf(state, status)) {
    VRQ_TRACE_ERROR("ConvergedCallController::onVideoStateChange(): unrecognized status: " << state);
    return;
  }
  convCallListeners_.callHandlers(&IConvCallListener::convCallVideoEvent, static_cast<unsigned>(state));
  fireVideoStatusChanged(status);
}

void ConvergedCallController::onVideoStatusMessage(int state) {
  unsigned status = 0;
  if (!videoStatusOf(state, status)) {
    VRQ_TRACE_ERROR("CallControler::onVideoStatusMessage(): unrecognized status: " << state);
    return;
  }
  fireVideoStatusChanged(status);
}

void ConvergedCallController::onVideoDirectionChanged(int direction) {
  static constexpr unsigned statusOfDirection[] = {5, 7, 6, 8};
  if (direction < 0 || direction > 3) {
    VRQ_TRACE_ERROR("CallControler::onVideoDirectionChanged(): unrecognized direction: " << direction);
    return;
  }
  fireVideoStatusChanged(statusOfDirection[direction]);
}

}  // namespace Controller
}  // namespace VRQ
