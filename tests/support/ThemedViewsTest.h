#pragma once
// A fixture whose windows open through a view manager of the test's own on
// the default theme, with the message boxes going through it too. The
// fixture opens the views once what they read (the texts, the preferences)
// is in place, and closes them before it takes that away again.

#include <gtest/gtest.h>

#include <memory>

#include "Skin/SkinManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ViewHost.h"

namespace VRQTest {

class ThemedViewsTest : public ::testing::Test {
 protected:
  ~ThemedViewsTest() override { closeViews(); }

  void openViews() {
    useDefaultTheme(theme_);
    views_.reset(new VRQ::UI::ViewManager(&host_, VRQ::Skin::SkinManager::instance()));
    VRQ::setUIUtilsServices(views_.get(), &recursive_);
  }
  // Every window and controller gone, and the theme left.
  void closeViews() {
    if (!views_) return;
    VRQ::setUIUtilsServices(nullptr, nullptr);
    views_->destroyAllViews();
    views_->destroyAllControllers();
    views_.reset();
    pumpUntilIdle();
    leaveDefaultTheme();
  }

  ThemeListener theme_;
  ViewHost host_;
  ManualActionQueue recursive_;
  std::unique_ptr<VRQ::UI::ViewManager> views_;
};

}  // namespace VRQTest
