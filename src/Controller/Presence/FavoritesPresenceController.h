#pragma once
// The controller of the favorites-with-presence pane: the network-presence
// pane's, with the favorites' list, removal and on-demand presence.

#include "Controller/Contacts/FavoritesPane.h"
#include "Controller/Presence/NetworkPresenceController.h"

namespace VRQ {
namespace Controller {

class FavoritesPresenceController : public FavoritesPane<NetworkPresenceController> {
 public:
  enum { favoritesPresenceWindowID = 6097 };

  FavoritesPresenceController(const ClientData& data, BuddyListServices& services);
  ~FavoritesPresenceController() override;

  void close() override;
  void addIXCAPUpdateHandler(IXCAPUpdate* handler) override;
  void removeIXCAPUpdateHandler(IXCAPUpdate* handler) override;

  HandlerList<NetworkPresenceController::IXCAPUpdate> xcapUpdateHandlers_;

 protected:
  void notifyXCAPUpdate() override;
};

}  // namespace Controller
}  // namespace VRQ
