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

#include "support/ScopedQuenbyHome.h"
#include "support/Xvfb.h"
// Xlib last: its macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/X11CloseRequest.h"

namespace {

std::string titleOf(Display* display, ::Window window) {
  XTextProperty property{};
  std::string title;
  if (XGetWMName(display, window, &property) && property.value != nullptr) {
    title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
  }
  return title;
}

// The top-level window of that title, or 0.
::Window findWindow(Display* display, const std::string& title) {
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  ::Window found = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
        titleOf(display, children[i]) == title) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

// Starts the client on the server with this option (null: none), waits for its window
// of that title, asks the window manager's way to close it, and answers the
// client's exit status (-1 when it did not end).
int closeWindowOfFreshClient(const std::string& title, const char* option) {
  VRQTest::Xvfb server;
  if (server.name().empty()) return -2;
  VRQTest::ScopedQuenbyHome home;
  Display* observer = XOpenDisplay(server.name().c_str());
  EXPECT_NE(nullptr, observer);
  if (observer == nullptr) return -1;

  const pid_t client = fork();
  if (client == 0) {
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("QUENBY_DISPLAY", "x11", 1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execl(QUENBY_PROGRAM, "quenby", option, static_cast<char*>(nullptr));
    _exit(127);
  }
  EXPECT_GT(client, 0);
  if (client <= 0) return -1;

  // The window appears at the client's own pace: look again until it is
  // there, with a generous guard against a hang.
  ::Window window = 0;
  for (int attempt = 0; attempt < 6000 && window == 0; ++attempt) {
    if (attempt > 0) usleep(10000);
    window = findWindow(observer, title);
  }
  EXPECT_NE(0u, window) << "the window \"" << title << "\" did not appear";
  if (window != 0) VRQTest::sendCloseRequest(observer, window);

  int status = -1;
  for (int attempt = 0; attempt < 6000 && waitpid(client, &status, WNOHANG) == 0; ++attempt) usleep(10000);
  if (waitpid(client, &status, WNOHANG) == 0) {
    kill(client, SIGKILL);
    waitpid(client, &status, 0);
    ADD_FAILURE() << "the client did not end";
  }
  XCloseDisplay(observer);
  // Its markers and its socket went with it.
  for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/run")) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(X11Start, TheProfileManagerAppearsAndClosingItEndsTheClientCleanly) {
  const int status = closeWindowOfFreshClient("Profile Manager", "-showProfileMgr");
  if (status == -2) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
  EXPECT_EQ(0, status);
}

TEST(X11Start, ANewProfileShowsTheSignInWindowAndClosingItEndsTheClientCleanly) {
  const int status = closeWindowOfFreshClient("Authorization Required", nullptr);
  if (status == -2) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
  EXPECT_EQ(0, status);
}

}  // namespace
