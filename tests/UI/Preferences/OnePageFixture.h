#pragma once
// The preferences window over one real page of the given kind, opened at it;
// the page's view id is its VIEW_ID unless given.

#include <memory>
#include <string>
#include <vector>

#include "PrefsPageFixture.h"
#include "Misc/Texts.h"
#include "support/MessagePump.h"

namespace prefspagetest {

template <class Page, int kPageViewId = Page::VIEW_ID>
class OnePageFixture : public PrefsPageFixture {
 protected:
  Page* openPage(const wchar_t* categoryKey) {
    VRQ::UI::PreferencesWindow* opened = open(
        [this, categoryKey](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
                            std::vector<std::unique_ptr<VRQ::UI::PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<Page>(controller, services));
          page_ = static_cast<Page*>(pages.back().get());
          return std::vector<VRQ::UI::PreferencesWindow::PageSlot>{{page_, categoryKey, kPageViewId}};
        },
        VRQ::Data::text(categoryKey));
    return opened != nullptr ? page_ : nullptr;
  }
  // Close: the window drops what the pages hold.
  void pressClose() {
    VRQ::UI::PreferencesWindow* w = window();
    ASSERT_NE(nullptr, w);
    w->SendMessage(WM_COMMAND, MAKEWPARAM(VRQ::UI::PreferencesWindow::Id::preferencesWindowCancelButton, BN_CLICKED),
                   0);
    VRQTest::pumpUntilIdle();
  }
  // A click on a check box or radio button as the user makes it.
  void clickControl(CWnd& control) {
    control.SendMessage(BM_CLICK, 0, 0);
    VRQTest::pumpUntilIdle();
  }

  Page* page_ = nullptr;
};

}  // namespace prefspagetest
