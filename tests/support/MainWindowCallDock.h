#pragma once
// The call dock docked in the main window's "calldock" view container, as
// the view manager builds them: embedded (no undocking, no close, no dock
// bar) and filling its place.

#include <gtest/gtest.h>

#include "Skin/SkinManager.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "UI/MainWindow/MainWindow.h"

namespace VRQTest {

// The view manager as the dock sees it: nothing else opens.
class QuietCallDockViews : public VRQ::UI::CallDockViews {
 public:
  void createView(unsigned long) override {}
  void destroyView(unsigned long) override {}
  void showView(unsigned long, int) override {}
  CWnd* getMainWindow() override { return nullptr; }
  void applyAlwaysOnTop(CWnd*) override {}
  bool fullScreenVideoShown() override { return false; }
};

// The window must be skinned; the dock is skinned here. The container the
// dock went into, or null (a failure is reported) when the theme has none.
inline VRQ::UI::SkinContainer* dockIntoMainWindow(VRQ::UI::MainWindow& window, VRQ::UI::CallDock& dock) {
  window.createViewContainers();
  auto found = window.getViewContainers()->find(L"calldock");
  if (found == window.getViewContainers()->end() || found->second.container == nullptr) {
    ADD_FAILURE() << "the main window's theme has no call dock container";
    return nullptr;
  }
  VRQ::Skin::SkinManager::instance().skinWindow(&dock, VRQ::UI::CallDock::Id::callDockID);
  dock.setProperty(L"allowundock", L"false");
  dock.setProperty(L"showclose", L"false");
  dock.setProperty(L"showdockbar", L"false");
  found->second.dockedClient = &dock;
  dock.dock(found->second.container->GetSafeHwnd());
  return found->second.container;
}

}  // namespace VRQTest
