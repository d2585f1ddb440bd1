/*
 * Asks for a text in a modal window and hands it back through the caller's string pointer. The
 * constructor creates the window, which runs OnCreate to build the controls and attach the
 * controller. OK fills the string before it ends the dialog, while the edit control still exists;
 * Cancel and close only end it.
 */
#include "UI/Park/CallPickupDialog.h"

#include "Controller/Calls/CallPickupDialogController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(CallPickupDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CallPickupDialog::CallPickupDialog(Controller::CallPickupDialogController* controller, CWnd* parent, std::wstring* data)
    : ManagedWindow(controller, VIEW_ID), data_(data) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  dropSystemCaption();
}

CallPickupDialog::~CallPickupDialog() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

int CallPickupDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateCallPickupDialogException>("call pickup dialog creation failed.", [this] {
    createChildren(this, child(okButton_, OK_BUTTON).onClick(&CallPickupDialog::onOK),
                   child(cancelButton_, CANCEL_BUTTON).onClick(&CallPickupDialog::OnClose), child(edit_, EDIT));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

bool CallPickupDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  // Every state is reported as invalid and nothing is shown: the dialog is displayed through
  // showModalDialog instead.
  VRQ_TRACE_ERROR("Invalid show state.");
  return true;
}

void CallPickupDialog::onOK() {
  // A null pointer is only logged, and the dialog still ends as Chosen.
  if (data_ != nullptr)
    *data_ = windowTextOf(edit_);
  else
    VRQ_TRACE_ERROR("data_ was NULL");
  endDialog(Controller::CallPickupDialogController::Chosen);
}

void CallPickupDialog::OnClose() { endDialog(Controller::CallPickupDialogController::Cancelled); }

}  // namespace UI
}  // namespace VRQ
