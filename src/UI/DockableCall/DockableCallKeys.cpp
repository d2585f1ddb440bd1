// The docked call's own buttons, the dial-pad keys it passes to its call
// panel, the panel's two host messages, redial and the keypad's operations.

#include "Misc/DbgMsg.h"
#include "UI/CallView/CallView.h"
#include "Controls/IDockClient.h"
#include "Controls/WindowText.h"
#include "UI/DockableCall/DockableCall.h"
#include "UI/DockableCall/DockableCallServices.h"

namespace VRQ {
namespace UI {

void DockableCall::onStopButton() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ == nullptr) return;
  // Later, on the main queue: a call without a live network call ends at
  // once, and its end destroys this window, inside this very handler.
  stopLater(false);
}

void DockableCall::onReturnToMainCallListReturn() {
  if (callDock_ != nullptr) callDock_->onBacktoMainCallListButton();
}

void DockableCall::onDialPadButton() {
  if (callDock_ != nullptr) callDock_->showDialpad();
}

void DockableCall::onDialPadButtons(UINT id) {
  // Only the SIP panel takes keys; the paired-phone calls dial on the phone.
  if (convergedCall_ || !callView_ || !::IsWindow(callView_->GetSafeHwnd())) return;
  callView_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

LRESULT DockableCall::onShowHideables(WPARAM wParam, LPARAM) {
  hideableInfoShowCmd_ = static_cast<int>(wParam);
  hideableInfoContainer_.ShowWindow(hideableInfoShowCmd_);
  // The call panel's transfer and conference panels open below its meters:
  // in the dock, that room is there only while one of them is open.
  if (callDock_ != nullptr) callDock_->onCallPanelsChanged(this);
  return 0;
}

LRESULT DockableCall::onUpdateSysTrayButtons(WPARAM, LPARAM) {
  // The SIP, DL3 and CSTA panels share the incoming buttons; the Duoline
  // panel has none (the desk phone rings).
  if (callView_)
    callView_->mirrorIncomingCallButtons(&notificationAnswerButton_, &notificationReplyWithIMButton_,
                                         &notificationIgnoreButton_, nullptr);
  return 0;
}

void DockableCall::onRedialRequest(const Net::MlppResourcePriority& precedence) {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ == nullptr || controller_->inActiveCall()) return;
  controller_->makeCall(windowTextOf(subjectEdit_), precedence);
}

void DockableCall::callOnRedialRequest() { onRedialRequest(Net::MlppResourcePriority(-1)); }

CWnd* DockableCall::keypadTarget(IManagedView** view) {
  if (callDock_ == nullptr) return nullptr;
  IManagedView* main = services_->mainWindow();
  if (main != nullptr && services_->mainWindowHolds(callDock_->dockClient())) {
    *view = main;
    return CWnd::FromHandle(services_->mainWindowHandle());
  }
  *view = callDock_->dockView();
  return callDock_->dockWindow();
}

void DockableCall::keypadHideView() {
  IManagedView* view = nullptr;
  keypadTarget(&view);
  if (view != nullptr) view->showView(IManagedView::HIDE);
}

void DockableCall::keypadShowView() {
  IManagedView* view = nullptr;
  keypadTarget(&view);
  if (view != nullptr) view->showView(IManagedView::SHOW);
}

void DockableCall::keypadActivateView() {
  IManagedView* view = nullptr;
  CWnd* window = keypadTarget(&view);
  if (window != nullptr && ::IsWindow(window->GetSafeHwnd())) window->SetActiveWindow();
}

}  // namespace UI
}  // namespace VRQ
