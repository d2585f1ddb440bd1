#pragma once
// What the two favorites panes add to their base pane (the buddy list's or
// the network presence's): a placeholder shown while the pane has no
// contact, and the state of the server-stored lists, which empties the pane
// and disables its refresh while the lists cannot be used.

#include <utility>

#include "Controller/Contacts/FavoritesLists.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinContainer.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/TreeCollection.h"

namespace VRQ {
namespace UI {

template <class Base>
class FavoritesPane : public Base {
 public:
  enum { kEmptyFavoritesContainer = 6098 };

  bool isPlaceholderShown() { return emptyFavoritesWindowContainer_.getCollapsedState() == 0; }

 protected:
  template <class... Args>
  explicit FavoritesPane(Controller::FavoritesLists* lists, Args&&... args)
      : Base(std::forward<Args>(args)...), lists_(lists) {}

  void createPlaceholder() { emptyFavoritesWindowContainer_.create(this, kEmptyFavoritesContainer); }

  bool listsUnusable() { return lists_ != nullptr && lists_->listsUnusable(); }

  // The placeholder shows exactly while no contact does; while the lists
  // cannot be used the pane is blank.
  void updateControls() {
    collapseIf(emptyFavoritesWindowContainer_, !this->treeItemContacts_.empty());
    if (listsUnusable()) {
      this->treeItemContacts_.clear();
      this->groupItems_.clear();
      this->contactRows_.clear();
      this->clearTree(VRQ::InvalidTreeNodeID);
      emptyFavoritesWindowContainer_.collapse();
    }
  }

  void xcapUpdate() {
    if (listsUnusable()) {
      this->contactRequestButton_.ShowWindow(SW_HIDE);
      this->refreshButton_.EnableWindow(FALSE);
      updateControls();
      return;
    }
    this->contactRequestButton_.ShowWindow(this->displayContactRequestButton() ? SW_SHOW : SW_HIDE);
    this->refreshButton_.EnableWindow(TRUE);
    // A pane that shows contacts already follows the directory's news.
    if (this->treeItemContacts_.empty()) this->updateFriendsList();
  }

  void contactsUpdated() {
    if (!listsUnusable()) Base::onDirectoryContactsUpdated();
    updateControls();
  }

  SmartCollapsible<SkinContainer> emptyFavoritesWindowContainer_;

 private:
  Controller::FavoritesLists* lists_;
};

}  // namespace UI
}  // namespace VRQ
