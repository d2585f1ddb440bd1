// Delivered input reaching the right window, in the right coordinates.

#include <gtest/gtest.h>
#include <win/shownpointer.h>
#include <win/testing.h>
#include <windows.h>

#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/UiThread.h"

using WinTest::RecordingWindow;
using namespace VRQTest;

namespace {

using Got = WinTest::Received;

// The log holds the windows of every thread, in order, and each entry names its window. Reading
// does not clear it: counts grow until forgetSoFar() is called.
std::vector<Got> received(const std::vector<UINT>& only) { return RecordingWindow::among(only); }

// The caption's messages are listed too, so a click that missed the client area would upset a
// comparison and not pass unnoticed.
const std::vector<UINT> kButtons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN,
                                    WM_NCLBUTTONDBLCLK};

// The test body injects input from its own thread while the windows live on the UI thread.
// Whatever must happen on the owning thread, such as creating, focusing, capturing and destroying,
// goes through ui.call, and settle() has to come between giving input and reading the log. Tests
// that add another thread have to pump that one separately.
class InputRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::UseManualClock(5000000);
    top = ui.call([] {
      HWND t = RecordingWindow::createTop(L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      // The frame takes 4 pixels at the left, right and bottom and 23 at the top: 208 - 8 = 200
      // wide and 127 - 27 = 100 high. The coordinates expected in the tests rest on these numbers.
      SetWindowPos(t, nullptr, 100, 100, 208, 127, SWP_NOZORDER);  // client 200x100 at (104,123)
      return t;
    });
    settle();
  }
  void TearDown() override {
    // A window can be destroyed only by the thread that made it. The capture is let go first, in
    // case a test stopped while holding it.
    ui.call([this] {
      ReleaseCapture();
      DestroyWindow(top);
      // Children of top went with it; this list is for further top-level windows of the same
      // thread.
      for (HWND h : others) DestroyWindow(h);
      pumpUntilIdle();
    });
  }
  // Lets the UI thread take everything delivered so far.
  void settle() {
    ui.call([] { pumpUntilIdle(); });
  }
  HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD extra = 0) {
    return ui.call([=] {
      HWND c = RecordingWindow::createChild(parent, id, L"child", WS_CHILD | WS_VISIBLE | extra);
      // The creation helper takes no position, so the child is moved into place afterwards, in its
      // parent's client coordinates.
      MoveWindow(c, x, y, w, h, TRUE);
      return c;
    });
  }

  UiThread ui;
  HWND top = nullptr;
  std::vector<HWND> others;
};

TEST_F(InputRoutingTest, ClicksGoToTheDeepestEnabledVisibleWindowInClientCoordinates) {
  HWND a = child(top, 1, 10, 10, 80, 80);
  HWND inner = child(a, 2, 5, 5, 20, 20);
  HWND disabled = child(top, 3, 100, 10, 30, 30, WS_DISABLED);
  HWND hidden = child(top, 4, 140, 10, 30, 30);
  ui.call([hidden] { ShowWindow(hidden, SW_HIDE); });
  settle();

  struct Case {
    const char* what;
    POINT at;  // in top's client coordinates
    Got expected;
  };
  // Client messages count from the window hit: a starts at (10, 10), so (50, 50) becomes (40, 40),
  // and inner starts at (15, 15), so (16, 17) becomes (1, 2). Caption messages carry screen
  // coordinates: (104 + 50, 123 - 10) is (154, 113).
  const Case cases[] = {
      {"a child", {50, 50}, {a, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40)}},
      {"a grandchild", {16, 17}, {inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 2)}},
      {"a disabled child leaves it to its parent", {110, 20}, {top, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 20)}},
      {"a hidden child is not there", {150, 20}, {top, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20)}},
      {"the caption", {50, -10}, {top, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(154, 113)}},
  };
  for (const Case& c : cases) {
    RecordingWindow::forgetSoFar();
    clickAt(top, c.at);
    win::AdvanceClock(1000);  // no double clicks between cases
    settle();
    auto got = received({WM_LBUTTONDOWN, WM_NCLBUTTONDOWN});
    // A single press is required, which also shows that no second window was given the same click.
    ASSERT_EQ(1u, got.size()) << c.what;
    EXPECT_EQ(c.expected, got[0]) << c.what;
  }
  (void)disabled;
}

