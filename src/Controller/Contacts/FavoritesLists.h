#pragma once
// What the two favorites panes' controllers share: the favorites list, the
// removal from the favorites in two steps (the contacts are taken off at
// once and remembered; when the server's list shows them gone the user may
// delete them from the directory too), the on-demand presence of the
// selected contacts and the news of the server-stored lists.

#include <list>
#include <memory>
#include <vector>

#include "Controller/Context/ListsChangeHandler.h"
#include "Controller/Forward.h"
#include "Misc/Liveness.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace Controller {

class IController;

class FavoritesLists : public ListsChangeHandler {
 public:
  typedef VRQ::Data::Directory::Contact Contact;
  typedef std::list<Contact> ContactList;

  // The directory's favorites.
  ContactList favorites();
  // The directory's state of the server's lists; 1 and 2 make them unusable:
  // the panes stay empty and cannot refresh.
  int listState();
  bool listsUnusable();
  // Whether a contact of the vector has the contact's SIP address, case ignored.
  static bool contactVectorContainsContact(const std::vector<Contact>& contacts, const Contact& contact);
  // What both panes show: the favorites and the friends.
  static bool isFavoriteOrFriend(const Contact& contact);
  // The favorites, then the friends, as the directory lists each.
  static ContactList favoritesThenFriends(ContactList favorites, ContactList friends);

  // The second step of a removal: the remembered contacts that the
  // directory now holds as neither friend nor watched are offered for
  // deletion, later, from the queue where modal dialogs may run. The list
  // is emptied.
  void contactRemovalHelper(std::vector<Contact>& pending);
  void contactRemovalHelperModal(std::vector<Contact> contacts);

  // ---- ListsChangeHandler: the presence and favorites lists take the
  // second step of their removals first ----
  void onListsChanged(int list) override;

  // Contacts taken off the favorites while friends, waiting for the
  // presence list; and while not friends, waiting for the favorites list.
  std::vector<Contact> pendingPresenceListRemovals_;
  std::vector<Contact> pendingFavoritesListRemovals_;

 protected:
  // Listens to the directory's lists from here on.
  FavoritesLists(Data::Directory& directory, BuddyListServices& services, IController* owner);
  ~FavoritesLists() override;

  // Takes the contacts off the favorites and remembers them. A change the
  // directory refuses is logged and told to the user; the contacts are not
  // remembered then.
  void takeOffFavorites(const ContactList& contacts);
  // A window per contact, in order, until the window manager refuses one.
  void requestInstantPresence(const ContactList& contacts);
  // Tells the pane's windows that a list changed.
  virtual void notifyXCAPUpdate() = 0;

 private:
  Data::Directory& directory_;
  BuddyListServices& services_;
  IController* owner_;
  // Gone with the controller: a question queued for it is dropped then.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
