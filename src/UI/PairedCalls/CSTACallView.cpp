// The CSTA call panel: its three panels by status, its buttons by status,
// call kind and number of calls, and the refusals of what the desk phone's
// call cannot do.

#include "UI/PairedCalls/CSTACallView.h"

#include <vector>

#include "Misc/DbgMsg.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/PairedCalls/PanelSwitches.h"

namespace VRQ {
namespace UI {

using namespace PanelSwitches;

// Hang-up and the announced transfer are the SIP panel's.
BEGIN_MESSAGE_MAP(CSTACallView, PairedCallView)
  ON_WM_CREATE()
  ON_BN_CLICKED(CallView::Id::callViewHoldButton, &CSTACallView::onCSTAHoldButton)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailHoldButton, &CSTACallView::onCSTAHoldButton)
  END_MESSAGE_MAP()

  CSTACallView::CSTACallView(CallController* controller, CallViewServices* services)
      : PairedCallView(controller, services, "CSTACallView") {
    // The ids are set in the constructor, before any window exists, so that they are in place when
    // CallView::OnCreate runs.
    inCallSubViewId_ = Id::cstaViewInCallSubView;
    incomingCallSubViewId_ = Id::cstaViewIncomingCallSubView;
    voiceMailSubViewId_ = Id::cstaViewVoiceMailSubView;
  }

// Asks the services anew on each call and keeps no copy, so the answer follows the mode of that
// moment.
bool CSTACallView::redialMode() { return services().telvoxMode() == 6; }

// Button and container change together, so a hidden redial button is also disabled.
void CSTACallView::showRedial(bool shown) {
  setEnabled(redialButton_, shown);
  setShown(redialContainer_, shown);
}

int CSTACallView::OnCreate(LPCREATESTRUCT cs) {
  // The base creates the controls, so it must succeed before any of them is hidden below; -1
  // passes its failure on and stops the creation.
  if (CallView::OnCreate(cs) == -1) return -1;
  // The SIP panel's end-of-call and pickup panels have no place here.
  setShown(endCallSubView_, false);
  setShown(pickupCallSubView_, false);
  // In mode 6 the park button is hidden here, and the status methods keep it disabled as well.
  if (redialMode()) {
    setShown(parkCallButton_, false);
    showRedial(false);
  }
  return 0;
}

// The override only traces, which keeps the inherited reaction to video preferences from running
// on this panel.
void CSTACallView::onVideoPrefsChanged() { VRQ_TRACE(DbgMsg::AdvUserLogId, "CSTACallView::onVideoPrefsChanged"); }

void CSTACallView::handleNewCall(const CallController::CallInfo& info) {
  VRQ_TRACE_FUNCTION();
  clearForNewCall();
  if (redialMode()) showRedial(false);
  // Must be set before setActivePanel, which reads it to choose between the voice-mail and the
  // ringing panel.
  voiceMail_ = info.voiceMailCall;
  setActivePanel(3, info.incoming);
  // In mode 3 a first call does not blink here: with 0 session calls both conditions are false. In
  // another mode the same call blinks at once. For mode 3, onCallCountChange starts the blinking
  // later.
  if (info.incoming && (services().sessionCallCount() > 0 || services().telvoxMode() != 3))
    answerButton_.startSequence(kBlinkStates, kBlinkMs, -1);
}

// Shown and enabled are separate answers. With status 6, no music on hold, no voice mail and 2
// calls the button is shown, but it is enabled only if the controller also has ad hoc; a third
// call hides it.
void CSTACallView::updateConferenceButton(int status, int count) {
  const bool moh = controller_ != nullptr && controller_->isMusicOnHold();
  const bool offered = status == 6 && !moh && !voiceMail_ && count <= 2;
  setShown(conferenceButton_, offered);
  setEnabled(conferenceButton_, offered && controller_ != nullptr && controller_->hasAdHoc());
}

// Derives panels and buttons afresh from the status, the direction and voiceMail_, so callers need
// not undo the previous state. A null controller disables whatever depends on it.
void CSTACallView::setActivePanel(int status, bool incoming) {
  VRQ_TRACE_FUNCTION_ARGS("status=" << status << " incoming=" << incoming);
  const bool vm = voiceMail_;
  const bool moh = controller_ != nullptr && controller_->isMusicOnHold();
  const bool active = status == 6 && !vm;

  setShown(voiceMailSubView_, vm && status != 10);
  setShown(incomingCallSubView_, status == 3 && incoming && !vm);
  // An outgoing call at status 3 already uses the in-call panel; an incoming one gets the ringing
  // panel instead, so these two are never shown together.
  const bool inCall = status == 7 || active || (status == 3 && !incoming);
  setShown(inCallSubView_, inCall);
  // Focus moves only when the window is visible, so a hidden panel does not take the keyboard from
  // the user.
  if (inCall && IsWindowVisible()) inCallSubView_.SetFocus();
  setEnabled(voiceMailHangUpButton_, vm);
  setEnabled(voiceMailHoldButton_, vm);
  setEnabled(hangUpButton_, (status == 6 || status == 3) && !vm);
  setEnabled(parkCallButton_, !redialMode() && (status == 6 || status == 8) && !moh && !vm && parkAllowed_);
  setEnabled(holdButton_, active);
  setEnabled(newCallButton_, active);
  setEnabled(confContainerButton_, active && !moh && controller_ != nullptr && controller_->hasAdHoc());
  setEnabled(transferButton_, active && !moh);
  setEnabled(transContainerButton_, active && !moh);
  setEnabled(completeTransferButton_, status == 6);
  // The conference button's state from the previous change decides.
  if (!isEnabled(conferenceButton_)) setShown(conferenceContainer_, false);
  // The transfer button was updated above, so its container follows the new status at once, unlike
  // the conference container.
  if (!isEnabled(transferButton_)) setShown(transferContainer_, false);
  // Must come after the container check, which needs the button's old state. The status is passed
  // in because activeStatus_ still holds the previous one.
  updateConferenceButton(status, services().sessionCallCount());
  setEnabled(answerButton_, status == 3 && incoming && !vm && controller_ != nullptr &&
                                controller_->isAnswerButtonAllowed());
  const bool ringing = status == 3 && !vm;
  setEnabled(replyWithIMButton_,
             ringing && controller_ != nullptr && controller_->getCallInfo().addressProtocol != 2);
  for (CWnd* button : std::vector<CWnd*>{&ignoreButton_, &redirectButton_, &declineButton_})
    setEnabled(*button, ringing);
  if (redialMode()) {
    showRedial(status != 6 && status != 3);
    if (status == 10) {
      populatePrecedenceList(10);
      // The list may come back empty, and there is no first entry to select then.
      if (precedenceComboBox_.GetCount() > 0) precedenceComboBox_.SetCurSel(0);
    }
  }

  updateSysTrayButtons();
  // Kept for onCallCountChange, which gets a count but no status.
  activeStatus_ = status;
  activeIncoming_ = incoming;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Statuses 1 and 2 change no control. Status 3 leaves the panels alone, since handleNewCall sets
// them for a ringing call.
void CSTACallView::pairedStatusChanged(int status, bool moh) {
  switch (status) {
    case 1:
    case 2:
      break;
    case 3:
      if (redialMode()) showRedial(false);
      updatePrecedence(3);
      break;
    case 6:
    case 7:
      startActiveCall();
      // The direction does not matter for 6 and 7: setActivePanel uses it only at status 3 and
      // otherwise just stores it.
      setActivePanel(status, true);
      updatePrecedence(status);
      break;
    case 8:
    case 9:
    case 13:
    case 14:
      // The condition covers the whole choice: status 9 in skin mode 1 gives unchecked, while
      // status 8, or 9 in another skin mode, gives checked if the button is enabled.
      holdButton_.setChecked(status == 9 && services().skinMode() == 1 ? false : isEnabled(holdButton_));
      voiceMailHoldButton_.setChecked(true);
      setEnabled(parkCallButton_, !redialMode() && status == 8 && !moh);
      setEnabled(completeTransferButton_, status == 13 || status == 14);
      // The timer stops for 13 and 14 only; at 8 and 9 the held call's time runs on.
      if (status == 13 || status == 14) callTimer_.stop();
      break;
    case 10:
      endCall();
      if (redialMode()) showRedial(true);
      break;
    case 18:
      callTimer_.stop();
      setEnabled(parkCallButton_, false);
      if (redialMode()) showRedial(false);
      break;
    default:
      transferStatus(status);
      break;
  }
  // Once ringing is over the flag drops, so a later count change in mode 3 takes the branch that
  // disables the answer button.
  if (ringVolumeShown_ && status != 3) ringVolumeShown_ = false;
}

void CSTACallView::onCallCountChange(int count) {
  // In mode 3 answering is offered only while an incoming call rings and the count is above 0.
  // When the count falls to 0, the button is disabled and its blinking stops.
  if (services().telvoxMode() == 3) {
    const bool incoming = controller_ != nullptr && controller_->getCallInfo().incoming;
    if (count > 0 && ringVolumeShown_ && incoming) {
      setEnabled(answerButton_, true);
      answerButton_.startSequence(kBlinkStates, kBlinkMs, -1);
    } else {
      setEnabled(answerButton_, false);
      stopBlinking(answerButton_);
    }
  }
  // Uses the status last stored by setActivePanel: at status 6 a count going from 2 to 3 hides the
  // button.
  updateConferenceButton(activeStatus_, count);
  CallView::onCallCountChange(count);
}

void CSTACallView::onCSTAHoldButton() {
  if (controller_ == nullptr) return;
  // A parked call is refused before the controller is asked, so no hold command goes out for it.
  if (controller_->isCallParked()) {
    refuseRetrieval();
    return;
  }
  controller_->onHoldCommand();
}

}  // namespace UI
}  // namespace VRQ
