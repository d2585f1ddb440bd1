#include "ViewKit/Dialogs/SingleEditDialog.h"

#include <limits>

#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/SingleEditDlgController.h"

namespace VRQ {
namespace UI {

namespace {

const SingleFieldDialog::ControlIds kSingleEditIds = {SingleFieldDialog::Id::singleEditDlgOkButton,
                                                      SingleFieldDialog::Id::singleEditDlgCancelButton,
                                                      SingleFieldDialog::Id::singleEditDlgEditBox, 0};

}  // namespace

SingleEditDialog::SingleEditDialog(int viewId, Controller::SingleEditDlgController* controller, CWnd* parent)
    : SingleFieldDialog(viewId, controller, kSingleEditIds), editController_(controller) {
  VRQ_TRACE_FUNCTION();
  createWindow(parent);
}

SingleEditDialog::SingleEditDialog(int viewId, Controller::SingleEditDlgController* controller, Masked)
    : SingleFieldDialog(viewId, controller, kSingleEditIds), editController_(controller) {}

SingleEditDialog::~SingleEditDialog() { VRQ_TRACE_FUNCTION(); }

std::wstring SingleEditDialog::initialText() {
  return editController_ ? editController_->getEditString() : std::wstring();
}

void SingleEditDialog::applyInitialState() {
  if (editController_ == nullptr) return;
  const std::wstring::size_type limit = editController_->getMaxSize();
  if (limit == std::wstring::npos) return;
  // The limit applies to typing: an initial text beyond it stays whole.
  const UINT capped = limit > std::numeric_limits<UINT>::max() ? std::numeric_limits<UINT>::max()
                                                               : static_cast<UINT>(limit);
  editBox_.SendMessage(EM_LIMITTEXT, capped, 0);
}

void SingleEditDialog::confirm(const std::wstring& text) {
  if (editController_ != nullptr) editController_->setEditString(text);
}

void SingleEditDialog::throwCreationFailure() {
  VRQ_THROW(CreateSingleEditDialogException("SingleEditDialog creation failed."));
}

SinglePasswordEditDialog::SinglePasswordEditDialog(int viewId, Controller::SingleEditDlgController* controller,
                                                   CWnd* parent)
    : SingleEditDialog(viewId, controller, Masked()) {
  VRQ_TRACE_FUNCTION();
  createWindow(parent);
}

SinglePasswordEditDialog::~SinglePasswordEditDialog() {
  VRQ_TRACE_FUNCTION();
  // The typed password does not outlive the dialog in the control.
  if (!::IsWindow(editBox_.GetSafeHwnd())) return;
  const int length = editBox_.GetWindowTextLength();
  if (length > 0) editBox_.SetWindowText(std::wstring(static_cast<size_t>(length), L'x').c_str());
  editBox_.SetWindowText(L"");
}

void SinglePasswordEditDialog::prepareControls() { editBox_.changeStyle(0, ES_PASSWORD); }

void SinglePasswordEditDialog::throwCreationFailure() {
  VRQ_THROW(CreateSinglePasswordEditDialogException("SinglePasswordEditDialog creation failed."));
}

}  // namespace UI
}  // namespace VRQ
