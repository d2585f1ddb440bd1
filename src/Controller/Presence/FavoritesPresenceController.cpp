#include "Controller/Presence/FavoritesPresenceController.h"

namespace VRQ {
namespace Controller {

FavoritesPresenceController::FavoritesPresenceController(const ClientData& data, BuddyListServices& services)
    : NetworkPresenceController(data, services), FavoritesLists(data.directory, services, this) {}

FavoritesPresenceController::~FavoritesPresenceController() = default;

void FavoritesPresenceController::close() { closeView(favoritesPresenceWindowID); }

FavoritesPresenceController::ContactList FavoritesPresenceController::getFavorites() { return favorites(); }

FavoritesPresenceController::ContactList FavoritesPresenceController::getFriends() {
  return favoritesThenFriends(getFavorites(), NetworkPresenceController::getFriends());
}

void FavoritesPresenceController::deleteContacts(const ContactList& contacts) { removeFromFavorites(contacts); }

void FavoritesPresenceController::removeFromFavorites(const ContactList& contacts) { takeOffFavorites(contacts); }

void FavoritesPresenceController::getInstantPresence(const ContactList& contacts) {
  requestInstantPresence(contacts);
}

void FavoritesPresenceController::addIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.add(handler); }

void FavoritesPresenceController::removeIXCAPUpdateHandler(IXCAPUpdate* handler) {
  xcapUpdateHandlers_.remove(handler);
}

bool FavoritesPresenceController::isShownContact(const Contact& contact) { return isFavoriteOrFriend(contact); }

void FavoritesPresenceController::notifyXCAPUpdate() {
  xcapUpdateHandlers_.callHandlers(&NetworkPresenceController::IXCAPUpdate::onXCAPUpdate);
}

}  // namespace Controller
}  // namespace VRQ
