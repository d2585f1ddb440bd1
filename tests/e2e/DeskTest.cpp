// The road desk under a window manager: a program started as soon as the
// desk is ready has its first window managed, as every road expects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Roads run beside each other, each at a desk of its own: two desks started
// at once are two screens and two window managers, and neither shows the
// other's windows.
TEST(Desk, TwoDesksStartedAtOnceShowOnlyTheirOwnWindows) {
  XDesk first("640x480x24", Desktop::WindowManager);
  XDesk second("640x480x24", Desktop::WindowManager);
  ASSERT_TRUE(first.ready()) << first.why();
  ASSERT_TRUE(second.ready()) << second.why();
  EXPECT_NE(first.displayName(), second.displayName());
  struct Shown {
    XDesk& desk;
    std::string title;
  } shown[] = {{first, "The first desk's window"}, {second, "The second desk's window"}};
  std::vector<Display*> displays;
  for (const Shown& s : shown) {
    Display* display = XOpenDisplay(s.desk.displayName().c_str());
    ASSERT_NE(display, nullptr);
    displays.push_back(display);
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 20, 20, 200, 100, 0, 0, 0);
    XStoreName(display, window, s.title.c_str());
    XMapWindow(display, window);
    XFlush(display);
  }
  for (const Shown& s : shown) EXPECT_NE(0u, s.desk.waitForWindow(s.title, 60)) << s.title;
  EXPECT_EQ(0u, first.findWindow(shown[1].title));
  EXPECT_EQ(0u, second.findWindow(shown[0].title));
  for (Display* display : displays) XCloseDisplay(display);
}

}  // namespace
}  // namespace VRQTest
