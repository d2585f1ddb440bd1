// The request pop-up through the view manager: how it shows for each pop-up
// mode and notification type (timers on the manual clock), who it names,
// what its answers do to the lists and the favourites, and its look.
#include <gtest/gtest.h>

#include <string>

#include "Controller/Presence/PresenceAuthorizationRequestController.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Skin/SkinManager.h"
#include "UI/Presence/PresenceAuthorizationRequestWindow.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/ViewHost.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"

namespace presencerequestpopuptest {
namespace {

using VRQ::Controller::PresenceAuthorizationRequestController;
using VRQ::Data::Directory;
using VRQ::UI::PresenceAuthorizationRequestWindow;

// The queue that timer work lands in, run by hand by the tests. It is reached through a static
// function and does not belong to one fixture object, so the teardown must leave it empty.
VRQTest::ManualActionQueue& skinQueue() { return VRQTest::LastingViewHost::queue(); }

class RequestPopupTest : public ::testing::Test {
 protected:
  RequestPopupTest() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    auto& prefs = VRQ::Data::PreferencesManager::instance();
    EXPECT_TRUE(prefs.loadPrefs(folder_.wfile("profile"), false)) << prefs.getLastError();
    VRQTest::useDefaultTheme(theme_);
    VRQ::UI::registerPresenceAuthorizationRequestView(views_);
    // Answers move a request out of the pending list, so one from Dave is there before a test
    // opens the pop-up.
    Directory::instance().setPendingList({{L"sip:dave@example.test", L"Dave", L"false"}});
  }
  ~RequestPopupTest() override {
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQTest::pumpUntilIdle();
    // Runs what closing the views left in the shared queue while the host and the theme listener
    // still exist, so it does not reach the next test.
    skinQueue().runAll();
    VRQTest::leaveDefaultTheme();
  }

  // Sets both preferences before creating the view, then shows it. The defaults, 1 and 0, give a
  // pop-up on the screen with no notification. The manager hands back an id for the pop-up, kept
  // in viewId_ for later checks, so a second open() replaces the id of the first. Null means no
  // view was made or it has another type.
  PresenceAuthorizationRequestWindow* open(const std::wstring& address, int popUpMode = 1, int notification = 0) {
    auto& presence = VRQ::Data::PreferencesManager::instance().getPresencePrefs();
    presence.setPopUpMode(popUpMode);
    presence.setNotificationType(notification);
    VRQ::UI::ViewManager& views = views_;
    // The view gets a pointer to the address, so the string is kept in a member that lives as long
    // as the fixture, not in the argument.
    data_ = address;
    viewId_ = views.createView(PresenceAuthorizationRequestController::kViewId, &data_, true);
    if (viewId_ == 0) return nullptr;
    views.showView(viewId_, 0);
    VRQTest::pumpUntilIdle();
    return dynamic_cast<PresenceAuthorizationRequestWindow*>(views.getView(viewId_));
  }

  static std::wstring textOf(CWnd& control) {
    wchar_t text[512] = {};
    control.GetWindowText(text, 512);
    return text;
  }

  // The handler may close the pop-up, so the window pointer is not touched after the message is
  // sent, and callers go on with viewId_ or the directory.
  static void click(PresenceAuthorizationRequestWindow* window, int id, CWnd& control) {
    window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
    VRQTest::pumpUntilIdle();
  }

