// The presence-authorization lists window through the view manager, over
// the program's directory: its tabs and current page as the lists empty
// and fill, what Accept checks and applies, and its look.
#include <gtest/gtest.h>

#include <string>

#include "Controller/Presence/PresenceAuthorizationForListsController.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "UI/Presence/PresenceAuthorizationForListsWindow.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScopedTimeZone.h"
#include "support/ScratchFolder.h"
#include "support/SkinTextsWhole.h"
#include "support/ViewHost.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/PresenceAuthorizationForListsPrefs.h"

namespace presencelistswindowtest {
namespace {

using VRQ::Controller::PresenceAuthorizationForListsController;
using VRQ::Data::Directory;
using VRQ::UI::PresenceAuthorizationForListsWindow;
namespace Pages = VRQ::UI::PresenceAuthorizationForListsTabPages;
using Entries = std::vector<VRQ::Net::XCAPTypes::ListEntry>;

// Each test gets a window over lists it fills itself. The member order carries the lifetimes:
// members die in reverse, so views_ goes first, while the host it was given a pointer to, the
// theme listener and the profile still exist.
class ListsWindowTest : public ::testing::Test {
 protected:
  ListsWindowTest() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    auto& prefs = VRQ::Data::PreferencesManager::instance();
    EXPECT_TRUE(prefs.loadPrefs(folder_.wfile("profile"), false)) << prefs.getLastError();
    VRQTest::useDefaultTheme(theme_);
    VRQ::UI::registerPresenceAuthorizationForListsView(views_);
    Directory& directory = Directory::instance();
    directory.setListState(0);
    directory.onPresRules({}, {});
    setLists({}, {}, {});
  }
  // Views go before controllers, and the pump then handles messages left by the teardown while the
  // host and the theme listener are still alive; members are destroyed after this body.
  ~ListsWindowTest() override {
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
  }

  // Delivers the lists as server answers, one after the other, so an open window passes through
  // the states between: pending changes last, after allowed and blocked have their new rows. The
  // tests read the window right after this call without pumping, so they rely on it following
  // within the call.
  static void setLists(const Entries& allowed, const Entries& blocked, const Entries& pending) {
    Directory& directory = Directory::instance();
    directory.onServerList(Directory::AllowedList, allowed);
    directory.onServerList(Directory::BlockedList, blocked);
    directory.onServerList(Directory::PendingList, pending);
  }

  // The result is null if no view of this type came up, so callers assert on it first. The view
  // manager keeps the window; the pointer must not be used once the view has closed.
  PresenceAuthorizationForListsWindow* open() {
    views_.createView(PresenceAuthorizationForListsController::kViewId, nullptr, false);
    views_.showView(PresenceAuthorizationForListsController::kViewId, 0);
    VRQTest::pumpUntilIdle();
    return dynamic_cast<PresenceAuthorizationForListsWindow*>(
        views_.getView(PresenceAuthorizationForListsController::kViewId));
  }

  // Sends the parent what a button sends when clicked, without pressing the control, so for a
  // check box a test calls setChecked() first and then this. The window passed must be the one
  // that handles the command: the page for its check boxes, the lists window for tabs and Accept.
  // The pump lets work posted by the handler finish.
  static void click(CWnd& window, int id, CWnd& control) {
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
    VRQTest::pumpUntilIdle();
  }

