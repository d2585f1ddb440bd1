#pragma once
// The controller of the favorites-with-presence pane: the network-presence
// pane's, with the favorites' list, removal and on-demand presence.

#include "Controller/Contacts/FavoritesLists.h"
#include "Controller/Presence/NetworkPresenceController.h"

namespace VRQ {
namespace Controller {

class FavoritesPresenceController : public NetworkPresenceController, public FavoritesLists {
 public:
  enum { favoritesPresenceWindowID = 6097 };

  typedef FriendsOnlineController::Contact Contact;
  typedef FriendsOnlineController::ContactList ContactList;

  FavoritesPresenceController(const ClientData& data, BuddyListServices& services);
  ~FavoritesPresenceController() override;

  void close() override;
  // The favorites, then the friends.
  ContactList getFriends() override;
  // The Delete key and command take the contacts off the favorites.
  void deleteContacts(const ContactList& contacts) override;
  void removeFromFavorites(const ContactList& contacts) override;
  void getInstantPresence(const ContactList& contacts) override;
  void addIXCAPUpdateHandler(IXCAPUpdate* handler) override;
  void removeIXCAPUpdateHandler(IXCAPUpdate* handler) override;
  virtual ContactList getFavorites();

  HandlerList<NetworkPresenceController::IXCAPUpdate> xcapUpdateHandlers_;

 protected:
  bool isShownContact(const Contact& contact) override;
  void notifyXCAPUpdate() override;
};

}  // namespace Controller
}  // namespace VRQ
