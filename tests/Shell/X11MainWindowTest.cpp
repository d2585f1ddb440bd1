// The client on an X server, as a person uses it: the sign-in window of the
// demo profile takes the password typed on the keyboard, and the client shows
// its main window; closing the window hides it, a later start brings it back,
// and Exit in its Login menu, confirmed, ends the client cleanly.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/ScopedQuenbyHome.h"
#include "support/Xvfb.h"
// Xlib last: its macros would clash with the names above.
#include "X11Client.h"
#include "support/X11CloseRequest.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using VRQTest::findWindow;
using VRQTest::startClient;
using VRQTest::waitForClientEnd;
using VRQTest::waitForWindow;

// The windows shown on the screen; with `popupsOnly`, only those no window
// manager would frame (menus, tool tips).
std::set<::Window> viewableWindows(Display* display, bool popupsOnly = false) {
  VRQTest::IgnoreVanishedWindows guard(display);
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  std::set<::Window> viewable;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
        (!popupsOnly || a.override_redirect))
      viewable.insert(children[i]);
  }
  if (children) XFree(children);
  return viewable;
}

// Waits until a pop-up that was not there `before` is shown (a menu opened);
// other windows the client opens meanwhile (a request's pop-up) do not count.
bool waitForNewPopup(Display* display, const std::set<::Window>& before) {
  return VRQTest::waitFor(
      [&] {
        for (::Window w : viewableWindows(display, true))
          if (before.count(w) == 0) return true;
        return false;
      },
      std::chrono::seconds(60));
}

void key(Display* display, KeySym sym, bool shift = false) {
  const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), True, CurrentTime);
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
  XSync(display, False);
}

void altKey(Display* display, KeySym sym) {
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  XTestFakeKeyEvent(display, alt, True, CurrentTime);
  key(display, sym);
  XTestFakeKeyEvent(display, alt, False, CurrentTime);
  XSync(display, False);
}

void typeText(Display* display, const std::string& text) {
  for (char c : text) key(display, XStringToKeysym(std::string(1, c).c_str()));
}

// Puts the keyboard on a window and the pointer over it.
void focus(Display* display, ::Window window) {
  XWarpPointer(display, 0, window, 0, 0, 0, 0, 20, 20);
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
}

TEST(X11MainWindow, ATypedSignInShowsTheMainWindowClosingHidesItAndExitEndsTheClient) {
  VRQTest::Xvfb server{"1024x768x24"};
  if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start here";
  VRQTest::ScopedQuenbyHome home;
  Display* observer = XOpenDisplay(server.name().c_str());
  ASSERT_NE(nullptr, observer);
  int event, error, major, minor;
  ASSERT_TRUE(XTestQueryExtension(observer, &event, &error, &major, &minor));

  const pid_t client =
      startClient(server.name(), "-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test");
  ASSERT_GT(client, 0);

  const ::Window signIn = waitForWindow(observer, "Authorization Required");
  EXPECT_NE(0u, signIn) << "the sign-in window did not appear";
  ::Window main = 0;
  if (signIn != 0) {
    focus(observer, signIn);
    typeText(observer, "demo1234");
    key(observer, XK_Return);
    // The first sign-in of the profile warns about emergency services: OK.
    const ::Window warning = waitForWindow(observer, "Emergency Services Warning");
    EXPECT_NE(0u, warning) << "no emergency-services warning before the first sign-in";
    if (warning != 0) {
      focus(observer, warning);
      key(observer, XK_Return);
    }
    main = waitForWindow(observer, "Orvelle");
    EXPECT_NE(0u, main) << "the main window did not appear after the sign-in";
    // The sign-in window goes as the main window comes: counting windows
    // starts once it has gone.
    VRQTest::waitFor([&] { return findWindow(observer, "Authorization Required") == 0; }, std::chrono::seconds(60));
  }
  if (main != 0) {
    // Closing the window hides it, after a notice that the client runs on;
    // a later start of the client brings it back.
    VRQTest::sendCloseRequest(observer, main);
    const ::Window notice = waitForWindow(observer, "Orvelle", main);
    EXPECT_NE(0u, notice) << "no notice that the client runs on";
    if (notice != 0) {
      focus(observer, notice);
      key(observer, XK_Return);
    }
    VRQTest::waitFor([&] { return findWindow(observer, "Orvelle") == 0; }, std::chrono::seconds(60));
    EXPECT_EQ(0u, findWindow(observer, "Orvelle")) << "the main window stayed after its close";
    EXPECT_EQ(0, waitpid(client, nullptr, WNOHANG)) << "the client runs on";
    const pid_t later = startClient(server.name(), nullptr);
    EXPECT_EQ(0, waitForClientEnd(later));
    main = waitForWindow(observer, "Orvelle");
    EXPECT_NE(0u, main) << "a later start did not bring the main window back";
  }
  if (main != 0) {
    // Alt+L opens the Login menu (other windows, such as a request's
    // pop-up, may stand over its button); X is its Exit; the question that
    // follows is answered Yes with Enter.
    const std::set<::Window> shown = viewableWindows(observer, true);
    focus(observer, main);
    altKey(observer, XK_l);
    EXPECT_TRUE(waitForNewPopup(observer, shown)) << "the Login menu did not open";
    key(observer, XK_x);
    // The question carries the product's name, as the main window does.
    const ::Window question = waitForWindow(observer, "Orvelle", main);
    EXPECT_NE(0u, question) << "the exit question did not appear";
    focus(observer, question);
    key(observer, XK_Return);
  }

  EXPECT_EQ(0, waitForClientEnd(client));
  XCloseDisplay(observer);
  for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/run"))
    ADD_FAILURE() << "left behind: " << entry.path();
}

}  // namespace
