// The view kinds of the session windows: a new session is made with its
// controller and opens its window through them.

#include "Controller/Context/ClientContext.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Misc/DbgMsg.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/SessionWindowServices.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerSessionWindowViews(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.count = ViewKind::SESSION_WINDOW;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    const auto* params = static_cast<const Controller::SessionViewParams*>(creation.controllerData);
    return new Controller::InSessionController(Controller::ClientContext::given(creation.context),
                                               params != nullptr ? *params : Controller::SessionViewParams());
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new InSessionWindow(static_cast<int>(creation.newId),
                               static_cast<Controller::InSessionController*>(creation.controller));
  };
  kind.isIncomingSession = [](void* data) {
    const auto* params = static_cast<const Controller::SessionViewParams*>(data);
    return params != nullptr && params->incoming;
  };
  for (unsigned long id : {5046ul, 5047ul, 5048ul, 5049ul}) views.registerViewKind(id, kind);
  views.setSessionViewMaker([&views](int sessionType, void* params, bool converged) {
    SessionWindowServices& services = applicationSessionWindowServices();
    bool needsCallDock = false;
    const unsigned long viewId =
        ViewManager::sessionViewId(sessionType, converged, services.skinMode(), services.telvoxMode(), &needsCallDock);
    if (viewId == ViewManager::INVALID_VIEW_ID) return viewId;
    if (!needsCallDock) return views.createView(viewId, params, false);
    // A docked call lives in the call dock: the dock comes first. The dock
    // may be its own view or the one the main window's skin holds in its
    // view container; either way the call docks into it.
    auto callDockExists = [&views]() {
      return views.hasView(ViewManager::Id::callDockID) || views.getContainerView(L"calldock") != nullptr;
    };
    if (!callDockExists()) views.createView(ViewManager::Id::callDockID, nullptr, false);
    if (params != nullptr) static_cast<Controller::SessionViewParams*>(params)->docked = true;
    return views.createView(viewId, params, callDockExists());
  });
}

}  // namespace UI
}  // namespace VRQ
