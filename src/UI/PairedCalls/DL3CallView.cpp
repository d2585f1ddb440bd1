// The DL3 call panel: which panel and buttons each status offers, the
// answer rule of ringing DL3 calls and the refusals while one rings.

#include "UI/PairedCalls/DL3CallView.h"

#include <vector>

#include "Misc/DbgMsg.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/PairedCalls/PanelSwitches.h"

namespace VRQ {
namespace UI {

using namespace PanelSwitches;

namespace {
// Shared by every DL3 panel of the process: the answer rule looks across
// calls, and each session has its own panel.
bool dl3MissedTheFirstCall = false;
// Set when an outgoing call rings; cleared once a call becomes active (6 or 7), ends (10) or
// reaches status 18. While set, it lets other ringing calls of the process be answered too.
bool dl3OutgoingCallPresent = false;
// Survives from one call to the next: status 6 or an answerable incoming call sets it, while a
// ringing first call or a call count of 0 clears it.
bool dl3HaveAudioPath = false;

const char* dl3Flag(bool value) { return value ? "1" : "0"; }
}  // namespace

// Hang-up, answer and the announced transfer are the SIP panel's.
BEGIN_MESSAGE_MAP(DL3CallView, PairedCallView)
ON_BN_CLICKED(CallView::Id::callViewHoldButton, &DL3CallView::onDL3HoldButton)
ON_BN_CLICKED(CallView::Id::callViewVoiceMailHoldButton, &DL3CallView::onDL3HoldButton)
ON_BN_CLICKED(CallView::Id::callViewConferenceButton, &DL3CallView::onDL3ConferenceButton)
ON_BN_CLICKED(CallView::Id::callViewRedirectButton, &DL3CallView::onDL3RedirectButton)
END_MESSAGE_MAP()

DL3CallView::DL3CallView(CallController* controller, CallViewServices* services)
    : PairedCallView(controller, services, "DL3CallView") {}

bool DL3CallView::missedTheFirstCall() { return dl3MissedTheFirstCall; }
bool DL3CallView::outgoingCallPresent() { return dl3OutgoingCallPresent; }
bool DL3CallView::haveAudioPath() { return dl3HaveAudioPath; }
void DL3CallView::resetSharedFlags() {
  dl3MissedTheFirstCall = false;
  dl3OutgoingCallPresent = false;
  dl3HaveAudioPath = false;
}

void DL3CallView::doneSkinning() {
  // The base class goes first, so that the switches below have the last word over whatever it
  // shows.
  CallView::doneSkinning();
  setShown(dl3TimerTextContainer_, true);
  // Disabling comes along with collapsing, so a dropped button is inactive as well as out of the
  // layout. Plain windows without collapse() are only hidden, in the loops below.
  auto drop = [](auto& collapsible) {
    setEnabled(collapsible, false);
    collapsible.collapse();
  };
  drop(audioMuteButton_);
  drop(audioQualityButton_);
  drop(audioSettingsButton_);
  for (CWnd* hidden : std::vector<CWnd*>{&audioSettingsContainer_, &audioSettingsExitButton_, &endCallSubView_,
                                         &redialContainer_})
    setShown(*hidden, false);
  drop(redialButton_);
  drop(startCameraButton_);
  drop(stopCameraButton_);
  drop(muteButton_);
  drop(answerWithCamButton_);
  for (ButtonT* key : {&voiceMailUserDef1Button_, &voiceMailFixedDef1Button_, &callBackButton_, &replyButton_,
                       &prevMessageButton_, &playButton_, &nextMessageButton_, &deleteButton_,
                       &voiceMailUserDef2Button_, &voiceMailFixedDef2Button_})
    drop(*key);
  for (CWnd* hidden : std::vector<CWnd*>{
           &dialPadButton_, &dialPadContainer_, &dialPadExitButton_, &dialPadEdit_, &micVolumeSlider_,
           &speakersVolumeSlider_, &signalLossProgress_, &localVoiceActivityProgress_, &remoteVoiceActivityProgress_,
           &localVoiceActivityProgressText_, &remoteVoiceActivityProgressText_, &signalLossProgressText_,
           &voiceActivityContainer_})
    setShown(*hidden, false);
  // The meters' strip holds nothing else: its labels go with the meters.
  setShown(dialpadAndTimerContainer_, false);
  const std::pair<SkinComboBox*, SkinContainer*> precedence[] = {
      {&precedenceComboBox_, &precedenceContainer_},
      {&incomingPrecedenceComboBox_, &incomingPrecedenceContainer_},
      {&transferPrecedenceCombo_, &transferPrecedenceContainer_}};
  // The combo box and its container are separate windows, so each is hidden by itself; the combo
  // is disabled as well.
  for (const auto& p : precedence) {
    setShown(*p.first, false);
    setEnabled(*p.first, false);
    setShown(*p.second, false);
  }
}

// Works out the whole panel from the status, the direction and voiceMail_, so voiceMail_ must be
// set before the call. It is reached from handleNewCall with 3, from pairedStatusChanged with 6 or
// 7, and from endCall with 10. The direction matters only at status 3, which is why the other
// callers can pass true for any call.
void DL3CallView::setActivePanel(int status, bool incoming) {
  VRQ_TRACE_FUNCTION_ARGS("status=" << status << " incoming=" << incoming);
  const bool vm = voiceMail_;
  const bool moh = controller_ != nullptr && controller_->isMusicOnHold();
  const bool telephone = controller_ != nullptr && controller_->getCallInfo().addressProtocol == 2;

  setShown(voiceMailSubView_, vm && status != 10);
  setShown(incomingCallSubView_, status == 3 && incoming && !vm);
  // A ringing call shows this panel only when outgoing; an incoming one gets incomingCallSubView_
  // instead. Status 7 shows it in either direction.
  const bool inCall = (status == 6 && !vm) || (status == 3 && !incoming) || status == 7;
  setShown(inCallSubView_, inCall);
  // Focus is moved only when the panel's window is visible, so a status change in a hidden panel
  // does not take the focus.
  if (inCall && IsWindowVisible()) inCallSubView_.SetFocus();
  setEnabled(voiceMailHangUpButton_, vm);
  setEnabled(voiceMailHoldButton_, vm);

  const bool active = status == 6 && !vm;
  // Status 7 shows the in-call panel but leaves hang-up disabled; pairedStatusChanged enables it
  // when status 22 arrives.
  setEnabled(hangUpButton_, (status == 3 || status == 6) && !vm);
  setEnabled(parkCallButton_, (status == 6 || status == 8) && !moh && !vm && parkAllowed_);
  setEnabled(holdButton_, active);
  setEnabled(newCallButton_, active);
  const bool conference = active && !moh && controller_ != nullptr && controller_->hasAdHoc();
  setEnabled(conferenceButton_, conference);
  setEnabled(confContainerButton_, conference);
  setEnabled(transferButton_, active && !moh);
  setEnabled(transContainerButton_, active && !moh);
  const bool ringing = status == 3 && !vm;
  // Replying by message is not offered when the caller's address protocol is 2, even though the
  // call is ringing.
  setEnabled(replyWithIMButton_, ringing && !telephone);
  for (CWnd* button : std::vector<CWnd*>{&ignoreButton_, &declineButton_, &redirectButton_})
    setEnabled(*button, ringing);
  // Reads back the states set a few lines up, so it must stay after them. An opened conference or
  // transfer container would otherwise remain on screen after its button was disabled.
  if (!isEnabled(conferenceButton_)) setShown(conferenceContainer_, false);
  if (!isEnabled(transferButton_)) setShown(transferContainer_, false);

  updateAnswerButton(status, incoming);

  updateSysTrayButtons();
  activeStatus_ = status;
  activeIncoming_ = incoming;
  Invalidate();
}

// Enables the answer button only for status 3 and keeps the shared flags up to date on the way. A
// lone incoming first call with no active or outgoing call gets no answer button: candidate is
// false and the audio path is cleared. If the same call is not the first, the missed flag turns
// true, candidate follows and the button is enabled.
void DL3CallView::updateAnswerButton(int status, bool incoming) {
  const bool vm = voiceMail_;
  if (status == 6) {
    // An active call proves the audio path, and the flag then lets later ringing calls be answered
    // from any DL3 panel.
    dl3HaveAudioPath = true;
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Activate the call and set haveAudioPath = " << dl3Flag(dl3HaveAudioPath));
    setEnabled(answerButton_, false);
    return;
  }
  if (status != 3) {
    setEnabled(answerButton_, false);
    return;
  }
  const bool firstCall = controller_ != nullptr && controller_->getCallInfo().firstCall;
  const int incomingCount = services().incomingDL3CallCount();
  // Ringing incoming calls are taken out of the total: with 2 active calls of which 1 is incoming,
  // activeCount is 1, enough to make the ringing call answerable.
  const int activeCount = services().activeCallCount() - incomingCount;
  // The missed flag can only be raised while exactly one incoming call rings and nothing else is
  // active. With two ringing, it can be cleared by a first call but not set.
  if (incoming && incomingCount == 1) {
    if (firstCall)
      dl3MissedTheFirstCall = false;
    else if (activeCount == 0 && !dl3MissedTheFirstCall)
      dl3MissedTheFirstCall = true;
  } else if (firstCall) {
    dl3MissedTheFirstCall = false;
  }
  // Must precede the candidate line: for an outgoing call it makes the bracket true, so the answer
  // button then depends on voice mail alone.
  if (!incoming) dl3OutgoingCallPresent = true;
  const bool candidate = (activeCount > 0 || dl3MissedTheFirstCall || dl3OutgoingCallPresent) && !vm;
  if (!incoming) {
    setEnabled(answerButton_, candidate);
  } else {
    if (candidate) dl3HaveAudioPath = true;
    // Comes after the candidate line so that a first call wins and leaves the path cleared. The
    // button can still be enabled for it, because candidate is tested separately below.
    if (firstCall) dl3HaveAudioPath = false;
    // The remembered path keeps the button enabled even when candidate is false, for example after
    // the active call that set it has gone but the call count has not yet dropped to 0.
    setEnabled(answerButton_, (candidate || dl3HaveAudioPath) && !vm);
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Setting Answer Button: missedTheFirstCall="
                                      << dl3Flag(dl3MissedTheFirstCall) << " activeCount=" << activeCount
                                      << " incomingCount=" << incomingCount << " outgoingCallPresent="
                                      << dl3Flag(dl3OutgoingCallPresent) << " firstCall=" << dl3Flag(firstCall)
                                      << " isIncoming=" << dl3Flag(incoming) << " isVoiceMail=" << dl3Flag(vm)
                                      << " is911=" << dl3Flag(status == 7) << " haveAudioPath="
                                      << dl3Flag(dl3HaveAudioPath));
}

// Runs after ringingStatus, which has already handled 1 to 3; those cases are listed here only to
// keep them out of the transfer branch.
void DL3CallView::pairedStatusChanged(int status, bool moh) {
  switch (status) {
    case 1:
    case 2:
    case 3:
      break;
    case 6:
    case 7:
      startActiveCall();
      setActivePanel(status, true);
      // Cleared after the panel is set; at 6 and 7 updateAnswerButton returns before it reads this
      // flag.
      dl3OutgoingCallPresent = false;
      break;
    case 9:
      // Status 9 differs from 8 only in that the hold button is disabled too and parking is never
      // offered.
      setEnabled(holdButton_, false);
      [[fallthrough]];
    case 8:
    case 13:
    case 14:
      holdButton_.setChecked(true);
      voiceMailHoldButton_.setChecked(true);
      // Of the four statuses sharing this branch, only 8 can leave parking enabled, and then only
      // without music on hold.
      setEnabled(parkCallButton_, status == 8 && !moh);
      if (status == 13 || status == 14) callTimer_.stop();
      break;
    case 10:
      // endCall calls setActivePanel(10), which comes back to this class's override and disables
      // the answer button.
      endCall();
      dl3OutgoingCallPresent = false;
      break;
    case 18:
      callTimer_.stop();
      setEnabled(parkCallButton_, false);
      dl3OutgoingCallPresent = false;
      break;
    case 22:
      setEnabled(hangUpButton_, true);
      break;
    default:
      // The result is ignored: a status that transferStatus does not know changes nothing here
      // beyond the two lines after the switch.
      transferStatus(status);
      break;
  }
  if (status != 3) ringVolumeShown_ = false;
  enableTransferControls(false, status == 13 || status == 14);
}

void DL3CallView::onCallCountChange(int count) {
  // With a call present the missed flag is no longer needed: activeCount or the audio path can
  // carry the answer rule.
  if (count > 0) dl3MissedTheFirstCall = false;
  if (dl3HaveAudioPath) setEnabled(answerButton_, true);
  if (count == 0) {
    // With no calls left the path is forgotten, so the next lone ringing call has to qualify
    // again.
    dl3HaveAudioPath = false;
    VRQ_TRACE(DbgMsg::AdvUserLogId, "haveAudioPath = " << dl3Flag(dl3HaveAudioPath));
  }
  CallView::onCallCountChange(count);
}

void DL3CallView::handleNewCall(const CallController::CallInfo& info) {
  VRQ_TRACE_FUNCTION();
  clearForNewCall();
  // Set before setActivePanel, which reads it to choose between the voice mail and the call
  // panels.
  voiceMail_ = info.voiceMailCall;
  setActivePanel(3, info.incoming);
  // Blinks only when the session count is above 0; startActiveCall stops it once the call is
  // active.
  if (info.incoming && services().sessionCallCount() > 0)
    answerButton_.startSequence(kBlinkStates, kBlinkMs, -1);
}

void DL3CallView::onDL3HoldButton() {
  if (controller_ == nullptr) return;
  // Only retrieving a parked call is refused while a DL3 call rings; ordinary hold and resume go
  // through to the controller.
  if (controller_->isCallParked() && services().incomingDL3CallCount() > 0) {
    refuseRetrieval();
    return;
  }
  controller_->onHoldCommand();
}

void DL3CallView::onDL3ConferenceButton() {
  // The check is on the whole client's incoming DL3 calls, not only this panel's, so a call
  // ringing in another session blocks the conference as well.
  if (services().incomingDL3CallCount() > 0) {
    services().infoBox(L"CALLVIEW_CONFWHILERINGING_MSG", L"MAINWINDOW_CLICKTOCALL_ERROR_TITLE", 0);
    return;
  }
  onConferenceButton();
}

void DL3CallView::onDL3RedirectButton() {
  if (controller_ != nullptr) controller_->redirectCall();
}

}  // namespace UI
}  // namespace VRQ
