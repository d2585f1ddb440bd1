/*
 * Shows the directory either as a grid or as a box of cards and passes the user's choices to the
 * controller. Contacts come in through the update methods and are merged into the shown control,
 * where the nickname text identifies each entry. Selections go the other way: nicknames are read
 * from the shown control, looked up in the controller, and set as its working contacts. The flag
 * cardViewShown_ decides which control counts, so it must change before a switch refills anything.
 * The controller's pointer to the view is set after skinning and cleared on destruction.
 */
#include "UI/Directory/DirectoryView.h"

#include <algorithm>

#include "Controls/CreateChildren.h"
#include "Controls/SkinComponentUtils.h"
#include "Controls/SkinNotify.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/SkinManager.h"
#include "UI/Directory/DirectoryCardLayout.h"
#include "UI/Directory/DirectoryCards.h"
#include "UI/Directory/DirectoryRows.h"
#include "UI/Directory/DirectorySelection.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqdata/ColumnPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using VRQ::Controller::DirectoryController;
using VRQ::Data::ContactNotFoundException;

namespace {
// Any one of the four features is enough. Without a service package nothing is allowed, which
// keeps the trusted column hidden.
bool sharingAllowed() {
  auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  if (!package) return false;
  const auto collab = package->getCollabParams();
  return collab.haveSendFile || collab.haveTransferClipboard || collab.haveSendWebPage || collab.haveShareWhiteboard;
}

// Read afresh on each call, so widths are stored and fetched under the theme set at that moment.
std::wstring theme() { return VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().getTheme(); }
}  // namespace

BEGIN_MESSAGE_MAP(DirectoryView, SkinSubView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_CBN_SELENDOK(DirectoryView::Id::directoryLookInComboBox, &DirectoryView::onLookInChanged)
ON_CBN_SELENDOK(DirectoryView::Id::directorySearchForComboBox, &DirectoryView::onSearchForChanged)
ON_CBN_SELENDOK(DirectoryView::Id::directoryViewComboBox, &DirectoryView::onViewChanged)
ON_EN_CHANGE(DirectoryView::Id::directorySearchForEdit, &DirectoryView::onSearchForEditChanged)
ON_NOTIFY(NM_CLICK, DirectoryView::Id::directoryListView, &DirectoryView::onDirectoryListViewClick)
ON_NOTIFY(NM_RCLICK, DirectoryView::Id::directoryListView, &DirectoryView::onDirectoryListViewRClick)
ON_NOTIFY(LVN_ITEMCHANGED, DirectoryView::Id::directoryListView, &DirectoryView::onDirectoryListViewItemChanged)
ON_NOTIFY(LVN_ITEMACTIVATE, DirectoryView::Id::directoryListView, &DirectoryView::onDirectoryListViewItemActivate)
ON_NOTIFY(LVN_KEYDOWN, DirectoryView::Id::directoryListView, &DirectoryView::onDirectoryListViewKeyDown)
ON_LBN_SELCHANGE(DirectoryView::Id::directoryCardView, &DirectoryView::onDirectoryCardViewSelectionChanged)
ON_LBN_DBLCLK(DirectoryView::Id::directoryCardView, &DirectoryView::onDirectoryCardViewDblClk)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_VRQNOTIFY, &DirectoryView::onVRQNotify)
END_MESSAGE_MAP()

DirectoryView::DirectoryView(DirectoryController* controller)
    : cardLabels_(directoryCardLabels()), controller_(controller) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
}

// OnDestroy has normally detached already; repeating it here covers a view whose window was never
// created or destroyed.
DirectoryView::~DirectoryView() {
  detachFromController();
  destroyContactCardWindow();
}

// The pointer is compared with this view so that a view going away does not cut off another one
// that has since attached. It also keeps a second call from reporting the detachment twice.
// viewDetached runs while the pointer is still set.
void DirectoryView::detachFromController() {
  if (controller_ == nullptr) return;
  controller_->removeEnabledFeaturesListener(this);
  if (controller_->directoryView_ == this) {
    controller_->viewDetached();
    controller_->directoryView_ = nullptr;
  }
}

