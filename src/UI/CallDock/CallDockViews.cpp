#include "UI/CallDock/CallDockViews.h"

#include <afxwin.h>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/Session/InSessionController.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

CallDockViews::~CallDockViews() = default;

void CallDockViews::createView(unsigned long viewId) { ViewManager::instance().createView(viewId, nullptr, true); }

void CallDockViews::destroyView(unsigned long viewId) {
  ViewManager::instance().destroyView(viewId, false);
  ViewManager::instance().destroyController(viewId);
}

void CallDockViews::showView(unsigned long viewId, int showState) { ViewManager::instance().showView(viewId, showState); }

// Looked up, never made: at the end the dock's windows go after the main
// window, and asking the view manager for it would make a new one.
CWnd* CallDockViews::getMainWindow() {
  return dynamic_cast<CWnd*>(ViewManager::instance().getView(ViewManager::Id::mainWindowID));
}

void CallDockViews::applyAlwaysOnTop(CWnd* window) { ViewManager::instance().applyAlwaysOnTopToCWnd(window); }

bool CallDockViews::fullScreenVideoShown() {
  return Controller::SessionListenersManager::instance().isFullScreenVideoActive(nullptr) &&
         Controller::InSessionController::isFullScreenVideoVisible();
}

}  // namespace UI

}  // namespace VRQ
