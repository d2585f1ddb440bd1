#include "Controller/Presence/FavoritesPresenceController.h"

namespace VRQ {
namespace Controller {

FavoritesPresenceController::FavoritesPresenceController(const ClientData& data, BuddyListServices& services)
    : FavoritesPane(data, services) {}

FavoritesPresenceController::~FavoritesPresenceController() = default;

void FavoritesPresenceController::close() { closeView(favoritesPresenceWindowID); }

void FavoritesPresenceController::addIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.add(handler); }

void FavoritesPresenceController::removeIXCAPUpdateHandler(IXCAPUpdate* handler) {
  xcapUpdateHandlers_.remove(handler);
}

void FavoritesPresenceController::notifyXCAPUpdate() {
  xcapUpdateHandlers_.callHandlers(&NetworkPresenceController::IXCAPUpdate::onXCAPUpdate);
}

}  // namespace Controller
}  // namespace VRQ