void DirectoryView::create(CWnd* parent, int id, int extraValue, bool multiSelect) {
  // Stored before the base call, because creating the window sends WM_CREATE at once and OnCreate
  // reads this value for both controls.
  multiSelect_ = multiSelect;
  SkinSubView::create(parent, id, extraValue);
}

int DirectoryView::OnCreate(LPCREATESTRUCT createStruct) {
  // Returning -1 from WM_CREATE makes Windows give up creating the window.
  if (SkinSubView::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateDirectoryViewException>("DirectoryView creation failed.", [this] {
    createChildren(
        this, child(lookInCombo_, Id::directoryLookInComboBox), child(searchForEdit_, Id::directorySearchForEdit),
        child(searchForCombo_, Id::directorySearchForComboBox), child(viewCombo_, Id::directoryViewComboBox));
    // The positions matter: onViewChanged takes index 1 for cards and anything else for the list,
    // and both switch methods set the same indexes.
    viewCombo_.InsertString(0, VRQ::Data::text(L"DIRECTORY_LISTVIEW").c_str());
    viewCombo_.InsertString(1, VRQ::Data::text(L"DIRECTORY_CARDVIEW").c_str());
    viewCombo_.SetCurSel(0);
    createChildren(
        this, child(listViewButton_, Id::directoryListViewButton).onClick(&DirectoryView::onListViewButtonClicked));
    listViewButton_.setCheck(true);
    createChildren(this,
                   child(cardViewButton_, Id::directoryCardViewButton).onClick(&DirectoryView::onCardViewButtonClicked),
                   child(listView_, Id::directoryListView, DirColCount, multiSelect_));
    // The compare handler is set before the sort is asked for below, so that sort can already use
    // onCompareSubItems.
    listView_.setCompareSubItemsHandler(this);
    listView_.setResizeColumnsHandler(this);
    listView_.sortColumn(DirColNickname, true);
    // Hidden at first, in the order the merge keeps, one height for all.
    cardView_.changeStyle(WS_VISIBLE | LBS_SORT, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    createChildren(this, child(cardView_, Id::directoryCardView, multiSelect_),
                   child(contextMenu_, Id::directoryContextMenu), child(taskList_, Id::directoryContextTaskList));
    controller_->addEnabledFeaturesListener(this);
    cardViewShown_ = false;
  });
  return 0;
}

void DirectoryView::OnDestroy() {
  // Has to run while the grid's window still exists, as order, widths and client size are read
  // from it. WM_DESTROY reaches a parent before its children are destroyed.
  saveColumns();
  // A view made again (the directory opened anew) attaches once skinned.
  detachFromController();
  SkinSubView::OnDestroy();
}

// The pointer is set before viewAttached and cleared after viewDetached, so the controller can
// reach the view during both calls.
void DirectoryView::setAllowViewUpdates(bool allow) {
  if (allow) {
    controller_->directoryView_ = this;
    controller_->viewAttached();
  } else {
    controller_->viewDetached();
    controller_->directoryView_ = nullptr;
  }
}

bool DirectoryView::isFocusOnSearchForEdit() {
  CWnd* focus = CWnd::GetFocus();
  // Handles are compared rather than CWnd pointers, since GetFocus may return a temporary object
  // for the same window.
  return focus != nullptr && focus->m_hWnd == searchForEdit_.m_hWnd;
}

// ---- Contacts in ----

void DirectoryView::onContactsUpdated(const ContactList& contacts) {
  // Only the shown control is filled; the other one is emptied when the view switches and gets its
  // entries from the shown one at the next switch.
  if (cardViewShown_)
    onCardViewContactsUpdated(contacts);
  else
    onListViewContactsUpdated(contacts);
}

void DirectoryView::onListViewContactsUpdated(const ContactList& contacts) {
  ScopedPaintDisabler paint(&listView_, true);
  // The old working contacts are dropped before rows are rewritten or removed; onSelectionChanged
  // at the end sets them again from the selection that survived the merge.
  controller_->setCurrentWorkingContacts(ContactList());
  mergeDirectoryRows(listView_, contacts, [this](SkinGrid::Item* row, const Contact& contact) {
    writeDirectoryRow(row, contact, controller_->isPabSelected(), VRQ::Data::text);
  });
  onSelectionChanged();
}

void DirectoryView::onCardViewContactsUpdated(const ContactList& contacts) {
  ScopedPaintDisabler paint(&cardView_, true);
  controller_->setCurrentWorkingContacts(ContactList());
  ListBoxCardItems items(cardView_);
  // The lookup function lets the merge fetch the contact behind a nickname already on a card; the
  // last argument is the name order set in the ini.
  mergeDirectoryCards(items, contacts, [this](const std::wstring& nick) { return controller_->getContact(nick); },
                      VRQ::Data::KeswinIni::instance().isFirstNameFirst());
  onSelectionChanged();
}

// InsertString keeps the given order even in a sorting combo box. That matters because the
// handlers pass the chosen index, not the text, to the controller as the filter.
void DirectoryView::fillCombo(SkinComboBox& combo, const std::list<std::wstring>& names, int selected) {
  combo.ResetContent();
  int index = 0;
  std::wstring selectedText;
  for (const std::wstring& name : names) {
    if (combo.InsertString(index, name.c_str()) < 0) VRQ_TRACE_ERROR("Error inserting string into Look In combo box.");
    if (index == selected) selectedText = name;
    ++index;
  }
  if (combo.SelectString(selected, selectedText.c_str()) < 0)
    VRQ_TRACE_ERROR("Error selecting string at index " << selected << " in the Look In combo box.");
}

void DirectoryView::onGroupFiltersUpdated(const std::list<std::wstring>& names, int selected) {
  fillCombo(lookInCombo_, names, selected);
  // Selecting by code sends no CBN_SELENDOK, so the handler is called directly to apply the new
  // group filter.
  onLookInChanged();
}

void DirectoryView::onFieldFiltersUpdated(const std::list<std::wstring>& names, int selected) {
  // Unlike the group list, refilling this one applies no filter here; that happens when the user
  // next changes the choice or the search text.
  fillCombo(searchForCombo_, names, selected);
}

void DirectoryView::onPhotoUpdate() {
  if (!cardViewShown_) return;
  // Redraw is switched on first, because a window with redraw off would not paint in answer to
  // Invalidate.
  cardView_.SendMessage(WM_SETREDRAW, TRUE);
  cardView_.Invalidate(TRUE);
}

void DirectoryView::UpdateColumns(int lookInKind) {
  // Must be stored before updateTrustedColumn, which reads it. It also lets a later feature change
  // recompute that column without knowing the filter.
  groupFilterType_ = lookInKind;
  const bool personal = lookInKind != DirectoryController::LookInGlobalAddressBook;
  // The trusted column is left out of this loop because it depends on the service package as well
  // as on the address book.
  for (int column : {DirColGroup, DirColNickname, DirColFriend}) listView_.setColumnVisible(column, personal);
  updateTrustedColumn();
}

void DirectoryView::updateTrustedColumn() {
  listView_.setColumnVisible(DirColTrusted,
                             groupFilterType_ != DirectoryController::LookInGlobalAddressBook && sharingAllowed());
}

void DirectoryView::onEnabledFeaturesChanged() {
  // New features can change both the commands offered for the selection and whether sharing, and
  // with it the trusted column, is allowed.
  refreshTaskList();
  updateTrustedColumn();
}

// ---- Choices ----

void DirectoryView::onLookInChanged() {
  controller_->setGroupFilter(lookInCombo_.GetCurSel());
  // The controller is asked after the filter is set, so the answer goes with the new choice rather
  // than the old one.
  listView_.ResizeColumns(controller_->isGABSelected());
}

void DirectoryView::onSearchForChanged() {
  controller_->setFieldFilter(searchForCombo_.GetCurSel(), windowTextOf(searchForEdit_));
}

void DirectoryView::onSearchForEditChanged() {
  const std::wstring text = windowTextOf(searchForEdit_);
  CRect combo;
  // The width shows whether the skin hides the choice: under 2 pixels counts as hidden. The field
  // is passed as -1 just when the second Look-in entry is also chosen; otherwise the combo's index
  // is used.
  searchForCombo_.GetWindowRect(&combo);
  // A skin that hides the Search-for choice leaves the fields to the text.
  if (combo.Width() < 2 && lookInCombo_.GetCurSel() == 1)
    controller_->setFieldFilter(-1, text);
  else
    controller_->setFieldFilter(searchForCombo_.GetCurSel(), text);
}

void DirectoryView::onViewChanged() {
  // The switch methods set this combo themselves, but SetCurSel sends no notification, so they do
  // not come back here.
  if (viewCombo_.GetCurSel() == 1)
    onCardViewButtonClicked();
  else
    onListViewButtonClicked();
}

void DirectoryView::deselectBoth() {
  // The last argument is false here, unlike in clearDirectorySelection, which wants the change
  // announced. Both callers go on to a merge that ends in onSelectionChanged.
  cardView_.setSafeSel(-1, false, false);
  listView_.clearSelection();
}

void DirectoryView::onCardViewButtonClicked() {
  // The template window and item height come before the early return on purpose: after a new skin
  // this runs with the cards already shown, and then these two steps are all that is needed.
  if (useCardTemplate_) createContactCardWindow();
  cardView_.SetItemHeight(0, cardHeight());
  if (cardViewShown_) return;
  // Set before the merge below, as the selection it reads afterwards must come from the cards.
  cardViewShown_ = true;
  cardViewButton_.setCheck(true);
  listViewButton_.setCheck(false);
  viewCombo_.SetCurSel(1);
  deselectBoth();
  ContactList contacts;
  // The cards are built from the grid's rows, so the rows must not be cleared until this loop is
  // done. A row whose contact the controller no longer finds is left out.
  for (SkinGrid::Item* row = listView_.getFirstItem(); row != nullptr; row = listView_.getSuccessor(row)) {
    try {
      contacts.push_back(controller_->getContact(row->getSubItem(DirColNickname)->text()));
    } catch (const ContactNotFoundException&) {
    }
  }
  onCardViewContactsUpdated(contacts);
  cardView_.ShowWindow(SW_SHOW);
  listView_.ShowWindow(SW_HIDE);
  // Emptied last; otherwise old rows would be merged with the cards' contacts at the next switch
  // back.
  listView_.clear();
  controller_->verifyGabConnection();
  refreshTaskList();
}

void DirectoryView::onListViewButtonClicked() {
  // Calling this while the list is shown does nothing, which doneSkinning relies on when it calls
  // it without a check.
  if (!cardViewShown_) return;
  cardViewShown_ = false;
  cardViewButton_.setCheck(false);
  listViewButton_.setCheck(true);
  viewCombo_.SetCurSel(0);
  deselectBoth();
  ListBoxCardItems items(cardView_);
  ContactList contacts;
  // The mirror of the switch to cards: nicknames are read from the box before ResetContent empties
  // it, and unknown ones are skipped.
  for (int i = 0; i < items.cardCount(); ++i) {
    try {
      contacts.push_back(controller_->getContact(items.cardNickname(i)));
    } catch (const ContactNotFoundException&) {
    }
  }
  onListViewContactsUpdated(contacts);
  cardView_.ShowWindow(SW_HIDE);
  listView_.ShowWindow(SW_SHOW);
  cardView_.ResetContent();
  controller_->verifyGabConnection();
  refreshTaskList();
}

// ---- Selection ----

DirectoryView::ContactList DirectoryView::contactsOf(const std::vector<std::wstring>& nicknames,
                                                     const char* logText) {
  // Keeps the order of the nicknames. Those not found are logged and left out, so the result can
  // be shorter than the input, or empty.
  ContactList contacts;
  for (const std::wstring& nickname : nicknames) {
    try {
      contacts.push_back(controller_->getContact(nickname));
    } catch (const ContactNotFoundException&) {
      VRQ_TRACE_ERROR(logText << nickname);
    }
  }
  return contacts;
}

DirectoryView::ContactList DirectoryView::getCurrentContacts() {
  return contactsOf(cardViewShown_ ? selectedCardNicknames(cardView_) : selectedRowNicknames(listView_),
                    "Could not find contact with nickname:");
}

// Gives the first selected contact. The output is written only on success, so on false the
// caller's contact keeps its old value.
bool DirectoryView::getCurrentContact(Contact* contact) {
  if (contact == nullptr) {
    VRQ_ASSERT(contact != nullptr);
    return false;
  }
  const std::vector<std::wstring> nicknames =
      cardViewShown_ ? selectedCardNicknames(cardView_) : selectedRowNicknames(listView_);
  // An empty nickname is treated like no selection and never reaches the lookup.
  if (nicknames.empty() || nicknames.front().empty()) return false;
  ContactList found = contactsOf({nicknames.front()}, "Could not find contact with nickname: ");
  if (found.empty()) return false;
  *contact = found.front();
  return true;
}

void DirectoryView::onSelectionChanged() {
  // Every route by which the selection changes should end here or set the working contacts itself,
  // since the controller's delete command is called without any contacts.
  controller_->setCurrentWorkingContacts(getCurrentContacts());
  refreshTaskList();
}

void DirectoryView::refreshTaskList() {
  taskList_.setCommands(controller_->getPossibleCommands(getCurrentContacts(), true));
  taskList_.updateContextTaskList();
}

void DirectoryView::clearAllSelection() { clearDirectorySelection(listView_, cardView_); }

// The key press is posted to the list, so the control moves its own selection and its notification
// updates the working contacts. It needs the focus for that; the card view ignores the call.
void DirectoryView::selectPreviousContact() {
  if (cardViewShown_) return;
  listView_.SetFocus();
  listView_.PostMessage(WM_KEYDOWN, VK_UP, 0);
}

void DirectoryView::selectNextContact() {
  if (cardViewShown_) return;
  listView_.SetFocus();
  listView_.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
}

void DirectoryView::onDirectoryListViewClick(NMHDR* header, LRESULT*) {
  // An item index of -1 means the click hit no row.
  if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem != -1) onSelectionChanged();
}

void DirectoryView::onDirectoryListViewRClick(NMHDR* header, LRESULT*) {
  if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem != -1) createAndDisplayContextMenu();
}

