#pragma once
// The controller of the favorites pane: the buddy list's, showing the
// favorites before the friends, taking contacts off the favorites instead
// of deleting them, and opening on-demand presence windows for them.

#include "Controller/Contacts/FavoritesLists.h"
#include "Controller/Contacts/FriendsOnlineController.h"

namespace VRQ {
namespace Controller {

class FavoritesController : public FriendsOnlineController, public FavoritesLists {
 public:
  enum { favoritesWindowID = 6096 };

  // A window that follows the server-stored lists.
  class IXCAPUpdate {
   public:
    virtual ~IXCAPUpdate() = default;
    virtual void onXCAPUpdate() = 0;
  };

  typedef FriendsOnlineController::Contact Contact;
  typedef FriendsOnlineController::ContactList ContactList;

  FavoritesController(const ClientData& data, BuddyListServices& services);
  ~FavoritesController() override;

  void close() override;
  // The favorites, then the friends.
  ContactList getFriends() override;
  // The Delete key and command take the contacts off the favorites.
  void deleteContacts(const ContactList& contacts) override;
  void removeFromFavorites(const ContactList& contacts) override;
  void getInstantPresence(const ContactList& contacts) override;
  virtual ContactList getFavorites();

  void addIXCAPUpdateHandler(IXCAPUpdate* handler);
  void removeIXCAPUpdateHandler(IXCAPUpdate* handler);

  HandlerList<IXCAPUpdate> xcapUpdateHandlers_;

 protected:
  bool isShownContact(const Contact& contact) override;
  void notifyXCAPUpdate() override;
};

}  // namespace Controller
}  // namespace VRQ
