// The Presence Watchers window through the view manager, over the program's
// watcher manager: its labels and buttons by list and selection, the rows
// kept across list changes, the details a row shows, and its look.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Presence/PresenceAuthorizationController.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Skin/SkinManager.h"
#include "UI/Presence/PresenceAuthorizationWindow.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/ClientState.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/SkinTextsWhole.h"
#include "support/ViewHost.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceAuthorizationManager.h"

namespace watcherwindowtest {
namespace {

using VRQ::Controller::PresenceAuthorizationController;
using VRQ::UI::PresenceAuthorizationWindow;
using Manager = VRQ::Data::PresenceAuthorizationManager;

// The boxes the controller would show, kept instead.
struct QuietServices : VRQ::Controller::BuddyListServices {
  std::vector<std::wstring> boxes;
  void infoBox(const std::wstring& text, const std::wstring&, int, int) override { boxes.push_back(text); }
};

Manager::Watcher watcher(const std::wstring& uri, const std::wstring& name, int status = 0) {
  Manager::Watcher w;
  w.uri = uri;
  w.displayName = name;
  w.contactStatus = status;
  return w;
}

class WatcherWindowTest : public ::testing::Test {
 protected:
  WatcherWindowTest() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    auto& prefs = VRQ::Data::PreferencesManager::instance();
    EXPECT_TRUE(prefs.loadPrefs(folder_.wfile("profile"), false)) << prefs.getLastError();
    VRQTest::useDefaultTheme(theme_);
    client_.context.use(services_);
    VRQ::UI::registerPresenceAuthorizationView(views_);
    manager().onWatcherList(0, {watcher(L"sip:ann@x.test", L"Ann Berg", 2)});
    manager().onWatcherList(1, {watcher(L"sip:zed@x.test", L"Zed Ruiz")});
    manager().onWatcherList(2, {});
    manager().onWatcherList(3, {watcher(L"sip:carol@x.test", L"Carol Day"),
                                watcher(L"sip:dan@x.test", L"Dan Eck", 1)});
  }
  ~WatcherWindowTest() override {
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
  }

  static Manager& manager() { return Manager::instance(); }

  PresenceAuthorizationWindow* open(int listID) {
    views_.createView(PresenceAuthorizationController::kViewId,
                      reinterpret_cast<void*>(static_cast<std::intptr_t>(listID)), false);
    views_.showView(PresenceAuthorizationController::kViewId, 0);
    VRQTest::pumpUntilIdle();
    return dynamic_cast<PresenceAuthorizationWindow*>(views_.getView(PresenceAuthorizationController::kViewId));
  }

