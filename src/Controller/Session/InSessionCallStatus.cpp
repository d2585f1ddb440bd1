// The session's side of its call: a new call, every status of it, the end
// that may close the session, and the small queries and commands of the
// window about the call.

#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/ParkListController.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/VRQException.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace Controller {

// Takes in a new call, incoming or outgoing, and needs an attached window, as the first assertion
// states. The three branches differ in the texts they send and in whether EventIncomingCall goes
// out, then meet at the feature records, which carry the direction in their local flag. An
// outgoing call with the subject "Budget" thus sends FeatureSubject active and local, then the
// subject itself, and last FeatureCall active and local.
void InSessionController::handleNewCall(const CallController::CallInfo& info) {
  VRQ_TRACE_FUNCTION_ARGS((info.incoming ? "incoming" : "outgoing"));
  VRQ_ASSERT(attachedViewId_ != -1);
  outgoingCall_ = !info.incoming;
  fireInfoKey(L"INSESSION_INFO_VOICECONVERSATION");
  VRQ_ASSERT(!converged_ || dl3_ || csta_);
  if (info.incoming && info.pickupCall) {
    // Kind 2 selects the target text and every other kind the group text; the offer's pickupText
    // is then formatted into it.
    const std::wstring key = info.pickupKind == 2 ? L"INSESSION_STATUS_RECEIVING_TARGET_PICKUPCALL"
                                                  : L"INSESSION_STATUS_RECEIVING_GROUP_PICKUPCALL";
    const std::wstring status = VRQ::formatString(text(key), info.pickupText);
    fireSessionStatusChanged(status);
    callDisplayStatusChanged(status);
    consumerStatus2Changed(text(L"INSESSION_STATUS_PHONEPICKUPRINGING"));
    CallController* call = getCallController();
    VRQ_ASSERT_MSG(getCallController(), "a pickup call doesn't have controller");
    // While the call is only offered, its states are not the session's.
    if (call != nullptr) {
      // Leaving these two lists keeps onCallStatusChanged and onAudioQualityChanged quiet for the
      // offer. The entry in newCallHandlers_ stays, so the controller can still report the
      // takeover, and onPickupTakenOver restores exactly these two subscriptions.
      if (call->callEventHandlers_.contains(this)) call->callEventHandlers_.remove(this);
      if (call->audioQualityChangedHandlers_.contains(this)) call->audioQualityChangedHandlers_.remove(this);
    }
    eventStatusChanged(EventIncomingCall);
  } else if (info.incoming) {
    fireStatusKey(L"INSESSION_STATUS_RECEIVINGCALL");
    callDisplayStatusChanged(text(L"INSESSION_CALLSTATUS_INCOMINGCALL"));
    consumerStatus2Changed(text(L"INSESSION_STATUS_PHONERINGING"));
    eventStatusChanged(EventIncomingCall);
  } else {
    fireStatusKey(L"INSESSION_STATUS_CALLING");
    callDisplayStatusChanged(text(L"INSESSION_CALLSTATUS_CALLING"));
    consumerStatus2Changed(text(L"INSESSION_STATUS_CALLING2"));
  }
  // An empty subject still sends a record, with active false, so that listeners don't keep the
  // subject feature of an earlier call switched on.
  feature(FeatureSubject, !info.subject.empty(), outgoingCall_);
  feature(FeaturePrecedence, false, false);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onSessionSubjectChanged, info.subject);
  // Stored before the notification below, so that a listener asking getMultimediaFeaturesSupport()
  // in response reads this call's value.
  multimediaCapable_ = info.multimediaCapable;
  notifyEnabledFeaturesChanged();
  feature(FeatureCall, true, outgoingCall_);
}

// The offer taken over, the session follows the call again: its status
// leaves the offer's text for the pickup's and then the call's.
void InSessionController::onPickupTakenOver() {
  VRQ_TRACE_FUNCTION();
  CallController* call = getCallController();
  // Without a controller handleNewCall had nothing to unsubscribe, so there is nothing to restore.
  if (call == nullptr) return;
  if (!call->callEventHandlers_.contains(this)) call->callEventHandlers_.add(this);
  if (!call->audioQualityChangedHandlers_.contains(this)) call->audioQualityChangedHandlers_.add(this);
}