  static bool tabShown(PresenceAuthorizationForListsWindow* window, int listID) {
    return window->tabs_[listID].getCollapsedState() == 0;
  }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  VRQTest::ThemeListener theme_;
  VRQTest::LastingViewHost host_;
  VRQ::UI::ViewManager views_;
};

TEST_F(ListsWindowTest, TheTabsAndTheCurrentPageFollowTheLists) {
  PresenceAuthorizationForListsWindow* window = open();
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(theme_.errors.empty());
  EXPECT_EQ(Pages::LAST, window->getCurrentListID()) << "every list empty: no page";
  EXPECT_EQ(nullptr, window->getCurrentPage());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(tabShown(window, i)) << i;

  setLists({}, {}, {{L"sip:carol@example.test", L"", L"false", L"2011-03-05T10:20:30Z"}});
  EXPECT_EQ(Pages::PENDING, window->getCurrentListID());
  EXPECT_TRUE(tabShown(window, Pages::PENDING));
  EXPECT_TRUE(window->pendingPage_.IsWindowVisible());

  setLists({{L"sip:anna@example.test"}}, {}, {{L"sip:carol@example.test", L"", L"false", L"2011-03-05T10:20:30Z"}});
  EXPECT_EQ(Pages::PENDING, window->getCurrentListID()) << "the current page keeps its place while it has rows";
  EXPECT_TRUE(tabShown(window, Pages::ALLOWED));

  // The allowed rows are delivered before pending is emptied, so when the current page loses its
  // last row there is already a page to move to.
  setLists({{L"sip:anna@example.test"}}, {}, {});
  EXPECT_EQ(Pages::ALLOWED, window->getCurrentListID()) << "emptied: the first page with rows";
  EXPECT_FALSE(tabShown(window, Pages::PENDING));

  // A conflict on the server: the blocked contact stays blocked only.
  Directory::instance().onServerList(Directory::BlockedList, {{L"sip:bob@example.test"}});
  // Blocked was delivered first, so Bob is known as blocked when the allowed list names him too:
  // two entries come in, and one row is left on the allowed page.
  Directory::instance().onServerList(Directory::AllowedList, {{L"sip:anna@example.test"}, {L"sip:bob@example.test"}});
  EXPECT_EQ(1u, window->allowedPage_.userTable_.getItemCount());
  EXPECT_EQ(1u, window->blockedPage_.userTable_.getItemCount());

  // The tab ids follow on from the allowed tab's id in list order, so the list number gives both
  // the command id and the entry in tabs_.
  click(*window, PresenceAuthorizationForListsWindow::Id::presenceAuthorizationForListsAllowedTab + Pages::BLOCKED,
        window->tabs_[Pages::BLOCKED]);
  EXPECT_EQ(Pages::BLOCKED, window->getCurrentListID());
  EXPECT_FALSE(window->allowedPage_.IsWindowVisible());
}

TEST_F(ListsWindowTest, AcceptChecksTheDaysThenAppliesTheTickedMoves) {
  // Carol's stamp lies far in the future, so the day limit does not expire her; Dan's is from 2011
  // and is older than the 30 days entered below. That lets one Accept show both outcomes.
  setLists({}, {}, {{L"sip:carol@example.test", L"", L"false", L"2099-03-05T10:20:30Z"},
                    {L"sip:dan@example.test", L"", L"true", L"2011-01-01T00:00:00Z"}});
  PresenceAuthorizationForListsWindow* window = open();
  ASSERT_NE(nullptr, window);
  auto& pending = window->pendingPage_;
  ASSERT_EQ(2u, pending.table_.getItemCount());

  // Not a number, then out of range: the error box, nothing kept, the
  // window stays. The box is answered as soon as it shows.
  auto& prefs = VRQ::Data::PreferencesManager::instance().getPresenceAuthorizationForListsPrefs();
  // 12 differs from the values typed below, so reading 12 back after a refusal shows that nothing
  // was saved.
  prefs.setRemoveRequestsOlderThanValue(12);
  int days = 7;
  pending.removeOlderThan_.SetWindowText(L"soon");
  EXPECT_FALSE(pending.getRemoveOlderThanEditValue(days));
  EXPECT_EQ(7, days);
  for (const wchar_t* text : {L"soon", L"-1", L"366"}) {
    pending.removeOlderThan_.SetWindowText(text);
    // The error box is modal, so click() does not return until it is closed; the timer has to be
    // running before. With no window the system picks the timer id, which is needed to stop it,
    // and the callback runs from the box's message loop. The timer repeats, so an early tick that
    // finds no box is followed by another.
    const UINT_PTR answer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      VRQ::closeMessageBoxByCaptionId(L"PRESENCEAUTHORIZATIONFORLISTS_TITLE");
    });
    click(*window, PresenceAuthorizationForListsWindow::Id::presenceAuthorizationForListsAcceptButton,
          window->acceptButton_);
    ::KillTimer(nullptr, answer);
    EXPECT_TRUE(views_.hasView(PresenceAuthorizationForListsController::kViewId)) << "refused";
    EXPECT_EQ(12, prefs.getRemoveRequestsOlderThanValue());
  }
  pending.removeOlderThan_.SetWindowText(L"30");
  pending.table_.onCheckColumnClicked(0, true);
  pending.allow_.setChecked(true);
  click(pending,
        VRQ::UI::PresenceAuthorizationForListsPendingTabPage::Id::presenceAuthorizationForListsPendingTab_AllowCheckBox,
        pending.allow_);
  click(*window, PresenceAuthorizationForListsWindow::Id::presenceAuthorizationForListsAcceptButton,
        window->acceptButton_);
  EXPECT_FALSE(views_.hasView(PresenceAuthorizationForListsController::kViewId)) << "a valid Accept closes";

  Directory& directory = Directory::instance();
  ASSERT_EQ(1u, directory.getAllowedList().size());
  // The address went in with the sip: scheme and is kept in the allowed list without it.
  EXPECT_EQ(L"carol@example.test", directory.getAllowedList()[0].uri);
  EXPECT_TRUE(directory.getPendingList().empty()) << "the ticked request allowed, the old one expired";
  EXPECT_EQ(30, VRQ::Data::PreferencesManager::instance().getPresenceAuthorizationForListsPrefs()
                    .getRemoveRequestsOlderThanValue());
}

