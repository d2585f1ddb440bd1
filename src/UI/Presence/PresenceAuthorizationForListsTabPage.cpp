/*
 * Turns a server list into grid rows, and the checked rows back into addresses and favourites.
 * updateContactList() looks each entry up in the directory and hands it to the page's own
 * appendContact(), which adds it to the grid. An unknown address gets a placeholder contact and a
 * global address book search, whose answer comes through onGabSearchResults() and replaces contact
 * and label. The grid keeps its contacts in a vector beside the rows, and each row holds an index
 * into it, so the two must be emptied together. After a fill the host window is told whether the
 * page has anything to show.
 */
#include "UI/Presence/PresenceAuthorizationForListsTabPage.h"

#include <algorithm>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/Presence/PresenceAuthorizationRules.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

using VRQ::Data::Directory;

namespace {

const AlignmentPair kCentred{2, 2};
const AlignmentPair kCentredLeft{2, 0};

std::wstring labelOf(const Directory::Contact& contact) {
  return contact.nickname.empty() ? contact.primaryContact : contact.nickname;
}

}  // namespace

// ---------------------------------------------------------------- The grid

BEGIN_MESSAGE_MAP(PresenceAuthorizationForListsTabPage::CheckboxSkinGrid, SkinGrid)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::CheckboxSkinGrid() { setCompareSubItemsHandler(this); }

PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::~CheckboxSkinGrid() { contacts_.clear(); }

// The contact is stored even when no row is wanted, so row numbers and contact indexes can differ:
// if the first contact gets no row and the second does, row 0 carries index 1. Use contactOf() to
// get from a row to its contact, never the row number.
SkinGrid::Item* PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::addItem(const Contact& contact, bool add) {
  contacts_.push_back(contact);
  if (!add) return nullptr;
  Item* item = SkinGrid::addItem(true);
  if (item == nullptr) return nullptr;
  item->setUserData(static_cast<unsigned int>(contacts_.size() - 1));
  SubItem* cell = item->getSubItem(0);
  const std::wstring label = labelOf(contact);
  // The label is the picture's description: the grid writes it after the
  // check box.
  cell->setImageIndex(UNCHECKED_IMAGE);
  cell->setImageDescription(label);
  cell->setImageAlignment(kCentredLeft);
  return item;
}

// Null for a missing row or an index past the end. The pointer leads into contacts_, so it is good
// only until that vector next grows or is cleared.
const Directory::Contact* PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::contactOf(const Item* item) const {
  if (item == nullptr || item->getUserData() >= contacts_.size()) return nullptr;
  return &contacts_[item->getUserData()];
}

