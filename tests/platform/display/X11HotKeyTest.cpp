// Hot keys on the X11 screen: grabbed on the root window, so that a key
// pressed while any program has the focus comes back as WM_HOTKEY, and
// refused when another program holds the key.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <display/Display.h>
#include <windows.h>

#include <functional>

#include "support/MessagePump.h"
#include "support/X11Screen.h"

namespace {

using X11HotKey = VRQTest::X11ScreenTest;

LPARAM g_hotKey = 0;

LRESULT CALLBACK hotKeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HOTKEY && wParam == 5) g_hotKey = lParam;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool g_refused = false;
int noteError(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) g_refused = true;
  return 0;
}

// Whether another client may grab the key now.
bool otherClientCanGrab(Display* observer, KeySym sym, unsigned int mask) {
  g_refused = false;
  XErrorHandler previous = XSetErrorHandler(noteError);
  const KeyCode code = XKeysymToKeycode(observer, sym);
  XGrabKey(observer, code, mask, DefaultRootWindow(observer), False, GrabModeAsync, GrabModeAsync);
  XSync(observer, False);
  const bool grabbed = !g_refused;
  if (grabbed) XUngrabKey(observer, code, mask, DefaultRootWindow(observer));
  XSync(observer, False);
  XSetErrorHandler(previous);
  return grabbed;
}

void typeChord(Display* observer, std::initializer_list<KeySym> keys) {
  for (KeySym k : keys) XTestFakeKeyEvent(observer, XKeysymToKeycode(observer, k), True, CurrentTime);
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
    XTestFakeKeyEvent(observer, XKeysymToKeycode(observer, *it), False, CurrentTime);
  XSync(observer, False);
}

TEST_F(X11HotKey, AGrabbedKeyComesBackAsWmHotkeyAndIsRefusedWhenTaken) {
  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  int event, error, major, minor;
  ASSERT_TRUE(XTestQueryExtension(observer, &event, &error, &major, &minor));

  WNDCLASSW wc{};
  wc.lpfnWndProc = hotKeyProc;
  wc.lpszClassName = L"X11HotKey";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"X11HotKey", L"hot keys", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                nullptr);
  ASSERT_TRUE(RegisterHotKey(window, 5, MOD_CONTROL | MOD_SHIFT, 'R'));
  EXPECT_FALSE(otherClientCanGrab(observer, XK_r, ControlMask | ShiftMask)) << "the client holds the key";
  // With Caps Lock on, the key is still the hot key.
  EXPECT_FALSE(otherClientCanGrab(observer, XK_r, ControlMask | ShiftMask | LockMask));

  typeChord(observer, {XK_Control_L, XK_Shift_L, XK_r});
  EXPECT_TRUE(VRQTest::pumpUntil([] { return g_hotKey != 0; }));
  EXPECT_EQ(MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'R'), g_hotKey);

  ASSERT_TRUE(UnregisterHotKey(window, 5));
  EXPECT_TRUE(otherClientCanGrab(observer, XK_r, ControlMask | ShiftMask)) << "released";

  // Another program holds Ctrl+Alt+F9: the client cannot have it.
  const KeyCode f9 = XKeysymToKeycode(observer, XK_F9);
  XGrabKey(observer, f9, ControlMask | Mod1Mask, DefaultRootWindow(observer), False, GrabModeAsync, GrabModeAsync);
  XSync(observer, False);
  EXPECT_FALSE(RegisterHotKey(window, 6, MOD_CONTROL | MOD_ALT, VK_F9));
  EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED), GetLastError());

  DestroyWindow(window);
  XCloseDisplay(observer);
  VRQTest::pumpUntilIdle();
}

}  // namespace