// Translates each call status into texts, feature records and event codes for the window; a status
// without a case changes nothing. The assertion excludes a paired-phone session that is neither
// DL3 nor CSTA. CS_Done is the one case that goes on to decide whether the session stops.
void InSessionController::onCallStatusChanged(CallController::CallStatus status) {
  VRQ_TRACE_FUNCTION_ARGS(callStatusName(status));
  VRQ_ASSERT(!converged_ || dl3_ || csta_);
  switch (status) {
    case CS_Ringing:
    case CS_PickupOffered:
      feature(FeaturePrecedence, false, false);
      break;
    case CS_PickingUp: {
      CallController* call = getCallController();
      VRQ_ASSERT_MSG(getCallController(), "no call controller for pickingup call");
      // The pickup text is read from the controller, because the session keeps no copy of the info
      // given to handleNewCall.
      if (call != nullptr)
        fireSessionStatusChanged(VRQ::formatString(text(L"CALL_PICKUP_RETRIEVING"), call->getCallInfo().pickupText));
      break;
    }
    case CS_EmergencyActive:
      // The mode is stored before it is announced, since onModeChanged carries no value and
      // handlers have to read getControllerMode(). The flags converged_, dl3_ and csta_ keep
      // describing the kind the session was built with.
      controllerMode_ = ModeEmergency;
      fireModeChanged();
      // An active emergency call is an active call.
      [[fallthrough]];
    case CS_Active:
      feature(FeatureSubject, false, false);
      feature(FeaturePrecedence, true, false);
      // A pending timer means a temporary status is on display. Clearing here would cut it short,
      // and onStatusTimer empties the session status anyway when the time is up.
      if (statusTimer_ == nullptr) {
        fireSessionStatusChanged(L"");
        consumerStatus1Changed(L"");
      }
      callDisplayStatusChanged(text(L"INSESSION_CALLSTATUS_ACTIVECALL"));
      consumerStatus2Changed(text(L"INSESSION_STATUS_INCALL"));
      eventStatusChanged(EventActive);
      break;
    case CS_HeldLocally:
    case CS_HeldParked:
    case CS_HeldRemotely: {
      // A local and a parked hold share one text and only a remote hold has its own; the event
      // code is the same for all three.
      const std::wstring held =
          text(status == CS_HeldRemotely ? L"INSESSION_STATUS_CALLHELDREMOTELY" : L"INSESSION_STATUS_CALLHOLD");
      fireSessionStatusChanged(held);
      consumerStatus1Changed(held);
      eventStatusChanged(EventHeld);
      // Without this a running timer would blank the hold text. With a temporary status shown at 0
      // ms and a hold at 500 ms, onStatusTimer would empty the line at 2000 ms although the call
      // is still held.
      cancelStatusTimer();
      break;
    }
    case CS_Ended:
    case CS_OutgoingFailed: {
      // Asks for the judging controller so that DL3 and CSTA calls supply their hang-up details
      // too; with no controller the session status keeps its last text.
      if (CallController* call = judgingCallController()) fireSessionStatusChanged(call->getHangupDetails());
      // A call that failed is over as much as one that ended: its lines no
      // longer say it is calling. Nor is an ended call held or muted: the
      // hang-up's own unmute (told to the mute buttons) would otherwise
      // leave "microphone on" above "ended", even on a call never answered.
      callDisplayStatusChanged(text(L"INSESSION_CALLSTATUS_ENDEDCALL"));
      consumerStatus1Changed(L"");
      consumerStatus2Changed(text(L"INSESSION_STATUS_ENDED"));
      // A failed outgoing call sends only EventCallDone (31), while an ended call sends 23, 21 and
      // 31 in that order.
      if (status == CS_OutgoingFailed) {
        eventStatusChanged(EventCallDone);
        break;
      }
      eventStatusChanged(EventCallEnd);
      eventStatusChanged(EventUnmuted);
      eventStatusChanged(EventCallDone);
      cancelStatusTimer();
      break;
    }
    case CS_Muted:
      consumerStatus1Changed(text(L"INSESSION_STATUS_CALLMUTED"));
      eventStatusChanged(EventMuted);
      break;
    case CS_Unmuted:
      consumerStatus1Changed(text(L"INSESSION_STATUS_CALLUNMUTED"));
      eventStatusChanged(EventUnmuted);
      break;
    case CS_Parked:
      fireStatusKey(L"INSESSION_STATUS_CALLPARKED");
      cancelStatusTimer();
      break;
    case CS_RetrievingParked:
      fireStatusKey(L"INSESSION_STATUS_RETRIEVING_CALL");
      break;
    case CS_Done:
      onCallDone();
      break;
    case CS_Preempted:
      fireStatusKey(L"INSESSION_STATUS_PREEMPTED");
      eventStatusChanged(EventPreempted);
      break;
    default:
      break;
  }
}

// Only an active instant-message conversation counts as use, so a session without an
// instant-message controller, such as a docked one, answers false.
bool InSessionController::sessionInUse() {
  if (InstantMessageController* im = getInstantMessageController())
    if (im->inActiveIM()) return true;
  // Collaborations do not reach sessions yet: none keeps one in use.
  return false;
}

