#pragma once
// The Allowed page: the watchers the user allows, to be blocked or made
// favourites, above them what the presence rules allow.

#include "Misc/VRQException.h"
#include "Controls/SkinCheckbox.h"
#include "UI/Presence/PresenceAuthorizationForListsTabPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class PresenceAuthorizationForListsAllowedTabPage : public CheckedListTabPage {
 public:
  enum { ADMIN_TABLE = 6476, SELECT_ALL = 6477, USER_TABLE = 6478, BLOCK_CHECKBOX = 6479, FAVORITES_CHECKBOX = 6480 };

  explicit PresenceAuthorizationForListsAllowedTabPage(Controller::PresenceAuthorizationForListsController* controller);

  CheckboxSkinGrid& getCheckboxSkinGrid() override { return userTable_; }
  void appendContact(const Contact& contact, const VRQ::Net::XCAPTypes::ListEntry& entry, bool addRow) override;
  void refreshView() override;
  bool listIsEmpty() override;
  bool isAddToFavoritesCheckboxChecked() override { return addToFavorites_.isChecked(); }
  bool isBlockedCheckboxChecked() { return block_.isChecked(); }
  // The rules table again, from the directory's rules.
  void onPresRulesUpdated();

  SkinGrid adminTable_;
  CheckboxSkinGrid userTable_;
  SkinCheckbox block_;
  SkinCheckbox addToFavorites_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onBlock() { setChanged(); }
  afx_msg void onAddToFavorites() { setChanged(); }
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