TEST_F(InputRoutingTest, TransparentHitTestsPassTheMouseToTheWindowBelow) {
  HWND lower = child(top, 1, 0, 0, 100, 100);
  HWND upper = child(top, 2, 0, 0, 100, 100);
  // The first-made sibling is in front: make the front one transparent.
  RecordingWindow::setHandler([lower](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Both children cover the same area, and lower is the one in front here. When it answers
    // transparent, the search goes on to the next sibling at that point, upper.
    if (msg == WM_NCHITTEST && h == lower) return HTTRANSPARENT;
    return std::nullopt;
  });
  clickAt(top, POINT{30, 30});
  settle();
  auto got = received({WM_LBUTTONDOWN});
  ASSERT_EQ(1u, got.size());
  EXPECT_EQ(upper, got[0].hwnd);
}

TEST_F(InputRoutingTest, DoubleClicksOnlyForClassesThatAskForThem) {
  doubleClickAt(top, POINT{20, 20});
  settle();
  std::vector<UINT> got;
  for (auto& g : received(kButtons)) got.push_back(g.message);
  // The second press arrives as a double click in place of a button down, not in addition to one.
  // Its release is an ordinary button up.
  EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}), got)
      << "the recording class has CS_DBLCLKS";

  const std::vector<UINT> twoClicks = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
  RecordingWindow::forgetSoFar();
  win::AdvanceClock(1000);
  // Too slow for a double click: two plain clicks.
  clickAt(top, POINT{20, 20});
  // One millisecond past the limit, the nearest a pair of clicks can come without counting as
  // double.
  win::AdvanceClock(GetDoubleClickTime() + 1);
  clickAt(top, POINT{20, 20});
  settle();
  got.clear();
  for (auto& g : received(kButtons)) got.push_back(g.message);
  EXPECT_EQ(twoClicks, got);

  HWND plain = ui.call([this] {
    // Made directly, since the child() helper always uses the recording class, which does ask for
    // double clicks.
    HWND c = CreateWindowExW(0, RecordingWindow::singleClickClassName(), L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                             nullptr, nullptr, nullptr);
    return c;
  });
  RecordingWindow::forgetSoFar();
  win::AdvanceClock(1000);
  doubleClickAt(plain, POINT{5, 5});
  settle();
  got.clear();
  for (auto& g : received(kButtons)) got.push_back(g.message);
  EXPECT_EQ(twoClicks, got) << "a class without CS_DBLCLKS";
}

// A screen that tells when each press was made: the double click is
// measured between the presses as the person made them, not as the thread
// read them. A second press read long after the first (the thread was busy
// meanwhile) still makes the double click it was; two presses made far apart
// stay two clicks, however close together they are read.
TEST_F(InputRoutingTest, ThePressesOwnTimesDecideTheDoubleClick) {
  const POINT at{124, 143};  // (20, 20) in the client area
  // Each click carries its own press time, apart from the manual clock, with the release 20 ms
  // later. The position is in screen coordinates: the client area starts at (104, 123).
  const auto click = [&](DWORD pressedAt) {
    win::InjectMouseButton(win::MouseButton::Left, true, at, nullptr, pressedAt);
    win::InjectMouseButton(win::MouseButton::Left, false, at, nullptr, pressedAt + 20);
  };
  const auto messages = [] {
    std::vector<UINT> got;
    for (auto& g : received(kButtons)) got.push_back(g.message);
    return got;
  };
  win::InjectMouseMove(at);
  click(70000);
  settle();
  // The clock passes the double click limit between the two reads while the press times lie only
  // 100 ms apart. Judging by the clock would give two single clicks.
  win::AdvanceClock(GetDoubleClickTime() + 300);
  click(70100);
  settle();
  EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}), messages())
      << "pressed 100 ms apart, the second read late";

  RecordingWindow::forgetSoFar();
  win::AdvanceClock(1000);
  click(80000);
  // The opposite case: the clock stands still between the clicks, but their press times differ by
  // more than the limit.
  click(80000 + GetDoubleClickTime() + 300);
  settle();
  EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}), messages())
      << "pressed far apart, read together";
}

