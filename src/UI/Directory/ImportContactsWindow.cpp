/*
 * Runs the contact import: the user chooses a source and a group, imports, marks rows and adds
 * them to the directory. The controller holds the contacts and calls back with groups, mode and
 * new rows, while mode_ decides which of two grids shows them, one with fixed columns or one whose
 * headers can be remapped. Rows are refilled from the controller on each update; in mapped mode
 * they are sent back to it, read by their headers, before the add. The window attaches itself to
 * the controller while it is created and detaches in its destructor, so the controller must
 * outlive it.
 */
#include "UI/Directory/ImportContactsWindow.h"

#include <afxdlgs.h>
#include <kernel/utf8.h>

#include <set>

#include "Controller/Context/ClientContext.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/IgnoreReplaceContactDialog.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/MiscPaths.h"

namespace VRQ {
namespace UI {

namespace {

using Controller::ImportContactsController;

// The nickname and the nine mappable fields. resetCustomContactGridHeader leaves the headers alone
// if this count and its names don't agree.
constexpr int kCustomColumns = 10;
// Nickname, last name, first name and primary contact, the first four cells of insertContact.
constexpr int kFixedColumns = 4;

// Read from the preferences at each call, so a changed setting counts at once.
bool outlookAddInEnabled() {
  return Data::PreferencesManager::instance().getMSOfficePrefs().getEnableOutlookPlugin();
}

// The contact field a mapped column's header names; null for none.
std::wstring* fieldNamedBy(ImportContactsController::Contact& contact, const std::wstring& header) {
  // Pairs each header's text key with the member it fills, so a column is recognised by its header
  // and not by its position.
  const std::pair<const wchar_t*, std::wstring ImportContactsController::Contact::*> fields[] = {
      {L"IMPORTCONTACTS_FIRSTNAME", &ImportContactsController::Contact::firstName},
      {L"IMPORTCONTACTS_LASTNAME", &ImportContactsController::Contact::lastName},
      {L"IMPORTCONTACTS_EMAILADDRESS", &ImportContactsController::Contact::emailAddress},
      {L"IMPORTCONTACTS_BUSINESS_PHONE_NUMBER", &ImportContactsController::Contact::businessPhoneNumber},
      {L"IMPORTCONTACTS_HOME_PHONE_NUMBER", &ImportContactsController::Contact::homePhoneNumber},
      {L"IMPORTCONTACTS_PAGER", &ImportContactsController::Contact::pager},
      {L"IMPORTCONTACTS_MOBILE", &ImportContactsController::Contact::mobile},
      {L"IMPORTCONTACTS_FAX", &ImportContactsController::Contact::fax},
      {L"IMPORTCONTACTS_SIP", &ImportContactsController::Contact::primaryContact},
      {L"IMPORTCONTACTS_NICKNAME", &ImportContactsController::Contact::nickname},
  };
  // The headers bear translated texts, so the comparison is with the translation of each key and
  // not with the key.
  for (const auto& field : fields)
    if (Data::text(field.first) == header) return &(contact.*field.second);
  return nullptr;
}

// A missing row or a column beyond the grid gives an empty string.
std::wstring cellText(SkinGrid& grid, unsigned int row, unsigned int column) {
  SkinGrid::Item* item = grid.getItem(static_cast<int>(row));
  return item != nullptr && column < grid.getColumnCount() ? item->getSubItem(column)->getText() : std::wstring();
}

}  // namespace

// Both grids report selection changes to the same handler. The combo boxes report only choices
// made by the user, so code that selects an entry must call the handler itself.
BEGIN_MESSAGE_MAP(ImportContactsWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_CBN_SELENDOK(ImportContactsWindow::Id::importContactsGroupComboBox, &ImportContactsWindow::onGroupChanged)
  ON_CBN_SELENDOK(ImportContactsWindow::Id::importContactsSourceComboBox, &ImportContactsWindow::onSourceChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, ImportContactsWindow::Id::importContactsGridView, &ImportContactsWindow::onGridItemChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, ImportContactsWindow::Id::importContactsCustomGridView,
            &ImportContactsWindow::onGridItemChanged)
  END_MESSAGE_MAP()

  ImportContactsWindow::ImportContactsWindow(ImportContactsController* controller, ViewManager& views)
      : ManagedWindow(controller), views_(views) {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(controller_ != 0);
    // OnCreate runs during this call, so the children exist and the controller is attached before
    // the lines below.
    create();
    // The skin draws the header with the title and the close box; the frame
    // stays resizable.
    ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    // The mode is only stored here. onWindowModeChanged ignores an equal mode, so it is showView
    // that first arranges the controls for it.
    if (controller_ != nullptr) mode_ = controller_->getCurrentMode();
    // The destructor must remove this entry, or the preferences would go on calling a destroyed
    // window.
    Data::PreferencesManager::instance().getMSOfficePrefs().msOfficePrefsHandlers_.add(this);
  }

ImportContactsWindow::~ImportContactsWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    // The controller is still used here, so it may be deleted only after the window.
    controller_->viewDetached();
    controller_->setView(nullptr);
  }
  Data::PreferencesManager::instance().getMSOfficePrefs().msOfficePrefsHandlers_.remove(this);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int ImportContactsWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateImportContactsWindowException>("ImportContactsWindow creation failed.", [this] {
    createChildren(this, child(addButton_, Id::importContactsAddContactsButton)
                             .onClick(&ImportContactsWindow::onAddContactsButtonClicked));
    // Nothing can be selected yet; updateAddButton enables it later.
    addButton_.EnableWindow(FALSE);
    createChildren(
        this, child(groupCombo_, Id::importContactsGroupComboBox),
        child(importButton_, Id::importContactsImportButton).onClick(&ImportContactsWindow::onImportButtonClicked),
        child(browseButton_, Id::importContactsBrowseButton).onClick(&ImportContactsWindow::onBrowseButtonClicked),
        child(sourceCombo_, Id::importContactsSourceComboBox),
        child(customGrid_, Id::importContactsCustomGridView, kCustomColumns, true),
        child(fixedGrid_, Id::importContactsGridView, kFixedColumns, true));
    // Needs five consecutive control ids: index 0 is step 1 and index 4 is step 5.
    for (int i = 0; i < 5; ++i) stepTexts_[i].create(this, Id::importContactsStep1Text + i, SkinStatic::TYPE_TEXT);
    sourcePathText_.create(this, Id::importContactsSourcePathText, SkinStatic::TYPE_TEXT);
  });
  // The controller is attached last, so that its callbacks find the combo boxes and grids already
  // made.
  if (controller_ != nullptr) {
    controller_->setView(this);
    controller_->viewAttached();
  }
  return 0;
}

void ImportContactsWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // After the base class, so that the setting and not the skin has the last word on the browse
  // button.
  onMSOfficePrefsChanged();
}

