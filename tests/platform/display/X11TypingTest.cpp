// Text typed on the X11 screen reaches the controls as the characters the
// keyboard makes: a key of the layout beyond ASCII ("ü") and a dead key
// followed by its letter, into an edit and into a password field alike.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <controls/Controls.h>
#include <display/Display.h>
#include <windows.h>

#include <clocale>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/MessagePump.h"
#include "support/WindowTexts.h"
#include "support/X11CloseRequest.h"
#include "support/X11Screen.h"
#include "support/X11SpareKey.h"

namespace {

using X11Typing = VRQTest::X11ScreenTest;

void tap(Display* observer, KeyCode code, bool shift = false) {
  const KeyCode shiftCode = XKeysymToKeycode(observer, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(observer, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(observer, code, True, CurrentTime);
  XTestFakeKeyEvent(observer, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(observer, shiftCode, False, CurrentTime);
  XSync(observer, False);
}

void tapKey(Display* observer, KeySym sym, bool shift = false) { tap(observer, XKeysymToKeycode(observer, sym), shift); }

// As the program runs: its text is UTF-8 from before the screen is put on
// the server until after it is taken off.
class X11TypingUtf8 : public VRQTest::X11ScreenTest {
 protected:
  void SetUp() override {
    previousLocale_ = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    X11ScreenTest::SetUp();
  }
  void TearDown() override {
    X11ScreenTest::TearDown();
    std::setlocale(LC_CTYPE, previousLocale_.c_str());
  }

 private:
  std::string previousLocale_;
};

TEST_F(X11TypingUtf8, NonAsciiKeysAndDeadKeysTypeTheirCharactersIntoAnEditAndAPasswordField) {
  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  int event, error, major, minor;
  ASSERT_TRUE(XTestQueryExtension(observer, &event, &error, &major, &minor));

  controls::registerClasses();
  HWND frame = CreateWindowExW(0, L"STATIC", L"typing", WS_POPUP | WS_VISIBLE, 40, 40, 240, 80, nullptr, nullptr,
                               nullptr, nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24, frame, nullptr,
                              nullptr, nullptr);
  HWND password = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_PASSWORD, 10, 44, 200,
                                  24, frame, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame && edit && password);
  SetForegroundWindow(frame);
  SetFocus(edit);
  VRQTest::pumpUntilIdle();
  // The keys go where the pointer is: no window manager gives the focus.
  XTestFakeMotionEvent(observer, DefaultScreen(observer), 100, 60, CurrentTime);
  XSync(observer, False);

  const KeyCode umlaut = VRQTest::mapSpareKeycode(observer, XK_udiaeresis);
  const KeyCode deadDiaeresis = VRQTest::mapSpareKeycode(observer, XK_dead_diaeresis);
  ASSERT_TRUE(umlaut != 0 && deadDiaeresis != 0 && umlaut != deadDiaeresis) << "no keycode left to map";

  // "Büro": a key of its own for "ü".
  tapKey(observer, XK_b, true);
  tap(observer, umlaut);
  tapKey(observer, XK_r);
  tapKey(observer, XK_o);
  EXPECT_TRUE(VRQTest::pumpUntil([&] { return VRQTest::windowText(edit).size() >= 4; }));
  EXPECT_EQ(L"B\u00fcro", VRQTest::windowText(edit));

  // A password with "ü" and "ä", the second by the dead key and its letter.
  SetFocus(password);
  VRQTest::pumpUntilIdle();
  tapKey(observer, XK_p);
  tap(observer, umlaut);
  tap(observer, deadDiaeresis);
  tapKey(observer, XK_a);
  tapKey(observer, XK_1);
  EXPECT_TRUE(VRQTest::pumpUntil([&] { return VRQTest::windowText(password).size() >= 4; }));
  EXPECT_EQ(L"p\u00fc\u00e41", VRQTest::windowText(password));

  DestroyWindow(frame);
  XCloseDisplay(observer);
  VRQTest::pumpUntilIdle();
}

// Alt pressed in a window of ours and released where no window of ours hears
// it (the window it was pressed in closed under it, as Alt+F4 does): the
// letters typed next are letters, not menu keys, and Alt reads as up.
TEST_F(X11Typing, AnAltReleasedWhereNoWindowOfOursHearsItDoesNotTurnLettersIntoMenuKeys) {
  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  int event, error, major, minor;
  ASSERT_TRUE(XTestQueryExtension(observer, &event, &error, &major, &minor));

  controls::registerClasses();
  HWND frame = CreateWindowExW(0, L"STATIC", L"typing", WS_POPUP | WS_VISIBLE, 40, 40, 240, 80, nullptr, nullptr,
                               nullptr, nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24, frame, nullptr,
                              nullptr, nullptr);
  ASSERT_TRUE(frame && edit);
  SetForegroundWindow(frame);
  SetFocus(edit);
  VRQTest::pumpUntilIdle();
  // The keys go where the pointer is.
  XSetInputFocus(observer, PointerRoot, RevertToPointerRoot, CurrentTime);
  XTestFakeMotionEvent(observer, DefaultScreen(observer), 100, 60, CurrentTime);
  const KeyCode alt = XKeysymToKeycode(observer, XK_Alt_L);
  XTestFakeKeyEvent(observer, alt, True, CurrentTime);
  XSync(observer, False);
  ASSERT_TRUE(VRQTest::pumpUntil([] { return (GetAsyncKeyState(VK_MENU) & 0x8000) != 0; }))
      << "the Alt press never came";
  // Released over the bare screen, where no window of ours is.
  XTestFakeMotionEvent(observer, DefaultScreen(observer), 600, 500, CurrentTime);
  XTestFakeKeyEvent(observer, alt, False, CurrentTime);
  XTestFakeMotionEvent(observer, DefaultScreen(observer), 100, 60, CurrentTime);
  XSync(observer, False);

  tapKey(observer, XK_x);
  tapKey(observer, XK_y);
  EXPECT_TRUE(VRQTest::pumpUntil([&] { return VRQTest::windowText(edit).size() >= 2; }));
  EXPECT_EQ(L"xy", VRQTest::windowText(edit));
  EXPECT_EQ(0, GetKeyState(VK_MENU) & 0x8000);

  DestroyWindow(frame);
  XCloseDisplay(observer);
  VRQTest::pumpUntilIdle();
}

// The keys each window heard, in order.
struct HeardKey {
  HWND window;
  UINT message;
  WPARAM key;
  bool operator==(const HeardKey& o) const { return window == o.window && message == o.message && key == o.key; }
};
void PrintTo(const HeardKey& k, std::ostream* os) {
  *os << "{" << k.window << " " << std::hex << k.message << " " << k.key << std::dec << "}";
}
std::vector<HeardKey> g_heard;

LRESULT CALLBACK hearingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_KEYDOWN && message <= WM_SYSKEYUP && message != WM_CHAR && message != WM_SYSCHAR)
    g_heard.push_back({hwnd, message, wParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

::Window namedWindow(Display* observer, const char* title) {
  ::Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(observer, DefaultRootWindow(observer), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(observer, children[i], &name) && name) {
      if (std::string(name) == title) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

// Alt+F4 under a window manager: the manager keeps the F4 for itself and
// asks the window to close, after the Alt press and release in the
// server's order. The keys reach the window they were pressed in before it
// closes; none of them reaches the window that has the keyboard after it
// (whose menu bar would take a lone Alt press and release for its own).
TEST_F(X11Typing, AWindowManagersCloseComesAfterTheKeysPressedBeforeIt) {
  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);
  int event, error, major, minor;
  ASSERT_TRUE(XTestQueryExtension(observer, &event, &error, &major, &minor));

  WNDCLASSW wc{};
  wc.lpfnWndProc = hearingProc;
  wc.lpszClassName = L"X11Hearing";
  RegisterClassW(&wc);
  HWND main = CreateWindowExW(0, L"X11Hearing", L"main", WS_POPUP | WS_VISIBLE, 40, 40, 240, 80, nullptr, nullptr,
                              nullptr, nullptr);
  HWND room = CreateWindowExW(0, L"X11Hearing", L"room", WS_POPUP | WS_VISIBLE, 300, 200, 200, 120, main, nullptr,
                              nullptr, nullptr);
  ASSERT_TRUE(main && room);
  SetForegroundWindow(room);
  SetFocus(room);
  VRQTest::pumpUntilIdle();
  display::sync();
  const ::Window roomWindow = namedWindow(observer, "room");
  ASSERT_NE(0u, roomWindow);
  // The keys go where the pointer is: over the room.
  XSetInputFocus(observer, PointerRoot, RevertToPointerRoot, CurrentTime);
  XTestFakeMotionEvent(observer, DefaultScreen(observer), 400, 260, CurrentTime);
  XSync(observer, False);
  VRQTest::pumpUntilIdle();
  g_heard.clear();

  // All on the server before the client reads any of it.
  const KeyCode alt = XKeysymToKeycode(observer, XK_Alt_L);
  XTestFakeKeyEvent(observer, alt, True, CurrentTime);
  XTestFakeKeyEvent(observer, alt, False, CurrentTime);
  VRQTest::sendCloseRequest(observer, roomWindow);
  XSync(observer, False);
  ASSERT_TRUE(VRQTest::pumpUntil([&] { return !IsWindow(room); })) << "the close request never closed the room";
  VRQTest::pumpUntilIdle();
  const std::vector<HeardKey> expected{{room, WM_SYSKEYDOWN, VK_MENU}, {room, WM_SYSKEYUP, VK_MENU}};
  EXPECT_EQ(expected, g_heard) << "the room heard its keys, the main window none";

  DestroyWindow(main);
  XCloseDisplay(observer);
  VRQTest::pumpUntilIdle();
}

}  // namespace
