// Windows shown through the X11 screen on a private Xvfb server: the pixels
// painted into a window with a child come back from the X server.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <display/Display.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/MessagePump.h"
#include "support/X11CloseRequest.h"
#include "support/X11Screen.h"
#include "support/Xvfb.h"

namespace {

using VRQTest::Xvfb;
using X11Display = VRQTest::X11ScreenTest;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

UINT g_lastClick = 0;
LPARAM g_clickAt = 0;

LRESULT CALLBACK paintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN) {
    g_lastClick = msg;
    g_clickAt = lParam;
  }
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(GetParent(hwnd) ? kBlue : kRed);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The X window mapped on the server with its corner at a place, as another
// program sees it; 0 for none.
::Window viewableAt(Display* observer, int x, int y) {
  ::Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(observer, DefaultRootWindow(observer), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    XGetWindowAttributes(observer, children[i], &a);
    if (a.x == x && a.y == y && a.map_state == IsViewable) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

TEST_F(X11Display, WindowPixelsReachTheXServer) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = paintProc;
  wc.lpszClassName = L"X11Smoke";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, L"X11Smoke", L"smoke", WS_POPUP | WS_VISIBLE, 20, 30, 120, 90, nullptr, nullptr,
                             nullptr, nullptr);
  HWND child = CreateWindowExW(0, L"X11Smoke", L"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(nullptr, child);
  VRQTest::pumpUntilIdle();
  display::sync();

  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  XImage* image = XGetImage(observer, DefaultRootWindow(observer), 20, 30, 120, 90, AllPlanes, ZPixmap);
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(0xFF0000ul, XGetPixel(image, 5, 5) & 0xFFFFFF) << "the parent's red";
  EXPECT_EQ(0x0000FFul, XGetPixel(image, 15, 15) & 0xFFFFFF) << "the child's blue, at its place";
  EXPECT_EQ(0xFF0000ul, XGetPixel(image, 60, 60) & 0xFFFFFF);
  XDestroyImage(image);

  // Events from the server come back as input and as close requests.
  const ::Window xwindow = viewableAt(observer, 20, 30);
  ASSERT_NE(0u, xwindow);
  XEvent press{};
  press.xbutton.type = ButtonPress;
  press.xbutton.window = xwindow;
  press.xbutton.button = Button1;
  press.xbutton.x = 70;
  press.xbutton.y = 50;
  press.xbutton.x_root = 90;
  press.xbutton.y_root = 80;
  XSendEvent(observer, xwindow, False, ButtonPressMask, &press);
  XSync(observer, False);
  EXPECT_TRUE(VRQTest::pumpUntil([] { return g_lastClick == WM_LBUTTONDOWN; }));
  EXPECT_EQ(MAKELPARAM(70, 50), g_clickAt) << "client coordinates of the top-level window";

  VRQTest::sendCloseRequest(observer, xwindow);
  EXPECT_TRUE(VRQTest::pumpUntil([top] { return !IsWindow(top); })) << "the close request became WM_CLOSE";
  XCloseDisplay(observer);

  if (IsWindow(top)) DestroyWindow(top);
  VRQTest::pumpUntilIdle();
}

TEST(X11DisplayChoice, TheEnvironmentChoosesTheScreen) {
  const char* had = std::getenv("DISPLAY");
  std::string saved = had ? had : "";
  setenv("QUENBY_DISPLAY", "headless", 1);
  EXPECT_EQ(display::Kind::Headless, display::installFromEnvironment(true));
  setenv("QUENBY_DISPLAY", "x11", 1);
  setenv("DISPLAY", ":999", 1);
  EXPECT_EQ(display::Kind::Headless, display::installFromEnvironment(true)) << "no server there: headless";
  unsetenv("QUENBY_DISPLAY");
  EXPECT_EQ(display::Kind::Headless, display::installFromEnvironment(false)) << "tests stay headless";
  display::uninstall();
  if (had)
    setenv("DISPLAY", saved.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace

namespace {

// The screen's DC reads the X server's pixels: a window of another program,
// which the windows here know nothing of, shows in a copy from it beside our
// own window.
TEST_F(X11Display, TheScreenDcReadsWhatTheXServerShows) {
  Display* other = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, other);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = 0x00FF00;
  ::Window foreign = XCreateWindow(other, DefaultRootWindow(other), 200, 30, 50, 50, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapWindow(other, foreign);
  XClearWindow(other, foreign);
  XSync(other, False);

  WNDCLASSW wc{};
  wc.lpfnWndProc = paintProc;
  wc.lpszClassName = L"X11ScreenRead";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, L"X11ScreenRead", L"read", WS_POPUP | WS_VISIBLE, 20, 30, 120, 90, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(nullptr, top);
  VRQTest::pumpUntilIdle();
  display::sync();

  HDC display = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(display);
  HBITMAP bitmap = CreateCompatibleBitmap(display, 260, 60);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_TRUE(BitBlt(memory, 0, 0, 260, 60, display, 0, 30, SRCCOPY));
  EXPECT_EQ(kRed, GetPixel(memory, 30, 10) & 0xFFFFFF) << "our window";
  EXPECT_EQ(RGB(0, 255, 0), GetPixel(memory, 220, 20) & 0xFFFFFF) << "the other program's window";
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, display);

  XDestroyWindow(other, foreign);
  XCloseDisplay(other);
  DestroyWindow(top);
  VRQTest::pumpUntilIdle();
}

// A window the desktop shows behind another (one that opened behind a modal
// box) is behind it on a bare screen too, where X would stack the window
// mapped last on top: the pixels where they overlap are the front one's.
TEST_F(X11Display, AWindowShownBehindAnotherIsMappedBehindIt) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = paintProc;
  wc.lpszClassName = L"X11Behind";
  RegisterClassW(&wc);
  HWND front = CreateWindowExW(0, L"X11Behind", L"front", WS_POPUP | WS_VISIBLE, 20, 30, 120, 90, nullptr, nullptr,
                               nullptr, nullptr);
  VRQTest::pumpUntilIdle();
  display::sync();
  // Blue where its child paints: the child covers the whole window behind.
  HWND behind = CreateWindowExW(0, L"X11Behind", L"behind", WS_POPUP, 10, 20, 120, 90, nullptr, nullptr, nullptr,
                                nullptr);
  CreateWindowExW(0, L"X11Behind", L"", WS_CHILD | WS_VISIBLE, 0, 0, 120, 90, behind, nullptr, nullptr, nullptr);
  SetWindowPos(behind, front, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  VRQTest::pumpUntilIdle();
  display::sync();

  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  // The front window repaints what the mapping uncovered once the server
  // tells it.
  const auto pixel = [observer](int x, int y) {
    XImage* image = XGetImage(observer, DefaultRootWindow(observer), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = image != nullptr ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
    if (image != nullptr) XDestroyImage(image);
    return value;
  };
  for (int i = 0; i < 100 && pixel(60, 60) != 0xFF0000ul; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    VRQTest::pumpUntilIdle();
  }
  EXPECT_EQ(0xFF0000ul, pixel(60, 60)) << "where they overlap, the front window";
  EXPECT_EQ(0x0000FFul, pixel(15, 25)) << "the one behind shows where it is alone";
  XCloseDisplay(observer);
  DestroyWindow(behind);
  DestroyWindow(front);
  VRQTest::pumpUntilIdle();
}

// A shown window of no size (a fly-out of a window not laid out yet) puts
// nothing on the screen, where a window manager would give it the keyboard;
// it comes once it has a size, and goes again when it has none.
TEST_F(X11Display, AWindowOfNoSizeIsNotPutOnTheScreen) {
  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  WNDCLASSW wc{};
  wc.lpfnWndProc = paintProc;
  wc.lpszClassName = L"X11NoSize";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, L"X11NoSize", L"", WS_POPUP | WS_VISIBLE, 40, 50, 0, 0, nullptr, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(nullptr, top);
  VRQTest::pumpUntilIdle();
  display::sync();
  XSync(observer, False);
  EXPECT_EQ(0u, viewableAt(observer, 40, 50));

  SetWindowPos(top, nullptr, 40, 50, 30, 20, SWP_NOZORDER | SWP_NOACTIVATE);
  VRQTest::pumpUntilIdle();
  display::sync();
  XSync(observer, False);
  EXPECT_NE(0u, viewableAt(observer, 40, 50)) << "sized, it shows";

  SetWindowPos(top, nullptr, 40, 50, 0, 20, SWP_NOZORDER | SWP_NOACTIVATE);
  VRQTest::pumpUntilIdle();
  display::sync();
  XSync(observer, False);
  EXPECT_EQ(0u, viewableAt(observer, 40, 50)) << "no width again";

  XCloseDisplay(observer);
  DestroyWindow(top);
  VRQTest::pumpUntilIdle();
}

}  // namespace

namespace {

// A child popped out to the desktop as a floating panel of its own (a call's
// dial pad) is put on the screen with its own pixels, not as a black box, and
// leaves it when put back.
TEST_F(X11Display, AChildPoppedOutToTheDesktopShowsItsPixels) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = paintProc;
  wc.lpszClassName = L"X11PoppedOut";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, L"X11PoppedOut", L"home", WS_POPUP | WS_VISIBLE, 20, 30, 120, 90, nullptr, nullptr,
                             nullptr, nullptr);
  HWND pad = CreateWindowExW(0, L"X11PoppedOut", L"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(nullptr, pad);
  VRQTest::pumpUntilIdle();
  RECT screen;
  GetWindowRect(pad, &screen);
  SetParent(pad, nullptr);
  SetWindowLongW(pad, GWL_STYLE, static_cast<LONG>((GetWindowLongW(pad, GWL_STYLE) & ~WS_CHILD) | WS_POPUP));
  SetWindowLongW(pad, GWL_EXSTYLE, GetWindowLongW(pad, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  MoveWindow(pad, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top, TRUE);
  ShowWindow(pad, SW_SHOW);
  SetWindowPos(pad, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  VRQTest::pumpUntilIdle();
  display::sync();

  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  XImage* image = XGetImage(observer, DefaultRootWindow(observer), 20, 30, 120, 90, AllPlanes, ZPixmap);
  ASSERT_NE(nullptr, image);
  // Now a top-level window, it paints red as every top-level of the class.
  EXPECT_EQ(0xFF0000ul, XGetPixel(image, 25, 25) & 0xFFFFFF) << "the popped-out panel's own pixels";
  EXPECT_EQ(0xFF0000ul, XGetPixel(image, 60, 60) & 0xFFFFFF) << "the window it left";
  XDestroyImage(image);
  ASSERT_NE(0u, viewableAt(observer, screen.left, screen.top));

  // Put back in its window, it is a child again: nothing of it stays on the
  // screen as a window of its own.
  SetWindowLongW(pad, GWL_STYLE, static_cast<LONG>((GetWindowLongW(pad, GWL_STYLE) & ~WS_POPUP) | WS_CHILD));
  ShowWindow(pad, SW_HIDE);
  SetParent(pad, top);
  MoveWindow(pad, 10, 10, 40, 40, TRUE);
  VRQTest::pumpUntilIdle();
  display::sync();
  XSync(observer, False);
  EXPECT_EQ(0u, viewableAt(observer, screen.left, screen.top)) << "the panel put back stays on the screen";
  XCloseDisplay(observer);
  DestroyWindow(pad);
  DestroyWindow(top);
  VRQTest::pumpUntilIdle();
}

}  // namespace

namespace {

// Private servers started at the same moment, as parallel tests start them:
// each names a display of its own at its first start, and answers there.
TEST(Xvfb, ServersStartedTogetherEachGetADisplayOfTheirOwn) {
  constexpr int kServers = 6;
  std::vector<std::unique_ptr<Xvfb>> servers(kServers);
  std::vector<std::thread> starts;
  for (int i = 0; i < kServers; ++i) starts.emplace_back([&servers, i] { servers[i] = std::make_unique<Xvfb>("64x64x24"); });
  for (std::thread& start : starts) start.join();
  std::set<std::string> names;
  for (const auto& server : servers) {
    if (server->name().empty()) {
      ASSERT_NE(0, ::access("/usr/bin/Xvfb", X_OK)) << "an Xvfb that is installed did not start";
      GTEST_SKIP() << "Xvfb could not start here";
    }
    names.insert(server->name());
    Display* connection = XOpenDisplay(server->name().c_str());
    ASSERT_NE(nullptr, connection) << server->name() << " does not answer";
    XCloseDisplay(connection);
  }
  EXPECT_EQ(static_cast<std::size_t>(kServers), names.size());
}

}  // namespace
