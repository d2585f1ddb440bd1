#include "Controller/Calls/CallController.h"

#include "Controller/SessionRouting/CallEventProxy.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/CallTrace.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/TimerScheduler.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SipAddress.h"
#include "vrqdata/SessionLog.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

CallController::CallController(IController* owner, ISessionListener* session, CallServices* services)
    : owner_(owner),
      sessionListener_(session),
      services_(services != nullptr ? services : &ClientContext::current().calls()),
      timerScheduler_(std::make_unique<TimerScheduler>()) {
  services_->watchRecents(this, true);
}

// The scheduler goes first: it cancels the pending hang-up and DTMF timers.
// The call may outlive the controller (another owner still holds it, or its
// last report is on its way after the hang-up): nothing of the library may
// reach the controller any more.
CallController::~CallController() {
  // A call still up when the client ends in order (its windows closed by a
  // termination request, say) ends here: its log entry gets its end as a
  // hang-up would give it. One that never connected keeps none.
  if (callHandler_ != nullptr && callStartLogged_) services_->setCallEndTime(callInfo_.callLogId, logReceived(), true);
  services_->watchRecents(this, false);
  timerScheduler_.reset();
  const bool proxied = CallEventProxy::forget(this);
  for (Net::CallHandler* call : {callHandler_, hungUpCall_}) {
    if (call == nullptr) continue;
    if (!proxied) network().callHandler_RegisterListener(call, nullptr);
    network().callHandler_RegisterMediaListener(call, nullptr);
    network().callHandler_Release(call);
  }
  if (relatedCallHandler_ != nullptr) network().callHandler_Release(relatedCallHandler_);
}

Net::INetwork& CallController::network() { return services_->network(); }

bool CallController::noCallHandler() {
  if (callHandler_ != nullptr) return false;
  VRQ_TRACE_ERROR("no callhandler available");
  return true;
}

Timer* CallController::schedule(void (CallController::*member)(), long ms) {
  ACE_Time_Value delay;
  delay.msec(ms);
  return timerScheduler_->schedule(bindToLife(life_, this, member), services_->mainQueue(), delay);
}

void CallController::cancelTimer(Timer*& timer) {
  if (timer == nullptr) return;
  timerScheduler_->cancel(timer);
  timer = nullptr;
}

// ---- Statuses ----

void CallController::fireCallStatusChanged(CallStatus status) {
  VRQ_TRACE(DbgMsg::EntryId, std::string("call status ") + callStatusName(status));
  previousCallStatus_ = callStatus_;
  callStatus_ = status;
  callEventHandlers_.callHandlers(&ICallEventHandler::onCallStatusChanged, status);
}

void CallController::fireNewCall(const CallInfo& info) {
  callStatus_ = CS_None;
  previousCallStatus_ = CS_None;
  newCallHandlers_.callHandlers(&INewCallHandler::handleNewCall, info);
}

int CallController::getCallState() {
  const int s = callStatus_;
  if (s == CS_None) return 0;
  if (s >= 1 && s <= 5) return callInfo_.incoming ? 1 : 2;
  switch (s) {
    case CS_HeldLocally:
    case CS_HeldRemotely:
    case CS_Parked:
    case CS_HeldParked:
    case CS_RetrievingParked:
      return 3;
    case CS_Ended:
    case CS_Done:
      return 5;
    case CS_Preempted:
      return 6;
    default:
      break;
  }
  if (s > CS_Preempted || s < 0) {
    VRQ_TRACE_ERROR("Assertion failed: false (New call state category could not be determined)");
    return 0;
  }
  return 4;
}

int CallController::getCallDirection() {
  if (!isCallAlive()) return 0;
  return callInfo_.incoming ? 1 : 2;
}

Net::MlppResourcePriority CallController::getCallPriority() {
  return isCallAlive() ? callInfo_.priority : Net::MlppResourcePriority(-1);
}

bool CallController::inActiveCall() const {
  return callStatus_ != CS_PickupOffered && callStatus_ != CS_Ended && callStatus_ != CS_Done &&
         callStatus_ != CS_EndedAwaitingClose;
}

