#pragma once
// The contact editors opened through a view manager of the test's own, on
// the default theme, with the message boxes going through it too.

#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "UI/Contacts/ContactViews.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/ViewHost.h"

namespace VRQTest {

class ContactViewsFixture : public ::testing::Test {
 protected:
  ContactViewsFixture() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    // Real fonts only for pictures made to be looked at.
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    useDefaultTheme(theme_);
    VRQ::UI::registerContactEditorViews(views_);
    VRQ::setUIUtilsServices(&views_, host_.getActionWindow());
  }
  ~ContactViewsFixture() override {
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQ::setUIUtilsServices(nullptr, nullptr);
    pumpUntilIdle();
    leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  template <class Window>
  Window* open(unsigned long viewId, int showState = 0) {
    views_.createView(viewId, nullptr, false);
    views_.showView(viewId, showState);
    pumpUntilIdle();
    return dynamic_cast<Window*>(views_.getView(viewId));
  }

  std::string themeErrors() const {
    std::string out;
    for (const std::wstring& e : theme_.errors) out += std::string(e.begin(), e.end()) + "\n";
    return out;
  }

  ThemeListener theme_;
  LastingViewHost host_;
  VRQ::UI::ViewManager views_;
};

}  // namespace VRQTest
