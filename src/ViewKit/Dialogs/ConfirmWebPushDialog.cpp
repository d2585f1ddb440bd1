/*
 * Shows the caller's text and automatic-push state in a one-field dialog and writes both back when
 * the user confirms. The base dialog receives the control ids, and the overrides here supply what
 * is particular to web push. Nothing is kept in the dialog itself: the values pass through the
 * controller.
 */
#include "ViewKit/Dialogs/ConfirmWebPushDialog.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/ConfirmWebPushDlgController.h"

namespace VRQ {
namespace UI {

ConfirmWebPushDialog::ConfirmWebPushDialog(int viewId, Controller::ConfirmWebPushDlgController* controller,
                                           CWnd* parent)
    : SingleFieldDialog(viewId, controller,
                        ControlIds{Id::confirmWebPushOkButton, Id::confirmWebPushCancelButton,
                                   Id::confirmWebPushEditBox, Id::confirmWebPushAutoCheckbox}),
      webPushController_(controller) {
  VRQ_TRACE_FUNCTION();
  // Runs in this constructor's body, where webPushController_ is already set and virtual calls
  // reach this class's overrides; from the base constructor they would not.
  createWindow(parent);
}

ConfirmWebPushDialog::~ConfirmWebPushDialog() { VRQ_TRACE_FUNCTION(); }

std::wstring ConfirmWebPushDialog::initialText() {
  return webPushController_ ? webPushController_->getEditString() : std::wstring();
}

void ConfirmWebPushDialog::applyInitialState() {
  const bool available = webPushController_ && webPushController_->getAutoPushAvailable();
  const bool autoPush = webPushController_ && webPushController_->getAutoPush();
  // A choice that is on but unavailable shows as checked and disabled, and confirm() then writes
  // the same true back.
  autoCheckbox_.EnableWindow(available ? TRUE : FALSE);
  autoCheckbox_.SetCheck(autoPush ? BST_CHECKED : BST_UNCHECKED);
}

void ConfirmWebPushDialog::confirm(const std::wstring& text) {
  if (webPushController_ == nullptr) return;
  webPushController_->setEditString(text);
  webPushController_->setAutoPush(autoCheckbox_.GetCheck() == BST_CHECKED);
}

void ConfirmWebPushDialog::throwCreationFailure() {
  VRQ_THROW(CreateConfirmWebPushDialogException("ConfirmWebPushDialog creation failed."));
}

}  // namespace UI
}  // namespace VRQ