TEST_F(InputRoutingTest, ClickingAnInactiveWindowActivatesItFirst) {
  HWND second = ui.call([] {
    HWND s = RecordingWindow::createTop(L"second", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Placed at x = 400, clear of top, which ends at 308, so a click on either window cannot land
    // on the other.
    SetWindowPos(s, nullptr, 400, 100, 208, 127, SWP_NOZORDER);
    return s;
  });
  others.push_back(second);
  settle();
  // The active window is kept per thread, so the question has to be asked on the UI thread. The
  // window shown last holds the activation, which leaves top inactive for the click.
  EXPECT_EQ(second, ui.call([] { return GetActiveWindow(); }));
  RecordingWindow::forgetSoFar();
  clickAt(top, POINT{10, 10});
  settle();
  auto got = received({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN});
  // The order is the point: the clicked window is asked, the old window is told it loses the
  // activation, the new one that it gains it, and only then does the press arrive.
  ASSERT_EQ(4u, got.size());
  EXPECT_EQ((Got{top, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)}), got[0]);
  EXPECT_EQ((Got{second, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top)}), got[1]);
  EXPECT_EQ((Got{top, WM_ACTIVATE, WA_CLICKACTIVE, reinterpret_cast<LPARAM>(second)}), got[2]);
  EXPECT_EQ(WM_LBUTTONDOWN, got[3].message);

  // A window that answers "no activation, eat the click" gets neither.
  RecordingWindow::forgetSoFar();
  // The answer holds for both windows, but only an inactive one is asked before a click, and after
  // the first half that is second.
  RecordingWindow::setHandler([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATEANDEAT;
    return std::nullopt;
  });
  win::AdvanceClock(1000);
  clickAt(second, POINT{10, 10});
  settle();
  EXPECT_TRUE(received({WM_LBUTTONDOWN}).empty());
  EXPECT_EQ(top, ui.call([] { return GetActiveWindow(); }));
}

// A box on a thread of its own stays its thread's active window when a
// window of another thread takes the foreground behind it; each way of giving
// the box the keyboard back brings its keys back.
class BackgroundThreadTest : public InputRoutingTest {
 protected:
  void SetUp() override {
    // The base comes first: it makes top, which has to be active on its thread before the other
    // window takes the foreground.
    InputRoutingTest::SetUp();
    stealer = other.call([] {
      HWND s = RecordingWindow::createTop(L"stealer", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      SetWindowPos(s, nullptr, 400, 100, 208, 127, SWP_NOZORDER);
      SetActiveWindow(s);
      return s;
    });
    other.call([] { pumpUntilIdle(); });
    // The state these tests start from: top is still active on its own thread, while the
    // foreground, which is one for all threads, belongs to the stealer.
    ASSERT_EQ(top, ui.call([] { return GetActiveWindow(); }));
    ASSERT_EQ(stealer, GetForegroundWindow());
  }
  void TearDown() override {
    // The stealer goes on its own thread, before the base takes down the rest.
    other.call([this] {
      DestroyWindow(stealer);
      pumpUntilIdle();
    });
    InputRoutingTest::TearDown();
  }
  // Return, and the windows it reached.
  std::vector<Got> pressReturn() {
    RecordingWindow::forgetSoFar();
    pressKey(VK_RETURN);
    settle();
    // The other thread is pumped as well. A key wrongly sent to the stealer would otherwise lie
    // unread in its queue and be missing from the result.
    other.call([] { pumpUntilIdle(); });
    return received({WM_KEYDOWN});
  }
  UiThread other;
  HWND stealer = nullptr;
};

TEST_F(BackgroundThreadTest, AClickOnTheBoxBringsItsKeysBack) {
  clickAt(top, POINT{10, 10});
  settle();
  EXPECT_EQ(top, GetForegroundWindow());
  auto keys = pressReturn();
  // One key press across the windows of both threads: the box gets it and the stealer does not.
  ASSERT_EQ(1u, keys.size());
  EXPECT_EQ(top, keys[0].hwnd);
}

// The screen's focus on the box (the window manager gave it the keyboard).
TEST_F(BackgroundThreadTest, TheForegroundGivenToTheBoxBringsItsKeysBack) {
  EXPECT_TRUE(ui.call([this] { return SetForegroundWindow(top) != FALSE; }));
  EXPECT_EQ(top, GetForegroundWindow());
  auto keys = pressReturn();
  ASSERT_EQ(1u, keys.size());
  EXPECT_EQ(top, keys[0].hwnd);
}

TEST_F(InputRoutingTest, CaptureTakesTheMouseAnywhereAndLeaveIsReported) {
  HWND c = child(top, 1, 10, 10, 50, 50);
  ui.call([c] { SetCapture(c); });
  RecordingWindow::forgetSoFar();
  // Far outside top's 200x100 client area, where without the capture no window of this thread
  // would be hit.
  clickAt(top, POINT{500, 400});
  settle();
  auto got = received({WM_LBUTTONDOWN});
  ASSERT_EQ(1u, got.size());
  EXPECT_EQ(c, got[0].hwnd);
  // The capture window starts at x = 10 within top, so 500 becomes 490, although the point is
  // outside that window.
  EXPECT_EQ(490, GET_X_LPARAM(got[0].lParam)) << "client coordinates of the capture window";
  ui.call([] { ReleaseCapture(); });

  // The pointer has to be over the window before tracking is asked for; otherwise the leave would
  // be reported at once.
  moveMouseTo(c, POINT{5, 5});
  settle();
  ui.call([c] {
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE | TME_HOVER, c, 100};
    EXPECT_TRUE(TrackMouseEvent(&t));
  });
  RecordingWindow::forgetSoFar();
  // Exactly the hover time asked for, with the mouse not moved since.
  win::AdvanceClock(100);
  settle();
  EXPECT_EQ(1u, received({WM_MOUSEHOVER}).size()) << "the mouse rested long enough";
  moveMouseTo(top, POINT{150, 80});
  settle();
  auto leave = received({WM_MOUSELEAVE});
  ASSERT_EQ(1u, leave.size());
  EXPECT_EQ(c, leave[0].hwnd);
  // The log still holds the first leave, so a count that stays at one means this move added none.
  moveMouseTo(top, POINT{151, 80});
  settle();
  EXPECT_EQ(1u, received({WM_MOUSELEAVE}).size()) << "tracking ends with the leave";
}