  static Directory::Contact contact(const wchar_t* nickname, const wchar_t* address, bool favorite = false) {
    Directory::Contact c;
    c.nickname = nickname;
    c.primaryContact = address;
    c.favorite = favorite;
    return c;
  }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  VRQTest::ManualTimerClock clock_;
  VRQTest::ThemeListener theme_;
  VRQTest::LastingViewHost host_;
  VRQ::UI::ViewManager views_;
  std::wstring data_;
  unsigned long viewId_ = 0;
};

TEST_F(RequestPopupTest, EachModeAndNotificationTypeShowsThePopUpItsWay) {
  // Mode 1 shows on the screen and mode 0 minimised. Notification type 1 brings the notice only
  // together with mode 0: of the four pairs, 0 with 1 alone expects it.
  struct {
    int mode, notification;
    bool minimised, notice;
  } cases[] = {{1, 0, false, false}, {1, 1, false, false}, {0, 0, true, false}, {0, 1, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " notification " + std::to_string(c.notification));
    PresenceAuthorizationRequestWindow* window = open(L"sip:dave@example.test", c.mode, c.notification);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(c.minimised, window->IsIconic() != FALSE);
    if (c.minimised) {
      EXPECT_TRUE(window->isFlashing()) << "minimised, it asks to be seen";
    }
    EXPECT_EQ(c.notice, window->isNotificationShown());
    if (c.notice) {
      EXPECT_EQ(textOf(window->floaterDisplayName_),
                L"You have received presence authorization request from sip:dave@example.test");
      // Fully in: it stays ten seconds, then slides back and goes.
      window->animationCompleted(&window->floater_, true);
      // The test calls animationCompleted() itself in place of a finished slide, and that starts
      // the wait. 9 seconds run nothing; 1 more makes 10 and puts the slide back in the queue,
      // where it waits for runAll().
      clock_.advance(ACE_Time_Value(9));
      EXPECT_EQ(0u, skinQueue().runAll()) << "not before ten seconds";
      clock_.advance(ACE_Time_Value(1));
      ASSERT_TRUE(skinQueue().waitForFunctors(1));
      skinQueue().runAll();
      EXPECT_TRUE(window->floater_.isSliding() || !window->floater_.isAtPositionB());
      window->animationCompleted(&window->floater_, false);
      EXPECT_FALSE(window->isNotificationShown());
    }
    window->SendMessage(WM_CLOSE, 0, 0);
    VRQTest::pumpUntilIdle();
    EXPECT_FALSE(views_.hasView(viewId_));
  }
}

// A request comes by itself: while the person types in another window the
// pop-up shows (on the screen or minimised, as the preference says) and
// asks to be seen, and the keyboard stays where it was.
TEST_F(RequestPopupTest, APopUpDoesNotTakeTheKeyboardFromTheWindowInUse) {
  // GetActiveWindow and GetFocus tell of the calling thread, so the window in use is made on the
  // test's own thread for the checks to see it.
  CWnd typing;
  ASSERT_TRUE(typing.CreateEx(0, AfxRegisterWndClass(0), L"typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                              200, nullptr, nullptr));
  for (const int mode : {1, 0}) {
    typing.SetForegroundWindow();
    typing.SetFocus();
    PresenceAuthorizationRequestWindow* window = open(L"sip:dave@example.test", mode);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsWindowVisible()) << mode;
    EXPECT_EQ(mode == 0, window->IsIconic() != FALSE) << mode;
    EXPECT_EQ(typing.m_hWnd, ::GetActiveWindow()) << mode;
    EXPECT_EQ(typing.m_hWnd, ::GetFocus()) << mode;
    EXPECT_TRUE(window->isFlashing()) << mode;
    window->SendMessage(WM_CLOSE, 0, 0);
    VRQTest::pumpUntilIdle();
  }
  typing.DestroyWindow();
}

// The wait starts with animationCompleted() and the window closes before it ends. Advancing 20
// seconds goes well past the ten, so a timer left behind would have fired by then.
TEST_F(RequestPopupTest, ClosingThePopUpWhileItsNotificationIsInCancelsTheTimer) {
  PresenceAuthorizationRequestWindow* window = open(L"sip:dave@example.test", 0, 1);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(window->isNotificationShown());
  window->animationCompleted(&window->floater_, true);
  window->SendMessage(WM_CLOSE, 0, 0);
  VRQTest::pumpUntilIdle();
  clock_.advance(ACE_Time_Value(20));
  skinQueue().runAll();  // a cancelled timer runs nothing on a window that is gone
  auto pending = Directory::instance().getPendingList();
  ASSERT_EQ(1u, pending.size());
  EXPECT_EQ(L"true", pending[0].text) << "closing postpones the request";
}

TEST_F(RequestPopupTest, TheRequesterIsNamedOnlyByAContactWithThatVeryAddress) {
  Directory& directory = Directory::instance();
  directory.addContact(contact(L"Dave Jones", L"sip:Dave@Example.test"));
  directory.addContact(contact(L"The Boss", L"sip:boss@example.test.evil.test"));
  struct {
    const wchar_t* requester;
    const wchar_t* shown;
  } cases[] = {
      {L"sip:dave@example.test", L"Dave Jones"},
      {L"sip:stranger@example.test", L"sip:stranger@example.test"},
      {L"sip:boss@example.test", L"sip:boss@example.test"},  // a look-alike borrows no name
  };
  for (const auto& c : cases) {
    PresenceAuthorizationRequestWindow* window = open(c.requester);
    ASSERT_NE(nullptr, window);
    const std::wstring text = textOf(window->notificationStatic_);
    // Position 0 means the sentence starts with the expected name, so a name further on does not
    // pass.
    EXPECT_EQ(0u, text.find(std::wstring(c.shown) + L" would like")) << text;
    window->SendMessage(WM_CLOSE, 0, 0);
    VRQTest::pumpUntilIdle();
  }
}

TEST_F(RequestPopupTest, AllowMovesTheRequestAndAddsTheRequesterAsAFavourite) {
  PresenceAuthorizationRequestWindow* window = open(L"sip:dave@example.test");
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(window->addToFavoritesCheckbox_.IsWindowVisible());
  window->addToFavoritesCheckbox_.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
  click(window, PresenceAuthorizationRequestWindow::Id::presenceAuthorizationRequestAllowButton, window->allowButton_);
  EXPECT_FALSE(views_.hasView(viewId_));
  Directory& directory = Directory::instance();
  EXPECT_TRUE(directory.getPendingList().empty());
  ASSERT_EQ(1u, directory.getAllowedList().size());
  EXPECT_EQ(L"sip:dave@example.test", directory.getAllowedList()[0].uri);
  Directory::ContactList favorites = directory.getContacts(Directory::GroupFilter(Directory::GroupFilter::Favorites, L""));
  ASSERT_EQ(1u, favorites.size());
  // The new contact is named by the address without its scheme, not by the Dave the pending entry
  // carried.
  EXPECT_EQ(L"dave@example.test", favorites.front().nickname);
  EXPECT_FALSE(favorites.front().buddy);

  // A favourite already: no check box.
  directory.setPendingList({{L"sip:dave@example.test", L"Dave", L"false"}});
  // Allow emptied the pending list, so a new request was put in. This time the address has no sip:
  // scheme, and the favourite made above must still be recognised for the check box to be hidden.
  window = open(L"dave@example.test");
  ASSERT_NE(nullptr, window);
  EXPECT_FALSE(window->addToFavoritesCheckbox_.IsWindowVisible());
  click(window, PresenceAuthorizationRequestWindow::Id::presenceAuthorizationRequestBlockButton, window->blockButton_);
  EXPECT_EQ(1u, directory.getBlockedList().size());
}

TEST_F(RequestPopupTest, ThePopUpIsDrawnAsTheReferencePicture) {
  VRQTest::ReferenceLook look;
  // The constructor loaded the theme before the look existed, so it is loaded again with the look
  // in place, ahead of the window.
  VRQTest::useDefaultTheme(theme_);
  PresenceAuthorizationRequestWindow* window = open(L"sip:dave@example.test");
  ASSERT_NE(nullptr, window);
  window->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIPRESENCE_DATA, "presence-request.png"));
}

}  // namespace
}  // namespace presencerequestpopuptest
