// What a window manager learns, as it is asked to map a window, about
// whether the window comes with the keyboard: a window shown without
// activation (a request's window while the person types elsewhere) carries
// _NET_WM_USER_TIME 0, which tells the manager not to focus it; a window
// shown active carries none, and the manager focuses it by its own rules.
// The test plays the window manager's part on a private Xvfb server: it
// redirects the maps and reads the window's properties at each request.

// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <display/Display.h>
#include <win/display.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/MessagePump.h"
#include "support/Xvfb.h"

namespace {

// The windows activated, in order.
std::vector<HWND> g_activated;

LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) g_activated.push_back(hwnd);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// What the manager read of a window whose map it was asked for.
constexpr long kNoUserTime = -1;

class X11FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
    // The manager's connection takes the root's redirect before the
    // program's windows exist.
    manager_ = XOpenDisplay(server_.name().c_str());
    ASSERT_NE(nullptr, manager_);
    XSelectInput(manager_, DefaultRootWindow(manager_), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(manager_, False);
    userTime_ = XInternAtom(manager_, "_NET_WM_USER_TIME", False);
    ASSERT_TRUE(display::installX11(server_.name().c_str()));
    WNDCLASSW wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = L"X11Focus";
    RegisterClassW(&wc);
  }
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) DestroyWindow(w);
    VRQTest::pumpUntilIdle();
    display::uninstall();
    if (manager_) XCloseDisplay(manager_);
  }

  HWND create(const wchar_t* title) { return create(title, 40 + 30 * static_cast<int>(windows_.size()), 50); }
  HWND create(const wchar_t* title, int x, int y) {
    HWND w = CreateWindowExW(0, L"X11Focus", title, WS_POPUP, x, y, 200, 120, nullptr, nullptr, nullptr, nullptr);
    windows_.push_back(w);
    return w;
  }

  // The program's pending changes shown, and every map it asked for granted:
  // the user time each requesting window carried then, in the order asked.
  std::vector<long> grantMaps() {
    VRQTest::pumpUntilIdle();
    display::sync();
    std::vector<long> asked;
    iconicAsked_.clear();
    unmapped_.clear();
    XSync(manager_, False);
    while (XPending(manager_) > 0) {
      XEvent e;
      XNextEvent(manager_, &e);
      if (e.type == UnmapNotify) unmapped_.push_back(e.xunmap.window);
      if (e.type != MapRequest) continue;
      asked.push_back(userTimeOf(e.xmaprequest.window));
      iconicAsked_.push_back(startsIconic(e.xmaprequest.window));
      // A window that starts as an icon stays unmapped, as its manager keeps it.
      if (!startsIconic(e.xmaprequest.window)) XMapWindow(manager_, e.xmaprequest.window);
    }
    XSync(manager_, False);
    VRQTest::pumpUntilIdle();
    return asked;
  }

  bool startsIconic(::Window w) {
    XWMHints* hints = XGetWMHints(manager_, w);
    const bool iconic = hints != nullptr && (hints->flags & StateHint) && hints->initial_state == IconicState;
    if (hints) XFree(hints);
    return iconic;
  }
  // The manager names its check window on the root, as a running one does.
  void nameTheManager() {
    const Atom check = XInternAtom(manager_, "_NET_SUPPORTING_WM_CHECK", False);
    checkWindow_ = XCreateSimpleWindow(manager_, DefaultRootWindow(manager_), 0, 0, 1, 1, 0, 0, 0);
    XChangeProperty(manager_, DefaultRootWindow(manager_), check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&checkWindow_), 1);
    XSync(manager_, False);
  }

  // The program's X window of that title, as the manager finds it.
  ::Window xwindowOf(const char* title) {
    ::Window root, parent, *children = nullptr, found = 0;
    unsigned count = 0;
    XQueryTree(manager_, DefaultRootWindow(manager_), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      if (XFetchName(manager_, children[i], &name) && name) {
        if (std::string(name) == title) found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }
  // The windows the program asked the manager to focus since the last call,
  // in the order asked.
  std::vector<::Window> focusRequests() {
    VRQTest::pumpUntilIdle();
    display::sync();
    XSync(manager_, False);
    const Atom active = XInternAtom(manager_, "_NET_ACTIVE_WINDOW", False);
    std::vector<::Window> asked;
    while (XPending(manager_) > 0) {
      XEvent e;
      XNextEvent(manager_, &e);
      if (e.type == ClientMessage && e.xclient.message_type == active) asked.push_back(e.xclient.window);
    }
    return asked;
  }

  // The X server gives the keyboard to `w` (as a window manager does), and
  // the program has followed once `expected` is its foreground window.
  void focusAndFollow(::Window w, HWND expected) {
    XSetInputFocus(manager_, w, RevertToParent, CurrentTime);
    XSync(manager_, False);
    for (int i = 0; i < 400 && GetForegroundWindow() != expected; ++i) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      VRQTest::pumpUntilIdle();
    }
  }

  long userTimeOf(::Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long time = kNoUserTime;
    if (XGetWindowProperty(manager_, w, userTime_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
      time = reinterpret_cast<const long*>(data)[0];
    if (data) XFree(data);
    return time;
  }

  VRQTest::Xvfb server_;
  Display* manager_ = nullptr;
  Atom userTime_ = 0;
  ::Window checkWindow_ = 0;
  std::vector<HWND> windows_;
  // Of the last grantMaps: whether each window asked for starts as an icon,
  // and the windows the manager heard were unmapped.
  std::vector<bool> iconicAsked_;
  std::vector<::Window> unmapped_;
};

// A window that must be moved and closed shows a caption of its own only
// where nothing gives it one: the bare screen, until a manager names itself.
TEST_F(X11FocusTest, TheScreenFramesCaptionsOnlyOnceAManagerRuns) {
  EXPECT_FALSE(win::ScreenFramesCaptions()) << "a bare screen";
  nameTheManager();
  EXPECT_TRUE(win::ScreenFramesCaptions()) << "under a window manager";
  display::uninstall();
  EXPECT_TRUE(win::ScreenFramesCaptions()) << "without a screen nothing is missed";
}

TEST_F(X11FocusTest, AWindowShownWithoutTheKeyboardAsksTheManagerNotToFocusIt) {
  HWND inUse = create(L"in use");
  ShowWindow(inUse, SW_SHOW);
  EXPECT_EQ(std::vector<long>{kNoUserTime}, grantMaps()) << "the window shown active told the manager to leave it";

  const struct {
    const char* what;
    int command;
    long expected;
  } cases[] = {
      {"shown without activation", SW_SHOWNOACTIVATE, 0},
      {"shown as it is", SW_SHOWNA, 0},
      {"shown active", SW_SHOW, kNoUserTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetForegroundWindow(inUse);
    HWND arriving = create(L"arriving");
    ShowWindow(arriving, c.command);
    EXPECT_EQ(std::vector<long>{c.expected}, grantMaps());
  }
}

// A window first shown unasked, hidden, and later shown by the person's own
// doing is focused then: its user time of 0 does not stay.
TEST_F(X11FocusTest, AWindowShownUnaskedAndLaterShownActiveIsFocusedThen) {
  HWND inUse = create(L"in use");
  ShowWindow(inUse, SW_SHOW);
  grantMaps();
  HWND request = create(L"request");
  ShowWindow(request, SW_SHOWNA);
  EXPECT_EQ(std::vector<long>{0}, grantMaps());
  ShowWindow(request, SW_HIDE);
  grantMaps();
  ShowWindow(request, SW_SHOW);
  EXPECT_EQ(std::vector<long>{kNoUserTime}, grantMaps());
  EXPECT_EQ(request, GetForegroundWindow());
}

// Under a window manager a window that starts minimised without the
// keyboard is the manager's icon; restored by the person, it is mapped
// again to be shown, and is focused then.
TEST_F(X11FocusTest, AWindowStartedAsAnIconUnaskedIsFocusedWhenThePersonRestoresIt) {
  nameTheManager();
  HWND inUse = create(L"in use");
  ShowWindow(inUse, SW_SHOW);
  grantMaps();
  HWND popup = create(L"popup");
  ShowWindow(popup, SW_SHOWMINNOACTIVE);
  EXPECT_EQ(std::vector<long>{0}, grantMaps());
  ShowWindow(popup, SW_RESTORE);
  EXPECT_EQ(std::vector<long>{kNoUserTime}, grantMaps());
}

// The manager moves the keyboard between the program's windows by its own
// choice: the program follows, and asks for nothing; asking for the window
// the manager has just focused would take the keyboard back from where the
// manager gives it next. A window the program brings to the front itself is
// asked for.
TEST_F(X11FocusTest, AWindowTheManagerFocusesIsNotAskedForAgain) {
  nameTheManager();
  HWND main = create(L"main");
  ShowWindow(main, SW_SHOW);
  grantMaps();
  HWND list = create(L"list");
  ShowWindow(list, SW_SHOW);
  grantMaps();
  const ::Window mainWindow = xwindowOf("main"), listWindow = xwindowOf("list");
  ASSERT_TRUE(mainWindow != 0 && listWindow != 0);
  focusRequests();

  for (HWND target : {main, list, main}) {
    focusAndFollow(target == main ? mainWindow : listWindow, target);
    EXPECT_EQ(target, GetForegroundWindow()) << "the program follows the manager";
    EXPECT_EQ(std::vector<::Window>{}, focusRequests()) << "the manager's own choice asked for again";
  }

  SetForegroundWindow(list);
  EXPECT_EQ(std::vector<::Window>{listWindow}, focusRequests()) << "brought to the front by the program";
}

// The keyboard given to the root or to PointerRoot (a window manager that
// has nothing left to focus, a list just hidden) tells the window under the
// pointer FocusIn with detail NotifyPointer: that window did not get the
// keyboard, and is not brought forward. The focus given to a window itself
// still is followed.
TEST_F(X11FocusTest, TheWindowUnderThePointerIsNotActivatedWhenTheFocusGoesToTheRoot) {
  HWND first = create(L"first", 20, 40), pointed = create(L"pointed", 320, 40), last = create(L"last", 20, 300);
  for (HWND w : {first, pointed, last}) ShowWindow(w, SW_SHOW);
  grantMaps();
  const ::Window firstWindow = xwindowOf("first"), lastWindow = xwindowOf("last");
  ASSERT_TRUE(firstWindow != 0 && lastWindow != 0 && xwindowOf("pointed") != 0);
  focusAndFollow(firstWindow, first);
  ASSERT_EQ(first, GetForegroundWindow());
  XWarpPointer(manager_, None, DefaultRootWindow(manager_), 0, 0, 0, 0, 420, 100);
  XSync(manager_, False);

  const struct {
    const char* what;
    ::Window focus;
    ::Window next;
    HWND nextHwnd;
  } cases[] = {
      {"the focus given to the root", DefaultRootWindow(manager_), lastWindow, last},
      {"the focus given to PointerRoot", PointerRoot, firstWindow, first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VRQTest::pumpUntilIdle();
    g_activated.clear();
    XSetInputFocus(manager_, c.focus, RevertToPointerRoot, CurrentTime);
    XSync(manager_, False);
    // The next focus, given to a window, comes after: once it is followed,
    // the pointer's FocusIn has been served too.
    focusAndFollow(c.next, c.nextHwnd);
    EXPECT_EQ(std::vector<HWND>{c.nextHwnd}, g_activated) << "the window under the pointer was activated";
  }
}

// A window the program hides before the manager has answered its map, or
// while the manager keeps it as an icon, is withdrawn on the root as well:
// the unmap of a window that is not mapped tells the manager nothing, and
// it would map the window later, or keep it as an icon. Hiding the icon asks
// for no map, and shown again restored the window says it starts as a
// normal window, not as the icon it was.
TEST_F(X11FocusTest, AWindowHiddenBeforeTheManagerShowsItIsWithdrawn) {
  nameTheManager();
  HWND inUse = create(L"in use");
  ShowWindow(inUse, SW_SHOW);
  grantMaps();

  HWND brief = create(L"brief");
  ShowWindow(brief, SW_SHOWNA);
  VRQTest::pumpUntilIdle();
  display::sync();
  ShowWindow(brief, SW_HIDE);
  const ::Window briefWindow = xwindowOf("brief");
  ASSERT_NE(0u, briefWindow);
  // The manager reads the map request only now, with the hide behind it.
  EXPECT_EQ(std::vector<long>{0}, grantMaps());
  EXPECT_EQ(std::vector<::Window>{briefWindow}, unmapped_) << "the hidden window was not withdrawn";

  HWND icon = create(L"icon");
  ShowWindow(icon, SW_SHOWMINNOACTIVE);
  grantMaps();
  EXPECT_EQ(std::vector<bool>{true}, iconicAsked_);
  const ::Window iconWindow = xwindowOf("icon");
  ASSERT_NE(0u, iconWindow);
  ShowWindow(icon, SW_HIDE);
  EXPECT_EQ(std::vector<long>{}, grantMaps()) << "the hidden icon asked to be shown";
  EXPECT_EQ(std::vector<::Window>{iconWindow}, unmapped_) << "the hidden icon was not withdrawn";
  ShowWindow(icon, SW_SHOWNORMAL);
  EXPECT_EQ(std::vector<long>{kNoUserTime}, grantMaps());
  EXPECT_EQ(std::vector<bool>{false}, iconicAsked_) << "shown restored, it came back as an icon";
}

}  // namespace