// The thread that tracks a window's leave sees no moves once the mouse is
// off its windows: the leave still comes, whether the mouse went off every
// window or onto another thread's, and only once.
TEST_F(InputRoutingTest, TheLeaveComesWhenTheMouseGoesOffTheThreadsWindows) {
  UiThread other;
  // A popup without a frame, shown without being activated: it covers (400, 100) to (600, 200), so
  // (450, 150) lies on it and (900, 700) lies on neither thread's window.
  HWND second = other.call([] {
    HWND s = RecordingWindow::createTop(L"second", WS_POPUP | WS_VISIBLE);
    SetWindowPos(s, nullptr, 400, 100, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    return s;
  });
  other.call([] { pumpUntilIdle(); });
  HWND c = child(top, 1, 10, 10, 50, 50);
  struct Case {
    const char* where;
    POINT screen;
  } cases[] = {{"off every window", {900, 700}}, {"onto another thread's window", {450, 150}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.where);
    // The leave ends the tracking, so each round brings the mouse back over the child and asks
    // again.
    moveMouseTo(c, POINT{5, 5});
    settle();
    ui.call([c] {
      TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, c, 0};
      EXPECT_TRUE(TrackMouseEvent(&t));
    });
    RecordingWindow::forgetSoFar();
    win::InjectMouseMove(k.screen);
    settle();
    // In the second case the move belongs to the other thread, so that queue has to be emptied too
    // before the log is read.
    other.call([] { pumpUntilIdle(); });
    auto leave = received({WM_MOUSELEAVE});
    ASSERT_EQ(1u, leave.size());
    EXPECT_EQ(c, leave[0].hwnd);
    win::InjectMouseMove(POINT{k.screen.x + 1, k.screen.y});
    settle();
    EXPECT_EQ(1u, received({WM_MOUSELEAVE}).size()) << "tracking ends with the leave";
  }
  // Destroyed on its own thread, while that thread still runs: the local thread object ends with
  // the test.
  other.call([second] {
    DestroyWindow(second);
    pumpUntilIdle();
  });
}

