#include "ViewKit/Dialogs/SingleFieldDialog.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/WindowText.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SingleFieldDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_BN_CLICKED(SingleFieldDialog::Id::singleEditDlgOkButton, &SingleFieldDialog::onOKButtonClicked)
  ON_BN_CLICKED(SingleFieldDialog::Id::singleEditDlgCancelButton, &SingleFieldDialog::onCancelButtonClicked)
  ON_EN_CHANGE(SingleFieldDialog::Id::singleEditDlgEditBox, &SingleFieldDialog::onEditChange)
  ON_BN_CLICKED(SingleFieldDialog::Id::confirmWebPushOkButton, &SingleFieldDialog::onOKButtonClicked)
  ON_BN_CLICKED(SingleFieldDialog::Id::confirmWebPushCancelButton, &SingleFieldDialog::onCancelButtonClicked)
  ON_EN_CHANGE(SingleFieldDialog::Id::confirmWebPushEditBox, &SingleFieldDialog::onEditChange)
  END_MESSAGE_MAP()

  SingleFieldDialog::SingleFieldDialog(int viewId, Controller::IController* controller, const ControlIds& ids)
      : ManagedWindow(controller, viewId), ids_(ids) {
    VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<void*>(controller));
    VRQ_ASSERT(controller_ != 0);
  }

SingleFieldDialog::~SingleFieldDialog() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

void SingleFieldDialog::createWindow(CWnd* parent) {
  create(parent);
  // The skins draw the dialog's own header with its drag area: no system
  // caption above it, a thin frame around it.
  dropSystemCaption();
}

int SingleFieldDialog::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  try {
    prepareControls();
    editBox_.create(this, ids_.edit);
    okButton_.create(this, ids_.ok);
    cancelButton_.create(this, ids_.cancel);
    if (ids_.check != 0) autoCheckbox_.create(this, ids_.check);
  } catch (const ComponentException&) {
    throwCreationFailure();
  }
  okButton_.EnableWindow(FALSE);
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void SingleFieldDialog::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  SkinDialog::doneSkinning();
  // Enter in the field is OK, whatever the skin says of its buttons: a
  // skinning pass forgets the default command, so it is named after each.
  SendMessage(DM_SETDEFID, static_cast<WPARAM>(ids_.ok), 0);
  // The change notification runs the OK rule for the initial text.
  editBox_.SetWindowText(initialText().c_str());
  onEditChange();
  applyInitialState();
}

bool SingleFieldDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  VRQ_TRACE_ERROR("Invalid show state:" << state);
  return true;
}

void SingleFieldDialog::onEditChange() {
  if (!::IsWindow(okButton_.GetSafeHwnd())) return;
  if (focusEditOnChange()) editBox_.SetFocus();
  okButton_.EnableWindow(editBox_.GetWindowTextLength() > 0 ? TRUE : FALSE);
}

void SingleFieldDialog::onOKButtonClicked() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_);
  confirm(windowTextOf(editBox_));
  endDialog(0);
}

void SingleFieldDialog::onCancelButtonClicked() {
  VRQ_TRACE_FUNCTION();
  endDialog(1);
}

void SingleFieldDialog::OnClose() {
  VRQ_TRACE_FUNCTION();
  endDialog(1);
}

}  // namespace UI
}  // namespace VRQ
