#pragma once
// A favorites pane's controller over the pane it extends (`Pane`: the buddy
// list's or the network presence's, made from the client's data and the
// buddy-list services): it shows the favorites before the friends, takes
// contacts off the favorites where the pane would delete them, and opens
// on-demand presence windows for them.

#include "Controller/Contacts/FavoritesLists.h"
#include "Controller/Context/ClientData.h"

namespace VRQ {
namespace Controller {

template <class Pane>
class FavoritesPane : public Pane, public FavoritesLists {
 public:
  typedef typename Pane::Contact Contact;
  typedef typename Pane::ContactList ContactList;

  FavoritesPane(const ClientData& data, BuddyListServices& services)
      : Pane(data, services), FavoritesLists(data.directory, services, this) {}

  // The favorites, then the friends.
  ContactList getFriends() override { return favoritesThenFriends(getFavorites(), Pane::getFriends()); }
  // The Delete key and command take the contacts off the favorites.
  void deleteContacts(const ContactList& contacts) override { removeFromFavorites(contacts); }
  void removeFromFavorites(const ContactList& contacts) override { takeOffFavorites(contacts); }
  void getInstantPresence(const ContactList& contacts) override { requestInstantPresence(contacts); }
  virtual ContactList getFavorites() { return favorites(); }

 protected:
  bool isShownContact(const Contact& contact) override { return isFavoriteOrFriend(contact); }
};

}  // namespace Controller
}  // namespace VRQ
