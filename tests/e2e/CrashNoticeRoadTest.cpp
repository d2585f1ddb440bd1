// After a run that did not exit properly (killed while signed in), the next
// start tells so in a notice that blocks nobody: the sign-in window opens
// with it, behind it, while the notice holds the keyboard; Return dismisses
// the notice and the keyboard goes to the sign-in, whose password field
// takes the password; the presence the user chose before (Busy) is the
// user's again.
#include <gtest/gtest.h>

#include <algorithm>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The notice bears the product's title, as the main window does; none is
// shown before the sign-in.
constexpr const char* kNoticeTitle = "Orvelle";
// The tip of the day, which a new profile shows at start-up, follows the
// sign-in; it does not come with the notice.
// In the notice's own coordinates, across its width but for the margins:
// the third line of its text, which names the folder of the run's logs and
// so differs from run to run.
constexpr int kNoticeFolderLineY = 37, kNoticeFolderLineHeight = 12, kNoticeMargin = 8;

// The smallest rectangle of the screen holding both.
ScreenRect around(const ScreenRect& a, const ScreenRect& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

TEST_P(Road, TheNoticeOfACrashedRunHoldsTheKeyboardOverTheSignInWindow) {
  startFirstRun();
  // The emergency warning ticked away, so that the next sign-in goes
  // straight to the main window.
  const unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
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
  const unsigned long signIn = desk_.waitForWindow(kSignInTitle, kWindowGuard);
  ASSERT_NE(0u, signIn) << "no sign-in window with the notice; the client said:\n" << client_->output();
  EXPECT_EQ(0u, desk_.findWindow(kTipTitle)) << "the tip of the day came with the notice";
  // The notice over the sign-in window (under openbox with its frame,
  // which the picture holds too); the notice's line with the folder of the
  // run's own logs left out.
  const ScreenRect noticeAt = desk_.geometry(notice);
  const ScreenRect signInAt = desk_.geometry(signIn);
  const ScreenRect both = around(noticeAt, signInAt);
  expectAreaShowsBlanking(both, managed() ? "notice-over-signin-openbox.png" : "notice-over-signin.png",
                          {{noticeAt.x - both.x + kNoticeMargin, noticeAt.y - both.y + kNoticeFolderLineY,
                            noticeAt.width - 2 * kNoticeMargin, kNoticeFolderLineHeight}});
  // A bare screen gives the keyboard to the window under the pointer; a
  // window manager gives it to the notice by itself, and to nothing else.
  if (!managed()) restPointerOn(kNoticeTitle);
  pressIn(kNoticeTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(notice, kWindowGuard)) << "Return did not dismiss the notice";

  // The keyboard is the sign-in's now, in its password field.
  if (!managed()) restPointerOn(kSignInTitle);
  typeIn(kSignInTitle, kPassword);
  desk_.press("Return");
  ASSERT_TRUE(desk_.waitUntilGone(kSignInTitle, kWindowGuard)) << "the sign-in window took no password";
  ASSERT_NE(0u, desk_.waitForWindow(kMainWindowTitle, kWindowGuard)) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  // Signed in again, the user is Busy as before, not Available.
  expectShows(kMainWindowTitle, "main-busy.png");
  EXPECT_NE(std::string::npos, drawnSoFar().find("\nBusy\n", drawnBefore)) << drawnSoFar().substr(drawnBefore);
}

}  // namespace
}  // namespace VRQTest
