/*
 * Builds the page's controls in OnCreate and is then fed from two sides: the base class's
 * updateContactList() calls appendContact() for each allowed watcher, and onPresRulesUpdated()
 * rebuilds the rule rows from the directory. The two grids are refilled separately, but both count
 * in listIsEmpty(), which decides whether the tab is offered. The window reads the checked rows
 * and the action boxes back on Accept.
 */
#include "UI/Presence/PresenceAuthorizationForListsAllowedTabPage.h"

#include "Controls/CreateChildren.h"
#include "UI/Presence/PresenceAuthorizationRules.h"
#include "ViewKit/Views/ControlCreation.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(PresenceAuthorizationForListsAllowedTabPage, SkinSubView)
  ON_WM_CREATE()
  ON_BN_CLICKED(PresenceAuthorizationForListsAllowedTabPage::SELECT_ALL,
                &PresenceAuthorizationForListsAllowedTabPage::onSelectDeselectAll)
  ON_BN_CLICKED(PresenceAuthorizationForListsAllowedTabPage::BLOCK_CHECKBOX,
                &PresenceAuthorizationForListsAllowedTabPage::onBlock)
  ON_BN_CLICKED(PresenceAuthorizationForListsAllowedTabPage::FAVORITES_CHECKBOX,
                &PresenceAuthorizationForListsAllowedTabPage::onAddToFavorites)
END_MESSAGE_MAP()

PresenceAuthorizationForListsAllowedTabPage::PresenceAuthorizationForListsAllowedTabPage(
    Controller::PresenceAuthorizationForListsController* controller)
    : CheckedListTabPage(controller) {}

int PresenceAuthorizationForListsAllowedTabPage::OnCreate(LPCREATESTRUCT cs) {
  if (SkinSubView::OnCreate(cs) == -1) return -1;
  createOrFail<CreatePresenceAuthorizationForListsAllowedTabPageException>(
      "Presence Authorization for Lists Allowed tab page creation failed.", [this] {
        createChildren(this, child(adminTable_, ADMIN_TABLE, 1, true), child(selectAll_, SELECT_ALL),
                       child(userTable_, USER_TABLE, 2, true), child(block_, BLOCK_CHECKBOX),
                       child(addToFavorites_, FAVORITES_CHECKBOX));
      });
  // The grid asks its host about the favourites box and reports the select-all state to it; with
  // no host set it does neither.
  userTable_.setHostTabPage(this);
  selectAll_.setChecked(false);
  block_.setChecked(false);
  addToFavorites_.setChecked(false);
  return 0;
}

void PresenceAuthorizationForListsAllowedTabPage::appendContact(const Contact& contact,
                                                                const VRQ::Net::XCAPTypes::ListEntry&, bool addRow) {
  SkinGrid::Item* row = userTable_.addItem(contact, addRow);
  // A watcher a presence rule covers gets no row here, though addItem() has kept the contact.
  if (row == nullptr) return;
  setFavoriteCell(row, 1, contact);
}

void PresenceAuthorizationForListsAllowedTabPage::refreshView() {
  enableWhileListsCanChange({&userTable_, &adminTable_, &selectAll_, &block_, &addToFavorites_});
}

bool PresenceAuthorizationForListsAllowedTabPage::listIsEmpty() {
  // Rule rows alone keep the tab available, even when no watcher is listed.
  return PresenceAuthorizationForListsTabPage::listIsEmpty() && adminTable_.getItemCount() == 0;
}

void PresenceAuthorizationForListsAllowedTabPage::onPresRulesUpdated() {
  Data::Directory& directory = Data::Directory::instance();
  adminTable_.clear();
  for (const std::wstring& rule : allowedRuleRows(directory.getGlobalPresRules(), directory.getAdminPresRules())) {
    SkinGrid::Item* row = adminTable_.addItem(true);
    if (row != nullptr) row->getSubItem(0)->setText(rule);
  }
  // The rule rows may be all this page has, so the tab's state is worked out again after each
  // rebuild.
  tellHost();
}

}  // namespace UI
}  // namespace VRQ
