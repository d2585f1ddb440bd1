#include "UI/Login/LoginViews.h"

#include "Controller/SignIn/LoginRequest.h"
#include "Skin/ControlIds.h"
#include "UI/Login/LoginDialog.h"
#include "UI/Login/LoginDialogController.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerLoginViews(ViewManager& views, Controller::ILoginSettings& settings) {
  ViewKind kind;
  kind.makeController = [&settings](const ViewCreation& creation) -> Controller::IController* {
    return new Controller::LoginDialogController(static_cast<Controller::LoginRequest*>(creation.controllerData),
                                                 settings);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new LoginDialog(static_cast<Controller::LoginDialogController*>(creation.controller),
                           creation.parentWindow, static_cast<int>(creation.viewId));
  };
  for (int viewId : {Skin::ControlId::loginOnlyDialogID, Skin::ControlId::loginLocationDialogID,
                     Skin::ControlId::selectLocationDialogID})
    views.registerViewKind(static_cast<unsigned long>(viewId), kind);
}

}  // namespace UI
}  // namespace VRQ