// The feature is switched on before the window opens, so switching it off is a real change. That
// call on the manager must take down the controller as well as the view.
TEST_F(ListsWindowTest, SwitchingPresenceWatchAuthorizationOffClosesTheWindow) {
  auto& watchers = VRQ::Data::PresenceAuthorizationManager::instance();
  watchers.onPresenceWatchFeature(true);
  ASSERT_NE(nullptr, open());
  watchers.onPresenceWatchFeature(false);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(views_.hasView(PresenceAuthorizationForListsController::kViewId));
  EXPECT_EQ(nullptr, views_.getController(PresenceAuthorizationForListsController::kViewId));
}

// The row has the address with its scheme and capitals, the answer has it in lower case without
// the scheme, so a plain string comparison would miss the match.
TEST_F(ListsWindowTest, AnAddressBookAnswerRelabelsTheRowWhateverTheLetterCase) {
  setLists({}, {}, {{L"sip:Carol@Example.test", L"", L"false", L"2011-03-05T10:20:30Z"}});
  PresenceAuthorizationForListsWindow* window = open();
  ASSERT_NE(nullptr, window);
  auto& grid = window->pendingPage_.table_;
  ASSERT_EQ(1u, grid.getItemCount());
  EXPECT_EQ(L"Carol@Example.test", grid.getItem(0)->getSubItem(0)->getImageDescription()) << "a stranger: the address";
  Directory::Contact found;
  found.nickname = L"Carol Lind";
  found.primaryContact = L"carol@example.test";
  window->pendingPage_.onGabSearchResults({found});
  EXPECT_EQ(L"Carol Lind", grid.getItem(0)->getSubItem(0)->getImageDescription());
  EXPECT_EQ(L"Carol Lind", grid.contacts()[0].nickname);
}

