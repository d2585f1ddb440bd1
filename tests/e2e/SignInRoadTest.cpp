// The demo's first run as a person meets it: the sign-in window appears in
// the middle of the screen looking as it should; a mistyped password is
// told in a box, then the window comes back empty; the right password typed on the keyboard and a click on the
// button sign the user in and show the main window; its status menu sets the
// user's presence; signing out and in again through its button; and Exit in
// its Login menu ends the client with status 0, having written nothing
// outside its per-user folder and shown no raw text key.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

TEST_P(Road, TheDemoUserSignsInThroughTheSignInWindow) {
  startFirstRun();
  const unsigned long signIn = desk_.waitForWindow(kSignInTitle, kWindowGuard);
  ASSERT_NE(0u, signIn) << "the sign-in window did not appear; the client said:\n" << client_->output();
  const ScreenRect at = desk_.geometry(signIn);
  EXPECT_LE(std::abs(at.x + at.width / 2 - desk_.screenWidth() / 2), 1) << "left at " << at.x;
  EXPECT_LE(std::abs(at.y + at.height / 2 - desk_.screenHeight() / 2), 1) << "top at " << at.y;
  expectShows(kSignInTitle, "signin.png");

  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  desk_.type("Demo4321");
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
  // The profile's first sign-in warns about emergency services; ticked, the
  // warning does not come with the sign-ins after it.
  ASSERT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard)) << client_->output();
  expectShows(kEmergencyWarningTitle, "emergency-warning.png");
  clickIn(kEmergencyWarningTitle, kDontWarnAgain);
  expectShows(kEmergencyWarningTitle, "emergency-warning-ticked.png");
  clickIn(kEmergencyWarningTitle, kEmergencyOk);
  EXPECT_TRUE(desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard));
  // The service refuses it: a box says so, and once it is answered from the
  // keyboard a new window asks again with an empty box.
  ASSERT_TRUE(desk_.waitUntilGone(signIn, kWindowGuard));
  ASSERT_NE(0u, desk_.waitForWindow(kLoginIncorrectTitle, kWindowGuard)) << client_->output();
  expectShows(kLoginIncorrectTitle, "login-incorrect.png");
  desk_.press("Return");
  ASSERT_TRUE(desk_.waitUntilGone(kLoginIncorrectTitle, kWindowGuard));
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  expectShows(kSignInTitle, "signin.png");

  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  desk_.type(kPassword);
  expectShows(kSignInTitle, "signin-typed.png");
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
  EXPECT_TRUE(desk_.waitUntilGone(kSignInTitle, kWindowGuard));

  // Signed in, the main window shows the user available.
  const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  // The status menu, under the user's status, sets the presence: Away, the
  // fourth of its entries (Do Not Disturb, which the demo's package offers, comes first).
  const std::vector<unsigned long> windows = desk_.shownWindows();
  clickIn(kMainWindowTitle, kStatusX, kStatusY);
  ASSERT_TRUE(desk_.waitForNewWindow(windows, kWindowGuard)) << "the status menu did not open";
  for (int entry = 0; entry < 4; ++entry) desk_.press("Down");
  desk_.press("Return");
  expectShows(kMainWindowTitle, "main-away.png");
  // Signing out leaves the main window, not signed in, with its button to
  // sign in again, which the session's password does without asking.
  clickIn(kMainWindowTitle, kConnectButtonX, kConnectButtonY);
  expectShows(kMainWindowTitle, "main-signed-out.png");
  clickIn(kMainWindowTitle, kConnectButtonX, kConnectButtonY);
  expectShows(kMainWindowTitle, "main-signed-in-again.png");

  // Exit, the last entry of the Login menu, asks first; Yes ends the client.
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// Without signing in, a person leaves by the Cancel button on the first run
// and by the window's close cross on the next, which opens on the profile
// the first made; each way the client ends with status 0.
TEST_P(Road, CancelOrTheCloseCrossEndsTheClientBeforeSigningIn) {
  startFirstRun();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  expectShows(kSignInTitle, "signin.png");
  clickIn(kSignInTitle, kCancelButtonX, kCancelButtonY);
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();

  startClient({});
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  expectShows(kSignInTitle, "signin.png");
  clickIn(kSignInTitle, kCloseCrossX, kCloseCrossY);
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  expectCleanEnd();
}

}  // namespace
}  // namespace VRQTest
