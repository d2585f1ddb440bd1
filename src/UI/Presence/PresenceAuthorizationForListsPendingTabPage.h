#pragma once
// The Pending page: the requests to watch that wait for an answer, with
// their dates, unread ones in bold; to be allowed, blocked or made
// favourites, and the age after which requests are removed.

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinEdit.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Presence/PresenceAuthorizationForListsTabPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class PresenceAuthorizationForListsPendingTabPage : public CheckedListTabPage {
 public:
  using Id = Skin::ControlId;

  explicit PresenceAuthorizationForListsPendingTabPage(Controller::PresenceAuthorizationForListsController* controller);

  CheckboxSkinGrid& getCheckboxSkinGrid() override { return table_; }
  void appendContact(const Contact& contact, const VRQ::Net::XCAPTypes::ListEntry& entry, bool addRow) override;
  void refreshView() override;
  bool isAddToFavoritesCheckboxChecked() override { return addToFavorites_.isChecked(); }
  bool isAllowedCheckboxChecked() { return allow_.isChecked(); }
  bool isBlockedCheckboxChecked() { return block_.isChecked(); }
  // False, `days` untouched, when the edit holds no number.
  bool getRemoveOlderThanEditValue(int& days);
  // Takes the requests older than `days` whole days off the pending list.
  bool updateExpiredPendingContacts(int days);

  CheckboxSkinGrid table_;
  SkinCheckbox allow_;
  SkinCheckbox block_;
  SkinCheckbox addToFavorites_;
  SkinEdit removeOlderThan_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onAllow();
  afx_msg void onBlock();
  afx_msg void onAddToFavorites() { setChanged(); }
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
};

}  // namespace UI
}  // namespace VRQ