// Both rows start unticked, row 0 with false and row 1 with true as its text. The ticks go 1 of 2,
// 2 of 2, 1 of 2, and select-all is expected off, on, off.
TEST_F(ListsWindowTest, ClickingTheCheckColumnTogglesTheRowAndKeepsSelectAllInStep) {
  setLists({}, {}, {{L"sip:a@example.test", L"", L"false", L""}, {L"sip:b@example.test", L"", L"true", L""}});
  PresenceAuthorizationForListsWindow* window = open();
  ASSERT_NE(nullptr, window);
  auto& page = window->pendingPage_;
  page.table_.onCheckColumnClicked(0, false);
  EXPECT_FALSE(page.table_.getItem(0)->getChecked()) << "beside the box: only marked read";
  EXPECT_EQ(L"true", Directory::instance().getPendingList()[0].text);
  page.table_.onCheckColumnClicked(0, true);
  EXPECT_FALSE(page.selectAll_.isChecked());
  page.table_.onCheckColumnClicked(1, true);
  EXPECT_TRUE(page.selectAll_.isChecked()) << "the last row ticked";
  page.table_.onCheckColumnClicked(1, true);
  EXPECT_FALSE(page.selectAll_.isChecked());
  // The other direction: select-all ticks the rows. Row 0 is already ticked and row 1 is not, so a
  // handler that flipped each row would leave one selected, not two.
  page.selectAll_.setChecked(true);
  click(page,
        VRQ::UI::PresenceAuthorizationForListsPendingTabPage::Id::
            presenceAuthorizationForListsPendingTab_SelectDeselectAllCheckBox,
        page.selectAll_);
  EXPECT_EQ(2u, page.table_.getSelectedContacts().size());
  // Allow and Block exclude each other.
  page.block_.setChecked(true);
  click(page,
        VRQ::UI::PresenceAuthorizationForListsPendingTabPage::Id::presenceAuthorizationForListsPendingTab_BlockCheckBox,
        page.block_);
  page.allow_.setChecked(true);
  click(page,
        VRQ::UI::PresenceAuthorizationForListsPendingTabPage::Id::presenceAuthorizationForListsPendingTab_AllowCheckBox,
        page.allow_);
  EXPECT_FALSE(page.block_.isChecked());
  EXPECT_TRUE(page.isChanged());
}

// With the fonts the client draws with, each tab shown has its name whole:
// none is higher than its tab or runs under the page below the tabs.
TEST_F(ListsWindowTest, TheTabsShowTheirNamesWhole) {
  // One row in each list, because a tab without rows is collapsed and would fail the check that it
  // is shown.
  setLists({{L"sip:anna@example.test"}}, {{L"sip:bob@example.test"}},
           {{L"sip:carol@example.test", L"", L"false", L"2011-03-05T10:20:30Z"}});
  PresenceAuthorizationForListsWindow* window = open();
  ASSERT_NE(nullptr, window);
  for (int list : {Pages::ALLOWED, Pages::BLOCKED, Pages::PENDING}) {
    ASSERT_TRUE(tabShown(window, list)) << list;
    EXPECT_EQ("", VRQTest::skinButtonTextCut(window->tabs_[list]));
  }
}

TEST_F(ListsWindowTest, TheWindowIsDrawnAsItsReferencePictures) {
  // The pending page turns UTC stamps into local dates, so the zone is pinned to keep the date in
  // the picture the same on other machines.
  VRQTest::ScopedTimeZone utc("UTC");
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  Directory& directory = Directory::instance();
  Directory::Contact anna;
  anna.nickname = L"Anna Berg";
  anna.primaryContact = L"sip:anna@example.test";
  anna.favorite = true;
  directory.addContact(anna);
  VRQ::Net::XCAPTypes::PresRules global;
  global.allowedDomains[L"example.test"] = {};
  VRQ::Net::XCAPTypes::PresRules admin;
  admin.allowedIdentities.push_back({L"sip:boss@corp.test"});
  directory.onPresRules(global, admin);
  // The listed people are at other.test, apart from the domain and the identity allowed by the
  // rules above. Blocked is left empty, so its tab is collapsed. Dan's yesterday is no stamp and
  // is shown as it came.
  setLists({{L"sip:anna@other.test"}, {L"sip:zed@other.test"}}, {},
           {{L"sip:carol@other.test", L"", L"false", L"2011-03-05T10:20:30Z"},
            {L"sip:dan@other.test", L"", L"true", L"yesterday"}});
  PresenceAuthorizationForListsWindow* window = open();
  ASSERT_NE(nullptr, window);
  window->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIPRESENCE_DATA, "presence-lists-allowed.png"));
  click(*window, PresenceAuthorizationForListsWindow::Id::presenceAuthorizationForListsAllowedTab + Pages::PENDING,
        window->tabs_[Pages::PENDING]);
  window->pendingPage_.table_.onCheckColumnClicked(1, true);
  window->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIPRESENCE_DATA, "presence-lists-pending.png"));
}

}  // namespace
}  // namespace presencelistswindowtest
