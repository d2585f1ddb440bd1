// The notification area on an X screen: the test plays the system tray (the
// owner of _NET_SYSTEM_TRAY_S0) on a private Xvfb server and sees the
// client's icon window asked to dock, kept back while no tray runs, docked
// again after the tray restarts, and its clicks come back to the icon's
// window.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <display/Display.h>
#include <win/tray.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "support/MessagePump.h"
#include "support/Xvfb.h"

namespace {

// Lies in the WM_APP range, which the system leaves to applications, so a message with this number
// in ownerProc is the icon's callback.
constexpr UINT kCallback = WM_APP + 3;
std::vector<LPARAM> g_clicks;

LRESULT CALLBACK ownerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The icon's callback carries the mouse message in lParam, so the order of the list is the order
  // of the presses and releases.
  if (msg == kCallback) g_clicks.push_back(lParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A minimal tray: owns the selection, announces itself and collects the
// dock requests it receives.
class FakeTray {
 public:
  // Only connects and interns the atoms: no selection is owned until start(), so a test can have
  // the object and still have no tray running.
  explicit FakeTray(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    root_ = DefaultRootWindow(display_);
    selection_ = XInternAtom(display_, "_NET_SYSTEM_TRAY_S0", False);
    opcode_ = XInternAtom(display_, "_NET_SYSTEM_TRAY_OPCODE", False);
  }
  ~FakeTray() {
    stop();
    XCloseDisplay(display_);
  }
  // The selection is taken before the MANAGER message goes out, so a client that reacts by asking
  // for the owner finds this window. The message goes to the root with StructureNotifyMask, which
  // reaches the clients that selected that mask there. Its data holds the time, the selection atom
  // and the owner window, in that order.
  void start() {
    window_ = XCreateSimpleWindow(display_, root_, 0, 0, 100, 24, 0, 0, 0);
    XSetSelectionOwner(display_, selection_, window_, CurrentTime);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = root_;
    e.xclient.message_type = XInternAtom(display_, "MANAGER", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = static_cast<long>(selection_);
    e.xclient.data.l[2] = static_cast<long>(window_);
    XSendEvent(display_, root_, False, StructureNotifyMask, &e);
    XSync(display_, False);
  }
  // Destroying the owner window makes the server drop the selection with it. Clearing window_ lets
  // the destructor call this again after an explicit stop, and lets start() make a new window.
  void stop() {
    if (!window_) return;
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    window_ = 0;
  }
  // The icon windows asked to dock so far.
  std::vector<::Window> dockRequests() {
    // The list is never cleared, so it counts requests across restarts: one after the first
    // docking, two after the second. Opcode 0 is the request to dock, with the icon window in the
    // third data item. No event mask is selected on the tray window; client messages sent to it
    // with an empty mask still reach the client that created it.
    XSync(display_, False);
    while (XPending(display_)) {
      XEvent e;
      XNextEvent(display_, &e);
      if (e.type == ClientMessage && e.xclient.message_type == opcode_ && e.xclient.data.l[1] == 0)
        requests_.push_back(static_cast<::Window>(e.xclient.data.l[2]));
    }
    return requests_;
  }
  // Sends a press and then a release straight to the icon window, so neither the real pointer nor
  // the icon's place on the screen matters.
  void click(::Window icon, unsigned button) {
    for (int type : {ButtonPress, ButtonRelease}) {
      XEvent e{};
      e.xbutton.type = type;
      e.xbutton.window = icon;
      e.xbutton.button = button;
      e.xbutton.x_root = 40;
      e.xbutton.y_root = 12;
      XSendEvent(display_, icon, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XSync(display_, False);
  }

 private:
  Display* display_;
  ::Window root_ = 0;
  ::Window window_ = 0;
  Atom selection_ = 0;
  Atom opcode_ = 0;
  std::vector<::Window> requests_;
};

TEST(X11Tray, TheIconDocksIntoTheTrayThatRunsAndAgainAfterItRestarts) {
  VRQTest::Xvfb server;
  if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 tray is not tried";
  win::testing::ResetTray();
  g_clicks.clear();
  // Declared after the server, so it is destroyed first and closes its connection while the server
  // object still exists.
  FakeTray tray(server.name());
  ASSERT_TRUE(display::installX11(server.name().c_str()));
  WNDCLASSW wc{};
  wc.lpfnWndProc = ownerProc;
  wc.lpszClassName = L"X11TrayOwner";
  RegisterClassW(&wc);
  HWND owner = CreateWindowExW(0, L"X11TrayOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);

  NOTIFYICONDATAW d{};
  d.cbSize = sizeof d;
  d.hWnd = owner;
  d.uID = 1;
  d.uFlags = NIF_MESSAGE | NIF_TIP;
  d.uCallbackMessage = kCallback;
  wcscpy(d.szTip, L"Status: Available");
  // Adding succeeds even with no tray to show the icon; the record then holds it as not shown.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
  EXPECT_FALSE(win::testing::TrayRecord()[0].shown) << "no tray runs yet: the icon is kept";
  EXPECT_TRUE(tray.dockRequests().empty());

  tray.start();
  ASSERT_TRUE(VRQTest::pumpUntil([] { return win::testing::TrayRecord()[0].shown; }))
      << "the tray's announcement docks it";
  // The request arrives on the tray's own connection, so it is waited for separately from the
  // shown flag.
  ASSERT_TRUE(VRQTest::pumpUntil([&] { return tray.dockRequests().size() == 1; }));
  tray.click(tray.dockRequests()[0], Button3);
  ASSERT_TRUE(VRQTest::pumpUntil([] { return g_clicks.size() == 2; }));
  EXPECT_EQ(static_cast<LPARAM>(WM_RBUTTONDOWN), g_clicks[0]);
  EXPECT_EQ(static_cast<LPARAM>(WM_RBUTTONUP), g_clicks[1]);

  tray.stop();
  // The client learns of the loss only by handling events, so the record has to be seen empty
  // before the modify below can be expected to fail.
  ASSERT_TRUE(VRQTest::pumpUntil([] { return win::testing::TrayRecord().empty(); }))
      << "a tray that went away forgot it";
  d.uFlags = NIF_TIP;
  EXPECT_EQ(FALSE, Shell_NotifyIconW(NIM_MODIFY, &d));
  tray.start();
  // The failed modify left only NIF_TIP set. Without NIF_MESSAGE the callback number in the
  // structure would be ignored.
  d.uFlags = NIF_MESSAGE | NIF_TIP;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
  EXPECT_TRUE(VRQTest::pumpUntil([&] { return tray.dockRequests().size() == 2; }))
      << "added again, it docks in the new tray";

  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &d));
  DestroyWindow(owner);
  VRQTest::pumpUntilIdle();
  display::uninstall();
  win::testing::ResetTray();
}

}  // namespace