void DirectoryView::onDirectoryListViewItemChanged(NMHDR* header, LRESULT*) {
  const NMLISTVIEW* change = reinterpret_cast<NMLISTVIEW*>(header);
  // Old and new state are compared bit by bit so that a mere focus move is ignored. From selected
  // (2) to selected and focused (3) the difference is 1, which lacks the selected bit 2; from 0 to
  // 3 the difference is 3, which has it.
  if ((change->uChanged & LVIF_STATE) != 0 && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0)
    onSelectionChanged();
}

void DirectoryView::onDirectoryListViewItemActivate(NMHDR* header, LRESULT*) {
  const NMITEMACTIVATE* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  if (activate->iItem == -1 || !allowDoubleClickAction_) return;
  // With Ctrl or Shift held every selected contact is activated; without them just the first one
  // is.
  if ((activate->uKeyFlags & (LVKF_CONTROL | LVKF_SHIFT)) != 0) {
    for (const Contact& contact : getCurrentContacts()) controller_->activateContact(contact.nickname);
    return;
  }
  Contact contact;
  if (getCurrentContact(&contact)) controller_->activateContact(contact.nickname);
}

void DirectoryView::onDirectoryListViewKeyDown(NMHDR* header, LRESULT*) {
  // No contacts are passed: the controller was given the selection through
  // setCurrentWorkingContacts.
  if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE) controller_->deleteContacts();
}

