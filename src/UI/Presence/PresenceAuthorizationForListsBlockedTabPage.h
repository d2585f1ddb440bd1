#pragma once
// The Blocked page: the watchers the user blocks, to be allowed again.

#include "Misc/VRQException.h"
#include "Controls/SkinCheckbox.h"
#include "UI/Presence/PresenceAuthorizationForListsTabPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class PresenceAuthorizationForListsBlockedTabPage : public CheckedListTabPage {
 public:
  enum { SELECT_ALL = 6481, USER_TABLE = 6482, ALLOW_CHECKBOX = 6483 };

  explicit PresenceAuthorizationForListsBlockedTabPage(Controller::PresenceAuthorizationForListsController* controller);

  CheckboxSkinGrid& getCheckboxSkinGrid() override { return userTable_; }
  void appendContact(const Contact& contact, const VRQ::Net::XCAPTypes::ListEntry& entry, bool addRow) override;
  void refreshView() override;
  // The blocked never become favourites from here.
  bool isAddToFavoritesCheckboxChecked() override { return false; }
  bool isAllowedCheckboxChecked() { return allow_.isChecked(); }

  CheckboxSkinGrid userTable_;
  SkinCheckbox allow_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onAllow() { setChanged(); }
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
