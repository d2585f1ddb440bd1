// Window titles as window managers and task lists read them from the X
// server: the UTF-8 name the desktop standards ask for, and a WM_NAME that
// an older reader decodes without garbling it.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <display/Display.h>
#include <windows.h>

#include <string>

#include "support/MessagePump.h"
#include "support/X11Screen.h"

namespace {

using X11Display = VRQTest::X11ScreenTest;

// The named property of a window as its type's name and its bytes.
struct Property {
  std::string type;
  std::string bytes;
};

// A property the window lacks comes back from the server as type None with a Success status, so
// both strings stay empty and a comparison with an expected type name fails plainly.
Property propertyOf(Display* observer, ::Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Property p;
  // The length 1024 counts 32-bit units, so one call fetches up to 4096 bytes, far more than the
  // titles here need.
  if (XGetWindowProperty(observer, w, XInternAtom(observer, name, False), 0, 1024, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      type != 0) {
    char* typeName = XGetAtomName(observer, type);
    p.type = typeName;
    XFree(typeName);
    // The count is in items of the property's format, which equals bytes only when the format is
    // 8. With another format the type is still reported and the bytes stay empty.
    if (format == 8) p.bytes.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return p;
}

::Window onlyTopLevel(Display* observer) {
  ::Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(observer, DefaultRootWindow(observer), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    XGetWindowAttributes(observer, children[i], &a);
    // Override-redirect windows are passed over because window managers leave them alone.
    // XQueryTree lists children from bottom to top, so with several matches the topmost would win.
    if (a.map_state == IsViewable && !a.override_redirect) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

TEST_F(X11Display, TitlesReachWindowManagersAsUtf8AndAsAPlainName) {
  Display* observer = XOpenDisplay(server_.name().c_str());
  ASSERT_NE(nullptr, observer);

  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"X11Title";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, L"X11Title", L"Pr\u00e9f\u00e9rences", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 20,
                             30, 200, 90, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, top);
  VRQTest::pumpUntilIdle();
  display::sync();
  XSync(observer, False);
  ::Window xw = onlyTopLevel(observer);
  // Gives the window up to 100 rounds of at most 100 ms each, about ten seconds, to become
  // viewable. The id found is then used for each title below.
  for (int i = 0; i < 100 && xw == 0; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    VRQTest::pumpUntilIdle();
    display::sync();
    XSync(observer, False);
    xw = onlyTopLevel(observer);
  }
  ASSERT_NE(0u, xw);

  struct Case {
    const wchar_t* title;
    const char* utf8;
    const char* latin1;  // WM_NAME as ICCCM's STRING: Latin-1
  };
  // U+00E9 is the two bytes C3 A9 in UTF-8 but the single byte E9 in Latin-1. The dash and the two
  // ideographs have no Latin-1 code, so each becomes one question mark. The literals are split
  // before the f because a hex escape would take it as another digit. The last title is shorter
  // than the one before, so leftover bytes would show.
  const Case cases[] = {
      {L"Pr\u00e9f\u00e9rences", "Pr\xc3\xa9""f\xc3\xa9rences", "Pr\xe9""f\xe9rences"},
      {L"Profile \u2013 \u65e5\u672c", "Profile \xe2\x80\x93 \xe6\x97\xa5\xe6\x9c\xac", "Profile ? ??"},
      {L"Plain", "Plain", "Plain"},
  };
  for (const Case& c : cases) {
    SetWindowTextW(top, c.title);
    VRQTest::pumpUntilIdle();
    display::sync();
    XSync(observer, False);
    const Property net = propertyOf(observer, xw, "_NET_WM_NAME");
    EXPECT_EQ("UTF8_STRING", net.type) << c.utf8;
    EXPECT_EQ(c.utf8, net.bytes);
    const Property netIcon = propertyOf(observer, xw, "_NET_WM_ICON_NAME");
    EXPECT_EQ(c.utf8, netIcon.bytes);
    const Property name = propertyOf(observer, xw, "WM_NAME");
    EXPECT_EQ("STRING", name.type) << c.utf8;
    EXPECT_EQ(c.latin1, name.bytes);
    EXPECT_EQ(c.latin1, propertyOf(observer, xw, "WM_ICON_NAME").bytes);
  }

  XCloseDisplay(observer);
  DestroyWindow(top);
  VRQTest::pumpUntilIdle();
}

}  // namespace
