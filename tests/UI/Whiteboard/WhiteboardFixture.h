/*
 * Builds a real view manager with the whiteboard view registered on it, then lets each test open
 * the window and reach its controller by the shared view id. SetUp loads strings and skins and
 * fills the view parameters; open() must run before controller() has anything to find. What the
 * controller sends out ends up in consumer_, which tests compare with the messages they expect.
 */
#pragma once
// The whiteboard window as the view manager makes it over the installed
// default theme, with a collaboration that records what it is told.

#include <controls/Controls.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "UI/Whiteboard/WhiteboardView.h"
#include "UI/Whiteboard/WhiteboardWindow.h"
#include "../../Whiteboard/WhiteboardFakes.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ViewHost.h"

namespace VRQTest {

class WhiteboardFixture : public testing::Test {
 protected:

  void SetUp() override {
    controls::registerClasses();
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    skins_.setThemeSearchPaths({L"default"});
    skins_.setThemePath(VRQ::getInstallationPath() + L"/skins/Quenby/");
    views_ = std::make_unique<VRQ::UI::ViewManager>(&host_, skins_);
    // The boxes and choosers of the window go through this view manager.
    VRQ::setUIUtilsServices(views_.get(), &host_.queue);
    VRQ::UI::registerWhiteboardView(*views_);
    params_.remoteUser = L"Ada Lovelace";
    params_.consumer_ = &consumer_;
  }
  // Views go before controllers, and the global services are cleared while the manager they point
  // to is still alive. The last pump lets queued work run before the members are destroyed.
  void TearDown() override {
    views_->destroyAllViews();
    views_->destroyAllControllers();
    VRQ::setUIUtilsServices(nullptr, nullptr);
    views_.reset();
    pumpUntilIdle();
  }
  // Yields null when the id has no view or one of another type, so callers check the result.
  VRQ::UI::WhiteboardWindow* open() {
    views_->createView(VRQ::Controller::WhiteboardController::kViewId, &params_, false);
    views_->showView(VRQ::Controller::WhiteboardController::kViewId, VRQ::UI::IManagedView::SHOW);
    pumpUntilIdle();
    return dynamic_cast<VRQ::UI::WhiteboardWindow*>(views_->getView(VRQ::Controller::WhiteboardController::kViewId));
  }
  VRQ::Controller::WhiteboardController* controller() {
    return dynamic_cast<VRQ::Controller::WhiteboardController*>(
        views_->getController(VRQ::Controller::WhiteboardController::kViewId));
  }
  // The keys through the window's own translation, as the program's loop hands them.
  static void pumpKeys(VRQ::UI::WhiteboardWindow& window) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A true result means the window consumed the key as a shortcut; dispatching it as well
      // would handle it twice.
      if (window.PreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    pumpUntilIdle();
  }

  VRQTest::ViewHost host_;
  VRQ::Skin::SkinManager skins_;
  std::unique_ptr<VRQ::UI::ViewManager> views_;
  // Declared after views_ and so destroyed before it, which is fine because TearDown has already
  // emptied views_.
  RecordingWhiteboardConsumer consumer_;
  VRQ::Controller::WhiteboardParams params_;
};

}  // namespace VRQTest
