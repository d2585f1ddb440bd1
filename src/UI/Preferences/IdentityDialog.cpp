/*
 * Offers the account's addresses in a list with one selectable row and passes the chosen one to
 * the controller on OK. The constructor creates the window, OnCreate adds the controls and reports
 * to the controller, and doneSkinning fills the list. Both ways out close the controller and then
 * end the modal loop with a result code that tells them apart.
 */
#include "UI/Preferences/IdentityDialog.h"

#include <commctrl.h>

#include "Controller/MainWindow/IdentityDialogController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::IdentityDialogController;

BEGIN_MESSAGE_MAP(IdentityDialog, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

IdentityDialog::IdentityDialog(IdentityDialogController* controller, CWnd* parent)
    : ManagedWindow(controller, VIEW_ID) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  // The skin draws the title band: no system caption above it.
  dropSystemCaption();
}

IdentityDialog::~IdentityDialog() {
  VRQ_TRACE_FUNCTION();
  // Called here because the list and the button are destroyed as soon as this body ends.
  endWindow();
}

int IdentityDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateIdentityDialogException>("Identity Dialog component creation failed.", [this] {
    createChildren(this, child(identityList_, IDENTITY_LIST, LVS_SINGLESEL),
                   child(okButton_, OK_BUTTON).onClick(&IdentityDialog::onOKButtonClicked));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

bool IdentityDialog::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  VRQ_TRACE_ERROR("This dialog is purely modal, use ViewManager::showModalDialog to show it");
  return true;
}

void IdentityDialog::doneSkinning() {
  SkinDialog::doneSkinning();
  // Emptied first, so that a second skinning does not list the addresses twice.
  identityList_.DeleteAllItems();
  const std::wstring preferred = IdentityDialogController::getPreferredIdentityForDisplay();
  int row = 0;
  bool selected = false;
  for (const std::wstring& uri : IdentityDialogController::getAssociatedUrisForDisplay()) {
    // Skipped addresses take no row number: of "a", "" and "b", the last goes to row 1.
    if (uri.empty()) continue;
    identityList_.InsertItem(row, uri.c_str());
    if (uri == preferred) {
      // onOKButtonClicked reads the selection mark, while the item state gives the visible
      // highlight, so both are set.
      identityList_.SetSelectionMark(row);
      identityList_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      selected = true;
    }
    ++row;
  }
  // When the preferred address is not listed, the first row is chosen so that OK has something to
  // store.
  if (row > 0 && !selected) {
    identityList_.SetSelectionMark(0);
    identityList_.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void IdentityDialog::onOKButtonClicked() {
  const int mark = identityList_.GetSelectionMark();
  if (controller_ != nullptr) {
    // The mark is -1 for an empty list, and OK then closes without storing.
    if (mark >= 0) controller_->onOKButtonClicked(identityList_.GetItemText(mark, 0));
    controller_->close();
  }
  endDialog(IdentityDialogController::Confirmed);
}

void IdentityDialog::OnClose() {
  if (controller_ != nullptr) controller_->close();
  endDialog(IdentityDialogController::Closed);
}

void registerIdentityDialogView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation&) -> Controller::IController* { return new IdentityDialogController; };
  // The cast relies on the controller being the one makeController above creates for this kind.
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new IdentityDialog(static_cast<IdentityDialogController*>(creation.controller), creation.parentWindow);
  };
  views.registerViewKind(IdentityDialog::VIEW_ID, kind);
}

}  // namespace UI
}  // namespace VRQ