  static bool enabled(CWnd& control) { return control.IsWindowEnabled() != FALSE; }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  VRQTest::ThemeListener theme_;
  VRQTest::LastingViewHost host_;
  QuietServices services_;
  VRQ::UI::ViewManager views_;
  VRQTest::ClientState client_;
};

TEST_F(WatcherWindowTest, PendingListShowsApproveAndDeclineAndSelectsTheFirstRow) {
  PresenceAuthorizationWindow* window = open(3);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(window->approveButton_.getText(), L"A&pprove");
  EXPECT_EQ(window->declineButton_.getText(), L"&Decline");
  EXPECT_TRUE(window->tabs_[3].getCheck());
  EXPECT_EQ(window->getSelectedContacts(), (std::vector<std::wstring>{L"sip:carol@x.test"}));
  EXPECT_TRUE(enabled(window->approveButton_));
  EXPECT_TRUE(enabled(window->acceptAsFriendCheckBox_));
  window->OnSelectAll();
  // Dan is a personal contact: no friend of him made again.
  EXPECT_FALSE(enabled(window->acceptAsFriendCheckBox_));
  EXPECT_FALSE(enabled(window->selectAllButton_));
  window->OnSelectNone();
  EXPECT_FALSE(enabled(window->approveButton_));
  EXPECT_FALSE(enabled(window->declineButton_));
  EXPECT_FALSE(enabled(window->selectNoneButton_));
}

TEST_F(WatcherWindowTest, EscapeClosesTheWindow) {
  PresenceAuthorizationWindow* window = open(3);
  ASSERT_NE(nullptr, window);
  MSG escape{};
  escape.hwnd = window->m_hWnd;
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  EXPECT_TRUE(window->PreTranslateMessage(&escape));
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(views_.hasView(PresenceAuthorizationController::kViewId));
}

TEST_F(WatcherWindowTest, AnEmptyPendingListOpensOnAllowedWithoutThePendingTab) {
  manager().onWatcherList(3, {});
  PresenceAuthorizationWindow* window = open(3);
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(window->tabs_[0].getCheck());
  EXPECT_FALSE(window->tabs_[3].IsWindowVisible());
  EXPECT_EQ(window->approveButton_.getText(), L"Show P&resence");
  EXPECT_EQ(window->declineButton_.getText(), L"&Ban");
  // The allowed list is fetched first; the manager has no service here.
  EXPECT_EQ(services_.boxes, (std::vector<std::wstring>{L"PRESENCEWATCH_CANNOT_RETRIEVE_LIST"}));
}

TEST_F(WatcherWindowTest, AListChangeKeepsSelectedRowsAndTheirDetails) {
  PresenceAuthorizationWindow* window = open(3);
  ASSERT_NE(nullptr, window);
  window->onContactDetailsNotFound(L"sip:carol@x.test");
  manager().onWatcherList(3, {watcher(L"sip:carol@x.test", L"Carol Day"), watcher(L"sip:eve@x.test", L"Eve Fox")});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(window->getSelectedContacts(), (std::vector<std::wstring>{L"sip:carol@x.test"}));
  EXPECT_EQ(window->findListItem(L"sip:dan@x.test"), nullptr);
  ASSERT_NE(window->findListItem(L"sip:eve@x.test"), nullptr);
  EXPECT_EQ(window->findListItem(L"sip:carol@x.test")->state_, VRQ::UI::PresenceWatchListItem::STATE_ERROR);
  EXPECT_EQ(window->findListItem(L"sip:carol@x.test")->errorText_, L"Contact is not found in global address book");
  // The pending list emptied while shown: the allowed list takes its place.
  manager().onWatcherList(3, {});
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(window->tabs_[0].getCheck());
  EXPECT_FALSE(window->tabs_[3].IsWindowVisible());
}

// With the fonts the client draws with, each tab shows its name whole: none
// is higher than its tab or runs under the list below the tabs.
TEST_F(WatcherWindowTest, TheTabsShowTheirNamesWhole) {
  PresenceAuthorizationWindow* window = open(3);
  ASSERT_NE(nullptr, window);
  for (VRQ::UI::SkinButton& tab : window->tabs_) {
    ASSERT_TRUE(tab.IsWindowVisible()) << VRQ::toUtf8(tab.getText());
    EXPECT_EQ("", VRQTest::skinButtonTextCut(tab));
  }
}

TEST_F(WatcherWindowTest, TheWindowIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  PresenceAuthorizationWindow* window = open(3);
  ASSERT_NE(nullptr, window);
  PresenceAuthorizationController::Watcher dan(watcher(L"sip:dan@x.test", L"Dan Eck", 1));
  dan.email = L"dan@mail.test";
  dan.businessPhone = L"555-0100";
  dan.mobilePhone = L"555-0199";
  window->onContactDetailsRetrieved(dan);
  window->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIPRESENCE_DATA, "presence-watchers-pending.png"));
}

}  // namespace
}  // namespace watcherwindowtest

namespace watcherwindowtest {
namespace {

// Opened by a request with no place of its own, it stands in the middle of
// the screen's work area, never over the main window's menu at 0,0.
TEST_F(WatcherWindowTest, TheWindowFirstShowsInTheMiddleOfTheWorkArea) {
  PresenceAuthorizationWindow* window = open(3);
  ASSERT_NE(nullptr, window);
  CRect shown;
  window->GetWindowRect(&shown);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((work.left + work.right) / 2, shown.CenterPoint().x, 1) << shown.left << "," << shown.top;
  EXPECT_NEAR((work.top + work.bottom) / 2, shown.CenterPoint().y, 1) << shown.left << "," << shown.top;
}

}  // namespace
}  // namespace watcherwindowtest

namespace watcherwindowtest {
namespace {

// Brought by a request while the person types in another window: the
// window shows in front and asks to be seen, the keyboard stays.
TEST_F(WatcherWindowTest, OpenedByARequestItLeavesTheKeyboardInTheWindowInUse) {
  CWnd typing;
  ASSERT_TRUE(typing.CreateEx(0, AfxRegisterWndClass(0), L"typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                              200, nullptr, nullptr));
  typing.SetForegroundWindow();
  typing.SetFocus();
  views_.createView(PresenceAuthorizationController::kViewId, reinterpret_cast<void*>(std::intptr_t{3}), false);
  views_.showView(PresenceAuthorizationController::kViewId, VRQ::UI::IManagedView::SHOW_UNASKED);
  VRQTest::pumpUntilIdle();
  auto* window = dynamic_cast<PresenceAuthorizationWindow*>(views_.getView(PresenceAuthorizationController::kViewId));
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(window->IsWindowVisible());
  EXPECT_EQ(typing.m_hWnd, ::GetActiveWindow());
  EXPECT_EQ(typing.m_hWnd, ::GetFocus());
  EXPECT_EQ(window->m_hWnd, ::GetTopWindow(nullptr)) << "not in front";
  typing.DestroyWindow();
}

}  // namespace
}  // namespace watcherwindowtest
