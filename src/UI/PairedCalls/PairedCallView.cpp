// The DL3 and CSTA call panels' shared reactions and refusals.

#include "UI/PairedCalls/PairedCallView.h"

#include <vector>

#include "Misc/DbgMsg.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/PairedCalls/PanelSwitches.h"

namespace VRQ {
namespace UI {

using namespace PanelSwitches;

BEGIN_MESSAGE_MAP(PairedCallView, CallView)
ON_BN_CLICKED(CallView::Id::callViewDeclineButton, &PairedCallView::onPairedDeclineButton)
ON_BN_CLICKED(CallView::Id::inSessionStopButton, &PairedCallView::onPairedExitButton)
END_MESSAGE_MAP()

PairedCallView::PairedCallView(CallController* controller, CallViewServices* services, const char* kind)
    : CallView(controller, services), kind_(kind) {
  // Inherited members, so they are assigned in the body rather than in the initializer list. 0
  // stands until the first setActivePanel.
  activeStatus_ = 0;
  activeIncoming_ = false;
}

void PairedCallView::onCallStatusChanged(int status) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, kind_ << "::onCallStatusChanged, status=" << status);
  const bool incoming = controller_ != nullptr && controller_->getCallInfo().incoming;
  const bool moh = controller_ != nullptr && controller_->isMusicOnHold();
  // The shared ringing reactions run first, so the derived panel's reaction can override them.
  // Without a controller the call counts as outgoing and without music on hold.
  if (status >= 1 && status <= 3) ringingStatus(status, incoming);
  pairedStatusChanged(status, moh);
}

void PairedCallView::clearForNewCall() {
  callTimer_.setElapsed(0);
  holdButton_.setChecked(false);
  voiceMailHoldButton_.setChecked(false);
  completeTransferButton_.stopSequence();
  setShown(completeTransferButton_, false);
}

void PairedCallView::ringingStatus(int status, bool incoming) {
  if (status == 1 || status == 2) {
    // Status 1 hides the ringing panel and 2 shows it; an outgoing call is left as it is.
    if (incoming) setShown(incomingCallSubView_, status == 2);
    return;
  }
  if (incoming) ringVolumeShown_ = true;
  setEnabled(parkCallButton_, false);
  // The timer is only reset while ringing; startActiveCall starts it, so the ringing time is not
  // counted.
  callTimer_.setElapsed(0);
}

void PairedCallView::startActiveCall() {
  callTimer_.start();
  stopBlinking(answerButton_);
  holdButton_.setChecked(false);
  voiceMailHoldButton_.setChecked(false);
}

// The panel is switched through the virtual setActivePanel, so each derived panel draws its own
// ended state. The timer, the transfer blinking and the checked hold buttons are not touched by
// DL3's version and are reset here.
void PairedCallView::endCall() {
  callTimer_.stop();
  setEnabled(parkCallButton_, false);
  setActivePanel(10, true);
  completeTransferButton_.stopSequence();
  setShown(completeTransferButton_, false);
  holdButton_.setChecked(false);
  voiceMailHoldButton_.setChecked(false);
}

// Handles 15 itself and leaves the rest to showTransferStep, whose result tells the caller whether
// the status was known.
bool PairedCallView::transferStatus(int status) {
  switch (status) {
    case 15:
      holdButton_.setChecked(false);
      setEnabled(holdButton_, false);
      for (CWnd* button : std::vector<CWnd*>{&transferButton_, &newCallButton_, &conferenceButton_})
        setEnabled(*button, false);
      // Brings the host window back if it was minimized; a panel without a host skips this.
      if (hostWindow_ != nullptr) ::ShowWindow(hostWindow_, SW_SHOWNORMAL);
      return true;
    default:
      return showTransferStep(status);
  }
}

void PairedCallView::refuseRetrieval() {
  services().infoBox(L"INSESSION_STATUS_CALLPARK_ERROR_CP2", L"INSESSION_STATUS_CALLPARK_ERROR_TITLE", 0);
}

void PairedCallView::onPairedDeclineButton() {
  // Goes straight to the controller, since buildDeclineMenu is empty and there is no menu to
  // choose from.
  if (controller_ != nullptr) controller_->declineCall(false);
}

void PairedCallView::onPairedExitButton() {
  // Only a message: the session and its call stay as they are.
  services().plainErrorBox(m_hWnd,
                           L"You have selected to exit this session. This functionality is not enabled at this time.",
                           L"Exit");
}

}  // namespace UI
}  // namespace VRQ