bool CallController::canCloseSession() {
  if (inActiveCall()) return false;
  if (static_cast<int>(services_->sessions().getAllSessions().size()) > services_->lingeringSessionsLimit())
    return true;
  if (endedByPreemption_) return true;
  if (callInfo_.incoming && !preempted_) return true;
  if (closeAllowed_) return true;
  if (services_->hangupClose()) return true;
  return services_->skinMode() == 1;
}

bool CallController::isClickToCall() {
  if (sessionListener_ == nullptr) return false;
  return sessionListener_->getRemotePartyInfo().getUserInfo().find(L"kw_service=c2c") != std::wstring::npos;
}

void CallController::refreshCallSessions() {
  INewCallListener* self = this;
  for (ISessionListener* session : services_->sessions().getAllSessions()) {
    INewCallListener* listener = session->getNewCallListener();
    if (listener != nullptr && listener != self) listener->onSessionRefresh();
  }
}

void CallController::onCallCountChange(int count) {
  callCount_ = count;
  callEventHandlers_.callHandlers(&ICallEventHandler::onCallCountChange, count);
}

void CallController::onCallSuspended(bool suspended) {
  callEventHandlers_.callHandlers(&ICallEventHandler::onCallSuspended, suspended ? 1 : 0);
}

// ---- New calls ----

bool CallController::takesMultimedia(const Net::RemotePartyInfo& party) {
  return party.haveToMultimediaURL() || party.getSipAddressForIM().getProtocol() != 2;
}

void CallController::onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                               int callLogId) {
  VRQ_TRACE_FUNCTION();
  if (call == nullptr) VRQ_TRACE_ERROR("Assertion failed: call");
  if (callHandler_ != nullptr) network().callHandler_Release(callHandler_);
  callHandler_ = call;
  callInfo_ = CallInfo();
  callInfo_.voiceMailCall = details.voiceMail;
  callInfo_.incoming = details.incoming;
  callInfo_.logAsIncoming = details.logAsIncoming;
  callInfo_.remoteAddress = details.remoteParty.getSipAddress();
  callInfo_.remoteUserAgent = details.remoteParty.getUserAgent();
  callInfo_.videoAllowed = details.videoAllowed;
  alertInfo_ = details.alertInfo;
  if (details.incoming) {
    callInfo_.priority = details.priority;
  } else {
    callInfo_.requestedPriority = details.priority;
    callInfo_.priority = Net::MlppResourcePriority(-1);
  }
  callInfo_.subject = details.autoRetrieved ? services_->text(L"INSESSION_STATUS_AUTORETRIEVED") : details.subject;
  callInfo_.callLogId = callLogId;
  callInfo_.remoteOffersVideo = details.videoOffered;
  callInfo_.remoteSendsVideo = details.videoAllowed;
  callInfo_.postConnectDigits = details.automatedDtmf;
  callInfo_.multimediaCapable = takesMultimedia(details.remoteParty);
  callStartLogged_ = false;
  postConnectDigitsSent_ = false;
  mailboxCancelled_ = false;
  pickupEnded_ = false;
  if (details.relatedCall != nullptr) relatedCallHandler_ = details.relatedCall;
  if (call != nullptr) network().callHandler_RegisterMediaListener(call, this);
  fireNewCall(callInfo_);
  if (call != nullptr) services_->sessions().registerCallEventListener(call, this);
  if (!details.incoming) return;

  if (call != nullptr) network().callHandler_Ringing(call);
  if (details.callPark) {
    services_->playSound(CallServices::SoundCallWaiting, false, false);
  } else {
    playRinginSound();
    fireCallStatusChanged(CS_Ringing);
  }
  const int autoAnswer = services_->autoAnswer();
  if (autoAnswer > 0) {
    services_->mainQueue()->push_back(bindToLife(life_, this, &CallController::onAnswerCommand), 5);
    if (autoAnswer == 2) {
      cancelTimer(hangUpTimer_);
      hangUpTimer_ = schedule(&CallController::onHangUpTimer, 5000);
    }
  }
}

