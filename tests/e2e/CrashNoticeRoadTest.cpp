// After a run that did not exit properly (killed while signed in), the next
// start tells so in a notice that comes first and answers the keyboard; the
// sign-in window follows once it is dismissed and takes the password, and
// the presence the user chose before (Busy) is the user's again.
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
constexpr int kTipCloseX = 321, kTipCloseY = 16;

TEST_P(Road, TheNoticeOfACrashedRunComesFirstAndTheSignInFollows) {
  const auto closeTheTip = [this] {
    const unsigned long tip = desk_.waitForWindow(kTipTitle, kWindowGuard);
    ASSERT_NE(0u, tip) << "no tip of the day";
    clickIn(kTipTitle, kTipCloseX, kTipCloseY);
    ASSERT_TRUE(desk_.waitUntilGone(tip, kWindowGuard)) << "the tip of the day stayed";
  };
  startFirstRun();
  // The emergency warning ticked away, so that the next sign-in goes
  // straight to the main window.
  const unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << client_->output();
  closeTheTip();
  // Busy, the last of the states in the status menu: above New Note and
  // Manage Notes at its foot.
  const std::vector<unsigned long> windows = desk_.shownWindows();
  clickIn(kMainWindowTitle, kStatusX, kStatusY);
  ASSERT_TRUE(desk_.waitForNewWindow(windows, kWindowGuard)) << "the status menu did not open";
  for (int entry = 0; entry < 3; ++entry) desk_.press("Up");
  desk_.press("Return");
  // Chosen, with the focus the click gave the status control: in the test
  // font Busy draws as Away does (four cells and the clock).
  expectShows(kMainWindowTitle, "main-away.png");
  client_->killNow();
  ASSERT_EQ(128 + 9, client_->waitForExit(kWindowGuard));
  ASSERT_TRUE(desk_.waitUntilGone(mainWindow, kWindowGuard));

  const size_t drawnBefore = drawnSoFar().size();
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
  closeTheTip();
  // Signed in again, the user is Busy as before, not Available.
  expectShows(kMainWindowTitle, "main-busy.png");
  EXPECT_NE(std::string::npos, drawnSoFar().find("\nBusy\n", drawnBefore)) << drawnSoFar().substr(drawnBefore);
}

}  // namespace
}  // namespace VRQTest
