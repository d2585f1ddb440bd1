// The buddy list in the main window's contact pane as a person moves it: it
// comes back at the next start as it was left, docked or floating; dragged
// out by its "Friends Online" bar it floats alive and the pane it left is
// drawn empty; its bar docks it back; and once it has left the pane, closed
// by its cross or replaced by Quick Start, the View menu brings it back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kListTitle = "Friends Online";
// In the main window's own coordinates: the list's bar across the top of the
// contact pane, where it is grabbed, and its cross; the View menu; the Quick
// Start button.
constexpr int kBarX = 120, kBarY = 176;
constexpr int kBarCrossX = 282, kBarCrossY = 175;
constexpr int kViewMenuX = 71, kViewMenuY = 11;
constexpr int kQuickStartX = 143, kQuickStartY = 600;
// The floating list's bar, in its own window's coordinates.
constexpr int kFloatingBarX = 120, kFloatingBarY = 10;

class DockingRoad : public Road {
 protected:
  // Signs in with the demo's password; on the profile's first sign-in the
  // emergency warning is ticked away for good.
  unsigned long signIn(bool first) {
    if (!desk_.waitForWindow(kSignInTitle, kWindowGuard)) {
      ADD_FAILURE() << "no sign-in window; the client said:\n" << client_->output();
      return 0;
    }
    clickIn(kSignInTitle, kPasswordX, kPasswordY);
    desk_.type(kPassword);
    clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
    if (first) {
      if (!desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard)) {
        ADD_FAILURE() << "no emergency warning; the client said:\n" << client_->output();
        return 0;
      }
      clickIn(kEmergencyWarningTitle, kDontWarnAgain);
      clickIn(kEmergencyWarningTitle, kEmergencyOk);
      desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard);
    }
    const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
    if (mainWindow == 0) ADD_FAILURE() << "no main window; the client said:\n" << client_->output();
    return mainWindow;
  }

  // The demo's first run up to the main window with the list docked.
  unsigned long signInFirstTime() {
    startFirstRun();
    const unsigned long mainWindow = signIn(true);
    if (mainWindow != 0) expectShows(kMainWindowTitle, "main.png");
    return mainWindow;
  }

  void leave(unsigned long mainWindow) {
    exitThroughTheLoginMenu(mainWindow, "exit-question.png");
    expectCleanEnd();
  }

  ScreenRect mainWindowAt() { return desk_.geometry(desk_.findWindow(kMainWindowTitle)); }

  // Drags the docked list by its bar out beside the main window, where it
  // floats; where it is then shown, or nothing when it did not float.
  ScreenRect floatTheList() {
    const ScreenRect main = mainWindowAt();
    desk_.drag(main.x + kBarX, main.y + kBarY, main.x + main.width + kBarX + 20, main.y + 60);
    const unsigned long list = desk_.waitForWindow(kListTitle, kWindowGuard);
    if (list == 0) {
      ADD_FAILURE() << "the list did not float";
      return ScreenRect{};
    }
    return desk_.geometry(list);
  }

  // Friends, the first entry the demo's View menu shows.
  void viewFriends() {
    const std::vector<unsigned long> shown = desk_.shownWindows();
    clickIn(kMainWindowTitle, kViewMenuX, kViewMenuY);
    ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the View menu did not open";
    // Phone, then Friends below the separator.
    desk_.press("Down");
    desk_.press("Down");
    desk_.press("Return");
  }

  // What the client's logs say of settings it could not store at an exit
  // (a full disk), one line each: a place not stored does not come back.
  std::string settingsNotStored() const {
    std::string told;
    for (const std::string& file : filesUnder(home_)) {
      if (file.size() < 4 || file.compare(file.size() - 4, 4, ".log") != 0) continue;
      std::ifstream in(home_ + "/" + file);
      for (std::string line; std::getline(in, line);)
        if (line.find("The settings could not be stored") != std::string::npos) told += "\n" + line;
    }
    return told;
  }

  void exitAndRestart(unsigned long mainWindow) {
    exitThroughTheLoginMenu(mainWindow, "exit-question.png");
    startClient({});
  }
};

// Docked when the client ended, the list is docked at the next start; left
// floating, it floats at the next start where it was, with its bar, by which
// it is docked back.
TEST_P(DockingRoad, TheListComesBackAsItWasLeft) {
  unsigned long mainWindow = signInFirstTime();
  ASSERT_NE(0u, mainWindow);
  exitAndRestart(mainWindow);
  mainWindow = signIn(false);
  ASSERT_NE(0u, mainWindow);
  expectShows(kMainWindowTitle, "main.png");
  EXPECT_EQ(0u, desk_.findWindow(kListTitle)) << "the docked list came back floating";

  const ScreenRect floating = floatTheList();
  ASSERT_NE(0, floating.width);
  exitAndRestart(mainWindow);
  mainWindow = signIn(false);
  ASSERT_NE(0u, mainWindow);
  const unsigned long list = desk_.waitForWindow(kListTitle, kWindowGuard);
  ASSERT_NE(0u, list) << "the floating list did not come back" << settingsNotStored();
  const ScreenRect again = desk_.geometry(list);
  EXPECT_EQ(floating.x, again.x);
  EXPECT_EQ(floating.y, again.y);
  expectShows(kListTitle, "list-floating-again.png");
  expectShows(kMainWindowTitle, "main-list-floating.png");

  // Its bar carries it back into the pane.
  const ScreenRect nowMain = mainWindowAt();
  desk_.drag(again.x + kFloatingBarX, again.y + kFloatingBarY, nowMain.x + kBarX, nowMain.y + kBarY);
  ASSERT_TRUE(desk_.waitUntilGone(list, kWindowGuard)) << "the list did not dock";
  expectShows(kMainWindowTitle, "main.png");
  leave(mainWindow);
}

// Dragged out of the pane, the list floats in a frame of its own, and the
// pane it left is drawn anew at once, not kept as a picture of the list.
TEST_P(DockingRoad, ThePaneALeavingListLeftIsRepainted) {
  const unsigned long mainWindow = signInFirstTime();
  ASSERT_NE(0u, mainWindow);
  ASSERT_NE(0, floatTheList().width);
  expectShows(kMainWindowTitle, "main-list-floating.png");
  expectShows(kListTitle, "list-floating.png");
  leave(mainWindow);
}

// Closed by the cross on its bar, the list comes back by Ctrl+F; replaced by
// Quick Start, through View, Friends.
TEST_P(DockingRoad, TheViewMenuBringsTheListBack) {
  const unsigned long mainWindow = signInFirstTime();
  ASSERT_NE(0u, mainWindow);
  clickIn(kMainWindowTitle, kBarCrossX, kBarCrossY);
  expectShows(kMainWindowTitle, "main-list-closed.png");
  // Its keys, Ctrl+F, once the main window has the keyboard.
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("f");
  expectShows(kMainWindowTitle, "main.png");

  // The button clicked keeps the keyboard while the panes change.
  clickIn(kMainWindowTitle, kQuickStartX, kQuickStartY);
  expectShows(kMainWindowTitle, "main-quick-start.png");
  viewFriends();
  expectShows(kMainWindowTitle, "main-list-back-after-quick-start.png");
  leave(mainWindow);
}

// The window manager's run adds nothing this road shows.
INSTANTIATE_TEST_SUITE_P(, DockingRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
