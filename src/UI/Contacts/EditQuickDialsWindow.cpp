#include "UI/Contacts/EditQuickDialsWindow.h"

#include <commctrl.h>

#include <utility>

#include "Controller/Contacts/EditQuickDialsController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "UI/Contacts/EditorFrame.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(EditQuickDialsWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_NOTIFY(LVN_ITEMCHANGED, EditQuickDialsWindow::Id::editQuickDialsContactsList, &EditQuickDialsWindow::onItemChanged)
END_MESSAGE_MAP()

EditQuickDialsWindow::EditQuickDialsWindow(Controller::EditQuickDialsController* controller)
    : ManagedWindow(controller) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
}

EditQuickDialsWindow::~EditQuickDialsWindow() {
  VRQ_TRACE_FUNCTION();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

SkinButton& EditQuickDialsWindow::button(int id) {
  switch (id) {
    case Id::editQuickDialsAddButton:
      return addButton_;
    case Id::editQuickDialsRemoveButton:
      return removeButton_;
    case Id::editQuickDialsEditButton:
      return editButton_;
    case Id::editQuickDialsMoveUpButton:
      return moveUpButton_;
    case Id::editQuickDialsMoveDownButton:
      return moveDownButton_;
    case Id::editQuickDialsSaveButton:
      return saveButton_;
    default:
      return cancelButton_;
  }
}

int EditQuickDialsWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateEditQuickDialsWindowException>("EditQuickDialsWindow creation failed.", [this] {
    createChildren(
        this, child(moveUpButton_, Id::editQuickDialsMoveUpButton).onClick(&EditQuickDialsWindow::onMoveUpButton),
        child(moveDownButton_, Id::editQuickDialsMoveDownButton).onClick(&EditQuickDialsWindow::onMoveDownButton),
        child(addButton_, Id::editQuickDialsAddButton).onClick(&EditQuickDialsWindow::onAddButton),
        child(removeButton_, Id::editQuickDialsRemoveButton).onClick(&EditQuickDialsWindow::onRemoveButton),
        child(editButton_, Id::editQuickDialsEditButton).onClick(&EditQuickDialsWindow::onEditButton),
        child(saveButton_, Id::editQuickDialsSaveButton).onClick(&EditQuickDialsWindow::onSaveButton),
        child(cancelButton_, Id::editQuickDialsCancelButton).onClick(&EditQuickDialsWindow::onCancelButton),
        child(grid_, Id::editQuickDialsContactsList, 4, false));
  });
  if (controller_ != nullptr) controller_->getQuickDialContacts(entries_);
  updateButtons();
  populateList();
  return 0;
}

BOOL EditQuickDialsWindow::PreCreateWindow(CREATESTRUCT& cs) {
  makeBorderedPopup(cs);
  return SkinFrameWnd::PreCreateWindow(cs);
}

bool EditQuickDialsWindow::showView(int showState) { return showEditorFrame(*this, showState); }

void EditQuickDialsWindow::populateList() {
  grid_.SetRedraw(FALSE);
  grid_.clear();
  for (const Entry& entry : entries_) {
    SkinGrid::Item* item = grid_.addItem();
    item->getSubItem(1)->setText(entry.name);
    item->getSubItem(2)->setText(entry.number);
    item->getSubItem(3)->setText(entry.dtmf);
  }
  grid_.SetRedraw(TRUE);
  grid_.Invalidate();
}

int EditQuickDialsWindow::selectedEntry() const {
  const int row = grid_.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || entries_.empty() || row >= static_cast<int>(entries_.size())) return -1;
  return row;
}

void EditQuickDialsWindow::updateButtons() {
  const BOOL enable = ::IsWindow(grid_.GetSafeHwnd()) && grid_.GetNextItem(-1, LVNI_SELECTED) >= 0;
  for (SkinButton* b : {&moveUpButton_, &moveDownButton_, &removeButton_, &editButton_})
    if (::IsWindow(b->GetSafeHwnd())) b->EnableWindow(enable);
}

void EditQuickDialsWindow::select(int row) {
  grid_.setSelected(row);
  grid_.EnsureVisible(row, FALSE);
}

void EditQuickDialsWindow::onItemChanged(NMHDR*, LRESULT* result) {
  updateButtons();
  *result = 0;
}

void EditQuickDialsWindow::onMoveUpButton() {
  const int index = selectedEntry();
  if (index <= 0) return;
  std::swap(entries_[static_cast<size_t>(index)], entries_[static_cast<size_t>(index - 1)]);
  populateList();
  select(index - 1);
}

void EditQuickDialsWindow::onMoveDownButton() {
  const int index = selectedEntry();
  if (index < 0 || index + 1 >= static_cast<int>(entries_.size())) return;
  std::swap(entries_[static_cast<size_t>(index)], entries_[static_cast<size_t>(index + 1)]);
  populateList();
  select(index + 1);
}

void EditQuickDialsWindow::onAddButton() {
  Entry entry;
  if (controller_ != nullptr) controller_->editEntry(entry);
  if (!entry.name.empty() || !entry.number.empty()) {
    entries_.push_back(entry);
    populateList();
  }
  updateButtons();
}

void EditQuickDialsWindow::onEditButton() {
  const int index = selectedEntry();
  if (index < 0) return;
  Entry copy = entries_[static_cast<size_t>(index)];
  if (controller_ != nullptr) controller_->editEntry(copy);
  if (!copy.name.empty() || !copy.number.empty()) {
    entries_[static_cast<size_t>(index)] = copy;
    populateList();
    select(index);
  }
  updateButtons();
}

void EditQuickDialsWindow::onRemoveButton() {
  const int index = selectedEntry();
  if (index < 0) return;
  entries_.erase(entries_.begin() + index);
  populateList();
  updateButtons();
}

void EditQuickDialsWindow::onSaveButton() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr) return;
  controller_->setQuickDialContacts(entries_);
  // Ends this window: nothing of it after the call.
  controller_->close();
}

void EditQuickDialsWindow::onCancelButton() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->close();
}

void EditQuickDialsWindow::OnClose() {
  VRQ_ASSERT(controller_ != 0);
  // The controller destroys the window through the view manager; the
  // default close would destroy it a second time.
  if (controller_ != nullptr) controller_->close();
}

}  // namespace UI
}  // namespace VRQ