void DirectoryView::onDirectoryCardViewSelectionChanged() { onSelectionChanged(); }

void DirectoryView::onDirectoryCardViewDblClk() {
  POINT cursor;
  // The notification carries no position, so the cursor is asked for where the double click
  // happened.
  if (!GetCursorPos(&cursor) || !allowDoubleClickAction_) return;
  cardView_.ScreenToClient(&cursor);
  BOOL outside = TRUE;
  const UINT index = cardView_.ItemFromPoint(CPoint(cursor), outside);
  // ItemFromPoint returns the nearest item even for a point beyond the last card, hence the
  // outside flag. GetSel gives 0 for an unselected item and LB_ERR for an invalid one; both stop
  // here.
  if (outside || cardView_.GetSel(static_cast<int>(index)) <= 0) return;
  for (const Contact& contact : getCurrentContacts()) controller_->activateContact(contact.nickname);
}

void DirectoryView::createAndDisplayContextMenu() {
  // Decided before the cursor is asked for, so nothing else happens when neither menu is allowed.
  const DirectoryMenu menu = directoryMouseMenu(allowContextMenu_, allowCallAtMenu_);
  if (menu == DirectoryMenu::None) return;
  POINT cursor;
  if (!GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position " << GetLastError());
    return;
  }
  if (menu == DirectoryMenu::Context)
    displayContextMenu(cursor);
  else
    displayCallAtMenu(cursor);
}

