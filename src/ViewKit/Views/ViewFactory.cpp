// The view factory: a view id to a registered window and controller.

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/SkinManager.h"
#include "Skin/SkinningException.h"
#include "Controls/IDockClient.h"
#include "Controls/IDockServer.h"
#include "Controls/ScopedCursor.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "ViewKit/Views/ViewNames.h"

namespace VRQ {
namespace UI {

namespace {

bool isIncomingCallView(unsigned long viewId) {
  return (viewId >= 5046 && viewId <= 5049) || viewId == 6343;
}

}  // namespace

// Looks in the registry first, under the static id, and then by skin name among the views that
// containers hold, since a dock held there is not in activeViews_. It never creates the dock: the
// caller has to open it before a docked call, or gets null.
IDockServer* ViewManager::findCallDock() {
  IManagedView* found = getView(Id::callDockID);
  if (!found) found = getContainerView(kCallDockName);
  if (!found) {
    VRQ_TRACE_ERROR("The call dock window was NOT opened before creating a dockable call.");
    return nullptr;
  }
  // The cast also gives null when the view found is not an IDockServer, so callers must allow for
  // null on this path too.
  IDockServer* dockServer = dynamic_cast<IDockServer*>(found);
  VRQ_ASSERT_MSG(dockServer, "CallDock was not created properly");
  return dockServer;
}

IDockServer* ViewManager::mainWindowAsDockServer() { return dynamic_cast<IDockServer*>(getMainWindow()); }

// Serves both paths of createViewNoWarnings: a view that was already open comes with
// onlyWhenHidden true, a new one with false. A view that is no dock client, or is not dockable
// now, is left alone.
void ViewManager::dockIfAsked(IManagedView* view, bool dock, bool onlyWhenHidden) {
  IDockClient* dockClient = dynamic_cast<IDockClient*>(view);
  if (!dockClient || !dockClient->isDockable()) return;
  IDockServer* dockServer = dockClient->getDockServer();
  if (onlyWhenHidden) {
    if (!dock) return;
    VRQ_ASSERT_MSG(dockServer, "Every IDockClient not used in a ViewContainer MUST have a dockServer");
    CWnd* window = dynamic_cast<CWnd*>(view);
    // A view that is not a CWnd counts as hidden. A visible floating window stays where the user
    // has it: asking for its view again does not pull it into the dock.
    const bool visible = window && window->IsWindowVisible();
    if (!visible && !dockClient->isDocked() && dockServer) dockServer->initiateDocking(0, 0, dockClient);
    return;
  }
  VRQ_ASSERT_MSG(dockClient->getDockServer(),
                 "All dock clients not used in a ViewContainer must have a dock server");
  if (dock && dockServer) dockServer->initiateDocking(0, 0, dockClient);
}

void ViewManager::createSystemWindow(Skin::ISkinTopLevelWindow* topLevelWnd) {
  // The skin manager builds into an existing window; a new view has none yet.
  CWnd* window = dynamic_cast<CWnd*>(topLevelWnd);
  if (!window || !::IsWindow(window->GetSafeHwnd())) topLevelWnd->create();
}

// Accepts null, which is what the caller holds when a maker threw before any view existed: the
// cast yields null and the delete does nothing. The window is destroyed before the object, so that
// its last messages still reach the derived class's handlers.
void ViewManager::discardFailedView(IManagedView* view) {
  CWnd* window = dynamic_cast<CWnd*>(view);
  if (window && ::IsWindow(window->GetSafeHwnd())) window->DestroyWindow();
  delete view;
}

void ViewManager::closeHalfMadeView(unsigned long id, IManagedView* view, Controller::IController* controller,
                                    bool builtController) {
  CWnd* closedWnd = dynamic_cast<CWnd*>(view);
  VRQ_ASSERT(closedWnd);
  // Many windows answer their close by having the controller destroy the
  // view and delete itself. Registered for the close, both are found where
  // that path looks for them; what it did not free is freed here, once.
  auto before = activeControllers_.find(id);
  // Remembered because the registration below overwrites the entry. A kind that does not reuse
  // controllers can be built while another controller is registered under the same id.
  Controller::IController* const previous = before != activeControllers_.end() ? before->second : nullptr;
  bool viewGone = false;
  bool controllerGone = false;
  // Both flags are locals of this call, so a survivor's endWatch is set back to null further down;
  // otherwise it would point into a stack frame that has ended.
  if (view) view->endWatch = &viewGone;
  if (controller) controller->endWatch = &controllerGone;
  activeViews_[id] = view;
  if (controller) activeControllers_[id] = controller;
  if (closedWnd && ::IsWindow(closedWnd->GetSafeHwnd())) closedWnd->SendMessage(WM_CLOSE);
  if (!viewGone && view) view->endWatch = nullptr;
  auto stillView = activeViews_.find(id);
  // The close may have removed the entry already, or put another view under the id. Only an entry
  // that still holds this view is taken out.
  if (stillView != activeViews_.end() && stillView->second == view) activeViews_.erase(stillView);
  if (!viewGone) {
    // A view left holding a controller that its close deleted cannot be
    // freed safely: its own code must free it with the controller.
    VRQ_ASSERT_MSG(!controllerGone, "A half-made view outlived its controller, view id=" << id);
    if (!controllerGone) discardFailedView(view);
  }
  if (!controllerGone && controller) controller->endWatch = nullptr;
  // A controller that took itself out of the registry (one that outlives
  // its view while the libraries still call it) looks after itself.
  auto stillController = activeControllers_.find(id);
  // Deletes only a controller that this creation built and that is still registered under the id.
  // A reused one belongs to an earlier creation and stays.
  if (!controllerGone && builtController && stillController != activeControllers_.end() &&
      stillController->second == controller) {
    activeControllers_.erase(stillController);
    delete controller;
  }
  if (previous && previous != controller) activeControllers_[id] = previous;
}

// Returns the id the view is registered under, which for a kind with many instances differs from
// viewId, so callers must keep the result. An unknown kind or a missing skin description gives
// INVALID_VIEW_ID; any other VRQException is passed on after the clean-up. Nothing of the new view
// enters the registry until building and skinning have succeeded, except for the short time
// closeHalfMadeView needs it there.
unsigned long ViewManager::createViewNoWarnings(unsigned long viewId, Controller::IController* parentController,
                                                void* controllerData, bool dock) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewName(viewId) << " parentController=" << parentController
                                    << " controllerData=" << controllerData);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "createView id:" << viewName(viewId) << ", currentlyOpenSessionWindowS:"
                                                   << currentlyOpenSessionWindows_);
  // An open view is handed back as it is, and the new controllerData is not delivered to it. Kinds
  // with many instances register under generated ids, so asking for their static id builds another
  // window each time.
  if (hasView(viewId)) {
    IManagedView* view = activeViews_[viewId];
    dockIfAsked(view, dock, true);
    if (getAlwaysOnTop()) applyAlwaysOnTopToCWnd(dynamic_cast<CWnd*>(view));
    return viewId;
  }
  Controller::IController* registered = getController(viewId);
  CWnd* parentWindow = nullptr;
  getWindowForModal(parentController, parentWindow);

  // A call dock that lives in another window's view container is the call dock.
  unsigned long containerId = 0;
  if (viewId == Id::callDockID && getContainerView(kCallDockName, &containerId)) return containerId;
  auto kindEntry = viewKinds_.find(viewId);
  if (kindEntry == viewKinds_.end() || !kindEntry->second.makeView) {
    VRQ_TRACE_ERROR("Cannot create view for invalid view id: " << viewId);
    return INVALID_VIEW_ID;
  }
  // A copy: a creation may register further kinds.
  const ViewKind kind = kindEntry->second;

  // newId starts equal to viewId and stays so for single-instance kinds. The docks and the
  // controller are filled in below, just before the makers that read them.
  ViewCreation creation{viewId, viewId, nullptr, controllerData, parentWindow, nullptr, nullptr, clientContext_};
  // Decided once, so that the failure paths lower the count exactly when it was raised.
  // countsAtCreation runs before the docks and the controller are resolved and can rely only on
  // the ids, the controller data, the parent window and the context.
  const bool counted =
      kind.count != ViewKind::NOT_COUNTED && (!kind.countsAtCreation || kind.countsAtCreation(creation));
  IManagedView* view = nullptr;
  Controller::IController* controller = nullptr;
  bool builtController = false;
  try {
    if (kind.needsCallDock) creation.callDock = findCallDock();
    if (kind.needsMainWindow) creation.mainWindow = mainWindowAsDockServer();
    // Raised before the makers run, so a limit check made while they work already includes this
    // window.
    if (counted) raiseCount(kind.count);
    // The id is not reserved in the registry yet. A creation nested inside the makers still gets a
    // different one, because the counter has moved on.
    if (kind.many) creation.newId = generateViewId();
    if (kind.makeController) {
      if (kind.reuse && registered) {
        controller = registered;
      } else {
        controller = kind.makeController(creation);
        builtController = true;
      }
    }
    creation.controller = controller;
    view = kind.makeView(creation);
    Skin::ISkinTopLevelWindow* topLevelWnd = dynamic_cast<Skin::ISkinTopLevelWindow*>(view);
    VRQ_ASSERT(topLevelWnd != NULL);
    if (topLevelWnd) {
      // The window keeps its static id: it selects the skin description, also
      // for the kinds registered under dynamic ids.
      topLevelWnd->setUserValue(static_cast<int>(viewId));
      createSystemWindow(topLevelWnd);
      skinManager_.skinWindow(topLevelWnd, static_cast<int>(viewId));
      createViewContainers(topLevelWnd);
    }
  } catch (const Skin::SkinDescriptionNotFoundException&) {
    // Nothing is registered, so nothing may stay counted or half-built.
    if (counted) lowerCount(kind.count);
    closeHalfMadeView(creation.newId, view, controller, builtController);
    return INVALID_VIEW_ID;
  } catch (const VRQException&) {
    if (counted) lowerCount(kind.count);
    // The view goes before the controller, because its maker was handed that controller and the
    // view may still use it while it is destroyed.
    discardFailedView(view);
    // A reused controller stays registered and alive.
    if (builtController) delete controller;
    throw;
  }

  const unsigned long id = creation.newId;
  activeViews_[id] = view;
  if (controller) activeControllers_[id] = controller;
  // Recorded even when this window was not counted at creation. Take a docked call offered for
  // pickup: creation adds 0, onCallPickedup adds 1, and at destruction the kind's predicate says
  // it counts, so 1 is taken off again.
  if (kind.count != ViewKind::NOT_COUNTED) countedViews_[id] = CountedView{kind.count,
                                                                            kind.countsAtDestruction};
  dockIfAsked(view, dock, false);
  if (getAlwaysOnTop()) applyAlwaysOnTopToCWnd(dynamic_cast<CWnd*>(view));
  return id;
}

