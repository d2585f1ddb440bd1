// Owned and fixed-size windows as the X server and a window manager see
// them: an owned window above its owner on a bare screen, and the size hints
// and offered functions of a dialog that cannot be sized.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <display/Display.h>
#include <string>
#include <vector>
#include <windows.h>

#include "support/MessagePump.h"
#include "support/X11Screen.h"

namespace {

using X11Display = VRQTest::X11ScreenTest;

LRESULT CALLBACK colourProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(GetWindow(hwnd, GW_OWNER) ? RGB(0, 0, 255) : RGB(255, 0, 0));
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void registerClass(const wchar_t* name) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = colourProc;
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

unsigned long pixel(Display* observer, int x, int y) {
  XImage* image = XGetImage(observer, DefaultRootWindow(observer), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long value = image != nullptr ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
  if (image != nullptr) XDestroyImage(image);
  return value;
}

// The mapped top-level X window whose name is `title`; 0 for none.
::Window named(Display* observer, const char* title) {
  ::Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(observer, DefaultRootWindow(observer), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(observer, children[i], &name) && name != nullptr) {
      if (std::string(name) == title) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

// An owned window the desktop lists behind its owner (a dialog opened while
// its owner was brought forward) stands above the owner on a bare screen,
// where the owner is blocked and the dialog is all a person can use; and it
// stays above when the owner is raised later.
TEST_F(X11Display, AnOwnedWindowIsMappedAndKeptAboveItsOwnerOnABareScreen) {
  registerClass(L"X11Owned");
  HWND owner = CreateWindowExW(0, L"X11Owned", L"owner", WS_POPUP | WS_VISIBLE, 20, 30, 160, 120, nullptr, nullptr,
                               nullptr, nullptr);
  VRQTest::pumpUntilIdle();
  display::sync();
  HWND owned = CreateWindowExW(0, L"X11Owned", L"owned", WS_POPUP, 60, 60, 80, 60, owner, nullptr, nullptr, nullptr);
  SetWindowPos(owned, owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  VRQTest::pumpUntilIdle();
  display::sync();

  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  const auto ownedShowsOnTop = [&] {
    for (int i = 0; i < 100 && pixel(observer, 100, 90) != 0x0000FFul; ++i) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      VRQTest::pumpUntilIdle();
    }
    return pixel(observer, 100, 90) == 0x0000FFul;
  };
  EXPECT_TRUE(ownedShowsOnTop()) << "where they overlap, the owned window";
  EXPECT_EQ(0xFF0000ul, pixel(observer, 30, 40)) << "the owner where it is alone";

  // The owner raised later by another client: the owned window comes back
  // above it.
  const ::Window ownerWindow = named(observer, "owner");
  ASSERT_NE(0u, ownerWindow);
  XRaiseWindow(observer, ownerWindow);
  XSync(observer, False);
  EXPECT_TRUE(ownedShowsOnTop()) << "after the owner's raise, the owned window";
  XCloseDisplay(observer);
  DestroyWindow(owned);
  DestroyWindow(owner);
  VRQTest::pumpUntilIdle();
}

// A dialog without a sizing border is of fixed size for a window manager:
// its least and most size are its size, and neither maximise nor minimise
// is offered, nor their buttons drawn; a sizable window with the boxes
// keeps them.
TEST_F(X11Display, AFixedSizeDialogIsFixedForTheWindowManager) {
  registerClass(L"X11Fixed");
  HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, L"X11Fixed", L"fixed",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 20, 30, 200, 120,
                                nullptr, nullptr, nullptr, nullptr);
  HWND sizable = CreateWindowExW(0, L"X11Fixed", L"sizable", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 240, 30, 200, 120,
                                 nullptr, nullptr, nullptr, nullptr);
  VRQTest::pumpUntilIdle();
  display::sync();
  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  const auto hintsOf = [observer](::Window w) {
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(observer, w, &hints, &supplied);
    return hints;
  };
  // The Motif hints' functions and decorations, -1 for one not given.
  struct Motif {
    long functions = -1, decorations = -1;
  };
  // Read as the convention has it: of its own type, in 32-bit items.
  const auto motifOf = [observer](::Window w) {
    const Atom motif = XInternAtom(observer, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Motif found;
    if (XGetWindowProperty(observer, w, motif, 0, 5, False, motif, &type, &format, &count, &after, &data) == Success &&
        type == motif && format == 32 && count >= 3) {
      const long* values = reinterpret_cast<const long*>(data);
      if (values[0] & 1) found.functions = values[1];
      if (values[0] & 2) found.decorations = values[2];
    }
    if (data) XFree(data);
    return found;
  };
  // The window's types, as EWMH has them: atoms in 32-bit items.
  const auto typesOf = [observer](::Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    if (XGetWindowProperty(observer, w, XInternAtom(observer, "_NET_WM_WINDOW_TYPE", False), 0, 8, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
      for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(observer, reinterpret_cast<const Atom*>(data)[i]);
        names.emplace_back(name ? name : "");
        if (name) XFree(name);
      }
    }
    if (data) XFree(data);
    return names;
  };
  const ::Window fixedWindow = named(observer, "fixed"), sizableWindow = named(observer, "sizable");
  ASSERT_NE(0u, fixedWindow);
  ASSERT_NE(0u, sizableWindow);
  RECT client;
  GetClientRect(dialog, &client);
  const XSizeHints fixed = hintsOf(fixedWindow);
  EXPECT_TRUE((fixed.flags & PMinSize) && (fixed.flags & PMaxSize));
  EXPECT_EQ(fixed.min_width, fixed.max_width);
  EXPECT_EQ(fixed.min_height, fixed.max_height);
  EXPECT_EQ(client.right, fixed.max_width);
  const long kResize = 2, kMinimize = 8, kMaximize = 16, kClose = 32;
  // Window managers that draw every button whatever the functions say
  // (openbox) leave out those the decorations leave out.
  const long kBorder = 2, kTitle = 8, kMinimizeButton = 32, kMaximizeButton = 64;
  const Motif fixedMotif = motifOf(fixedWindow);
  ASSERT_NE(-1, fixedMotif.functions);
  EXPECT_EQ(0, fixedMotif.functions & (kResize | kMinimize | kMaximize));
  EXPECT_EQ(kClose, fixedMotif.functions & kClose);
  ASSERT_NE(-1, fixedMotif.decorations) << "the buttons are left to the window manager";
  EXPECT_EQ(0, fixedMotif.decorations & (1 | kMinimizeButton | kMaximizeButton));
  EXPECT_EQ(kBorder | kTitle, fixedMotif.decorations & (kBorder | kTitle));

  // The fixed box is a dialog to window managers that frame by the type;
  // the sizable window is left to be a normal one.
  EXPECT_EQ(std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"}, typesOf(fixedWindow));
  EXPECT_TRUE(typesOf(sizableWindow).empty());

  EXPECT_EQ(0, hintsOf(sizableWindow).flags & PMaxSize);
  const Motif sizableMotif = motifOf(sizableWindow);
  EXPECT_EQ(kResize | kMinimize | kMaximize, sizableMotif.functions & (kResize | kMinimize | kMaximize));
  EXPECT_EQ(kMinimizeButton | kMaximizeButton, sizableMotif.decorations & (kMinimizeButton | kMaximizeButton));

  // Sized by the program, the fixed window's hints follow.
  SetWindowPos(dialog, nullptr, 0, 0, 260, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  VRQTest::pumpUntilIdle();
  display::sync();
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, hintsOf(fixedWindow).max_width);
  EXPECT_EQ(client.right, hintsOf(fixedWindow).min_width);

  XCloseDisplay(observer);
  DestroyWindow(sizable);
  DestroyWindow(dialog);
  VRQTest::pumpUntilIdle();
}

}  // namespace