// The wheel scrolls the list the pointer is over, whichever has the keyboard,
// unless the person is in the middle of something with the focused one.
TEST_F(InputRoutingTest, TheWheelGoesToTheWindowUnderThePointer) {
  // The two lists lie side by side, x from 5 to 95 and from 105 to 195, with the disabled child
  // below the first. The points in the cases are picked from this layout.
  HWND focused = child(top, 1, 5, 5, 90, 60);
  HWND other = child(top, 2, 105, 5, 90, 60);
  child(top, 3, 5, 70, 50, 25, WS_DISABLED);
  ui.call([focused] { SetFocus(focused); });
  settle();

  struct Case {
    const char* what;
    POINT at;  // in top's client coordinates
    bool captured;  // the other list holds the mouse
    bool dropped;   // the focused window is a combo box showing its list
    HWND expected;  // null: nothing gets the turn
  };
  const Case cases[] = {
      {"the list under the pointer, not the focused one", {150, 30}, false, false, other},
      {"the focused list when the pointer is over it", {50, 30}, false, false, focused},
      {"a disabled child leaves it to its parent", {20, 80}, false, false, top},
      {"over none of the windows, nothing", {400, 300}, false, false, nullptr},
      {"a capture keeps it with the keyboard", {150, 30}, true, false, focused},
      {"an open combo list keeps it with its combo box", {150, 30}, false, true, focused},
  };
  for (const Case& c : cases) {
    RecordingWindow::forgetSoFar();
    if (c.dropped)
      RecordingWindow::setHandler([focused](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering this one question is enough to make the focused window pass for a combo box
        // with its list open. The handler stays in place after its round, so that case comes last.
        if (msg == CB_GETDROPPEDSTATE && h == focused) return TRUE;
        return std::nullopt;
      });
    // The capture is given to the list under the pointer, so a turn that simply followed the
    // capture or the pointer would reach the wrong window.
    if (c.captured) ui.call([other] { SetCapture(other); });
    POINT screen = c.at;
    // Wheel messages carry screen coordinates, unlike button messages: (150, 30) in the client
    // area is (254, 153) on the screen.
    ui.call([this, &screen] { ClientToScreen(top, &screen); });
    wheelAt(top, c.at, -WHEEL_DELTA);
    settle();
    if (c.captured) ui.call([] { ReleaseCapture(); });
    auto got = received({WM_MOUSEWHEEL});
    if (c.expected == nullptr) {
      EXPECT_TRUE(got.empty()) << c.what;
      continue;
    }
    ASSERT_FALSE(got.empty()) << c.what;
    // The turn is a signed number in the high word: -120 is stored there as 65416, and the low
    // word is 0 because no button or modifier is held. Only the first message is compared, since
    // the default handling may pass an unused turn on to the parent.
    EXPECT_EQ((Got{c.expected, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                   MAKELPARAM(screen.x, screen.y)}),
              got[0])
        << c.what;
  }
}

TEST_F(InputRoutingTest, KeysGoToTheFocusWindowAndTranslateIntoCharacters) {
  HWND edit = child(top, 1, 10, 10, 50, 20);
  ui.call([edit] { SetFocus(edit); });
  RecordingWindow::forgetSoFar();
  SHORT shiftSeen = 0;
  RecordingWindow::setHandler([&shiftSeen](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // Asked while the B is being handled, because GetKeyState follows the messages the thread has
    // taken. After the text is done it would report Shift as up.
    if (msg == WM_KEYDOWN && wParam == 'B') shiftSeen = GetKeyState(VK_SHIFT);
    return std::nullopt;
  });
  typeText(L"aB1!\u00e9");
  settle();
  std::wstring chars;
  for (auto& g : received({WM_CHAR})) {
    EXPECT_EQ(edit, g.hwnd);
    chars += static_cast<wchar_t>(g.wParam);
  }
  EXPECT_EQ(L"aB1!\u00e9", chars);
  EXPECT_TRUE(shiftSeen & 0x8000) << "GetKeyState follows the keys the thread took";
  // GetAsyncKeyState tells how the key is now, not at the last message, and by this time Shift has
  // been let go.
  EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);

  RecordingWindow::forgetSoFar();
  RecordingWindow::setHandler(nullptr);
  pressKey('X', false, false, true);
  settle();
  auto sys = received({WM_SYSKEYDOWN, WM_KEYDOWN});
  ASSERT_EQ(2u, sys.size());
  EXPECT_EQ(WM_SYSKEYDOWN, sys[0].message) << "Alt";
  // The recorded lParam is compared with itself, which leaves its key details out of the check.
  // The one bit that matters is tested in the next line.
  EXPECT_EQ((Got{edit, WM_SYSKEYDOWN, 'X', sys[1].lParam}), sys[1]);
  EXPECT_TRUE(sys[1].lParam & (1 << 29)) << "the context bit says Alt is down";

  ui.call([] { SetFocus(nullptr); });
  RecordingWindow::forgetSoFar();
  pressKey('Q');
  settle();
  auto noFocus = received({WM_SYSKEYDOWN, WM_KEYDOWN});
  ASSERT_EQ(1u, noFocus.size());
  // No Alt is held, yet the key comes as a system key: that is the form keys take when no window
  // has the focus.
  EXPECT_EQ((Got{top, WM_SYSKEYDOWN, 'Q', noFocus[0].lParam}), noFocus[0]) << "without focus, the active window";
}

}  // namespace

