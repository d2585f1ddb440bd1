#include "UI/Presence/ManageNotesWindow.h"

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/UserStatusManager.h"

namespace VRQ {
namespace UI {

using Controller::ManageNotesController;
using Controller::ManagePersonalStatesController;
using Controller::NoteRows;

namespace {

constexpr int kConnected = 2;

}  // namespace

BEGIN_MESSAGE_MAP(ManageNotesWindow, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_NOTIFY(LVN_ITEMCHANGED, ManageNotesWindow::Id::manageNotesNotesListCtrl, &ManageNotesWindow::OnListViewClicked)
  ON_NOTIFY(NM_DBLCLK, ManageNotesWindow::Id::manageNotesNotesListCtrl, &ManageNotesWindow::OnListViewDblClicked)
  ON_MESSAGE(WM_SKINGRID_NOSELECTION, &ManageNotesWindow::onAllDeselected)
END_MESSAGE_MAP()

ManageNotesWindow::ManageNotesWindow(ManageNotesController* controller, CWnd* parent)
    : ManageNotesWindow(controller, ManageNotesController::kViewId, false) {
  createWindow(parent);
}

void ManageNotesWindow::createWindow(CWnd* parent) {
  create(parent);
  // The skins draw the title band: no system caption above it.
  dropSystemCaption();
}

ManageNotesWindow::ManageNotesWindow(ManageNotesController* controller, int viewId, bool personal)
    : ManagedWindow(controller, viewId), grid_(false, true), personal_(personal) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<void*>(controller));
  VRQ_ASSERT(controller_ != 0);
}

ManageNotesWindow::~ManageNotesWindow() { endWindow(); }

int ManageNotesWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateManageNotesWindowException>(
      personal_ ? "New Manage Presence States Window creation failed." : "New Manage Notes Window creation failed.",
      [this] {
        createChildren(this, child(grid_, Id::manageNotesNotesListCtrl, 2, false),
                       child(insertButton_, Id::manageNotesInsertNoteBtn).onClick(&ManageNotesWindow::OnInsertNote),
                       child(modifyButton_, Id::manageNotesModifyNoteBtn).onClick(&ManageNotesWindow::OnModifyNote),
                       child(removeButton_, Id::manageNotesRemoveNoteBtn).onClick(&ManageNotesWindow::OnRemoveNote));
        if (!personal_) {
          createChildren(this, child(upButton_, Id::manageNotesMoveUpListBtn).onClick(&ManageNotesWindow::OnMoveUp),
                         child(downButton_, Id::manageNotesMoveDownListBtn).onClick(&ManageNotesWindow::OnMoveDn));
        }
        createChildren(this, child(okButton_, Id::manageNotesOKBtn).onClick(&ManageNotesWindow::onOK),
                       child(cancelButton_, Id::manageNotesCancelBtn).onClick(&ManageNotesWindow::OnClose));
      });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void ManageNotesWindow::doneSkinning() {
  SkinDialog::doneSkinning();
  Controller::PresenceRecords records;
  if (controller_ != nullptr) controller_->getNotesList(records);
  rows_.load(records);
  refresh();
}

std::wstring ManageNotesWindow::stateText(const NoteRows::Row& row) const {
  return Data::text(row.state == kConnected ? L"PRESENCE_CONNECTED" : L"PRESENCE_UNAVAILABLE");
}

void ManageNotesWindow::refresh() {
  if (grid_.GetSafeHwnd() == nullptr) return;
  refreshing_ = true;
  grid_.clear();
  for (const NoteRows::Row& row : rows_.rows()) {
    SkinGrid::Item* item = grid_.addItem();
    item->getSubItem(0)->setText(row.note);
    item->getSubItem(1)->setText(stateText(row));
  }
  if (rows_.selected() != NoteRows::kNone)
    grid_.setSelected(rows_.selected());
  else
    grid_.clearSelection();
  refreshing_ = false;
  enableButtons();
}

void ManageNotesWindow::enableButtons() {
  const int index = rows_.selected();
  const bool selected = index != NoteRows::kNone;
  modifyButton_.EnableWindow(selected);
  removeButton_.EnableWindow(selected);
  if (personal_) return;
  upButton_.EnableWindow(selected && index > 0);
  downButton_.EnableWindow(selected && index < rows_.count() - 1);
}

void ManageNotesWindow::selectRow(int index) {
  rows_.select(index);
  refresh();
}

void ManageNotesWindow::OnListViewClicked(NMHDR*, LRESULT* result) {
  *result = 0;
  if (refreshing_) return;
  SkinGrid::Item* item = grid_.getSelectedItem();
  rows_.select(item != nullptr ? grid_.indexFromItem(item) : NoteRows::kNone);
  enableButtons();
}

void ManageNotesWindow::OnListViewDblClicked(NMHDR*, LRESULT* result) {
  *result = 0;
  OnModifyNote();
}

LRESULT ManageNotesWindow::onAllDeselected(WPARAM, LPARAM) {
  rows_.select(NoteRows::kNone);
  enableButtons();
  return 0;
}

void ManageNotesWindow::OnInsertNote() {
  if (controller_ == nullptr) return;
  if (!controller_->canInsert(rows_.count())) {
    infoBox(formatString(Data::text(L"MANAGED_NOTES_LIST_FULL"), controller_->getMaxNumNotes()),
            L"MANAGED_NOTES_LIST_FULL_DLG_TITLE", kErrorIcon, InfoBoxKeys::NONE);
    return;
  }
  Controller::PresenceRecord record;
  if (!controller_->launchNoteDialog(record)) return;
  rows_.insert(NoteRows::fromRecord(record));
  refresh();
}

void ManageNotesWindow::OnModifyNote() {
  if (rows_.selected() == NoteRows::kNone) return;
  modifyRow(rows_.selected());
  refresh();
}

void ManageNotesWindow::modifyRow(int index) {
  Controller::PresenceRecord record = NoteRows::toRecord(rows_.rows()[static_cast<size_t>(index)], false);
  if (controller_ != nullptr && controller_->launchNoteDialog(record)) rows_.replace(index, NoteRows::fromRecord(record));
}

void ManageNotesWindow::OnRemoveNote() {
  removeSelected();
  refresh();
}

void ManageNotesWindow::removeSelected() { rows_.removeSelected(); }

void ManageNotesWindow::OnMoveUp() {
  rows_.moveSelected(-1);
  refresh();
}

void ManageNotesWindow::OnMoveDn() {
  rows_.moveSelected(+1);
  refresh();
}

void ManageNotesWindow::commit() {
  if (controller_ != nullptr) controller_->setNotesList(rows_.toRecords(false));
}

void ManageNotesWindow::onOK() {
  commit();
  endDialog(0);
}

void ManageNotesWindow::OnClose() {
  cancel();
  endDialog(1);
}

bool ManageNotesWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << showState);
  VRQ_TRACE_ERROR("Invalid show state.");
  return true;
}

