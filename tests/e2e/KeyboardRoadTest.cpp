// The demo's first run driven from the keyboard: Tab in the sign-in window
// walks from the password to the next control that takes the keyboard,
// Space presses the focused Sign In button, and Return answers the
// emergency warning.
#include <gtest/gtest.h>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

TEST_P(Road, TabInTheSignInWindowWalksItsControlsInOrder) {
  startFirstRun();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  // Drawn and with the keyboard before the first key: each key below waits
  // for the window it is meant for to have the keyboard, and for what the
  // key before it did to show.
  expectShows(kSignInTitle, "signin.png");
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  typeIn(kSignInTitle, kPassword);
  // The password stands in its field before Tab leaves it (a loaded machine
  // may take its time with the click that gave the field the keyboard).
  expectShows(kSignInTitle, "signin-typed.png");
  // A profile made from the command line is seeded in Nivo mode, where
  // both check boxes are disabled: Tab skips them to the Sign In button,
  // which then wears the focus.
  pressIn(kSignInTitle, "Tab");
  expectShows(kSignInTitle, "signin-tab.png");
  pressIn(kSignInTitle, "space");
  ASSERT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard))
      << "Space on the focused Sign In button did not sign in; the client said:\n"
      << client_->output();
  clickIn(kEmergencyWarningTitle, 8, 8);
  pressIn(kEmergencyWarningTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard));
  const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow) << client_->output();

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

}  // namespace
}  // namespace VRQTest
