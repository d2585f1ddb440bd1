// A contact added as a person adds one: after the demo's sign-in, Add
// Contact in the buddy list opens the add window; a nickname and, after
// Tab, an address typed (Shift+Tab back to the nickname and Tab on again
// between), Friend ticked and Add pressed, the window goes and the new
// friend stands in the buddy list, first of its group.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// In the main window's coordinates: the docked buddy list's Add Contact.
constexpr int kAddContactButtonX = 55, kAddContactButtonY = 414;

class AddContactRoad : public Road {};

TEST_P(AddContactRoad, AContactTypedAndAddedStandsInTheBuddyList) {
  useDemoScenario();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  // The tip's end gives the main window its input back a moment after the
  // tip has left the screen: a click that finds the window still closed to
  // it is lost, and the person clicks again until the add window comes.
  unsigned long addWindow = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
  while (addWindow == 0 && std::chrono::steady_clock::now() < end) {
    clickIn(kMainWindowTitle, kAddContactButtonX, kAddContactButtonY);
    addWindow = desk_.waitForWindow(kAddContactTitle, 2);
  }
  ASSERT_NE(0u, addWindow) << "Add Contact opened no add window\n" << client_->output();
  // The address from the keyboard: Tab from the nickname goes on to the
  // next field in the skin's order.
  // The window opens with the keyboard on its first field, the nickname.
  restPointerOn(kAddContactTitle);
  typeIn(kAddContactTitle, "Aaron Abbott");
  pressIn(kAddContactTitle, "Tab");
  desk_.type("aaron.abbott@demo.quenby.test");
  // Shift+Tab walks back to the nickname, and Tab on again to the address.
  desk_.pressWithShift("Tab");
  expectShows(kAddContactTitle, "add-contact-shift-tab.png");
  desk_.press("Tab");
  clickIn(kAddContactTitle, kFriendX, kFriendY);
  expectShows(kAddContactTitle, "add-contact-typed.png");
  // Return, from the check box just ticked, presses Add.
  pressIn(kAddContactTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(addWindow, kWindowGuard)) << "Add left the window open\n" << client_->output();
  expectShows(kMainWindowTitle, "main-contact-added.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// Edit from a contact's context menu opens the edit window with the
// keyboard on its first field, the nickname: what is typed goes there, and
// Return presses its default button, Save, which keeps the change.
constexpr const char* kEditContactTitle = "Contact Details> Edit";
constexpr int kEditedRowX = 100, kEditedRowY = 214;

TEST_P(AddContactRoad, EditContactTakesTypedTextInItsFirstFieldAndReturnKeepsIt) {
  useDemoScenario();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro (Available)", kWindowGuard)) << "the buddy list has no rows";
  const ScreenRect at = desk_.geometry(mainWindow);
  const std::vector<unsigned long> shown = desk_.shownWindows();
  desk_.rightClick(at.x + kEditedRowX, at.y + kEditedRowY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "no context menu";
  // Call, Call at..., Send Instant Message, View Details, Friend, Trusted
  // User, Edit.
  for (int item = 0; item < 7; ++item) desk_.press("Down");
  desk_.press("Return");
  const unsigned long editWindow = desk_.waitForWindow(kEditContactTitle, kWindowGuard);
  ASSERT_NE(0u, editWindow) << "Edit opened no edit window\n" << client_->output();
  restPointerOn(kEditContactTitle);
  // The caret stands at the nickname's start: End, then the addition.
  pressIn(kEditContactTitle, "End");
  desk_.type(" Work");
  expectShows(kEditContactTitle, "edit-contact-typed.png");
  pressIn(kEditContactTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(editWindow, kWindowGuard)) << "Return left the edit window open\n"
                                                             << client_->output();
  EXPECT_TRUE(waitUntilDrawn("Ana Ribeiro Work (Available)", kWindowGuard)) << "the change was not kept:\n" << drawnSoFar();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, AddContactRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
