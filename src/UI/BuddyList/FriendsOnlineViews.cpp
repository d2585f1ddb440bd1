/*
 * Hands the view manager a recipe for each buddy-list pane: two factories, one for the controller
 * and one for the window, stored under the pane's view id. The controller has to be made first,
 * because the window factory takes it from the creation data. One template serves the four panes
 * registered here; the presence window on demand goes through its own registration function.
 */
#include "UI/BuddyList/FriendsOnlineViews.h"

#include "Controller/Contacts/FavoritesController.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/Presence/FavoritesPresenceController.h"
#include "Controller/Presence/NetworkPresenceController.h"
#include "UI/BuddyList/FavoritesWindow.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "UI/BuddyList/InstantPresenceWindow.h"
#include "UI/BuddyList/NetworkPresenceWindow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

namespace {

// A pane of the buddy lists, docked in the main window.
template <class Window, class ControllerType>
void registerPane(ViewManager& views, unsigned long viewId) {
  ViewKind kind;
  kind.needsMainWindow = true;
  // Neither factory captures anything, so the stored kind keeps no reference to `views` or
  // `viewId`.
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new ControllerType(Controller::ClientData::ofRun(),
                              Controller::ClientContext::given(creation.context).buddyList());
  };
  // The creation data carries the controller as a general interface. If it is not a
  // ControllerType, the cast yields null and the window is built with a null controller.
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new Window(dynamic_cast<ControllerType*>(creation.controller), creation.mainWindow);
  };
  views.registerViewKind(viewId, kind);
}

}  // namespace

void registerFriendsOnlineView(ViewManager& views) {
  registerPane<FriendsOnlineWindow, Controller::FriendsOnlineController>(
      views, FriendsOnlineWindow::Id::friendsOnlineWindowID);
  registerPane<NetworkPresenceWindow, Controller::NetworkPresenceController>(
      views, NetworkPresenceWindow::Id::networkPresenceWindowID);
  registerPane<FavoritesWindow, Controller::FavoritesController>(views, FavoritesWindow::favoritesWindowID);
  registerPane<FavoritesPresenceWindow, Controller::FavoritesPresenceController>(
      views, FavoritesPresenceWindow::favoritesPresenceWindowID);
  registerInstantPresenceView(views);
}

}  // namespace UI
}  // namespace VRQ
