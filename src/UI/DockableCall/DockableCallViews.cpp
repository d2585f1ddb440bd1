// The view kinds of the docked calls: in the docked skin mode every call
// session opens one, with its controller, inside the call dock.

#include "Controller/Context/ClientContext.h"
#include "Controller/Calls/CallController.h"
#include "Controller/Session/DockableCallController.h"
#include "UI/DockableCall/DockableCall.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerDockableCallViews(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.count = ViewKind::SESSION_WINDOW;
  kind.needsCallDock = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    const auto* params = static_cast<const Controller::SessionViewParams*>(creation.controllerData);
    return new Controller::DockableCallController(Controller::ClientContext::given(creation.context),
                                                  params != nullptr ? *params : Controller::SessionViewParams());
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new DockableCall(static_cast<int>(creation.newId),
                            static_cast<Controller::DockableCallController*>(creation.controller), creation.callDock);
  };
  // Calls offered for pickup do not use up the limit of session windows.
  kind.countsAtCreation = [](const ViewCreation& creation) {
    const auto* params = static_cast<const Controller::SessionViewParams*>(creation.controllerData);
    return !(creation.viewId == DockableCall::Id::dockableCallID && params != nullptr && params->pickupKind != 0);
  };
  // Nor does one still offered when it goes; a call taken up does.
  kind.countsAtDestruction = [](IManagedView* view) {
    auto* docked = dynamic_cast<DockableCall*>(view);
    Controller::CallController* call = docked != nullptr ? docked->getCallController() : nullptr;
    return call == nullptr || !call->getCallInfo().pickupCall;
  };
  kind.isIncomingSession = [](void* data) {
    const auto* params = static_cast<const Controller::SessionViewParams*>(data);
    return params != nullptr && params->incoming;
  };
  for (unsigned long id : {6343ul, 6344ul, 6345ul}) views.registerViewKind(id, kind);
}

}  // namespace UI
}  // namespace VRQ
