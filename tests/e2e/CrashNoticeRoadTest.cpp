// After a run that did not exit properly (killed while signed in), the next
// start tells so in a notice that comes first and answers the keyboard; the
// sign-in window follows once it is dismissed and takes the password.
#include <gtest/gtest.h>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The notice bears the product's title, as the main window does; none is
// shown before the sign-in.
constexpr const char* kNoticeTitle = "Orvelle";
// The tip of the day, which a new profile shows at start-up, follows the
// sign-in: opened beside the notice it took the keyboard from it.
constexpr const char* kTipTitle = "Tip of the Day";

TEST_P(Road, TheNoticeOfACrashedRunComesFirstAndTheSignInFollows) {
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  client_->killNow();
  ASSERT_EQ(128 + 9, client_->waitForExit(kWindowGuard));
  ASSERT_TRUE(desk_.waitUntilGone(mainWindow, kWindowGuard));

  startClient({});
  const unsigned long notice = desk_.waitForWindow(kNoticeTitle, kWindowGuard);
  ASSERT_NE(0u, notice) << "no notice of the run that did not exit; the client said:\n" << client_->output();
  EXPECT_EQ(0u, desk_.findWindow(kSignInTitle)) << "the sign-in window came with the notice";
  // A bare screen gives the keyboard to the window under the pointer; a
  // window manager gives it to the notice by itself.
  if (!managed()) clickIn(kNoticeTitle, 12, 12);
  EXPECT_EQ(0u, desk_.findWindow(kTipTitle)) << "the tip of the day came with the notice";
  desk_.press("Return");
  ASSERT_TRUE(desk_.waitUntilGone(notice, kWindowGuard)) << "Return did not dismiss the notice";

  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  desk_.type(kPassword);
  desk_.press("Return");
  ASSERT_TRUE(desk_.waitUntilGone(kSignInTitle, kWindowGuard)) << "the sign-in window took no password";
  ASSERT_NE(0u, desk_.waitForWindow(kMainWindowTitle, kWindowGuard)) << client_->output();
  EXPECT_NE(0u, desk_.waitForWindow(kTipTitle, kWindowGuard)) << "no tip of the day after the notice";
}

}  // namespace
}  // namespace VRQTest
