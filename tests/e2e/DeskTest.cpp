// The road desk under a window manager: a program started as soon as the
// desk is ready has its first window managed, as every road expects.
#include <gtest/gtest.h>

#include <string>

#include "desk/XDesk.h"
#include "support/X11Windows.h"

namespace VRQTest {
namespace {

// openbox lost a window mapped while it was starting, now and then (a few
// times in ten): each round is a desk of its own.
TEST(Desk, AWindowMappedAsSoonAsTheWindowManagerIsReadyIsShown) {
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    XDesk desk("640x480x24", Desktop::WindowManager);
    ASSERT_TRUE(desk.ready()) << desk.why();
    Display* display = XOpenDisplay(desk.displayName().c_str());
    ASSERT_NE(display, nullptr);
    const std::string title = "Desk round " + std::to_string(round);
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 20, 20, 200, 100, 0, 0, 0);
    XStoreName(display, window, title.c_str());
    XMapWindow(display, window);
    XFlush(display);
    EXPECT_NE(0u, desk.waitForWindow(title, 60)) << "round " << round;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
}

}  // namespace
}  // namespace VRQTest
