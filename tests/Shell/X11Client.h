#pragma once
// The built client as a separate program on a test's X server, seen from an
// observer's connection: starting it, finding its windows by title, and
// waiting for its end. Include after gtest and the project's headers, as
// Xlib's macros clash with their names.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/WaitFor.h"
#include "support/X11Windows.h"

namespace VRQTest {

// While it lives, an error about a window that went away between two
// requests (the client's windows come and go at their own pace) is not
// fatal; the request that failed answers nothing.
class IgnoreVanishedWindows {
 public:
  explicit IgnoreVanishedWindows(Display* display) : display_(display) {
    XSync(display_, False);
    previous_ = XSetErrorHandler(&IgnoreVanishedWindows::onError);
  }
  ~IgnoreVanishedWindows() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  IgnoreVanishedWindows(const IgnoreVanishedWindows&) = delete;
  IgnoreVanishedWindows& operator=(const IgnoreVanishedWindows&) = delete;

 private:
  static int onError(Display*, XErrorEvent* error) {
    if (error->error_code != BadWindow && error->error_code != BadDrawable && error->error_code != BadMatch)
      ADD_FAILURE() << "X error " << static_cast<int>(error->error_code);
    return 0;
  }
  Display* display_;
  XErrorHandler previous_ = nullptr;
};

inline std::string titleOf(Display* display, ::Window window) { return windowTitle(display, window); }

// The mapped top-level window of that title other than `other`, or 0.
inline ::Window findWindow(Display* display, const std::string& title, ::Window other = 0) {
  IgnoreVanishedWindows guard(display);
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  ::Window found = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && children[i] != other &&
        titleOf(display, children[i]) == title)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

// The window appears at the client's own pace: looks again until it is
// there, with a generous guard against a hang; 0 when it never came.
inline ::Window waitForWindow(Display* display, const std::string& title, ::Window other = 0) {
  ::Window window = 0;
  waitFor([&] { return (window = findWindow(display, title, other)) != 0; }, std::chrono::seconds(60));
  return window;
}

// Starts the client on the server with one option (null: none), its output
// silenced.
inline pid_t startClient(const std::string& server, const char* option) {
  const pid_t client = fork();
  if (client == 0) {
    setenv("DISPLAY", server.c_str(), 1);
    setenv("QUENBY_DISPLAY", "x11", 1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execl(QUENBY_PROGRAM, "quenby", option, static_cast<char*>(nullptr));
    _exit(127);
  }
  return client;
}

// The client's exit status once it ended; -1, after killing it, when it did
// not end within a generous guard.
inline int waitForClientEnd(pid_t client) {
  const std::optional<int> status = waitForChild(client, std::chrono::seconds(60));
  if (!status) {
    ADD_FAILURE() << "the client did not end";
    return -1;
  }
  return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

}  // namespace VRQTest
