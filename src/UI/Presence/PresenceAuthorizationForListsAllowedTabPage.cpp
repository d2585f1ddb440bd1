#include "UI/Presence/PresenceAuthorizationForListsAllowedTabPage.h"

#include "UI/Components/ComponentExceptions.h"
#include "UI/Presence/PresenceAuthorizationRules.h"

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
    : PresenceAuthorizationForListsTabPage(controller) {}

PresenceAuthorizationForListsAllowedTabPage::~PresenceAuthorizationForListsAllowedTabPage() = default;

int PresenceAuthorizationForListsAllowedTabPage::OnCreate(LPCREATESTRUCT cs) {
  if (SkinSubView::OnCreate(cs) == -1) return -1;
  try {
    adminTable_.create(this, ADMIN_TABLE, 1, true);
    selectAll_.create(this, SELECT_ALL);
    userTable_.create(this, USER_TABLE, 2, true);
    block_.create(this, BLOCK_CHECKBOX);
    addToFavorites_.create(this, FAVORITES_CHECKBOX);
  } catch (const ComponentException&) {
    VRQ_THROW(CreatePresenceAuthorizationForListsAllowedTabPageException(
        "Presence Authorization for Lists Allowed tab page creation failed."));
  }
  userTable_.setHostTabPage(this);
  selectAll_.setChecked(false);
  block_.setChecked(false);
  addToFavorites_.setChecked(false);
  return 0;
}

void PresenceAuthorizationForListsAllowedTabPage::appendContact(const Contact& contact,
                                                                const VRQ::Net::XCAPTypes::ListEntry&, bool addRow) {
  SkinGrid::Item* row = userTable_.addItem(contact, addRow);
  if (row == nullptr) return;
  row->getSubItem(1)->setText(favoriteText(contact));
  row->getSubItem(1)->setTextAlignment(AlignmentPair(2, 2));
}

void PresenceAuthorizationForListsAllowedTabPage::clear() {
  userTable_.clear();
  userTable_.clearContactVector();
}

void PresenceAuthorizationForListsAllowedTabPage::refreshView() {
  const BOOL enable = listsCanChange() ? TRUE : FALSE;
  for (CWnd* control : std::initializer_list<CWnd*>{&userTable_, &adminTable_, &selectAll_, &block_, &addToFavorites_})
    if (control->GetSafeHwnd() != nullptr) control->EnableWindow(enable);
}

bool PresenceAuthorizationForListsAllowedTabPage::listIsEmpty() {
  return PresenceAuthorizationForListsTabPage::listIsEmpty() && adminTable_.getItemCount() == 0;
}

void PresenceAuthorizationForListsAllowedTabPage::onPresRulesUpdated() {
  Data::Directory& directory = Data::Directory::instance();
  adminTable_.clear();
  for (const std::wstring& rule : allowedRuleRows(directory.getGlobalPresRules(), directory.getAdminPresRules())) {
    SkinGrid::Item* row = adminTable_.addItem(true);
    if (row != nullptr) row->getSubItem(0)->setText(rule);
  }
  tellHost();
}

}  // namespace UI
}  // namespace VRQ
