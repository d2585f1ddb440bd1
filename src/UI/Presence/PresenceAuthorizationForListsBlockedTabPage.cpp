/*
 * Builds one check-box grid with a single action box, Allow, and leaves the filling to the base
 * class, which calls appendContact() for each blocked watcher. On Accept the window takes the
 * checked rows and asks for them to be allowed, but only if the Allow box is checked.
 */
#include "UI/Presence/PresenceAuthorizationForListsBlockedTabPage.h"

#include "Controls/CreateChildren.h"
#include "ViewKit/Views/ControlCreation.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(PresenceAuthorizationForListsBlockedTabPage, SkinSubView)
  ON_WM_CREATE()
  ON_BN_CLICKED(PresenceAuthorizationForListsBlockedTabPage::SELECT_ALL,
                &PresenceAuthorizationForListsBlockedTabPage::onSelectDeselectAll)
  ON_BN_CLICKED(PresenceAuthorizationForListsBlockedTabPage::ALLOW_CHECKBOX,
                &PresenceAuthorizationForListsBlockedTabPage::onAllow)
END_MESSAGE_MAP()

PresenceAuthorizationForListsBlockedTabPage::PresenceAuthorizationForListsBlockedTabPage(
    Controller::PresenceAuthorizationForListsController* controller)
    : CheckedListTabPage(controller) {}

int PresenceAuthorizationForListsBlockedTabPage::OnCreate(LPCREATESTRUCT cs) {
  if (SkinSubView::OnCreate(cs) == -1) return -1;
  createOrFail<CreatePresenceAuthorizationForListsBlockedTabPageException>(
      "Presence Authorization for Lists Blocked tab page creation failed.", [this] {
        createChildren(this, child(selectAll_, SELECT_ALL), child(userTable_, USER_TABLE, 2, true),
                       child(allow_, ALLOW_CHECKBOX));
      });
  userTable_.setHostTabPage(this);
  selectAll_.setChecked(false);
  allow_.setChecked(false);
  return 0;
}

void PresenceAuthorizationForListsBlockedTabPage::appendContact(const Contact& contact,
                                                                const VRQ::Net::XCAPTypes::ListEntry&, bool addRow) {
  SkinGrid::Item* row = userTable_.addItem(contact, addRow);
  // No row was wanted or none could be made; setFavoriteCell() uses the pointer without testing
  // it, so it must not be reached.
  if (row == nullptr) return;
  setFavoriteCell(row, 1, contact);
}

void PresenceAuthorizationForListsBlockedTabPage::refreshView() {
  // Allowing a watcher changes the lists, so these controls are disabled while the lists cannot
  // change.
  enableWhileListsCanChange({&userTable_, &selectAll_, &allow_});
}

}  // namespace UI
}  // namespace VRQ
