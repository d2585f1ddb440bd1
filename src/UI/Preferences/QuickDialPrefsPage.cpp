#include "UI/Preferences/QuickDialPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/Preferences/EditableRows.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/QuickDialPrefs.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(QuickDialPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

// "|" separates the stored entries: it never reaches a cell.
QuickDialPrefsPage::QuickDialPrefsPage(Controller::PreferencesController* controller,
                                       const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_QUICKDIAL"), quickDialGrid_(L"|", {}) {
  VRQ_TRACE_FUNCTION();
}

QuickDialPrefsPage::~QuickDialPrefsPage() { VRQ_TRACE_FUNCTION(); }

int QuickDialPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (CWnd::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateQuickDialPrefsPageException, std::exception>(
      "Quick Dial Prefs Page creation failed.", [this] {
        createChildren(this, child(quickDialGrid_, QUICKDIAL_GRID, 2, false),
                       child(removeButton_, REMOVE_BUTTON).onClick(&QuickDialPrefsPage::onRemoveButton),
                       child(addButton_, ADD_BUTTON).onClick(&QuickDialPrefsPage::onAddButton));
      });
  initUI();
  return 0;
}

void QuickDialPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  const QuickDialTable table = controller_->getQuickDialPrefs().getQuickDialMap();
  populateQuickDialList(table);
  if (table.empty()) removeButton_.EnableWindow(FALSE);
}

void QuickDialPrefsPage::populateQuickDialList(const QuickDialTable& table) {
  quickDialGrid_.clear();
  for (const auto& entry : table) appendRow(quickDialGrid_, {entry.first, entry.second});
}

void QuickDialPrefsPage::onAddButton() {
  VRQ_TRACE_FUNCTION();
  if (quickDialGrid_.getItemCount() == 0) removeButton_.EnableWindow(TRUE);
  if (quickDialGrid_.getItemCount() >= Data::QuickDialPrefs::maximumEntries_) {
    messageBox(controller_, L"PREFERENCES_QUICKDIAL_LIMITREACHED_MSG", L"PREFERENCES_QUICKDIAL_ERROR", kOk,
               kWarningIcon);
    return;
  }
  // An empty row is there to be filled.
  if (hasBlankRow(quickDialGrid_) || appendRow(quickDialGrid_, L"") == nullptr) return;
  dirty_ = true;
  updateLayout();
}

void QuickDialPrefsPage::onRemoveButton() {
  VRQ_TRACE_FUNCTION();
  if (!removeSelectedRow(quickDialGrid_)) return;
  dirty_ = true;
  if (quickDialGrid_.getItemCount() == 0) removeButton_.EnableWindow(FALSE);
}

void QuickDialPrefsPage::updateDirty() {
  if (quickDialGrid_.isModified()) dirty_ = true;
}

bool QuickDialPrefsPage::extractQuickDialNumbers(QuickDialTable& table, std::wstring& error) const {
  table.clear();
  for (unsigned i = 0; i < quickDialGrid_.getItemCount(); ++i) {
    const SkinGrid::Item* row = quickDialGrid_.getItem(static_cast<int>(i));
    const std::wstring name = trim(row->getSubItem(NAME_COLUMN)->getText());
    const std::wstring number = trim(row->getSubItem(NUMBER_COLUMN)->getText());
    if (name.empty() || number.empty()) {
      error = Data::text(L"PREFERENCES_QUICKDIAL_EMPTYENTRY_MSG");
      return false;
    }
    if (table.count(name) != 0) {
      error = Data::text(L"PREFERENCES_QUICKDIAL_NOTUNIQUE_MSG");
      return false;
    }
    table[name] = number;
  }
  return true;
}

bool QuickDialPrefsPage::validateData(ConflictSet&) {
  QuickDialTable table;
  std::wstring error;
  if (extractQuickDialNumbers(table, error)) return true;
  messageBox(controller_, error, L"PREFERENCES_QUICKDIAL_ERROR", kOk, kWarningIcon);
  return false;
}

void QuickDialPrefsPage::commitChanges() {
  if (!dirty_) return;
  VRQ_ASSERT(controller_ != nullptr);
  if (controller_ == nullptr) return;
  QuickDialTable table;
  std::wstring error;
  // Validation passed on these rows; should a row fail all the same, the
  // ones before it are stored.
  VRQ_ASSERT_MSG(extractQuickDialNumbers(table, error), "Quick Dial Preferences: stored invalid entries");
  controller_->getQuickDialPrefs().setQuickDialMap(table);
}

}  // namespace UI
}  // namespace VRQ