// The ring tone: the precedence tones play whatever the preferences say; a
// second call rings with the call-waiting tone unless Telvox mode 2 rings
// every call as a first one.
void CallController::playRinginSound() {
  services_->setSoundVolume(ringVolume_);
  if (services_->isPrecedenceCall(callInfo_.priority)) {
    const bool first = services_->sessions().activeCallCount() < 2;
    services_->playSound(first ? CallServices::SoundPrecedenceRingin : CallServices::SoundPrecedenceCallWaiting,
                         true, true);
    return;
  }
  const bool first = services_->sessions().activeCallCount() < 2 || services_->telvoxMode() == 2;
  // The alert information's distinctive tone comes first, then the
  // contact's own ring tone.
  std::wstring file;
  bool loop = !callInfo_.pickupCall;
  bool device = false;
  if (services_->distinctiveTone(alertInfo_, first, file, loop, device)) {
    services_->playSoundFile(file, loop, device);
    return;
  }
  if (!first) {
    services_->playSound(CallServices::SoundCallWaiting, loop && !services_->callWaitingToneOnce(), false);
    return;
  }
  const std::wstring address =
      sessionListener_ != nullptr ? sessionListener_->getRemotePartyInfo().getCallableURL() : callInfo_.remoteAddress;
  const std::wstring contactTone = services_->contactRingTone(address, isPhoneUser(address));
  if (!contactTone.empty()) {
    services_->playSoundFile(contactTone, loop, false);
    return;
  }
  services_->playSound(callInfo_.pickupCall ? CallServices::SoundCallPickup : CallServices::SoundRingin, loop, false);
}

void CallController::onSessionRefresh() {
  if (callStatus_ == CS_Ringing && callInfo_.incoming) playRinginSound();
}

void CallController::onRinging(bool flag) {
  VRQ_TRACE_FUNCTION();
  if (flag) {
    services_->stopSound();
  } else {
    const bool precedence = services_->isPrecedenceCall(callInfo_.requestedPriority);
    services_->playSound(precedence ? CallServices::SoundPrecedenceRingback : CallServices::SoundRingback, true,
                         precedence);
  }
  fireCallStatusChanged(CS_Ringing);
}

void CallController::onPrackTransaction(bool started) {
  if (started) {
    fireCallStatusChanged(CS_PrackStarted);
  } else {
    fireCallStatusChanged(CS_PrackCompleted);
    fireCallStatusChanged(CS_Ringing);
  }
}

void CallController::makeNewCall(int purpose) {
  advLog("MAKING A NEW CALL");
  MakeSessionParams params(purpose != 0);
  showModalDialog(kMakeCallDialog, &params);
}

// ---- Answering and refusing ----

void CallController::onAnswerCommand() {
  advLog("CALL ANSWERED");
  if (noCallHandler()) return;
  services_->abortModalDialogs(owner_);
  sendVideo_ = services_->autoTransmitVideo();
  services_->stopSound();
  network().callHandler_Answer(callHandler_, sendVideo_, services_->deskPhoneActive(), false, L"");
}

void CallController::onAnswerWithCamCommand() {
  if (noCallHandler()) return;
  services_->stopSound();
  sendVideo_ = true;
  network().callHandler_Answer(callHandler_, sendVideo_, services_->deskPhoneActive(), true, L"");
}

bool CallController::answerRingingCall() {
  if (!isCallAlive() || callStatus_ != CS_Ringing || !callInfo_.incoming) return false;
  onAnswerCommand();
  return true;
}

bool CallController::ignoreRingingCall() {
  if (!isCallAlive() || callStatus_ != CS_Ringing || !callInfo_.incoming) return false;
  ignore();
  return true;
}

void CallController::ignore() {
  advLog("CALL IGNORED");
  if (noCallHandler()) return;
  if (services_->ignoreButtonStopsRingTone()) {
    services_->stopSound();
    return;
  }
  network().callHandler_Ignore(callHandler_, services_->ignoreButtonDeclines());
}

void CallController::declineCall(bool askReason) {
  advLog("CALL DECLINED");
  if (noCallHandler()) return;
  DeclineReason reason;
  if (askReason) {
    const int result = showModalDialog(kDeclineDialog, &reason);
    if (result == kDialogCancel || result == -1) return;
    if (reason.reason.size() > reason.maxLength) reason.reason.resize(reason.maxLength);
  }
  if (callStatus_ != CS_Ringing || callHandler_ == nullptr) return;
  services_->setCallHandled(callInfo_.callLogId);
  network().callHandler_Decline(callHandler_, reason.reason);
}