// The box is only a picture of the item's checked flag, so this must follow each change of the
// flag.
void PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::updateCheckboxImage(Item* item) {
  if (item == nullptr) return;
  item->getSubItem(0)->setImageIndex(item->getChecked() ? CHECKED_IMAGE : UNCHECKED_IMAGE);
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::setCheckboxStates(bool checked) {
  for (unsigned int row = 0; row < getItemCount(); ++row) {
    Item* item = getItem(static_cast<int>(row));
    item->setChecked(checked);
    updateCheckboxImage(item);
  }
}

std::vector<std::wstring> PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::getSelectedContacts() const {
  std::vector<std::wstring> addresses;
  for (unsigned int row = 0; row < getItemCount(); ++row) {
    const Item* item = getItem(static_cast<int>(row));
    const Contact* contact = contactOf(item);
    // The address comes from the stored contact because the label may be a nickname.
    if (item->getChecked() && contact != nullptr) addresses.push_back(contact->primaryContact);
  }
  return addresses;
}

// Replaces the stored contact, but relabels only a row that still shows the address, as a
// stranger's row does; a row showing a nickname keeps it. If no row matches, the search goes on to
// the next stored contact with the same address.
void PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::updateContact(const Contact& contact) {
  for (Contact& stored : contacts_) {
    if (!equalsIgnoreCase(stored.primaryContact, contact.primaryContact)) continue;
    stored = contact;
    // The row still shows the address it was added with, in whatever case
    // the list or the answer wrote it.
    for (unsigned int row = 0; row < getItemCount(); ++row) {
      SubItem* cell = getItem(static_cast<int>(row))->getSubItem(0);
      if (!equalsIgnoreCase(cell->getImageDescription(), stored.primaryContact)) continue;
      const std::wstring label = labelOf(stored);
      cell->setImageDescription(label);
      if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
      return;
    }
  }
}

// Does nothing unless the page's favourites box is checked. Checked contacts the directory lacks
// are added to it at once; those it has are collected in `pairs` for the caller to change in one
// call.
void PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::constructAddToFavoritesList(NicknameContactList& pairs) {
  if (hostTabPage_ == nullptr || !hostTabPage_->isAddToFavoritesCheckboxChecked()) return;
  Directory& directory = Directory::instance();
  for (unsigned int row = 0; row < getItemCount(); ++row) {
    const Item* item = getItem(static_cast<int>(row));
    const Contact* stored = contactOf(item);
    if (!item->getChecked() || stored == nullptr) continue;
    Contact copy = *stored;
    const Directory::ContactList found =
        directory.getContacts(Directory::FieldFilter(4, copy.primaryContact));
    if (!found.empty()) {
      // The directory's own record replaces the grid's copy, so the change starts from its present
      // fields, and a contact that is already a favourite or buddy is skipped.
      copy = found.front();
      if (copy.favorite || copy.buddy) continue;
    }
    copy.favorite = true;
    copy.buddy = false;
    copy.group.clear();
    // A nickname is queued once only, as the caller passes the same vector for several pages: a
    // contact checked on both Allowed and Pending gives one pair, the first.
    if (found.empty()) {
      directory.addContact(copy);
    } else if (std::none_of(pairs.begin(), pairs.end(),
                            [&](const auto& pair) { return pair.first == copy.nickname; })) {
      pairs.emplace_back(copy.nickname, copy);
    }
  }
}

void PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::onCheckColumnClicked(int row, bool inBox) {
  Item* item = getItem(row);
  if (item == nullptr) return;
  const std::wstring label = item->getSubItem(0)->getImageDescription();
  std::wstring address = label;
  // A label without '@' is taken for a nickname, so the address comes from the stored contact, or
  // failing that the label itself is tried.
  if (label.find(L'@') == std::wstring::npos) {
    const Contact* stored = contactOf(item);
    address = stored != nullptr ? stored->primaryContact : label;
  }
  Directory& directory = Directory::instance();
  // A click anywhere in the column marks the request as read; only one on the box goes on to
  // toggle the row.
  if (directory.modifyContactInPendingList(address, true)) {
    directory.synchPendingList();
    item->setBold(false);
  }
  if (!inBox) return;
  item->toggleChecked();
  updateCheckboxImage(item);
  // The box above is checked only when all rows are: with two of three checked, checking the third
  // sets it, and clearing any one clears it.
  bool allChecked = true;
  for (unsigned int r = 0; r < getItemCount() && allChecked; ++r)
    allChecked = getItem(static_cast<int>(r))->getChecked();
  if (hostTabPage_ != nullptr) hostTabPage_->setSelectAllCheckboxState(allChecked);
}

void PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::OnLButtonDown(UINT flags, CPoint point) {
  SkinGrid::OnLButtonDown(flags, point);
  LVHITTESTINFO hit{};
  hit.pt = point;
  // Clicks outside the rows or in another column end here. So do all clicks while the grid has no
  // images, since the size of the box comes from them.
  if (SubItemHitTest(&hit) < 0 || hit.iItem < 0 || hit.iSubItem != 0 || getImageCount() == 0) return;
  RECT label{};
  GetItemRect(hit.iItem, &label, LVIR_LABEL);
  const SIZE box = getImageSize(UNCHECKED_IMAGE);
  // The box sits one pixel from the left at the top of the label. With a 16 by 16 image and a
  // label top of 40 it covers x 1 to 16 and y 40 to 55, as PtInRect leaves out the right and
  // bottom edges.
  const RECT boxRect{1, label.top, 1 + box.cx, label.top + box.cy};
  onCheckColumnClicked(hit.iItem, PtInRect(&boxRect, point) != FALSE);
}

bool PresenceAuthorizationForListsTabPage::CheckboxSkinGrid::onCompareSubItems(SubItem* first, SubItem* second) {
  // Column 0 holds its text as an image description, so that is compared there; case does not
  // count.
  auto key = [](SubItem* cell) { return lowered(cell->getColumn() == 0 ? cell->getImageDescription() : cell->getText()); };
  return key(first) > key(second);
}

// ---------------------------------------------------------------- The page

PresenceAuthorizationForListsTabPage::PresenceAuthorizationForListsTabPage(
    Controller::PresenceAuthorizationForListsController* controller)
    : controller_(controller) {
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  yesText_ = texts.getString(L"PRESENCEAUTHORIZATIONFORLISTS_Y_FOR_YES");
  noText_ = texts.getString(L"PRESENCEAUTHORIZATIONFORLISTS_N_FOR_NO");
  Directory::instance().addGabSearchResultHandler(this);
}

PresenceAuthorizationForListsTabPage::~PresenceAuthorizationForListsTabPage() {
  // Pairs with the constructor's registration; without it an answer could reach a destroyed page.
  Directory::instance().removeGabSearchResultHandler(this);
}

void PresenceAuthorizationForListsTabPage::showPage(bool show) {
  if (GetSafeHwnd() != nullptr) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool PresenceAuthorizationForListsTabPage::listIsEmpty() { return getCheckboxSkinGrid().getItemCount() == 0; }

bool PresenceAuthorizationForListsTabPage::listsCanChange() { return Directory::instance().getListState() == 0; }

void PresenceAuthorizationForListsTabPage::enableWhileListsCanChange(std::initializer_list<CWnd*> controls) {
  const BOOL enable = listsCanChange() ? TRUE : FALSE;
  for (CWnd* control : controls)
    if (control->GetSafeHwnd() != nullptr) control->EnableWindow(enable);
}

void PresenceAuthorizationForListsTabPage::clear() {
  CheckboxSkinGrid& grid = getCheckboxSkinGrid();
  grid.clear();
  grid.clearContactVector();
}

void PresenceAuthorizationForListsTabPage::setFavoriteCell(SkinGrid::Item* row, unsigned int column,
                                                           const Contact& contact) const {
  row->getSubItem(column)->setText(favoriteText(contact));
  row->getSubItem(column)->setTextAlignment(kCentred);
}

std::wstring PresenceAuthorizationForListsTabPage::favoriteText(const Contact& contact) const {
  return contact.favorite || contact.buddy ? yesText_ : noText_;
}

void PresenceAuthorizationForListsTabPage::updateContactList(const Entries& list) {
  entries_ = list;
  clear();
  Directory& directory = Directory::instance();
  const VRQ::Net::XCAPTypes::PresRules global = directory.getGlobalPresRules();
  const VRQ::Net::XCAPTypes::PresRules admin = directory.getAdminPresRules();
  // The control id exists only with the window; before that the page counts as not being the
  // Active one.
  const bool activePage = GetSafeHwnd() != nullptr && pageId() == Id::presenceAuthorizationForListsActiveTabPage;
  for (const auto& entry : entries_) {
    const std::wstring address = removeSipUrlScheme(entry.uri);
    const Directory::FieldFilter filter(4, address);
    const int ruled = sipAddressPresRulesTest(address, global, admin);
    // A nonzero result means a rule covers the watcher, who then gets no row, except on the Active
    // page.
    const bool addRow = ruled == 0 || activePage;
    const Directory::ContactList contacts = directory.getContacts(filter);
    if (!contacts.empty()) {
      appendContact(contacts.front(), entry, addRow);
    } else {
      Contact stranger;
      // The label thus equals the address, which is what updateContact() looks for when the answer
      // comes.
      stranger.nickname = address;
      stranger.primaryContact = address;
      appendContact(stranger, entry, addRow);
      // Asked only after the row is added, so that even an immediate answer finds a row to
      // relabel.
      directory.searchGlobalAddressBook(filter, this);
    }
  }
  tellHost();
}

void PresenceAuthorizationForListsTabPage::tellHost() {
  // Null until the window's OnCreate has set the host; a fill before that leaves the tabs alone.
  if (host_ == nullptr) return;
  host_->showTabPageButton(pageId(), !listIsEmpty());
  host_->updateTabPageVisibility();
}

void PresenceAuthorizationForListsTabPage::onGabSearchResults(const std::list<Contact>& contacts) {
  if (!contacts.empty()) getCheckboxSkinGrid().updateContact(contacts.front());
}

}  // namespace UI
}  // namespace VRQ
