// The favorites pane's controller. The favorites-with-presence pane's
// (Controller/Presence) differs in its base and its view; the rest of both is
// FavoritesLists'.
#include "Controller/Contacts/FavoritesController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

// ---- Favorites ----

FavoritesController::FavoritesController(const ClientData& data, BuddyListServices& services)
    : FriendsOnlineController(data, services), FavoritesLists(data.directory, services, this) {}

FavoritesController::~FavoritesController() = default;

void FavoritesController::close() {
  VRQ_TRACE_FUNCTION();
  BuddyListServices& services = buddyListServices();
  services.destroyView(favoritesWindowID);
  services.removeController(favoritesWindowID);
  delete this;
}

FavoritesController::ContactList FavoritesController::getFavorites() { return favorites(); }

FavoritesController::ContactList FavoritesController::getFriends() {
  return favoritesThenFriends(getFavorites(), FriendsOnlineController::getFriends());
}

void FavoritesController::deleteContacts(const ContactList& contacts) { removeFromFavorites(contacts); }

void FavoritesController::removeFromFavorites(const ContactList& contacts) { takeOffFavorites(contacts); }

void FavoritesController::getInstantPresence(const ContactList& contacts) { requestInstantPresence(contacts); }

void FavoritesController::addIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.add(handler); }

void FavoritesController::removeIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.remove(handler); }

bool FavoritesController::isShownContact(const Contact& contact) { return isFavoriteOrFriend(contact); }

void FavoritesController::notifyXCAPUpdate() { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate); }

}  // namespace Controller
}  // namespace VRQ