// With the Outlook add-in enabled the source is CSV, whatever the combo box says. Otherwise it is
// the value stored with the selected entry, or Outlook if none is selected.
ImportContactsController::ContactSources ImportContactsWindow::windowSource() {
  if (outlookAddInEnabled()) return ImportContactsController::CsvSource;
  const int selected = sourceCombo_.GetCurSel();
  return selected < 0 ? ImportContactsController::OutlookSource
                      : static_cast<ImportContactsController::ContactSources>(sourceCombo_.GetItemData(selected));
}

// Filling, clearing and the add button go through this choice, so mode_ must be set before any of
// them runs.
SkinGrid& ImportContactsWindow::visibleGrid() {
  return mode_ == ImportContactsController::MappedColumnMode ? static_cast<SkinGrid&>(customGrid_) : fixedGrid_;
}

void ImportContactsWindow::onMSOfficePrefsChanged() {
  VRQ_TRACE_FUNCTION();
  const bool addIn = outlookAddInEnabled();
  browseButton_.ShowWindow(addIn ? SW_SHOW : SW_HIDE);
  browseButton_.EnableWindow(addIn ? TRUE : FALSE);
  // Selecting the first source runs showUI, which sets the browse button again by mode and fills
  // the grid. The clear that follows therefore leaves the grid empty until the next update.
  populateContactSourceComboBox();
  clearVisibleGrid();
}

