#pragma once
// The controller of the favorites pane: the buddy list's, showing the
// favorites before the friends, taking contacts off the favorites instead
// of deleting them, and opening on-demand presence windows for them.

#include "Controller/Contacts/FavoritesPane.h"
#include "Controller/Contacts/FriendsOnlineController.h"

namespace VRQ {
namespace Controller {

class FavoritesController : public FavoritesPane<FriendsOnlineController> {
 public:
  enum { favoritesWindowID = 6096 };

  // A window that follows the server-stored lists.
  class IXCAPUpdate {
   public:
    virtual ~IXCAPUpdate() = default;
    virtual void onXCAPUpdate() = 0;
  };

  FavoritesController(const ClientData& data, BuddyListServices& services);
  ~FavoritesController() override;

  void close() override;

  void addIXCAPUpdateHandler(IXCAPUpdate* handler);
  void removeIXCAPUpdateHandler(IXCAPUpdate* handler);

  HandlerList<IXCAPUpdate> xcapUpdateHandlers_;

 protected:
  void notifyXCAPUpdate() override;
};

}  // namespace Controller
}  // namespace VRQ
