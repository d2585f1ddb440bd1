// The main window comes back where the user left it: at the same place and
// size on the next start (a window manager's frame is not added again).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

class Placement : public Road {
 protected:
  // A later start's sign-in with the keyboard: the warning was ticked away.
  unsigned long signInAgain() {
    startClient({});
    if (desk_.waitForWindow(kSignInTitle, kWindowGuard) == 0) return 0;
    clickIn(kSignInTitle, kPasswordX, kPasswordY);
    desk_.type(kPassword);
    desk_.press("Return");
    return desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  }
};

std::string text(const ScreenRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

TEST_P(Placement, TheMainWindowComesBackWhereItWasLeft) {
  startFirstRun();
  unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << client_->output();
  // A window manager places a window before it shows it: what is shown
  // stays where it is.
  const ScreenRect first = desk_.geometry(mainWindow);
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");

  mainWindow = signInAgain();
  ASSERT_NE(0u, mainWindow) << client_->output();
  EXPECT_EQ(text(first), text(desk_.geometry(mainWindow)));
  client_->interrupt();
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
}

// The windows a person opens from the main window: Make a Call and Send an
// Instant Message from its Call and Message buttons, the phone panel from
// Ctrl+O. None belongs to another window, so each opens in the middle of
// the screen (never over the main window's corner and its menu bar), and
// each closes at a cross of its own, on a bare screen too.
constexpr int kPlacementCallX = 38, kPlacementMessageX = 110, kPlacementButtonsY = 112;
constexpr int kPlacementQuietX = 250, kPlacementQuietY = 35;

struct OpenedWindow {
  const char* title;
  const char* picture;
  // How the person opens it from the main window.
  std::function<void()> open;
  // Its close cross, in its own coordinates.
  int closeX, closeY;
};

TEST_P(Placement, TheWindowsOpenedFromTheMainWindowOpenMidScreenAndCloseAtTheirCross) {
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard)) << client_->output();
  const OpenedWindow windows[] = {
      {"Make a Call", "placement-make-a-call.png",
       [this] { clickIn(kMainWindowTitle, kPlacementCallX, kPlacementButtonsY); }, 404, 19},
      {"Send an Instant Message", "placement-send-im.png",
       [this] { clickIn(kMainWindowTitle, kPlacementMessageX, kPlacementButtonsY); }, 404, 19},
      {"Phone", "placement-phone-panel.png",
       [this, mainWindow] {
         clickIn(kMainWindowTitle, kPlacementQuietX, kPlacementQuietY);
         ASSERT_TRUE(desk_.waitForKeyboard(mainWindow, kWindowGuard));
         desk_.pressWithControl("o");
       },
       253, 9},
  };
  for (const OpenedWindow& w : windows) {
    SCOPED_TRACE(w.title);
    w.open();
    const unsigned long opened = desk_.waitForWindow(w.title, kWindowGuard);
    ASSERT_NE(0u, opened) << client_->output();
    const ScreenRect at = desk_.geometry(opened);
    // The middle of the screen, give or take a window manager's frame.
    EXPECT_NEAR(at.x + at.width / 2, desk_.screenWidth() / 2, 12) << text(at);
    EXPECT_NEAR(at.y + at.height / 2, desk_.screenHeight() / 2, 24) << text(at);
    restPointerOn(w.title);
    expectShows(w.title, w.picture);
    clickIn(w.title, w.closeX, w.closeY);
    EXPECT_TRUE(desk_.waitUntilGone(w.title, kWindowGuard)) << "its cross left it open: " << text(at);
  }
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// Left maximised, it comes back maximised (the window manager maximises it,
// as its key, menu or task bar do; a bare screen has none to).
using ManagedPlacement = Placement;

TEST_P(ManagedPlacement, TheMainWindowLeftMaximisedComesBackMaximised) {
  startFirstRun();
  unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << client_->output();
  const ScreenRect normal = desk_.geometry(mainWindow);
  desk_.maximize(mainWindow);
  ASSERT_TRUE(desk_.waitForPicture(
      kMainWindowTitle, [&](const Picture& p) { return p.width > normal.width && p.height > normal.height; },
      kWindowGuard))
      << "the window manager did not maximise the window";
  const ScreenRect maximized = desk_.geometry(mainWindow);
  ASSERT_TRUE(desk_.maximized(mainWindow));
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");

  mainWindow = signInAgain();
  ASSERT_NE(0u, mainWindow) << client_->output();
  EXPECT_TRUE(desk_.maximized(mainWindow)) << "the window came back without its maximised state";
  EXPECT_EQ(text(maximized), text(desk_.geometry(mainWindow)));
  client_->interrupt();
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
}

INSTANTIATE_TEST_SUITE_P(, Placement, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });
INSTANTIATE_TEST_SUITE_P(, ManagedPlacement, ::testing::Values(Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Openbox"); });

}  // namespace
}  // namespace VRQTest
