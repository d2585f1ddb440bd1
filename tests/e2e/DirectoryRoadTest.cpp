// The directory dock as a person opens it: after the demo's sign-in, Ctrl+D
// shows the dock in the main window with the personal contacts as rows, and
// its card switch shows them as cards; a name typed with the global address
// book chosen in Look-in finds its entry, which Add makes a contact of the
// address book, as a friend, whom the buddy list then shows. The main
// window's Directory button brings the dock back, ready for a name typed.
#include <gtest/gtest.h>

#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The directory's card switch, once the dock is shown.
constexpr int kCardSwitchX = 163, kCardSwitchY = 200;
constexpr int kListSwitchX = 139, kLookInX = 230;
// The list and card switches, which the road clicks: a skinned button
// clicked and left at once by the X test extension's pointer keeps its
// hover look now and then, so they are left out of the pictures after.
const ScreenRect kSwitches{126, 189, 50, 24};
// Inside the first and the second card.
constexpr int kCardX = 180, kFirstCardY = 260, kSecondCardY = 380;
// The first row of results, and the dock's Add under the list.
constexpr int kFirstRowX = 60, kFirstRowY = 244;
constexpr int kAddX = 42, kAddY = 414;
// The main window's Directory button.
constexpr int kDirectoryButtonX = 185, kDirectoryButtonY = 115;


class DirectoryRoad : public Road {};

TEST_P(DirectoryRoad, CtrlDShowsTheDirectoryDockInTheMainWindow) {
  useDemoScenario();
  // The installation's own Keswin.ini offers the service's global address
  // books in Look-in.
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << "no main window";
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("d");
  expectShows(kMainWindowTitle, "main-directory.png");
  // The card switch beside the search field.
  clickIn(kMainWindowTitle, kCardSwitchX, kCardSwitchY);
  expectShowsBlanking(kMainWindowTitle, "main-directory-cards.png", {kSwitches});
  // The cards from the keyboard and the mouse: the first clicked, Down to
  // the next, and a right click on it opens its menu, which Escape closes.
  clickIn(kMainWindowTitle, kCardX, kFirstCardY);
  desk_.press("Down");
  const std::vector<unsigned long> beforeMenu = desk_.shownWindows();
  const ScreenRect main = desk_.geometry(mainWindow);
  desk_.rightClick(main.x + kCardX, main.y + kSecondCardY);
  ASSERT_TRUE(desk_.waitForNewWindow(beforeMenu, kWindowGuard)) << "the card's menu did not open\n" << client_->output();
  const std::vector<unsigned long> menu = desk_.windowsSince(beforeMenu);
  desk_.press("Escape");
  ASSERT_TRUE(desk_.waitUntilGone(menu, kWindowGuard)) << "Escape left the card's menu open";
  expectShowsBlanking(kMainWindowTitle, "main-directory-card-menu.png", {kSwitches});
  // Back to rows; the demo's global address book, after the address book
  // in Look-in, searched for a name typed as a person would.
  clickIn(kMainWindowTitle, kListSwitchX, kCardSwitchY);
  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kLookInX, kCardSwitchY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "Look-in did not open";
  desk_.press("Home");
  desk_.press("Down");
  desk_.press("Return");
  clickIn(kMainWindowTitle, kDirectorySearchX, kDirectorySearchY);
  desk_.type("Helpdesk");
  ASSERT_TRUE(waitUntilDrawn("\nHelpdesk\nIT\n", kWindowGuard)) << "the book's entry was not found";
  expectShowsBlanking(kMainWindowTitle, "main-directory-search.png", {kSwitches});

  // The entry chosen and added: the add window comes filled from it.
  clickIn(kMainWindowTitle, kFirstRowX, kFirstRowY);
  clickIn(kMainWindowTitle, kAddX, kAddY);
  const unsigned long addWindow = desk_.waitForWindow(kAddContactTitle, kWindowGuard);
  ASSERT_NE(0u, addWindow) << "Add opened no add window\n" << client_->output();
  expectShows(kAddContactTitle, "add-contact.png");
  clickIn(kAddContactTitle, kFriendX, kFriendY);
  clickIn(kAddContactTitle, kAddButtonX, kAddButtonY);
  ASSERT_TRUE(desk_.waitUntilGone(addWindow, kWindowGuard)) << "Add left the window open\n" << client_->output();
  // The contact is in the address book, first in Look-in, with the
  // entry's nickname.
  const std::vector<unsigned long> before = desk_.shownWindows();
  clickIn(kMainWindowTitle, kLookInX, kCardSwitchY);
  ASSERT_TRUE(desk_.waitForNewWindow(before, kWindowGuard)) << "Look-in did not open";
  desk_.press("Home");
  desk_.press("Return");
  EXPECT_TRUE(waitUntilDrawn("\nHelpdesk\nIT\nHelpdesk\n", kWindowGuard)) << "the contact is not in the address book";
  // The friend added is in the buddy list, which Ctrl+F docks in the
  // directory's place: a row of its name and presence.
  const size_t drawnBefore = drawnSoFar().size();
  desk_.pressWithControl("f");
  EXPECT_TRUE(desk_.waitForPicture(
      kMainWindowTitle,
      [&](const Picture&) { return drawnSoFar().find("\nHelpdesk (", drawnBefore) != std::string::npos; },
      kPictureGuard))
      << "the buddy list does not show the friend added:\n"
      << drawnSoFar().substr(drawnBefore);
  // The Directory button brings the directory back with the keyboard in its
  // search field: what is typed next, with no click, is searched for.
  clickIn(kMainWindowTitle, kDirectoryButtonX, kDirectoryButtonY);
  const size_t drawnBeforeTyping = drawnSoFar().size();
  desk_.type("qzx");
  EXPECT_TRUE(desk_.waitForPicture(
      kMainWindowTitle,
      [&](const Picture&) { return drawnSoFar().find("qzx", drawnBeforeTyping) != std::string::npos; },
      kPictureGuard))
      << "what was typed did not reach the directory's search field:\n"
      << drawnSoFar().substr(drawnBeforeTyping);
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, DirectoryRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
