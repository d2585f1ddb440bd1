// Views that a skin places inside another window's view container, and the
// re-skinning of a live view.

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/ISkinWindow.h"
#include "Skin/SkinManager.h"
#include "Skin/SkinningException.h"
#include "Controls/IDockClient.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDockClient.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

IManagedView* ViewManager::getContainerView(const std::wstring& viewName, unsigned long* containerId) const {
  auto it = dynamicActiveViews_.find(viewName);
  if (it == dynamicActiveViews_.end() || !it->second.second) return nullptr;
  if (containerId) *containerId = it->second.first;
  return it->second.second;
}

Controller::IController* ViewManager::getContainerController(unsigned long containerId) const {
  auto it = dynamicActiveControllers_.find(containerId);
  return it == dynamicActiveControllers_.end() ? nullptr : it->second;
}

void ViewManager::createViewContainers(Skin::ISkinTopLevelWindow* window) {
  window->createViewContainers();
  Skin::ViewContainerMap* containers = window->getViewContainers();
  if (!containers) return;
  for (auto& entry : *containers) {
    Skin::ViewContainerInfo& info = entry.second;
    IDockClient* client = createViewForViewContainer(info.view, info.id);
    info.dockedClient = client;
    if (client && client->isDockable() && info.container) {
      info.container->BringWindowToTop();
      client->dock(info.container->GetSafeHwnd());
    }
  }
}

IDockClient* ViewManager::createViewForViewContainer(const std::wstring& viewName, int containerId) {
  VRQ_ASSERT(dynamicActiveViews_.find(kCallDockName) == dynamicActiveViews_.end());
  auto kind = containerViewKinds_.find(viewName);
  if (kind == containerViewKinds_.end() || !kind->second.makeView) return nullptr;
  Controller::IController* controller = nullptr;
  IManagedView* view = nullptr;
  try {
    if (kind->second.makeController) controller = kind->second.makeController(clientContext_);
    view = kind->second.makeView(controller);
    Skin::ISkinTopLevelWindow* topLevelWnd = dynamic_cast<Skin::ISkinTopLevelWindow*>(view);
    VRQ_ASSERT(topLevelWnd != NULL);
    if (topLevelWnd) {
      topLevelWnd->setUserValue(static_cast<int>(kind->second.staticViewId));
      createSystemWindow(topLevelWnd);
      skinManager_.skinWindow(topLevelWnd, static_cast<int>(kind->second.staticViewId));
    }
    SkinDockClient* skinDockClient = dynamic_cast<SkinDockClient*>(view);
    VRQ_ASSERT(skinDockClient != NULL);
    if (skinDockClient) {
      // Embedded: it cannot be undocked or closed, and shows no dock bar.
      skinDockClient->setProperty(L"allowundock", L"false");
      skinDockClient->setProperty(L"showclose", L"false");
      skinDockClient->setProperty(L"showdockbar", L"false");
    }
    // A view that another host's container held under this name or id goes
    // now, so that every container view is deleted exactly once.
    auto old = dynamicActiveViews_.find(viewName);
    if (old != dynamicActiveViews_.end() && old->second.second && old->second.second != view) {
      CWnd* oldWindow = dynamic_cast<CWnd*>(old->second.second);
      if (oldWindow && ::IsWindow(oldWindow->GetSafeHwnd())) oldWindow->DestroyWindow();
      delete old->second.second;
    }
    const unsigned long id = static_cast<unsigned long>(containerId);
    dynamicActiveViews_[viewName] = std::make_pair(id, view);
    if (controller) {
      auto oldController = dynamicActiveControllers_.find(id);
      if (oldController != dynamicActiveControllers_.end() && oldController->second != controller)
        delete oldController->second;
      dynamicActiveControllers_[id] = controller;
    }
    return dynamic_cast<IDockClient*>(view);
  } catch (const VRQException&) {
    CWnd* window = dynamic_cast<CWnd*>(view);
    if (window && ::IsWindow(window->GetSafeHwnd())) window->DestroyWindow();
    delete view;
    delete controller;
    VRQ_TRACE(DbgMsg::AdvUserLogId,
              "An exception was thrown when creating or skinning view " << viewName << " for a ViewContainer");
    return nullptr;
  }
}

bool ViewManager::resetViewSkin(IManagedView* view) {
  Skin::ISkinWindow* skinWnd = dynamic_cast<Skin::ISkinWindow*>(view);
  VRQ_ASSERT(skinWnd != NULL);
  Skin::ISkinTopLevelWindow* topLevelWnd = dynamic_cast<Skin::ISkinTopLevelWindow*>(view);
  VRQ_ASSERT(topLevelWnd);
  if (!topLevelWnd) return false;
  topLevelWnd->resetSkin();
  if (skinWnd) skinWnd->resetProperties();
  try {
    skinManager_.skinWindow(topLevelWnd, topLevelWnd->getUserValue());
    createViewContainers(topLevelWnd);
  } catch (const Skin::SkinDescriptionNotFoundException&) {
    return false;
  }
  return true;
}

}  // namespace UI
}  // namespace VRQ
