// The demo's first run driven from the keyboard: Tab in the sign-in window
// walks from the password to its check boxes (Space ticks one rather than
// ending the client) and Return signs in.
#include <gtest/gtest.h>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

TEST_P(Road, TabInTheSignInWindowWalksItsControlsInOrder) {
  startFirstRun();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  desk_.type(kPassword);
  // The password stands in its field before Tab leaves it (a loaded machine
  // may take its time with the click that gave the field the keyboard).
  expectShows(kSignInTitle, "signin-typed.png");
  desk_.press("Tab");
  desk_.press("space");
  desk_.press("Return");
  ASSERT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard))
      << "Tab and Space did not stay in the sign-in window; the client said:\n"
      << client_->output();
  clickIn(kEmergencyWarningTitle, 8, 8);
  desk_.press("Return");
  ASSERT_TRUE(desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard));
  const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow) << client_->output();

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

}  // namespace
}  // namespace VRQTest
