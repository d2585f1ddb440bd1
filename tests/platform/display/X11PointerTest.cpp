// A click on the X11 screen reaches the window the screen shows under the
// pointer. A captioned window's X window is its client area alone (the
// caption and frame are a window manager's to draw); with no manager
// running they are not on the screen at all, so a click there belongs to
// the window behind, which the person sees and points at.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <display/Display.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "support/DisplayPump.h"
#include "support/MessagePump.h"
#include "support/Xvfb.h"

namespace {

struct Press {
  HWND hwnd;
  UINT message;
};
std::vector<Press> g_presses;
// The windows that heard the mouse come and go, as a hover look does.
std::vector<HWND> g_moved, g_left;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      g_moved.push_back(hwnd);
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&track);
      return 0;
    }
    case WM_MOUSELEAVE:
      g_left.push_back(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      // A press on a caption would start moving the window; the press is
      // all the test looks at.
      g_presses.push_back(Press{hwnd, msg});
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT clientOnScreen(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class X11PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
    ASSERT_TRUE(display::installX11(server_.name().c_str()));
    observer_ = XOpenDisplay(server_.name().c_str());
    ASSERT_NE(nullptr, observer_);
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(observer_, &event, &error, &major, &minor));
    WNDCLASSW wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = L"X11Pointer";
    RegisterClassW(&wc);
    g_presses.clear();
    g_moved.clear();
    g_left.clear();
  }
  void TearDown() override {
    for (HWND w : {front_, back_})
      if (w && IsWindow(w)) DestroyWindow(w);
    VRQTest::pumpUntilIdle();
    if (observer_) XCloseDisplay(observer_);
    display::uninstall();
  }

  HWND captioned(const wchar_t* title, int x, int y, int width, int height) {
    HWND w = CreateWindowExW(0, L"X11Pointer", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height, nullptr,
                             nullptr, nullptr, nullptr);
    SetActiveWindow(w);
    return w;
  }

  void click(POINT at) {
    XTestFakeMotionEvent(observer_, DefaultScreen(observer_), at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(observer_, 1, True, CurrentTime);
    XTestFakeButtonEvent(observer_, 1, False, CurrentTime);
    XSync(observer_, False);
  }

  VRQTest::Xvfb server_;
  Display* observer_ = nullptr;
  HWND back_ = nullptr;
  HWND front_ = nullptr;
};

TEST_F(X11PointerTest, AClickGoesToTheWindowShownUnderThePointer) {
  // The front window overlaps the back one's client area with its caption.
  back_ = captioned(L"back", 0, 0, 320, 320);
  front_ = captioned(L"front", 60, 80, 200, 200);
  ASSERT_TRUE(back_ && front_);
  VRQTest::pumpUntilIdle();
  display::sync();
  RECT frontWindow;
  GetWindowRect(front_, &frontWindow);
  const RECT frontClient = clientOnScreen(front_);
  const RECT backClient = clientOnScreen(back_);

  struct Case {
    const char* where;
    POINT at;
    HWND expected;
  };
  const Case cases[] = {
      {"the front window's caption, not on the screen", POINT{frontClient.left + 20, frontWindow.top + 3}, back_},
      {"the front window's client area", POINT{frontClient.left + 20, frontClient.top + 20}, front_},
      {"the back window's client area beside the front one", POINT{backClient.left + 10, backClient.top + 10}, back_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(inside(backClient, c.at) || inside(frontClient, c.at));
    // Each click raises the window it activates: the front one comes forward again.
    SetActiveWindow(front_);
    VRQTest::pumpUntilIdle();
    display::sync();
    g_presses.clear();
    click(c.at);
    ASSERT_TRUE(VRQTest::pumpSyncedUntil([] { return !g_presses.empty(); })) << "the click reached no window";
    EXPECT_EQ(c.expected, g_presses.front().hwnd);
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), g_presses.front().message);
  }
  ASSERT_TRUE(inside(frontWindow, cases[0].at) && !inside(frontClient, cases[0].at));
}

// The pointer moved off the window to the bare desktop: no motion of the
// window reports it, the X server's leave does, and what showed the hover
// hears that the mouse left.
TEST_F(X11PointerTest, ThePointerGoneToTheDesktopEndsTheWindowsHover) {
  front_ = captioned(L"front", 60, 80, 200, 200);
  ASSERT_TRUE(front_);
  VRQTest::pumpUntilIdle();
  display::sync();
  const RECT client = clientOnScreen(front_);
  XTestFakeMotionEvent(observer_, DefaultScreen(observer_), client.left + 20, client.top + 20, CurrentTime);
  XSync(observer_, False);
  ASSERT_TRUE(VRQTest::pumpSyncedUntil([] { return !g_moved.empty(); })) << "the move reached no window";
  XTestFakeMotionEvent(observer_, DefaultScreen(observer_), client.right + 200, client.bottom + 200, CurrentTime);
  XSync(observer_, False);
  ASSERT_TRUE(VRQTest::pumpSyncedUntil([] { return !g_left.empty(); })) << "the window never heard that the mouse left";
  EXPECT_EQ(front_, g_left.front());
}

// A modal box can run before its owner is first shown (a warning at sign-in
// while the main window comes up): the owner, disabled under its box, must
// not cover it, or the person's click on the box reaches neither.
TEST_F(X11PointerTest, AnOwnerShownAfterItsBoxLeavesTheBoxInFront) {
  back_ = CreateWindowExW(0, L"X11Pointer", L"owner", WS_POPUP, 0, 0, 320, 320, nullptr, nullptr, nullptr, nullptr);
  front_ = CreateWindowExW(0, L"X11Pointer", L"box", WS_POPUP | WS_VISIBLE, 100, 100, 160, 100, back_, nullptr,
                           nullptr, nullptr);
  ASSERT_TRUE(back_ && front_);
  EnableWindow(back_, FALSE);
  SetActiveWindow(front_);
  VRQTest::pumpUntilIdle();
  display::sync();
  ShowWindow(back_, SW_SHOW);
  VRQTest::pumpUntilIdle();
  display::sync();

  const POINT overBoth{150, 150};
  ASSERT_TRUE(inside(clientOnScreen(back_), overBoth) && inside(clientOnScreen(front_), overBoth));
  click(overBoth);
  ASSERT_TRUE(VRQTest::pumpSyncedUntil([] { return !g_presses.empty(); })) << "the click reached no window";
  EXPECT_EQ(front_, g_presses.front().hwnd);
}

}  // namespace
