#include "UI/Presence/PresenceAuthorizationForListsActiveTabPage.h"

#include "Controls/CreateChildren.h"
#include "ViewKit/Views/ControlCreation.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(PresenceAuthorizationForListsActiveTabPage, SkinSubView)
  ON_WM_CREATE()
  ON_BN_CLICKED(PresenceAuthorizationForListsActiveTabPage::SELECT_ALL,
                &PresenceAuthorizationForListsActiveTabPage::onSelectDeselectAll)
  ON_BN_CLICKED(PresenceAuthorizationForListsActiveTabPage::FAVORITES_CHECKBOX,
                &PresenceAuthorizationForListsActiveTabPage::onAddToFavorites)
END_MESSAGE_MAP()

PresenceAuthorizationForListsActiveTabPage::PresenceAuthorizationForListsActiveTabPage(
    Controller::PresenceAuthorizationForListsController* controller)
    : CheckedListTabPage(controller) {}

int PresenceAuthorizationForListsActiveTabPage::OnCreate(LPCREATESTRUCT cs) {
  if (SkinSubView::OnCreate(cs) == -1) return -1;
  createOrFail<CreatePresenceAuthorizationForListsActiveTabPageException>(
      "Presence Authorization for Lists Active tab page creation failed.", [this] {
        createChildren(this, child(selectAll_, SELECT_ALL), child(table_, TABLE, 3, true),
                       child(addToFavorites_, FAVORITES_CHECKBOX));
      });
  table_.setHostTabPage(this);
  selectAll_.setChecked(false);
  addToFavorites_.setChecked(false);
  return 0;
}

void PresenceAuthorizationForListsActiveTabPage::appendContact(const Contact& contact,
                                                               const VRQ::Net::XCAPTypes::ListEntry&, bool addRow) {
  SkinGrid::Item* row = table_.addItem(contact, addRow);
  if (row == nullptr) return;
  setFavoriteCell(row, 1, contact);
  if (contact.buddy) row->setBold(true);
  const bool inBook =
      !Data::Directory::instance().getContacts(Data::Directory::FieldFilter(4, contact.primaryContact)).empty();
  row->getSubItem(2)->setText(inBook ? yesText_ : noText_);
  row->getSubItem(2)->setTextAlignment(AlignmentPair(2, 2));
}

void PresenceAuthorizationForListsActiveTabPage::refreshView() {
  if (addToFavorites_.GetSafeHwnd() != nullptr) addToFavorites_.EnableWindow(listsCanChange() ? TRUE : FALSE);
}

}  // namespace UI
}  // namespace VRQ
