/*
 * A dialog that edits the name and number of one quick dial entry in place. The constructor
 * creates the window, which brings OnCreate to make the buttons and edits; doneSkinning then fills
 * the edits, and accepting writes them back. The entry is held by pointer and not freed here, so
 * it must outlive the dialog.
 */
#include "UI/Contacts/AddEditQuickDialWindow.h"

#include "Controller/Contacts/EditQuickDialsController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(AddEditQuickDialWindow, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

AddEditQuickDialWindow::AddEditQuickDialWindow(int viewId, Controller::AddEditQuickDialController* controller,
                                               CWnd* parent, Data::UserPrefs::QuickDialContacts* entry)
    : ManagedWindow(controller, viewId), entry_(entry) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  // The skin draws the dialog's header: a thin frame, no system caption.
  dropSystemCaption();
}

AddEditQuickDialWindow::~AddEditQuickDialWindow() {
  VRQ_TRACE_FUNCTION();
  // Done in this body because the child controls are members and are still alive here.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int AddEditQuickDialWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateAddEditQuickDialWindowException>("AddEditQuickDialWindow creation failed.", [this] {
    createChildren(this, child(acceptButton_, ACCEPT_BUTTON).onClick(&AddEditQuickDialWindow::onAcceptButton),
                   child(cancelButton_, CANCEL_BUTTON).onClick(&AddEditQuickDialWindow::onCancelButton),
                   child(nameEdit_, NAME_EDIT), child(numberEdit_, NUMBER_EDIT));
  });
  return 0;
}

void AddEditQuickDialWindow::doneSkinning() {
  SkinDialog::doneSkinning();
  // After the skin, which may give the edits texts and limits of its own.
  nameEdit_.SendMessage(EM_LIMITTEXT, kMaxTextLength, 0);
  numberEdit_.SendMessage(EM_LIMITTEXT, kMaxTextLength, 0);
  // Without an entry the edits keep what the skin gave them.
  if (entry_ == nullptr) return;
  // EM_LIMITTEXT bounds typing, not SetWindowText, so a longer stored name still appears whole.
  nameEdit_.SetWindowText(entry_->name.c_str());
  numberEdit_.SetWindowText(entry_->number.c_str());
}

bool AddEditQuickDialWindow::showView(int showState) {
  VRQ_TRACE_ERROR("Invalid show state:" << showState);
  return true;
}

void AddEditQuickDialWindow::onAcceptButton() {
  const std::wstring name = windowTextOf(nameEdit_);
  const std::wstring number = windowTextOf(numberEdit_);
  // One filled field is enough to store both, the empty one included; with both empty the entry
  // keeps its old values and the dialog still closes.
  if (entry_ != nullptr && (!name.empty() || !number.empty())) {
    entry_->name = name;
    entry_->number = number;
  }
  endDialog(1);
}

void AddEditQuickDialWindow::onCancelButton() { endDialog(1); }

// The default handling of WM_CLOSE would destroy the window; here the dialog is ended instead.
void AddEditQuickDialWindow::OnClose() { endDialog(1); }

}  // namespace UI
}  // namespace VRQ