void CallController::redirectCall() {
  advLog("CALL REDIRECTED");
  if (noCallHandler()) return;
  MakeSessionParams target;
  const int result =
      showModalDialog(services_->redirectWithQuickDials() ? kRedirectQuickDialDialog : kRedirectDialog, &target);
  if (!inActiveCall() || result != kRedirectChosen || target.targets.empty() || callHandler_ == nullptr) return;
  services_->setCallHandled(callInfo_.callLogId);
  network().callHandler_Redirect(callHandler_, target.targets.front());
}

void CallController::replyWithIM() {
  if (sessionListener_ == nullptr) return;
  services_->activateIM(sessionListener_->getRemotePartyInfo().getSipAddressForIM().getFullSipAddress());
}

bool CallController::isAnswerButtonAllowed() {
  const int mode = services_->telvoxMode();
  const bool firstCall = services_->sessions().activeCallCount() == 0 && mode == 3;
  // Every desk phone of the user rings: the phone answers, not the client.
  const bool deskPhone = services_->deskPhoneInstance() == L"ALL" && mode == 6;
  advLog(std::string("answer button: first-call restriction ") + (firstCall ? "1" : "0") +
         ", desk-phone restriction " + (deskPhone ? "1" : "0"));
  return !firstCall && !deskPhone;
}

void CallController::onCallAnswered() { VRQ_TRACE_FUNCTION(); }

// ---- Activation and party changes ----

void CallController::onActivated(int quality, bool emergency) {
  advLog("ACTIVATING A CALL");
  if (!callStartLogged_) {
    services_->setCallStartTime(callInfo_.callLogId, logReceived());
    callStartLogged_ = true;
  }
  if (callInfo_.incoming) services_->setCallHandled(callInfo_.callLogId);
  if (quality == 0 || quality == 1) {
    audioQuality_ = quality;
  } else if (quality != 2) {
    VRQ_TRACE_ERROR("audio quality not supported " + std::to_string(quality));
  }
  audioQualityChangedHandlers_.callHandlers(&IAudioQualityChangedHandler::onAudioQualityChanged, audioQuality_);
  services_->stopSound();
  if (emergency) {
    fireCallStatusChanged(CS_EmergencyActive);
    emergencyCall_ = true;
    services_->sessions().activateEmergencyMode(sessionViewId_);
  } else {
    fireCallStatusChanged(CS_Active);
    if (relatedCallHandler_ != nullptr) fireCallStatusChanged(CS_ConsultationActive);
  }
  if (callInfo_.voiceMailCall && !postConnectDigitsSent_) {
    postConnectDigitsSent_ = true;
    const int mode = services_->telvoxMode();
    // A call forwarded away from the voice-mail service before it answered
    // must not hear the user's mailbox password.
    if ((mode == 0 || mode == 4 || mode == 5) && !mailboxCancelled_)
      sendDTMFTonesFromString(L",,," + services_->mailboxId() + services_->mailboxPassword());
  }
  if (!callInfo_.postConnectDigits.empty() && !postConnectDigitsSent_) {
    sendDTMFTonesFromString(callInfo_.postConnectDigits);
    postConnectDigitsSent_ = true;
  }
  refreshCallSessions();
}

void CallController::onActivationFailed(int kind) {
  VRQ_TRACE(DbgMsg::EntryId, "error:" + std::to_string(kind));
  const wchar_t* text = L"CALLVIEW_ACTIVATION_FAILED_MSG";
  const wchar_t* title = L"CALLVIEW_ACTIVATION_FAILED_TITLE";
  if (kind == 2) {
    text = L"CALLVIEW_AUDIO_IN_USE_MSG";
    title = L"CALLVIEW_AUDIO_IN_USE_TITLE";
  } else if (kind == 3) {
    text = L"CALLVIEW_CONFIG_RUNNING_MSG";
    title = L"CALLVIEW_CONFIG_RUNNING_TITLE";
  }
  services_->infoBox(services_->text(text), services_->text(title), 3, 0);
}