// Turns an exception into a message box and INVALID_VIEW_ID. An unknown kind or a missing skin
// description arrives as an invalid id instead and is only logged, with no box.
unsigned long ViewManager::createViewWithWarnings(unsigned long viewId, Controller::IController* parentController,
                                                  void* controllerData, bool dock) {
  try {
    const unsigned long id = createViewNoWarnings(viewId, parentController, controllerData, dock);
    if (id == INVALID_VIEW_ID) VRQ_TRACE_ERROR("createView returned invalid view ID");
    return id;
  } catch (const VRQException& e) {
    VRQ_TRACE_ERROR("Creating view " << viewName(viewId) << " failed: " << e.typeName() << ": " << e.what());
    auto kind = viewKinds_.find(viewId);
    // The incoming-call text needs all three: an id from the list, a registered kind, and that
    // kind's own reading of the controller data.
    const bool incoming = isIncomingCallView(viewId) && kind != viewKinds_.end() && kind->second.isIncomingSession &&
                          kind->second.isIncomingSession(controllerData);
    showMessageBox(parentController, incoming ? L"CREATEVIEW_FAILED_INCOMING_CALL" : L"CREATEVIEW_FAILED_GENERAL",
                   L"CREATEVIEW_FAILED_TITLE", 0, 3, false, L"", false, 80);
    return INVALID_VIEW_ID;
  }
}

