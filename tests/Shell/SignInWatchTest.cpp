// What the shell does for the main controller while there is no main window:
// the sign-in again after the user's sign-out, the end of the loop when the
// client ends, the system's sleep once the controller is ready.
#include "Shell/SignInWatch.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace VRQTest {
namespace {

using Event = VRQ::SignInWatch::ConnectionEvent;

TEST(SignInWatch, TheUsersSignOutBringsTheSignInBackOnce) {
  VRQ::SignInWatch watch;
  bool byUser = false;
  int signIns = 0;
  watch.signedOutByUser = [&byUser] { return byUser; };
  watch.showSignIn = [&signIns] { ++signIns; };
  // A lost connection is not a sign-out: the controller signs in again itself.
  watch.onUserConnectionEvent(Event::ConnectionEvent_Connected, L"");
  watch.onUserConnectionEvent(Event::ConnectionEvent_Disconnected, L"");
  EXPECT_EQ(signIns, 0);
  byUser = true;
  watch.onUserConnectionEvent(Event::ConnectionEvent_Disconnected, L"");
  EXPECT_EQ(signIns, 1);
  watch.onUserConnectionEvent(Event::ConnectionEvent_Disconnected, L"");
  EXPECT_EQ(signIns, 1);
  // Signed in again, and out again.
  watch.onUserConnectionEvent(Event::ConnectionEvent_Connected, L"");
  watch.onUserConnectionEvent(Event::ConnectionEvent_Disconnected, L"");
  EXPECT_EQ(signIns, 2);
}

TEST(SignInWatch, TheEndOfTheClientEndsTheLoopAndASuspendLetsTheSystemSleep) {
  VRQ::SignInWatch watch;
  int sleeps = 0;
  watch.allowSleep = [&sleeps] { ++sleeps; };
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  watch.onExitEvent(0);
  EXPECT_EQ(sleeps, 1);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  watch.onExitEvent(1);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(sleeps, 1);
}

}  // namespace
}  // namespace VRQTest
