#include "UI/Presence/NewPresenceWindow.h"

#include "Controller/Presence/ManageNotesController.h"
#include "Misc/DbgMsg.h"
#include "Controls/ComponentExceptions.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::NewPersonalPresenceController;
using Controller::NewPresenceController;

namespace {

const SingleFieldDialog::ControlIds kIds = {NewPresenceWindow::Id::newPresenceOkButton,
                                            NewPresenceWindow::Id::newPresenceCancelButton,
                                            NewPresenceWindow::Id::newPresenceNoteEdit, 0};

}  // namespace

BEGIN_MESSAGE_MAP(NewPresenceWindow, SingleFieldDialog)
  ON_WM_CREATE()
  ON_BN_CLICKED(NewPresenceWindow::Id::newPresenceOkButton, &NewPresenceWindow::onOK)
  ON_BN_CLICKED(NewPresenceWindow::Id::newPresenceCancelButton, &NewPresenceWindow::onCancel)
  ON_EN_CHANGE(NewPresenceWindow::Id::newPresenceNoteEdit, &NewPresenceWindow::onNoteChange)
  ON_COMMAND_RANGE(NewPresenceWindow::Id::newPresenceConnectedButton,
                   NewPresenceWindow::Id::newPresenceUnavailableButton, &NewPresenceWindow::onRadioButtonClicked)
  END_MESSAGE_MAP()

  NewPresenceWindow::NewPresenceWindow(int viewId, NewPresenceController* controller, CWnd* parent)
      : SingleFieldDialog(viewId, controller, kIds), noteController_(controller) {
    createWindow(parent);
  }

NewPresenceWindow::NewPresenceWindow(int viewId, NewPresenceController* controller, Derived)
    : SingleFieldDialog(viewId, controller, kIds), noteController_(controller) {}

int NewPresenceWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SingleFieldDialog::OnCreate(cs) == -1) return -1;
  try {
    createChoices();
  } catch (const ComponentException&) {
    throwCreationFailure();
  }
  if (noteController_ != nullptr)
    editBox_.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(noteController_->getMaxNoteLength()), 0);
  return 0;
}

void NewPresenceWindow::createChoices() {
  connectedButton_.create(this, Id::newPresenceConnectedButton, false);
  connectedButton_.SetCheck(BST_CHECKED);
  unavailableButton_.create(this, Id::newPresenceUnavailableButton, true);
}

std::wstring NewPresenceWindow::initialText() {
  bool connected = true;
  std::wstring note;
  if (noteController_ != nullptr) noteController_->getPresenceInfo(connected, note);
  return note;
}

void NewPresenceWindow::applyInitialState() {
  bool connected = true;
  std::wstring note;
  if (noteController_ == nullptr || !noteController_->getPresenceInfo(connected, note)) return;
  connectedButton_.SetCheck(connected ? BST_CHECKED : BST_UNCHECKED);
  unavailableButton_.SetCheck(connected ? BST_UNCHECKED : BST_CHECKED);
}

void NewPresenceWindow::onRadioButtonClicked(UINT id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (id != Id::newPresenceConnectedButton && id != Id::newPresenceUnavailableButton) {
    VRQ_TRACE_ERROR("Unknown radio button id=" << id);
    return;
  }
  connectedButton_.SetCheck(id == Id::newPresenceConnectedButton ? BST_CHECKED : BST_UNCHECKED);
  unavailableButton_.SetCheck(id == Id::newPresenceUnavailableButton ? BST_CHECKED : BST_UNCHECKED);
}

void NewPresenceWindow::confirm(const std::wstring& text) {
  if (noteController_ != nullptr) noteController_->setPresenceInfo(connectedButton_.GetCheck() == BST_CHECKED, text);
}

void NewPresenceWindow::throwCreationFailure() {
  VRQ_THROW(CreateNewPresenceWindowException("New Presence State Window creation failed."));
}

// ---- The personal state ----

NewPersonalPresenceWindow::NewPersonalPresenceWindow(int viewId, NewPersonalPresenceController* controller,
                                                     CWnd* parent)
    : NewPresenceWindow(viewId, controller, Derived()), personalController_(controller) {
  createWindow(parent);
}

void NewPersonalPresenceWindow::createChoices() {
  permanentCheckbox_.create(this, Id::newPresencePermanentCheckbox);
  permanentCheckbox_.setChecked(false);
  publishCheckbox_.create(this, Id::newPresencePublishCheckbox);
  publishCheckbox_.setChecked(false);
}

void NewPersonalPresenceWindow::applyInitialState() {
  bool permanent = false;
  std::wstring note;
  if (personalController_ == nullptr || !personalController_->getPresenceInfo(permanent, note)) return;
  permanentCheckbox_.setChecked(permanent);
  publishCheckbox_.setChecked(false);
}

void NewPersonalPresenceWindow::confirm(const std::wstring& text) {
  if (personalController_ == nullptr) return;
  personalController_->setPresenceInfo(permanentCheckbox_.isChecked(), text);
  personalController_->setPublishPresence(publishCheckbox_.isChecked());
}

void NewPersonalPresenceWindow::throwCreationFailure() {
  VRQ_THROW(CreateNewPersonalPresenceWindowException("New Personal Presence State Window creation failed."));
}

void registerNewPresenceViews(ViewManager& views) {
  ViewKind note;
  note.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new NewPresenceController(static_cast<Controller::PresenceRecord*>(creation.controllerData));
  };
  note.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new NewPresenceWindow(static_cast<int>(creation.viewId),
                                 static_cast<NewPresenceController*>(creation.controller), creation.parentWindow);
  };
  views.registerViewKind(Controller::ManageNotesController::kNewNoteViewId, note);
  views.registerViewKind(Controller::ManageNotesController::kModifyNoteViewId, note);

  ViewKind personal;
  personal.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new NewPersonalPresenceController(
        static_cast<Controller::NewPersonalStatesControllerData*>(creation.controllerData));
  };
  personal.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new NewPersonalPresenceWindow(static_cast<int>(creation.viewId),
                                         static_cast<NewPersonalPresenceController*>(creation.controller),
                                         creation.parentWindow);
  };
  views.registerViewKind(Controller::ManagePersonalStatesController::kNewStateViewId, personal);
  views.registerViewKind(Controller::ManagePersonalStatesController::kModifyStateViewId, personal);
}

}  // namespace UI
}  // namespace VRQ
