// The client on an X server: its first window (the profile manager when
// asked for, else the sign-in of a new profile) appears, is closed by the
// window manager's close request, and the client ends cleanly, leaving none
// of its lock files behind.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScopedQuenbyHome.h"
#include "support/Xvfb.h"
// Xlib last: its macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/X11CloseRequest.h"
#include "X11Client.h"

namespace {

using VRQTest::startClient;
using VRQTest::waitForClientEnd;
using VRQTest::waitForWindow;

// Starts the client on the server with this option (null: none), waits for its window
// of that title, asks the window manager's way to close it, and answers the
// client's exit status (-1 when it did not end).
// The windows of `before`'s titles, when given, are closed first the same
// way, in their order.
int closeWindowOfFreshClient(const std::string& title, const char* option,
                             const std::vector<std::string>& before = {}) {
  VRQTest::Xvfb server;
  if (server.name().empty()) return -2;
  VRQTest::ScopedQuenbyHome home;
  Display* observer = XOpenDisplay(server.name().c_str());
  EXPECT_NE(nullptr, observer);
  if (observer == nullptr) return -1;

  const pid_t client = startClient(server.name(), option);
  EXPECT_GT(client, 0);
  if (client <= 0) return -1;

  for (const std::string& first : before) {
    const ::Window box = waitForWindow(observer, first);
    EXPECT_NE(0u, box) << "the window \"" << first << "\" did not appear";
    if (box != 0) VRQTest::sendCloseRequest(observer, box);
  }
  const ::Window window = waitForWindow(observer, title);
  EXPECT_NE(0u, window) << "the window \"" << title << "\" did not appear";
  if (window != 0) VRQTest::sendCloseRequest(observer, window);

  const int status = waitForClientEnd(client);
  XCloseDisplay(observer);
  // Its markers and its socket went with it.
  for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/run")) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
  return status;
}

TEST(X11Start, TheProfileManagerAppearsAndClosingItEndsTheClientCleanly) {
  const int status = closeWindowOfFreshClient("Profile Manager", "-showProfileMgr");
  if (status == -2) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
  EXPECT_EQ(0, status);
}

TEST(X11Start, ANewProfileShowsTheWizardThenTheSignInWindowAndClosingItEndsTheClientCleanly) {
  // Without an account the profile meets the configuration wizard; closed,
  // it is told that the profile still has none, then the sign-in comes.
  const int status =
      closeWindowOfFreshClient("Authorization Required", nullptr, {"Config Wizard", "Orvelle"});
  if (status == -2) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
  EXPECT_EQ(0, status);
}

}  // namespace
