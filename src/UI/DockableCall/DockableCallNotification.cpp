// The incoming-call notification of a docked call: when it slides in, how
// long it stays, how it goes and what its buttons do.

#include "Controller/Calls/CallController.h"
#include "Controls/ICollapsible.h"
#include "Misc/DbgMsg.h"
#include "UI/CallView/CallView.h"
#include "UI/DockableCall/DockableCall.h"
#include "UI/DockableCall/DockableCallServices.h"
#include "UI/Session/SessionWindowRules.h"

namespace VRQ {
namespace UI {

using Controller::InSessionController;

// Applies a feature record to the window and decides whether the notification slides in. Several
// feature bits may be set in one record, so each is tested on its own.
void DockableCall::onActivated(const FeatureActivation& record) {
  const std::uint32_t bits = record.features;
  Controller::CallController* call = getCallController();

  // Whether to show, decided before the features change what is chosen.
  const bool fullScreen = services_->otherFullScreenVideo(controller_);
  // A full-screen video lets the notification through whatever the preferences say; otherwise they
  // must give type 1 and pop-up mode 0.
  const bool allowed =
      fullScreen || (services_->callNotificationType() == 1 && services_->callPopUpMode() == 0);
  bool wanted = false;
  bool overVideo = false;
  // A record that tells nothing (a quiet one) shows no notification.
  if (record.notify) {
    const bool pickup = call != nullptr && call->getCallInfo().pickupCall;
    wanted = (bits & (InSessionController::FeatureCall | InSessionController::FeatureSubject)) != 0 && allowed &&
             !pickup;
    // A call arriving over a visible full-screen video may notify again after the first
    // activation, unless its status is 20.
    overVideo = fullScreen && wanted && InSessionController::isFullScreenVideoVisible() && call != nullptr &&
                call->getCallStatus() != 20;
  }

  const bool sip = !convergedCall_;
  fullScreenHoldButton_.EnableWindow(sip);
  fullScreenMuteButton_.EnableWindow(sip);
  if (bits & InSessionController::FeatureCall) {
    if (record.active) {
      callCollapsible_.uncollapse();
      keepCallExpanded_ = true;
    } else {
      callCollapsible_.collapse();
      keepCallExpanded_ = false;
    }
    // Chosen even for a record that shows nothing, so a later one finds its floater.
    if (activeFloater_ == nullptr) activeFloater_ = &notificationFloater_;
  }
  if (bits & (InSessionController::FeatureOutgoingIM | InSessionController::FeatureIncomingIM))
    VRQ_TRACE_ERROR("IM not supported in a dockable call.");
  if (bits & InSessionController::FeatureCollaboration) VRQ_TRACE_ERROR("Sharing not supported in a dockable call.");
  if (bits & InSessionController::FeatureSubject) {
    collapseIf(subjectContainer_, !record.active);
    if (activeFloater_ == nullptr) activeFloater_ = &notificationFloater_;
  }
  if (bits & InSessionController::FeatureVideo) videoActive_ = record.active;

  if (wanted && (!activatedOnce_ || overVideo) && activeFloater_ != nullptr) {
    // One already up is neither moved nor shown again.
    if (activeFloater_->isShown() || activeFloater_->isAtPositionB()) return;
    slideFloaterIn(*activeFloater_, *services_);
  }
  // Set for quiet records too: after a first record that showed nothing, a later one slides in
  // only over a full-screen video.
  activatedOnce_ = true;
}

// One half of the notification's life. Arriving at B starts the stay timer; OnTimer() then toggles
// the floater back, and that second completion, with atB false, hides it.
void DockableCall::animationCompleted(SkinFloaterContainer* floater, bool atB) {
  if (atB)
    notificationTimerId_ = SetTimer(kNotificationTimer, kNotificationStayMs, nullptr);
  else
    hideNotification(floater);
}

void DockableCall::OnTimer(UINT_PTR id) {
  // Zero means that no timer is running, so it never counts as a match.
  if (id != notificationTimerId_ || id == 0) return;
  // A window timer repeats until it is killed; left running, it would toggle the floater again and
  // again.
  KillTimer(notificationTimerId_);
  notificationTimerId_ = 0;
  VRQ_ASSERT_MSG(activeFloater_ != NULL, "Notification timer fired, but no notification was active");
  if (activeFloater_ != nullptr) activeFloater_->toggle();
}

void DockableCall::hideNotification(SkinFloaterContainer* floater) {
  if (floater == nullptr) return;
  floater->hide();
  services_->forgetFloater(floater);
}

// Closes the notification at once, without the slide back. The timer goes first, so it cannot fire
// later and toggle a floater that is already hidden.
void DockableCall::onCallNotifClose() {
  VRQ_ASSERT((activeFloater_ != NULL));
  if (notificationTimerId_ != 0) KillTimer(notificationTimerId_);
  notificationTimerId_ = 0;
  hideNotification(activeFloater_);
}

void DockableCall::onEventStatusChanged(int event) {
  if (event == InSessionController::EventActive && activeFloater_ != nullptr) onCallNotifClose();
}

// SendMessage returns only after the panel has handled the command. Without a live panel nothing
// happens.
void DockableCall::sendToCallPanel(int command) {
  // A Duoline call is answered on the desk phone: its panel has no such
  // buttons.
  if (callView_ && ::IsWindow(callView_->GetSafeHwnd()))
    callView_->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
}

void DockableCall::showMainWindow(int showState) {
  if (IManagedView* main = services_->mainWindow()) main->showView(showState);
}

// The notification is gone and both windows are up before the panel starts to answer.
void DockableCall::onCallNotifAnswer() {
  onCallNotifClose();
  showMainWindow(IManagedView::SHOW);
  showView(IManagedView::SHOW);
  sendToCallPanel(Id::callViewAnswerButton);
}

void DockableCall::onCallNotifReplyWithIM() {
  onCallNotifClose();
  showMainWindow(IManagedView::SHOW);
  showView(IManagedView::SHOW);
  sendToCallPanel(Id::callViewReplyWithIMButton);
}

// Unlike the other two buttons, this one leaves the windows as they are.
void DockableCall::onCallNotifIgnore() {
  onCallNotifClose();
  sendToCallPanel(Id::callViewIgnoreButton);
}

}  // namespace UI
}  // namespace VRQ
