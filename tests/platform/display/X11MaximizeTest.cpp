// The maximised state between a window and the window manager of the X
// screen: a maximised window is mapped maximised, and a window the manager
// maximises takes the state as its own with its normal place kept, so that
// the place saved for the next run is the one the user left it at; and a
// window minimised where no window manager runs comes back, since nothing
// could show it again. The test plays the window manager's part on a
// private Xvfb server.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <display/Display.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/DisplayPump.h"
#include "support/MessagePump.h"
#include "support/Xvfb.h"

namespace {

using VRQTest::Xvfb;

LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class X11MaximizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
    ASSERT_TRUE(display::installX11(server_.name().c_str()));
    observer_ = XOpenDisplay(server_.name().c_str());
    ASSERT_NE(nullptr, observer_);
    WNDCLASSW wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = L"X11Maximize";
    RegisterClassW(&wc);
    state_ = XInternAtom(observer_, "_NET_WM_STATE", False);
    maximized_[0] = XInternAtom(observer_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    maximized_[1] = XInternAtom(observer_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  }
  void TearDown() override {
    if (top_ && IsWindow(top_)) DestroyWindow(top_);
    VRQTest::pumpUntilIdle();
    if (observer_ && manager_) XDestroyWindow(observer_, manager_);
    if (observer_) XCloseDisplay(observer_);
    display::uninstall();
  }

  // A skinned frame's style: a popup without the manager's decorations.
  HWND create(int x, int y, int width, int height) {
    top_ = CreateWindowExW(0, L"X11Maximize", L"maximize-me", WS_POPUP | WS_THICKFRAME, x, y, width, height, nullptr,
                           nullptr, nullptr, nullptr);
    return top_;
  }
  // The X window of the shown top-level window, found by its title.
  ::Window xwindowOf(const char* title) {
    ::Window found = 0;
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(observer_, DefaultRootWindow(observer_), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      if (XFetchName(observer_, children[i], &name) && name && std::string(name) == title) found = children[i];
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }
  // The window made at 40,50, 300 x 400 and shown with `command`: its X window.
  ::Window showAndFind(int command) {
    create(40, 50, 300, 400);
    ShowWindow(top_, command);
    VRQTest::pumpUntilIdle();
    display::sync();
    return xwindowOf("maximize-me");
  }
  // A window manager names its check window on the root; none is named when
  // `runs` is false.
  void pretendAWindowManager(bool runs) {
    const Atom check = XInternAtom(observer_, "_NET_SUPPORTING_WM_CHECK", False);
    ::Window root = DefaultRootWindow(observer_);
    if (runs) {
      if (manager_ == 0) manager_ = XCreateSimpleWindow(observer_, root, 0, 0, 1, 1, 0, 0, 0);
      XChangeProperty(observer_, root, check, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&manager_), 1);
    } else {
      XDeleteProperty(observer_, root, check);
    }
    XSync(observer_, False);
  }
  bool saysMaximized(::Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int found = 0;
    if (XGetWindowProperty(observer_, w, state_, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_ATOM) {
      const Atom* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i) found += atoms[i] == maximized_[0] || atoms[i] == maximized_[1];
    }
    if (data) XFree(data);
    return found == 2;
  }
  RECT normalRect() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(top_, &placement);
    return placement.rcNormalPosition;
  }

  Xvfb server_;
  Display* observer_ = nullptr;
  HWND top_ = nullptr;
  ::Window manager_ = 0;
  Atom state_ = 0;
  Atom maximized_[2] = {0, 0};
};

TEST_F(X11MaximizeTest, AWindowShownMaximisedIsMappedMaximised) {
  HWND top = create(40, 50, 300, 400);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(top, &placement);
  placement.showCmd = SW_SHOWMAXIMIZED;
  SetWindowPlacement(top, &placement);
  VRQTest::pumpUntilIdle();
  display::sync();
  const ::Window xwindow = xwindowOf("maximize-me");
  ASSERT_NE(0u, xwindow);
  EXPECT_TRUE(saysMaximized(xwindow)) << "the window manager is not told the window is maximised";
  ShowWindow(top, SW_RESTORE);
  VRQTest::pumpUntilIdle();
  display::sync();
  EXPECT_EQ(40, normalRect().left);
  EXPECT_EQ(50, normalRect().top);
}

