// The favorites pane's controller. The favorites-with-presence pane's
// (Controller/Presence) differs in its base and its view; the rest of both is
// FavoritesPane's and FavoritesLists'.
#include "Controller/Contacts/FavoritesController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

// ---- Favorites ----

FavoritesController::FavoritesController(const ClientData& data, BuddyListServices& services)
    : FavoritesPane(data, services) {}

FavoritesController::~FavoritesController() = default;

void FavoritesController::close() {
  VRQ_TRACE_FUNCTION();
  BuddyListServices& services = buddyListServices();
  services.destroyView(favoritesWindowID);
  services.removeController(favoritesWindowID);
  delete this;
}

void FavoritesController::addIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.add(handler); }

void FavoritesController::removeIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.remove(handler); }

void FavoritesController::notifyXCAPUpdate() { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate); }

}  // namespace Controller
}  // namespace VRQ
