/*
 * Puts a nickname conflict to the user as a question with four answers and returns the answer as
 * the modal result. The view manager reaches the classes through the two factories registered at
 * the end: the first wraps the caller's nickname in a controller, the second builds the dialog
 * around that controller. The dialog asks the controller for its message once skinning is done,
 * and each button does no more than end the run with its own code.
 */
#include "ViewKit/Dialogs/IgnoreReplaceContactDialog.h"

#include <kernel/utf8.h>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace Controller {

// Keeps the pointer, not a copy of the string, so the nickname must outlive every call to
// getMessage().
IgnoreReplaceContactController::IgnoreReplaceContactController(const std::wstring* nickname) : nickname_(nickname) {
  VRQ_TRACE_FUNCTION();
}

void IgnoreReplaceContactController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void IgnoreReplaceContactController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring IgnoreReplaceContactController::getMessage() const {
  // A null nickname still gives the question, with an empty name in it.
  return formatString(Data::text(L"IMPORTCONTACTS_NICKNAMENOTUNIQUE"),
                      nickname_ != nullptr ? *nickname_ : std::wstring());
}

}  // namespace Controller

namespace UI {

BEGIN_MESSAGE_MAP(IgnoreReplaceContactDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_BN_CLICKED(IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgIgnoreButton,
                &IgnoreReplaceContactDialog::onIgnoreButtonClicked)
  ON_BN_CLICKED(IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgReplaceButton,
                &IgnoreReplaceContactDialog::onReplaceButtonClicked)
  ON_BN_CLICKED(IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgIgnoreAllButton,
                &IgnoreReplaceContactDialog::onIgnoreAllButtonClicked)
  ON_BN_CLICKED(IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgReplaceAllButton,
                &IgnoreReplaceContactDialog::onReplaceAllButtonClicked)
  END_MESSAGE_MAP()

  IgnoreReplaceContactDialog::IgnoreReplaceContactDialog(int viewId,
                                                         Controller::IgnoreReplaceContactController* controller,
                                                         CWnd* parent)
      : ManagedWindow(controller, viewId) {
    VRQ_TRACE_FUNCTION();
    // Creating the window leads to OnCreate(), which makes the child controls, so they exist
    // before the caption is dropped.
    create(parent);
    // The skin draws the header with its drag area.
    dropSystemCaption();
  }

IgnoreReplaceContactDialog::~IgnoreReplaceContactDialog() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

int IgnoreReplaceContactDialog::OnCreate(LPCREATESTRUCT cs) {
  // When the frame itself cannot be created, -1 ends the creation before the controls or the
  // controller are involved.
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateIgnoreReplaceContactDialogException>("IgnoreReplaceContactDialog creation failed.", [this] {
    messageStatic_.create(this, Id::ignoreReplaceContactDlgMessageStatic, SkinStatic::TYPE_TEXT);
    ignoreButton_.create(this, Id::ignoreReplaceContactDlgIgnoreButton);
    replaceButton_.create(this, Id::ignoreReplaceContactDlgReplaceButton);
    ignoreAllButton_.create(this, Id::ignoreReplaceContactDlgIgnoreAllButton);
    replaceAllButton_.create(this, Id::ignoreReplaceContactDlgReplaceAllButton);
  });
  // Comes after the controls are made: if making them throws, the controller is not told of a
  // view.
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void IgnoreReplaceContactDialog::doneSkinning() {
  SkinDialog::doneSkinning();
  // The text is set after the base class has finished skinning, and read from the controller once;
  // a nickname changed later would not show.
  if (controller_ != nullptr) messageStatic_.SetWindowText(controller_->getMessage().c_str());
  // Ignore, the answer that loses nothing, is the one Enter gives.
  ignoreButton_.SetFocus();
}

bool IgnoreReplaceContactDialog::showView(int state) {
  VRQ_TRACE_ERROR("Invalid show state:" << state);
  return true;
}

void IgnoreReplaceContactDialog::onIgnoreButtonClicked() { endDialog(IgnoreResult); }

void IgnoreReplaceContactDialog::onReplaceButtonClicked() { endDialog(ReplaceResult); }

// The dialog does not remember an answer for all: it returns 2 here, or 3 for replacing all, and
// applying that to later conflicts is left to whoever ran it.
void IgnoreReplaceContactDialog::onIgnoreAllButtonClicked() { endDialog(IgnoreAllResult); }

void IgnoreReplaceContactDialog::onReplaceAllButtonClicked() { endDialog(ReplaceAllResult); }

void IgnoreReplaceContactDialog::OnClose() {
  VRQ_TRACE_FUNCTION();
  // Gives 0, the same code as the Ignore button, so the caller cannot tell closing from ignoring
  // and the answer covers this one conflict only.
  endDialog(IgnoreResult);
}

void registerIgnoreReplaceContactView(ViewManager& views) {
  ViewKind kind;
  // Each conflict gets a dialog of its own.
  kind.many = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    // The cast is unchecked: controllerData must point to a std::wstring or be null.
    return new Controller::IgnoreReplaceContactController(static_cast<const std::wstring*>(creation.controllerData));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // The downcast holds because makeController above, of the same kind, produces exactly this
    // controller type.
    return new IgnoreReplaceContactDialog(static_cast<int>(creation.viewId),
                                          static_cast<Controller::IgnoreReplaceContactController*>(creation.controller),
                                          creation.parentWindow);
  };
  // Registered last, when the kind has its flag and both factories set.
  views.registerViewKind(IgnoreReplaceContactDialog::VIEW_ID, kind);
}

}  // namespace UI
}  // namespace VRQ
