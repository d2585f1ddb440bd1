#include "UI/BuddyList/FriendsOnlineViews.h"

#include "Controller/FriendsOnlineController.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "UI/Views/ViewKind.h"
#include "UI/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerFriendsOnlineView(ViewManager& views) {
  ViewKind kind;
  kind.needsMainWindow = true;
  kind.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::FriendsOnlineController();
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new FriendsOnlineWindow(dynamic_cast<Controller::FriendsOnlineController*>(creation.controller),
                                   creation.mainWindow);
  };
  views.registerViewKind(FriendsOnlineWindow::friendsOnlineWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