void DirectoryView::displayContextMenu(POINT point) {
  // The commands are computed from the selection at the moment of opening, so the selection must
  // be settled before this is called.
  contextMenu_.setCommand(controller_->getPossibleCommands(getCurrentContacts(), false));
  contextMenu_.showContextMenu(point);
}

void DirectoryView::displayCallAtMenu(POINT point) {
  contextMenu_.setCommand(controller_->getPossibleCallAtCommands(getCurrentContacts()));
  contextMenu_.showContextMenu(point);
}

void DirectoryView::OnContextMenu(CWnd*, CPoint point) {
  // The menu key reports the position as -1, -1. Points with both coordinates at zero or above
  // come from the mouse and are left to the right-click handlers.
  if ((point.x >= 0 && point.y >= 0) || directoryKeyMenu(allowContextMenu_) == DirectoryMenu::None) return;
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return;
  CRect bounds;
  if (focus->m_hWnd == listView_.m_hWnd) {
    const int row = listView_.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // Scrolled into view first; otherwise the rectangle could lie outside the visible list and the
    // menu would open away from it.
    listView_.EnsureVisible(row, FALSE);
    listView_.GetItemRect(row, &bounds, LVIR_BOUNDS);
    listView_.ClientToScreen(&bounds);
  } else if (focus->m_hWnd == cardView_.m_hWnd) {
    int card = -1;
    // Room for one index is enough, as the menu is placed at the first selected card.
    if (cardView_.getSelectedItems(1, &card) < 1) return;
    cardView_.ensureVisible(card);
    cardView_.GetItemRect(card, &bounds);
    cardView_.ClientToScreen(&bounds);
  } else {
    return;
  }
  // The rectangle is in screen coordinates by now, so the menu opens at the lower left corner of
  // the item.
  displayContextMenu(POINT{bounds.left, bounds.bottom});
}

