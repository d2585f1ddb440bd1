// The view kinds of the advanced-user window and the dialogs it opens.

#include "Controller/AdvancedUser/AdvancedUserController.h"
#include "Controller/AdvancedUser/SRVRecordsController.h"
#include "Controller/AdvancedUser/SelectCodecsController.h"
#include "UI/AdvancedUser/AdvancedUserWindow.h"
#include "UI/AdvancedUser/SRVRecordsWindow.h"
#include "UI/AdvancedUser/SelectCodecsWindow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerAdvancedUserViews(ViewManager& views,
                               std::function<Controller::AdvancedUserController*()> makeController) {
  ViewKind kind;
  kind.makeController = [makeController](const ViewCreation&) -> Controller::IController* {
    return makeController ? makeController() : new Controller::AdvancedUserController();
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new AdvancedUserWindow(dynamic_cast<Controller::AdvancedUserController*>(creation.controller));
  };
  views.registerViewKind(AdvancedUserWindow::Id::advancedUserWindowID, kind);

  ViewKind codecs;
  codecs.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::SelectCodecsController();
  };
  codecs.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new SelectCodecsWindow(dynamic_cast<Controller::SelectCodecsController*>(creation.controller),
                                  creation.parentWindow);
  };
  views.registerViewKind(SelectCodecsWindow::selectCodecsDialogID, codecs);

  ViewKind srv;
  srv.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::SRVRecordsController();
  };
  srv.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new SRVRecordsWindow(dynamic_cast<Controller::SRVRecordsController*>(creation.controller));
  };
  views.registerViewKind(SRVRecordsWindow::Id::srvRecordsWindowID, srv);
}

}  // namespace UI
}  // namespace VRQ