void CallController::onCallPartyChanged(const Net::RemotePartyInfo& updated) {
  VRQ_TRACE(DbgMsg::EntryId, "updatedPartyInfo: party changed");
  // The service may rewrite a dialled "+" into its own prefix: the number
  // the user dialled stays the first-dialled one.
  const bool plusPrefix = !services_->plusPrefixReplacement().empty() && services_->telvoxMode() != 3 &&
                          !callInfo_.incoming;
  Net::RemotePartyInfo copy = updated;
  const std::wstring multimedia =
      updated.getFromMultimediaURL().empty() ? updated.getSipAddress() : updated.getFromMultimediaURL();
  std::wstring logName;
  if (sessionListener_ != nullptr) {
    const Net::RemotePartyInfo old = sessionListener_->getRemotePartyInfo();
    const FullSipAddress now(updated.getCallableURL(), updated.getCallableURLProtocol());
    const bool unchanged =
        FullSipAddress(old.getCallableURL(), old.getCallableURLProtocol()) == now ||
        Data::CallLogger::equalAfterPlusSignReplace(FullSipAddress(old.getCallableURL(), updated.getCallableURLProtocol()),
                                                    now);
    if (plusPrefix && unchanged) copy.setOriginalCallableURL(old.getOriginalCallableURL());
    sessionListener_->updateRemotePartyInfo(copy);
    logName = services_->sessions().findMatchingNickName(copy);
    if (logName.empty()) logName = copy.getNormalizedDisplayName(false, false);
    if (extractUser(extractUserAtDomain(callInfo_.remoteAddress, true)) ==
        extractUser(extractUserAtDomain(multimedia, true)))
      services_->setCallDisplayName(callInfo_.callLogId, logReceived(), logName);
  }
  callInfo_.remoteUserAgent = updated.getUserAgent();
  const std::wstring voiceMail = services_->voiceMailAddress();
  const bool isVoiceMail = !voiceMail.empty() && equalsSipAddress(voiceMail, updated.getUserInfo());
  if (isVoiceMail && !callInfo_.voiceMailCall)
    callEventHandlers_.callHandlers(&ICallEventHandler::onCallIsVoiceMail);
  // Before activation a forward away from the voice-mail service cancels
  // the mailbox login.
  if (callInfo_.voiceMailCall && !isVoiceMail && !postConnectDigitsSent_) mailboxCancelled_ = true;
  musicOnHold_ = updated.getRawDisplayName() == L"moh";
  // A received call's log entry names the party that is on the call now.
  if (callInfo_.callLogId != -1 && logReceived()) {
    if (logName.empty()) {
      logName = services_->sessions().findMatchingNickName(copy);
      if (logName.empty()) logName = copy.getNormalizedDisplayName(false, false);
    }
    services_->setCallDisplayName(callInfo_.callLogId, true, logName);
    services_->setCallableUrl(callInfo_.callLogId, true, copy.getCallableURL());
    services_->setCallAddress(callInfo_.callLogId, true, multimedia);
  }
}

int CallController::showModalDialog(unsigned long viewId, void* parameter) {
  VRQ_TRACE(DbgMsg::EntryId, "dlgId:" + std::to_string(viewId));
  modalDialogOpen_ = true;
  const int result = services_->showModalDialog(viewId, owner_, parameter);
  modalDialogOpen_ = false;
  if (endStatusDeferred_) {
    endStatusDeferred_ = false;
    fireCallStatusChanged(CS_Done);
  }
  return result;
}

void CallController::showBox() { showModalDialog(6099, nullptr); }

// Mute is no status: the views hear 11 or 12 and the status stays.
void CallController::onMuted(bool muted) {
  audioMuted_ = muted;
  advLog(muted ? "PUTTING THE CALL ON MUTE" : "PUTTING THE CALL OFF MUTE");
  callEventHandlers_.callHandlers(&ICallEventHandler::onCallStatusChanged, muted ? CS_Muted : CS_Unmuted);
}

}  // namespace Controller
}  // namespace VRQ