namespace {

TEST_F(InputRoutingTest, DraggingTheCaptionMovesAndDraggingTheFrameSizes) {
  // The press starts a nested loop that must see the rest of the drag: the
  // input is given and pumped on the UI thread itself.
  ui.call([this] {
    // The drag goes 30 right and 20 down from the caption, so the window moves from (100, 100) to
    // (130, 120) and keeps its width of 208.
    dragFrom(top, POINT{50, -10}, POINT{80, 10});
    pumpUntilIdle();
  });
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(130, r.left);
  EXPECT_EQ(120, r.top);
  EXPECT_EQ(208, r.right - r.left);
  std::vector<UINT> loop;
  for (auto& g : received({WM_ENTERSIZEMOVE, WM_MOVING, WM_SIZING, WM_EXITSIZEMOVE})) {
    // Runs of the same message are folded into one, since the number of WM_MOVING messages depends
    // on how many steps the drag is made of.
    if (loop.empty() || loop.back() != g.message) loop.push_back(g.message);
  }
  EXPECT_EQ((std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}), loop);
  EXPECT_EQ(nullptr, ui.call([] { return GetCapture(); })) << "the loop gives the mouse back";

  // The right edge of the frame, one pixel inside the window rectangle.
  win::AdvanceClock(1000);
  RecordingWindow::forgetSoFar();
  ui.call([this] {
    // The client area now starts at x = 134, so 203 is screen x 337, the last pixel before the
    // right edge at 338. Pulling it 50 to the right makes the width 258 and leaves the left edge
    // alone.
    dragFrom(top, POINT{203, 50}, POINT{253, 50});
    pumpUntilIdle();
  });
  GetWindowRect(top, &r);
  EXPECT_EQ(130, r.left);
  EXPECT_EQ(258, r.right - r.left);
  EXPECT_FALSE(received({WM_SIZING}).empty());
}

}  // namespace

namespace {

TEST_F(InputRoutingTest, TheContextBitFollowsAltWithAndWithoutCtrl) {
  HWND edit = child(top, 1, 10, 10, 50, 20);
  ui.call([edit] { SetFocus(edit); });
  RecordingWindow::forgetSoFar();
  // Alt is pressed and let go by itself first, so the same key is seen both without and with Ctrl
  // held.
  pressKey(VK_MENU);
  pressKey('X', false, true, true);
  settle();
  auto keys = received({WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYDOWN, WM_KEYUP});
  std::vector<std::pair<UINT, WPARAM>> order;
  for (auto& g : keys) order.emplace_back(g.message, g.wParam);
  // An ASSERT, because the checks below pick entries by position and need all eight to be there.
  ASSERT_EQ((std::vector<std::pair<UINT, WPARAM>>{{WM_SYSKEYDOWN, VK_MENU},
                                                  {WM_SYSKEYUP, VK_MENU},
                                                  {WM_KEYDOWN, VK_CONTROL},
                                                  {WM_SYSKEYDOWN, VK_MENU},
                                                  {WM_KEYDOWN, 'X'},
                                                  {WM_KEYUP, 'X'},
                                                  {WM_SYSKEYUP, VK_MENU},
                                                  {WM_KEYUP, VK_CONTROL}}),
            order)
      << "with Ctrl held, Alt combinations are plain keys (AltGr)";
  // Bit 29 and the kind of message are separate answers: X with Ctrl and Alt held is a plain
  // WM_KEYDOWN with the bit set, while Alt's release is a WM_SYSKEYUP with the bit clear, as Alt
  // is already up by then.
  const LPARAM context = 1 << 29;
  EXPECT_TRUE(keys[0].lParam & context) << "Alt's own press";
  EXPECT_FALSE(keys[1].lParam & context) << "Alt released";
  // Ctrl goes down before Alt, so the bit is not yet set here.
  EXPECT_FALSE(keys[2].lParam & context);
  EXPECT_TRUE(keys[4].lParam & context) << "Ctrl+Alt+X";
  EXPECT_TRUE(keys[5].lParam & context);
}

}  // namespace
