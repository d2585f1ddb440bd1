/*
 * Builds the combo box and its two buttons while the window is being created, fills the list once
 * skinning is done, and ends the modal run with a result code. The controller is the only way to
 * the caller's record: the prefixes are read through it in doneSkinning() and the choice is
 * written through it on OK.
 */
#include "ViewKit/Dialogs/DialingPrefixDialog.h"

#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/DialingPrefixController.h"
#include "ViewKit/Dialogs/DialingPrefixData.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(DialingPrefixDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_BN_CLICKED(DialingPrefixDialog::OK_ID, &DialingPrefixDialog::onOkButtonClicked)
  ON_BN_CLICKED(DialingPrefixDialog::CANCEL_ID, &DialingPrefixDialog::onCancelButtonClicked)
END_MESSAGE_MAP()

DialingPrefixDialog::DialingPrefixDialog(Controller::DialingPrefixController* controller, CWnd* parent)
    : ManagedWindow(controller, VIEW_ID) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  // Creating the window sends WM_CREATE, so OnCreate() builds the controls and attaches the
  // controller during this call.
  create(parent);
  // The skin draws the dialog's own header: no system caption above it.
  dropSystemCaption();
}

DialingPrefixDialog::~DialingPrefixDialog() {
  VRQ_TRACE_FUNCTION();
  // The controller lets go of its dialog pointer before the window is destroyed, while this
  // object's members still exist.
  if (controller_ != nullptr) {
    controller_->viewDetached(this);
    controller_->viewDetached();
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int DialingPrefixDialog::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 makes Windows abandon the creation, here before a child control is made.
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateDialingPrefixDialogException>("DialingPrefixDialog creation failed.", [this] {
    okButton_.create(this, OK_ID);
    cancelButton_.create(this, CANCEL_ID);
    dialingPrefixCombo_.changeStyle(3, 3);
    dialingPrefixCombo_.create(this, COMBO_ID);
  });
  // Attached only after the controls exist, so the controller is not handed a half-built dialog.
  if (controller_ != nullptr) {
    controller_->viewAttached(this);
    controller_->viewAttached();
  }
  return 0;
}

void DialingPrefixDialog::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  SkinDialog::doneSkinning();
  // Without a record the list holds just the no-prefix entry and no selection is made.
  const Controller::DialingPrefixData* data = controller_ ? controller_->getDialingPrefixData() : nullptr;
  dialingPrefixCombo_.AddString(Data::text(L"DIALINGPREFIX_NONE").c_str());
  if (data != nullptr) {
    for (const std::wstring& prefix : data->dialingPrefixes) dialingPrefixCombo_.AddString(prefix.c_str());
    // The first entry that begins with the current prefix; none leaves the
    // selection as it was.
    dialingPrefixCombo_.SelectString(-1, data->dialingPrefix.c_str());
  }
  okButton_.SetFocus();
}

bool DialingPrefixDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  VRQ_TRACE_ERROR("Invalid show state:" << state);
  return true;
}

void DialingPrefixDialog::onOkButtonClicked() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_);
  // The choice is taken as displayed text, so the no-prefix entry is stored as its caption, not as
  // an empty string. It is written before endDialog() so that the record is complete when the
  // modal run returns.
  if (controller_ != nullptr) controller_->setSelectedDialingPrefix(windowTextOf(dialingPrefixCombo_));
  endDialog(Chosen);
}

void DialingPrefixDialog::onCancelButtonClicked() {
  VRQ_TRACE_FUNCTION();
  // The record is not touched, so selectedDialingPrefix still holds what the caller put there.
  endDialog(Cancelled);
}

void DialingPrefixDialog::OnClose() {
  VRQ_TRACE_FUNCTION();
  endDialog(Cancelled);
}

}  // namespace UI
}  // namespace VRQ
