#include "UI/Park/CallPickupDialog.h"

#include "Controller/Calls/CallPickupDialogController.h"
#include "Misc/DbgMsg.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(CallPickupDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_BN_CLICKED(CallPickupDialog::OK_BUTTON, &CallPickupDialog::onOK)
  ON_BN_CLICKED(CallPickupDialog::CANCEL_BUTTON, &CallPickupDialog::OnClose)
END_MESSAGE_MAP()

CallPickupDialog::CallPickupDialog(Controller::CallPickupDialogController* controller, CWnd* parent,
                                   std::wstring* data)
    : SkinDialog(VIEW_ID), controller_(controller), data_(data) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  dropSystemCaption();
}

CallPickupDialog::~CallPickupDialog() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) controller_->viewDetached();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int CallPickupDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  try {
    okButton_.create(this, OK_BUTTON);
    cancelButton_.create(this, CANCEL_BUTTON);
    edit_.create(this, EDIT);
  } catch (const ComponentException&) {
    VRQ_TRACE_ERROR("Throwing CreateCallPickupDialogException(\"call pickup dialog creation failed.\") : "
                    << DbgMsg::GetLastErrorId() << " errno " << DbgMsg::GetErrno());
    VRQ_THROW(CreateCallPickupDialogException("call pickup dialog creation failed."));
  }
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

bool CallPickupDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  VRQ_TRACE_ERROR("Invalid show state.");
  return true;
}

void CallPickupDialog::onOK() {
  if (data_ != nullptr)
    *data_ = windowTextOf(edit_);
  else
    VRQ_TRACE_ERROR("data_ was NULL");
  endDialog(Controller::CallPickupDialogController::Chosen);
}

void CallPickupDialog::OnClose() { endDialog(Controller::CallPickupDialogController::Cancelled); }

}  // namespace UI
}  // namespace VRQ