// The window manager resizes the window to the screen first and only then
// says it maximised it, as openbox does.
TEST_F(X11MaximizeTest, AWindowTheManagerMaximisesIsMaximisedWithItsNormalPlaceKept) {
  const ::Window xwindow = showAndFind(SW_SHOWNORMAL);
  HWND top = top_;
  ASSERT_NE(0u, xwindow);
  XMoveResizeWindow(observer_, xwindow, 0, 0, DisplayWidth(observer_, 0), DisplayHeight(observer_, 0));
  XSync(observer_, False);
  ASSERT_TRUE(VRQTest::pumpSyncedUntil([top] {
    RECT r;
    GetWindowRect(top, &r);
    return r.left == 0 && r.top == 0;
  })) << "the manager's new size did not reach the window";
  XChangeProperty(observer_, xwindow, state_, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(maximized_), 2);
  XSync(observer_, False);
  ASSERT_TRUE(VRQTest::pumpSyncedUntil([top] { return IsZoomed(top) != FALSE; }))
      << "the manager's maximised state was not taken";
  const RECT normal = normalRect();
  EXPECT_EQ((std::vector<LONG>{40, 50, 340, 450}), (std::vector<LONG>{normal.left, normal.top, normal.right, normal.bottom}));

  // Restored by the manager: the window is normal again.
  XDeleteProperty(observer_, xwindow, state_);
  XSync(observer_, False);
  EXPECT_TRUE(VRQTest::pumpSyncedUntil([top] { return !IsZoomed(top); })) << "the manager's restore was not taken";
}

// With no task bar or icon on a bare screen, a minimised window would be
// lost off the screen; a screen whose window manager names itself on the
// root leaves the minimised state to that manager.
TEST_F(X11MaximizeTest, AWindowMinimisedComesBackOnlyWhereNoWindowManagerRuns) {
  for (const bool managed : {false, true}) {
    SCOPED_TRACE(managed ? "with a window manager" : "on a bare screen");
    pretendAWindowManager(managed);
    HWND top = create(40, 50, 300, 400);
    ShowWindow(top, SW_SHOWMINIMIZED);
    if (!managed) {
      ASSERT_TRUE(VRQTest::pumpSyncedUntil([top] { return !IsIconic(top); }))
          << "the minimised window stayed off the screen";
      RECT shown;
      GetWindowRect(top, &shown);
      EXPECT_EQ((std::vector<LONG>{40, 50, 340, 450}), (std::vector<LONG>{shown.left, shown.top, shown.right, shown.bottom}));
    } else {
      VRQTest::pumpUntilIdle();
      display::sync();
      VRQTest::pumpUntilIdle();
      EXPECT_TRUE(IsIconic(top)) << "the screen restored a window its manager keeps";
    }
    DestroyWindow(top);
    top_ = nullptr;
  }
}

// Under a window manager a window that first shows minimised is the
// manager's icon of the window at its normal place and size, never the
// system's parking place off the screen; shown again by the manager (its
// task bar, Alt+Tab), it is restored there.
TEST_F(X11MaximizeTest, AWindowMinimisedUnderAWindowManagerKeepsItsPlaceAndComesBackWhenTheManagerShowsIt) {
  pretendAWindowManager(true);
  const ::Window xwindow = showAndFind(SW_SHOWMINIMIZED);
  HWND top = top_;
  ASSERT_NE(0u, xwindow);
  ::Window root = DefaultRootWindow(observer_);
  ::Window child = 0;
  int x = 0, y = 0;
  XTranslateCoordinates(observer_, xwindow, root, 0, 0, &x, &y, &child);
  XWindowAttributes attributes{};
  XGetWindowAttributes(observer_, xwindow, &attributes);
  EXPECT_EQ((std::vector<int>{40, 50, 300, 400}), (std::vector<int>{x, y, attributes.width, attributes.height}))
      << "the minimised window is not where its icon would give it back";
  XWMHints* hints = XGetWMHints(observer_, xwindow);
  ASSERT_NE(nullptr, hints);
  EXPECT_TRUE((hints->flags & StateHint) && hints->initial_state == IconicState)
      << "the window manager is not told the window starts as an icon";
  XFree(hints);
  EXPECT_TRUE(IsIconic(top));

  // The manager shows it again: it says so in the window's WM_STATE.
  const Atom wmState = XInternAtom(observer_, "WM_STATE", False);
  long normal[2] = {NormalState, 0};
  XChangeProperty(observer_, xwindow, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(normal),
                  2);
  XSync(observer_, False);
  ASSERT_TRUE(VRQTest::pumpSyncedUntil([top] { return !IsIconic(top); }))
      << "the window shown by its manager stayed minimised";
  RECT shown;
  GetWindowRect(top, &shown);
  EXPECT_EQ((std::vector<LONG>{40, 50, 340, 450}), (std::vector<LONG>{shown.left, shown.top, shown.right, shown.bottom}));
  pretendAWindowManager(false);
}

}  // namespace