LRESULT DirectoryView::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  // The container's own handling, called directly: going through the
  // window procedure would bring the message back here through the map.
  const LRESULT result = SkinSubView::onVRQNotify(wParam, lParam);
  const notifyHeader* header = notifyHeaderOf(wParam);
  // Messages from other child controls get the base result and nothing more.
  if (header == nullptr || header->sender != cardView_.m_hWnd) return result;
  if (header->code == NOTIFY_LISTBOX_RBUTTONUP) {
    const int index = reinterpret_cast<const notifyListBoxRButtonUp*>(header)->item;
    if (index == -1) return result;
    // The selection is adjusted before the menu opens, because its commands are built from the
    // selected cards.
    selectCardForMenu(cardView_, index);
    if (CWnd::GetFocus() == nullptr || CWnd::GetFocus()->m_hWnd != cardView_.m_hWnd) cardView_.SetFocus();
    // Needed here because selecting a card by code does not send LBN_SELCHANGE.
    controller_->setCurrentWorkingContacts(getCurrentContacts());
    createAndDisplayContextMenu();
  } else if (header->code == NOTIFY_LISTBOX_KEY &&
             reinterpret_cast<const notifyListBoxKey*>(header)->virtualKey == VK_DELETE) {
    controller_->deleteContacts();
  }
  return result;
}