void ImportContactsWindow::populateContactSourceComboBox() {
  sourceCombo_.ResetContent();
  if (controller_ == nullptr) return;
  bool added = false;
  for (const auto& source : controller_->getContactSourceTypes()) {
    const int index = sourceCombo_.AddString(source.first.c_str());
    // The source's value is stored with its entry, so windowSource doesn't depend on the order of
    // the list.
    if (index < 0 || sourceCombo_.SetItemData(index, static_cast<DWORD_PTR>(source.second)) == CB_ERR) {
      VRQ_TRACE_ERROR("Throwing CreateImportContactsWindowException( \"error initializing contact source combo box\") : ");
      VRQ_THROW(CreateImportContactsWindowException("error initializing contact source combo box"));
    }
    added = true;
  }
  if (added) {
    // SetCurSel sends no notification, so the change is passed on by hand.
    sourceCombo_.SetCurSel(0);
    onSourceChanged();
  }
}

void ImportContactsWindow::onSourceChanged() {
  if (controller_ != nullptr) controller_->setContactSource(windowSource());
  // Needed even if the mode stays the same: onWindowModeChanged does nothing then, but the rows of
  // the old source must still be replaced.
  showUI();
}

void ImportContactsWindow::onWindowModeChanged(int mode) {
  if (mode == mode_) return;
  // Stored first, because showUI and the functions it calls read it.
  mode_ = mode;
  showUI();
}

void ImportContactsWindow::showUI() {
  // Just a start value: the refill at the end sets the button by the selection.
  addButton_.EnableWindow(TRUE);
  groupCombo_.EnableWindow(TRUE);
  importButton_.EnableWindow(TRUE);
  const bool mapped = mode_ == ImportContactsController::MappedColumnMode;
  browseButton_.EnableWindow(mapped ? TRUE : FALSE);
  browseButton_.ShowWindow(mapped ? SW_SHOW : SW_HIDE);
  stepTexts_[3].SetWindowText(
      Data::text(mapped ? L"IMPORTCONTACTS_INSTRUCTION_STEP4" : L"IMPORTCONTACTS_INSTRUCTION__OUTLOOK_STEP4").c_str());
  // The fixed columns have no fifth step, so its text is emptied.
  stepTexts_[4].SetWindowText(mapped ? Data::text(L"IMPORTCONTACTS_INSTRUCTION_STEP5").c_str() : L"");
  SkinGrid& shown = visibleGrid();
  SkinGrid& hidden = mapped ? fixedGrid_ : static_cast<SkinGrid&>(customGrid_);
  hidden.EnableWindow(FALSE);
  hidden.ShowWindow(SW_HIDE);
  shown.ShowWindow(SW_SHOW);
  shown.EnableWindow(TRUE);
  // The grid must be visible and enabled by now, as a disabled window can't take the focus.
  shown.SetFocus();
  onImportedContactsUpdated();
}

void ImportContactsWindow::clearVisibleGrid() {
  if (mode_ == ImportContactsController::MappedColumnMode) {
    customGrid_.clear();
    // The user's column mapping goes with the rows. New rows are inserted in the default order, so
    // under remapped headers their values would stand below the wrong names.
    customGrid_.resetCustomContactGridHeader();
  } else {
    fixedGrid_.clear();
  }
}

void ImportContactsWindow::onImportedContactsUpdated() {
  // Cleared first, so the controller's contacts replace the shown ones and don't add to them.
  clearVisibleGrid();
  if (controller_ == nullptr) return;
  const ImportContactsController::ContactSources source = windowSource();
  sourcePathText_.SetWindowText(getFileFromPath(controller_->getFilePath(source)).c_str());
  for (const auto& contact : controller_->getContacts(source)) insertContact(contact);
  updateAddButton();
}

