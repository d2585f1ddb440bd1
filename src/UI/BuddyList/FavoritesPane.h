#pragma once
// What the two favorites panes add to their base pane (the buddy list's or
// the network presence's): a placeholder shown while the pane has no
// contact, and the state of the server-stored lists, which empties the pane
// and disables its refresh while the lists cannot be used. The pane follows
// its controller's server-stored lists from creation until it closes.

#include <utility>

#include "Controller/Contacts/FavoritesLists.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinContainer.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/DbgMsg.h"
#include "Misc/TreeCollection.h"
#include "Skin/ControlIds.h"

namespace VRQ {
namespace UI {

template <class Base, class Ctl>
class FavoritesPane : public Base, public Ctl::IXCAPUpdate {
 public:
  using Id = Skin::ControlId;

  bool isPlaceholderShown() { return emptyFavoritesWindowContainer_.getCollapsedState() == 0; }

  void onXCAPUpdate() override { xcapUpdate(); }

 protected:
  // The controller is the base pane's too and must outlive the pane.
  template <class... Args>
  explicit FavoritesPane(Ctl* controller, Args&&... args)
      : Base(controller, std::forward<Args>(args)...), lists_(controller), favoritesController_(controller) {}
  ~FavoritesPane() override { stopFollowingLists(); }

  // From the base pane's creation on: the placeholder, and the lists' news.
  void createFavoritesParts() {
    emptyFavoritesWindowContainer_.create(this, Id::emptyFavoritesWindowContainer);
    if (favoritesController_ != nullptr) favoritesController_->addIXCAPUpdateHandler(this);
    registered_ = true;
  }

  void stopFollowingLists() {
    if (registered_ && favoritesController_ != nullptr) favoritesController_->removeIXCAPUpdateHandler(this);
    registered_ = false;
  }

  // The row of a contact the base pane has just updated, or null.
  template <class Item>
  Item* shownItem(TreeNodeID treeItem) {
    VRQ_ASSERT(this->friendsTree_.isValidNode(treeItem));
    if (!this->friendsTree_.isValidNode(treeItem)) return nullptr;
    auto* item = dynamic_cast<Item*>(this->friendsTree_.getNode(treeItem));
    VRQ_ASSERT(item != NULL);
    return item;
  }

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
  Ctl* favoritesController_;
  bool registered_ = false;
};

}  // namespace UI
}  // namespace VRQ