// ---- Columns ----

bool DirectoryView::onCompareSubItems(SkinGrid::SubItem* first, SkinGrid::SubItem* second) {
  // Friend cells have images and no text, so the image index decides: -1 for no friend is below 0
  // for a friend.
  if (first->getColumn() == DirColFriend) return first->getImageIndex() < second->getImageIndex();
  std::wstring a = first->text(), b = second->text();
  // Both copies are lowercased, so the order ignores case and the cells keep their text.
  lowercase(a);
  lowercase(b);
  return a > b;
}

void DirectoryView::onColumnResized(int columnWidth, int gridWidth, int headerColumn) {
  // Without a grid width the column width could not be related to anything later, so such a call
  // stores nothing.
  if (gridWidth <= 0 || !keepsColumnPreferences_) return;
  VRQ::Data::ColData record;
  record.key = directoryColumnWidthKey(headerColumn, theme());
  record.width = columnWidth;
  record.gridWidth = gridWidth;
  VRQ::Data::PreferencesManager::instance().getColumnPrefs().setColData(record);
}

void DirectoryView::saveColumns() {
  // A grid without a window has nothing to read; this also covers a view that was never fully
  // created.
  if (listView_.m_hWnd == nullptr || !keepsColumnPreferences_) return;
  auto& prefs = VRQ::Data::PreferencesManager::instance().getColumnPrefs();
  const int shown = static_cast<int>(listView_.getVisibleColumnCount());
  VRQ::Data::ColOrder order;
  order.key = directoryColumnOrderKey();
  order.order = listView_.getColumnOrder();
  prefs.setColOrder(order);
  CRect client;
  listView_.GetClientRect(&client);
  listView_.setColumnVisible(DirColTrusted, true);
  // The order has been stored by now; widths are skipped because there is no client width to store
  // with them.
  if (client.Width() <= 0) return;
  for (int i = 0; i < shown; ++i) {
    VRQ::Data::ColData record;
    record.key = directoryColumnWidthKey(i, theme());
    record.width = listView_.GetColumnWidth(i);
    record.gridWidth = client.Width();
    prefs.setColData(record);
  }
}

void DirectoryView::restoreColumns() {
  if (!keepsColumnPreferences_) return;
  auto& prefs = VRQ::Data::PreferencesManager::instance().getColumnPrefs();
  VRQ::Data::ColOrder order;
  order.key = directoryColumnOrderKey();
  // A preference that is not found leaves the grid's own order or width as it is.
  if (prefs.getColOrder(order)) listView_.setColumnOrder(order.order);
  for (int i = 0; i < DirColCount; ++i) {
    VRQ::Data::ColData record;
    record.key = directoryColumnWidthKey(i, theme());
    // The grid width saved with the column goes back along with it, so the grid can take a
    // different current size into account.
    if (prefs.getColData(record)) listView_.setColumnWidth(i, record.width, record.gridWidth);
  }
}

// ---- Skin ----