// For example, type 0, converged, with modeType 6 gives 6345 in skin mode 1 and 5049 in skin mode
// 2. The same call not converged gives 6343 and 5046, whatever the modeType.
unsigned long ViewManager::sessionViewId(int sessionType, bool converged, int skinMode, int modeType,
                                         bool* needsCallDock) {
  const bool csta = modeType == 3 || modeType == 6;
  if (needsCallDock) *needsCallDock = false;
  if (sessionType < 0 || sessionType > 2) {
    VRQ_TRACE_ERROR("Invalid session type specified - view not created for session.");
    return INVALID_VIEW_ID;
  }
  // Types 1 and 2 ignore converged, and in skin mode 1 they ignore modeType as well. They are
  // never docked, so needsCallDock stays false.
  if (sessionType != 0) {
    if (skinMode == 1) return 5048;
    return modeType == 1 ? 5047 : csta ? 5049 : 5046;
  }
  if (skinMode == 1) {
    if (needsCallDock) *needsCallDock = true;
    if (!converged) return 6343;
    return modeType == 2 ? 6343 : csta ? 6345 : 6344;
  }
  if (!converged) return 5046;
  return modeType == 2 ? 5046 : csta ? 5049 : 5047;
}

unsigned long ViewManager::makeCallDialogId(int modeType) { return modeType == 3 || modeType == 6 ? 5811 : 5803; }

unsigned long ViewManager::createView(unsigned long viewId, void* controllerData, bool dock) {
  ScopedCursor waitCursor(::LoadCursorW(nullptr, IDC_WAIT));
  return createViewWithWarnings(viewId, nullptr, controllerData, dock);
}

// Nothing is registered or created here: the caller keeps ownership and must have made the system
// window already, since the skin manager builds into an existing one.
void ViewManager::skinWindow(Skin::ISkinTopLevelWindow* window, int viewId) {
  window->setUserValue(viewId);
  skinManager_.skinWindow(window, viewId);
}

}  // namespace UI
}  // namespace VRQ