// Puts the window back to a conversation without a call, then decides whether the session stops.
// The listeners get the reset before any stop is triggered.
void InSessionController::onCallDone() {
  fireInfoKey(L"INSESSION_INFO_CONVERSATION");
  feature(FeatureCall | FeatureVideo, false, false);
  feature(FeatureSubject, true, false);
  feature(FeaturePrecedence, true, true);
  eventStatusChanged(EventCallDone);
  // These defaults hold when no SIP, DL3 or CSTA controller exists: the call doesn't object to
  // closing and doesn't count as preempted.
  bool mayClose = true;
  bool preempted = false;
  if (CallController* call = judgingCallController()) {
    mayClose = call->canCloseSession();
    preempted = call->isCallPreempted();
  }
  // A party address with this parameter permits closing even when canCloseSession() said no; an
  // active conversation can still keep the session open.
  const bool callPark = getRemotePartyInfo().getSipAddress().find(L"service=callpark") != std::wstring::npos;
  const bool closeNow = callPark || mayClose;
  // With mayClose true and an active conversation, an ordinary call leaves the session open but a
  // preempted one stops it. Preemption only overrides the conversation: if mayClose and callPark
  // are both false, the session stays unless waitingForCallEnd_ is set.
  if (waitingForCallEnd_ || (closeNow && (preempted || !sessionInUse()))) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Call is done, triggering session to stop.");
    waitingForCallEnd_ = false;
    // The wait for the call is over by now, but a pending wait for a collaboration or for the
    // message session to close holds the stop back.
    if (!waitingForCollabEnd_ && !waitingForIMClose_) triggerStopSession();
  }
}

void InSessionController::onCallIsVoiceMail() {
  VRQ_TRACE_FUNCTION();
  controllerMode_ = ModeVoiceMail;
  fireModeChanged();
}

void InSessionController::onAudioQualityChanged(int quality) {
  VRQ_TRACE_FUNCTION_ARGS(quality);
  // Only 0 and 1 produce an event; another value is traced and leaves the window's last quality
  // indication alone.
  if (quality == 0) eventStatusChanged(EventQualityLow);
  if (quality == 1) eventStatusChanged(EventQualityHigh);
}

void InSessionController::onNetworkMonitoringUpdated(int type, int value) {
  if (type == 5) fireVideoStreamStatus(value);
}

void InSessionController::onCallCountChange(int count) { VRQ_TRACE_FUNCTION_ARGS(count); }
void InSessionController::onCallParkRefresh() { VRQ_TRACE_FUNCTION(); }
void InSessionController::onCallSuspended(int suspended) { VRQ_TRACE_FUNCTION_ARGS(suspended); }

// Picks this session's record out of the batch by comparing call handles, feeds the first match to
// the controller and returns. A plain paired-phone controller takes only the video status; a
// session with neither controller ignores the batch.
void InSessionController::onMonitoringDataAvailable(std::vector<MonitoringData> data) {
  CallController* call = converged_ && dl3_ ? dl3CallController_.get() : callController_.get();
  if (call != nullptr) {
    VRQ::Net::CallHandler* handle = call->getCallHandler();
    for (const MonitoringData& record : data) {
      if (record.call != handle) continue;
      call->onVoiceActivity(record.voiceActivityLocal, record.voiceActivityRemote);
      call->onSignalLoss(record.signalLoss);
      call->onVideoStatus(record.videoStatus);
      // The level readings are passed on only while the controller has them enabled; voice
      // activity, signal loss and video status go through regardless.
      if (call->levelUpdatesEnabled()) {
        call->onSpeakersLevel(record.speakerLevel);
        call->onMicrophoneLevel(record.microphoneLevel);
      }
      return;
    }
  } else if (convergedCallController_) {
    VRQ::Net::ConvCallHandler* handle = convergedCallController_->getConvCallHandler();
    for (const MonitoringData& record : data) {
      if (record.convCall != handle) continue;
      convergedCallController_->onVideoStatus(record.videoStatus);
      return;
    }
  }
}

bool InSessionController::inActiveCall() {
  // The plain paired-phone controller isn't a CallController, so all converged kinds are asked
  // through the listener interface they share.
  if (converged_) {
    INewCallListener* call = sessionCallListener();
    return call != nullptr && call->isCallAlive();
  }
  CallController* call = getCallController();
  return call != nullptr && call->inActiveCall();
}

bool InSessionController::inParkedCall() {
  // Needs no branch on the mode, because sessionCallListener() already picks the controller that
  // fits; with none present the answer is false.
  INewCallListener* call = sessionCallListener();
  return call != nullptr && call->isCallParked();
}

bool InSessionController::isRemotePartyInParkListWindow() {
  IParkList* parkList = services().sessions().getParkListController();
  return parkList != nullptr && parkList->isRemotePartyParked(remotePartyInfo_);
}

void InSessionController::findAndSelectParkedCall() {
  VRQ_TRACE_FUNCTION();
  // With no park list controller nothing is selected, just as the query above then answers false.
  IParkList* parkList = services().sessions().getParkListController();
  if (parkList != nullptr) parkList->findAndSelectParkedCall(remotePartyInfo_);
}

// A paired-phone session has no mute of its own here.
void InSessionController::onMute() {
  VRQ_TRACE_FUNCTION();
  CallController* call = getCallController();
  if (call != nullptr) call->onMuteCommand();
}

bool InSessionController::hasAdHoc() {
  return (getEnabledFeatures() & VRQ::Data::ServicePackage::AdHocConference) != 0;
}

}  // namespace Controller
}  // namespace VRQ