void ImportContactsWindow::insertContact(const ImportContactsController::Contact& contact) {
  SkinGrid& grid = visibleGrid();
  SkinGrid::Item* item = grid.addItem();
  if (item == nullptr) return;
  // The same order as the default headers, with the nickname in front. Cell 4 is the e-mail
  // address, for example, and the fourth mappable name heads column 4.
  std::vector<const std::wstring*> cells = {&contact.nickname, &contact.lastName, &contact.firstName,
                                            &contact.primaryContact};
  if (mode_ == ImportContactsController::MappedColumnMode) {
    for (const std::wstring* field : {&contact.emailAddress, &contact.businessPhoneNumber, &contact.homePhoneNumber,
                                      &contact.mobile, &contact.pager, &contact.fax})
      cells.push_back(field);
  }
  // Stops at the shorter of the two, so neither a missing cell nor a missing column is touched.
  for (std::size_t column = 0; column < cells.size() && column < grid.getColumnCount(); ++column)
    item->getSubItem(static_cast<unsigned int>(column))->setText(*cells[column]);
}

void ImportContactsWindow::onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) {
  groupCombo_.ResetContent();
  for (const std::wstring& group : groups) {
    if (groupCombo_.AddString(group.c_str()) < 0) VRQ_TRACE_ERROR("Error inserting string into group combo box.");
  }
  // The index is a position in the given groups. SetCurSel also returns CB_ERR for -1, so "no
  // selection" is logged as well.
  if (groupCombo_.SetCurSel(selected) == CB_ERR)
    VRQ_TRACE_ERROR("Error selecting string at index " << selected << " in the group combo box.");
}

void ImportContactsWindow::onGroupChanged() {
  // Passes the position in the list, or -1 if nothing is selected.
  if (controller_ != nullptr) controller_->setGroup(groupCombo_.GetCurSel());
}

void ImportContactsWindow::onBrowseButtonClicked() {
  // The path goes to a local first: filePath_ changes only when the dialog returns 0, otherwise an
  // earlier choice stays.
  std::wstring path;
  if (fileDialog(controller_, path, true, L"", L"", L"Comma Separated Values(*.csv)|*.csv||", L"", OFN_HIDEREADONLY,
                 L"") == 0)
    filePath_ = path;
}

void ImportContactsWindow::onImportButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->import(windowSource(), filePath_);
  // A chosen file serves one import. Without another browse the next import passes an empty path.
  filePath_.clear();
}

void ImportContactsWindow::updateAddButton() {
  addButton_.EnableWindow(visibleGrid().getSelectedItems().empty() ? FALSE : TRUE);
}

void ImportContactsWindow::onGridItemChanged(NMHDR*, LRESULT* result) {
  // The hidden grid's changes arrive here too, but the button follows the visible grid's
  // selection.
  updateAddButton();
  if (result != nullptr) *result = 0;
}

bool ImportContactsWindow::validCustomContactGridColumnHeader() {
  CHeaderCtrl* header = customGrid_.GetHeaderCtrl();
  std::set<std::wstring> seen;
  for (unsigned int column = 1; column < customGrid_.getColumnCount(); ++column) {
    // insert reports false for a text already seen. Two empty headers count as duplicates as well,
    // a single one passes. Column 0 isn't compared.
    if (!seen.insert(customGrid_.getColumnHeadertext(header, static_cast<int>(column))).second) return false;
  }
  return true;
}

// Rebuilds the contacts from what the grid shows and hands them to the controller for the current
// source, in row order.
void ImportContactsWindow::updateContacts(SkinGrid& grid) {
  CHeaderCtrl* header = grid.GetHeaderCtrl();
  std::vector<std::wstring> headers;
  for (unsigned int column = 0; column < grid.getColumnCount(); ++column)
    headers.push_back(customGrid_.getColumnHeadertext(header, static_cast<int>(column)));
  ImportContactsController::ContactList contacts;
  for (unsigned int row = 0; row < grid.getItemCount(); ++row) {
    ImportContactsController::Contact contact;
    for (unsigned int column = 0; column < headers.size(); ++column) {
      // The header decides where a value goes: if column 4 was remapped to fax, its cells land in
      // fax although the import put them under e-mail. A column whose header names no field is
      // skipped.
      if (std::wstring* field = fieldNamedBy(contact, headers[column])) *field = cellText(grid, row, column);
    }
    contacts.push_back(std::move(contact));
  }
  if (controller_ != nullptr) controller_->updateImportedContacts(windowSource(), contacts);
}