void DirectoryView::doneSkinning() {
  SkinSubView::doneSkinning();
  // Attaching waits until the base class has finished skinning, since viewAttached may bring
  // contacts into the controls. The pointer has to be in place first.
  controller_->directoryView_ = this;
  controller_->viewAttached();
  CRect cards;
  cardView_.GetClientRect(&cards);
  // Cards that were shown and still have room stay shown. The click is posted, not called, so the
  // template card is built after this method has returned; a skin that leaves the box empty falls
  // back to the list.
  if (!cards.IsRectEmpty() && cardViewShown_)
    PostMessage(WM_COMMAND, MAKEWPARAM(Id::directoryCardViewButton, BN_CLICKED),
                reinterpret_cast<LPARAM>(cardViewButton_.m_hWnd));
  else
    onListViewButtonClicked();
  restoreColumns();
  // Called last, so the task list and the trusted column match the view that was just set up.
  onEnabledFeaturesChanged();
}

void DirectoryView::setBounds(int x, int y, int width, int height) {
  int oldX = 0, oldY = 0, oldWidth = 0, oldHeight = 0;
  // The old size is read before the base call replaces it; the comparison at the end needs it.
  getBounds(oldX, oldY, oldWidth, oldHeight);
  SkinSubView::setBounds(x, y, width, height);
  if (cardView_.m_hWnd != nullptr) {
    CRect cards;
    cardView_.GetWindowRect(&cards);
    // GetItemHeight can return LB_ERR, which is -1; the lower bound of 1 prevents a division by
    // zero or a negative queue size.
    const int itemHeight = std::max(1, cardView_.GetItemHeight(0));
    // The queue holds about as many requests as cards fit in view, plus one for a card cut off at
    // the edge: a height of 400 with items of 60 gives 6 + 1 = 7.
    controller_->setPictureRequestQueueSize(cards.Height() / itemHeight + 1);
  }
  // The first layout, where the old width is 0, does not count as a change, and neither does a
  // change of height alone.
  if (oldWidth > 0 && width > 0 && oldWidth != width) onLookInChanged();
}

// ---- Cards ----

void DirectoryView::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name == L"cardviewnoimage") {
    cardNoImageFile_ = VRQ::Skin::SkinManager::instance().resolveFilePath(value);
    return;
  }
  if (name == L"usecardtemplate") {
    // The match is exact: "True" or "1" leaves normal cards on.
    useCardTemplate_ = value == L"true";
    return;
  }
  if (name == L"disabledsearchitems") {
    std::vector<std::wstring> items;
    std::wstring item;
    // The added comma closes the last item. Spaces are dropped everywhere and empty items are
    // skipped, so "a, b,,c" gives a, b and c, and an empty value gives an empty list.
    for (wchar_t c : value + L",") {
      if (c == L',') {
        if (!item.empty()) items.push_back(item);
        item.clear();
      } else if (c != L' ') {
        item += c;
      }
    }
    controller_->setDisabledSearchItems(items);
    return;
  }
  SkinSubView::setProperty(name, value);
}

void DirectoryView::resetProperties() {
  SkinSubView::resetProperties();
  cardNoImageFile_.clear();
  // The controller may be null here, as in detachFromController.
  if (controller_ != nullptr) controller_->resetDisabledSearchItems();
  // The next skin may bring another card, or none.
  destroyContactCardWindow();
  // A skin that does not set the property gets normal cards, even if the previous skin used a
  // template.
  useCardTemplate_ = false;
}

void DirectoryView::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure) {
  if (id == Id::directoryCardView && measure->CtlType == ODT_LISTBOX) {
    // Windows asks for a fixed-height list box's item height just once, when the box is created,
    // so later changes of card go through SetItemHeight.
    measure->itemHeight = static_cast<UINT>(cardHeight());
    return;
  }
  SkinSubView::OnMeasureItem(id, measure);
}

void DirectoryView::OnDrawItem(int id, LPDRAWITEMSTRUCT draw) {
  if (id == Id::directoryCardView && draw->CtlType == ODT_LISTBOX) {
    // The window is tested as well as the flag, because a paint can come after the property is set
    // but before the template is created; such cards are drawn the normal way.
    if (useCardTemplate_ && contactCard_ != nullptr)
      drawTemplateCard(draw);
    else
      drawCard(draw);
    return;
  }
  SkinSubView::OnDrawItem(id, draw);
}

}  // namespace UI
}  // namespace VRQ
