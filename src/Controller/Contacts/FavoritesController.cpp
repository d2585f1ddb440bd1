// The two favorites panes' controllers: what differs between them is their
// base and their view; the rest is FavoritesLists'.
#include "Controller/Contacts/FavoritesController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/FavoritesPresenceController.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

namespace {

bool isFavoriteOrFriend(const Data::Directory::Contact& contact) {
  return Data::Directory::GroupFilter(Data::Directory::GroupFilter::Favorites, L"").matches(contact) ||
         Data::Directory::GroupFilter(Data::Directory::GroupFilter::Friends, L"").matches(contact);
}

// The favorites, then the friends, as the directory lists each.
FavoritesLists::ContactList favoritesThenFriends(FavoritesLists::ContactList favorites,
                                                 FavoritesLists::ContactList friends) {
  favorites.splice(favorites.end(), friends);
  return favorites;
}

}  // namespace

// ---- Favorites ----

FavoritesController::FavoritesController() : FavoritesLists(this) {}

FavoritesController::~FavoritesController() = default;

void FavoritesController::close() {
  VRQ_TRACE_FUNCTION();
  BuddyListServices& services = ClientContext::current().buddyList();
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

// ---- Favorites with presence ----

FavoritesPresenceController::FavoritesPresenceController() : FavoritesLists(this) {}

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