void ImportContactsWindow::addContactsFromContactGrid(SkinGrid& grid) {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr) return;
  std::vector<std::wstring> nicknames;
  // Row order, whatever order the selection was made in.
  std::vector<int> rows;
  for (SkinGrid::Item* item : grid.getSelectedItems()) rows.push_back(grid.indexFromItem(item));
  std::sort(rows.begin(), rows.end());
  // The controller gets the nicknames of column 0. Fixed columns can't be remapped, so nothing has
  // to be written back first as in mapped mode.
  for (int row : rows) nicknames.push_back(cellText(grid, static_cast<unsigned int>(row), 0));
  controller_->addContactsToDirectory(nicknames);
}

void ImportContactsWindow::onAddContactsButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (mode_ == ImportContactsController::MappedColumnMode) {
    // Checked before anything is sent: with two columns for one field, updateContacts would let
    // the later one overwrite the earlier.
    if (!validCustomContactGridColumnHeader()) {
      messageBox(controller_, L"IMPORTCONTACTS_DUPLICATED_COLUMN_ERROR", L"IMPORTCONTACTS_TITLE", 0, 0);
      return;
    }
    // The nicknames the user sees are the ones added: re-key first.
    std::vector<int> selected;
    // The selection and its nicknames are read before updateContacts, as a callback to
    // onImportedContactsUpdated would empty the grid and lose both.
    for (SkinGrid::Item* item : customGrid_.getSelectedItems()) selected.push_back(customGrid_.indexFromItem(item));
    std::sort(selected.begin(), selected.end());
    std::vector<std::wstring> nicknames;
    for (int row : selected) nicknames.push_back(cellText(customGrid_, static_cast<unsigned int>(row), 0));
    updateContacts(customGrid_);
    if (controller_ != nullptr) controller_->addContactsToDirectory(nicknames);
  } else {
    addContactsFromContactGrid(fixedGrid_);
  }
}

bool ImportContactsWindow::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  // The frame was put on the main window's monitor when it was made: a show
  // never moves it again.
  if (state != IManagedView::SHOW) return showManagedWindow(*this, state, ShowMode::InPlace, ShowStates::Four);
  SetForegroundWindow();
  // Arranges the controls for the mode stored by the constructor. The next call rebuilds the
  // source list and leaves the grid empty, and only then does the window appear.
  showUI();
  onMSOfficePrefsChanged();
  ShowWindow(SW_SHOWNORMAL);
  return false;
}

void ImportContactsWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // The view manager destroys this window, then the controller: nothing of
  // this object after it.
  ImportContactsController* controller = controller_;
  // Copied to locals because destroyView deletes this object, and its members can't be read
  // afterwards.
  ViewManager& views = views_;
  views.destroyView(ImportContactsController::VIEW_ID, true);
  views.removeController(ImportContactsController::VIEW_ID);
  // Comes last because the window's destructor still calls the controller.
  delete controller;
}

void registerImportContactsViews(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new ImportContactsController(Controller::ClientData::ofRun(),
                                        Controller::ClientContext::given(creation.context));
  };
  // The window made here keeps the reference to the view manager for OnClose, so the manager must
  // outlive it. The cast relies on the controller being the one makeController made for this kind.
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new ImportContactsWindow(static_cast<ImportContactsController*>(creation.controller), views);
  };
  views.registerViewKind(ImportContactsController::VIEW_ID, kind);
  registerIgnoreReplaceContactView(views);
}

}  // namespace UI
}  // namespace VRQ
