#pragma once
// The Active page: who watches the user's presence now, friends in bold,
// whether each is in the personal address book; to be made favourites.

#include "Misc/VRQException.h"
#include "Controls/SkinCheckbox.h"
#include "UI/Presence/PresenceAuthorizationForListsTabPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class PresenceAuthorizationForListsActiveTabPage : public CheckedListTabPage {
 public:
  enum { SELECT_ALL = 6490, TABLE = 6491, FAVORITES_CHECKBOX = 6492 };

  explicit PresenceAuthorizationForListsActiveTabPage(Controller::PresenceAuthorizationForListsController* controller);

  CheckboxSkinGrid& getCheckboxSkinGrid() override { return table_; }
  void appendContact(const Contact& contact, const VRQ::Net::XCAPTypes::ListEntry& entry, bool addRow) override;
  void refreshView() override;
  bool isAddToFavoritesCheckboxChecked() override { return addToFavorites_.isChecked(); }

  CheckboxSkinGrid table_;
  SkinCheckbox addToFavorites_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onAddToFavorites() { setChanged(); }
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