// ---- The personal states ----

ManagePersonalStatesWindow::ManagePersonalStatesWindow(ManagePersonalStatesController* controller, CWnd* parent)
    : ManageNotesWindow(controller, ManagePersonalStatesController::kViewId, true), personalController_(controller) {
  createWindow(parent);
}

std::wstring ManagePersonalStatesWindow::stateText(const NoteRows::Row& row) const {
  return Data::text(row.permanent ? L"STATE_PERMANENT" : L"STATE_NON_PERMANENT");
}

void ManagePersonalStatesWindow::modifyRow(int index) {
  if (personalController_ != nullptr) personalController_->modifyRow(rows_, index);
}

void ManagePersonalStatesWindow::removeSelected() {
  if (personalController_ != nullptr) personalController_->removeSelected(rows_);
}

void ManagePersonalStatesWindow::commit() {
  if (personalController_ != nullptr) personalController_->commit(rows_);
}

void ManagePersonalStatesWindow::cancel() {
  if (personalController_ != nullptr) personalController_->cancel();
}

void registerManageNotesViews(ViewManager& views) {
  const int maximum = static_cast<int>(Data::UserStatusManager::getMaximumNumberUserNotes());
  ViewKind notes;
  notes.makeController = [&views, maximum](const ViewCreation& creation) -> Controller::IController* {
    return new ManageNotesController(static_cast<Controller::PresenceRecords*>(creation.controllerData), maximum,
                                     Controller::noteServices(views));
  };
  notes.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new ManageNotesWindow(static_cast<ManageNotesController*>(creation.controller), creation.parentWindow);
  };
  views.registerViewKind(ManageNotesController::kViewId, notes);

  ViewKind states;
  states.makeController = [&views, maximum](const ViewCreation& creation) -> Controller::IController* {
    return new ManagePersonalStatesController(static_cast<Controller::PersonalStatesDialogData*>(creation.controllerData),
                                              maximum, Controller::noteServices(views));
  };
  states.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new ManagePersonalStatesWindow(static_cast<ManagePersonalStatesController*>(creation.controller),
                                          creation.parentWindow);
  };
  views.registerViewKind(ManagePersonalStatesController::kViewId, states);
}

}  // namespace UI
}  // namespace VRQ
