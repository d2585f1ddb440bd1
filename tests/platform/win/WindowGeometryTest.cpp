// Geometry, frames, showing and placement, with the messages they send.

#include <gtest/gtest.h>
#include <windows.h>
#include <win/display.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"

using WinTest::RecordingWindow;

namespace {

// Drives the Win32 windowing calls against a virtual 1024x768 monitor whose work area ends at 738,
// and compares the rectangles, message order, z-order and foreground window they leave with fixed
// numbers. Windows come mostly from top(), which drains the queue and clears the recorder's log,
// so a test then finds what its own calls caused. That log is shared by all recording windows, so
// tests clear it again between steps. The expected coordinates rest on the monitor set in SetUp;
// TearDown destroys the windows before it sets another screen size.
const std::vector<UINT> kSideEffects = {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_MOVE,
                                        WM_SIZE,              WM_SHOWWINDOW,    WM_ENABLE};

// Messages outside the list, such as painting or activation, are dropped, so a test fails on a
// listed message that is extra, absent or out of order and on nothing else.
std::vector<UINT> sideEffectsOf(HWND hwnd) { return RecordingWindow::messagesAmong(hwnd, kSideEffects); }

class WindowGeometryTest : public ::testing::Test {
 protected:
  // The second rectangle is the work area: 30 pixels at the bottom are held back. Centring and
  // maximising use 738 as the height, while the screen metrics still report 768.
  void SetUp() override {
    win::SetVirtualMonitor(RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 738});
  }
  void TearDown() override {
    // Destroying an owner takes its owned windows with it, so a later handle in the list may
    // already be dead; DestroyWindow then just fails. A test may also destroy a window itself for
    // the same reason.
    for (HWND h : made) DestroyWindow(h);
    // Drained while the test's monitor still stands, so no leftover message is handled under the
    // other screen size.
    VRQTest::pumpUntilIdle();
    win::SetVirtualMonitor(RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 994});
  }
  // The pump comes before the clearing: messages posted by the creation would otherwise land in
  // the log later and be counted against the test. The handle is kept for TearDown, so callers
  // need not destroy it.
  HWND top(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    HWND h = RecordingWindow::createTop(L"top", style);
    made.push_back(h);
    VRQTest::pumpUntilIdle();
    RecordingWindow::forgetSoFar();
    return h;
  }
  std::vector<HWND> made;
};

// The cases form one sequence, not independent checks: each starts from the state the one before
// left. "show again" needs the child already shown and "disable again" needs it already disabled,
// so the order must stay.
TEST_F(WindowGeometryTest, SideEffectMessagesComeInWindowsOrder) {
  HWND t = top();
  HWND child = RecordingWindow::createChild(t, 5, L"child", WS_CHILD);
  struct Case {
    const char* what;
    HWND hwnd;
    std::function<void()> act;
    std::vector<UINT> expected;
  };
  // A message about a state is sent when the state changes. The second show therefore lacks
  // WM_SHOWWINDOW but still runs the position pair, and the second disable sends nothing.
  // WM_GETMINMAXINFO comes when the top-level window is sized, not when it is just moved.
  const std::vector<Case> cases = {
      {"size and move a top-level window", t, [&] { SetWindowPos(t, nullptr, 30, 40, 300, 200, SWP_NOZORDER); },
       {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
      {"move only", t, [&] { SetWindowPos(t, nullptr, 35, 45, 0, 0, SWP_NOZORDER | SWP_NOSIZE); },
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
      {"size a child", child, [&] { MoveWindow(child, 0, 0, 80, 20, TRUE); },
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
      {"show", child, [&] { ShowWindow(child, SW_SHOW); },
       {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
      {"show again", child, [&] { ShowWindow(child, SW_SHOW); }, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
      {"hide", child, [&] { ShowWindow(child, SW_HIDE); },
       {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
      {"disable", child, [&] { EnableWindow(child, FALSE); }, {WM_ENABLE}},
      {"disable again", child, [&] { EnableWindow(child, FALSE); }, {}},
  };
  for (const Case& c : cases) {
    // Without this the messages of the case before would stand at the front of this one's list.
    RecordingWindow::forgetSoFar();
    c.act();
    EXPECT_EQ(c.expected, sideEffectsOf(c.hwnd)) << c.what;
  }
  RECT r;
  GetWindowRect(t, &r);
  // The move kept the size from the first case, its zero width and height being ignored under
  // SWP_NOSIZE: 35 + 300 = 335 and 45 + 200 = 245.
  EXPECT_EQ((RECT{35, 45, 335, 245}).left, r.left);
  EXPECT_EQ(245, r.bottom);
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE)) << "answers that the window was disabled";
}

TEST_F(WindowGeometryTest, FramesTakeWhatTheirStyleSays) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    BOOL menu;
    RECT expected;  // the window rectangle around a client of (0,0,100,50)
  };
  // The numbers add up from parts: a sizing frame is 4, a dialog frame 3, a plain border 1, a
  // client edge 2, a caption 19 and a tool window's caption 16. So the overlapped top is 4 + 19 =
  // 23, with a menu 23 + 19 = 42, and the tool window's is 3 + 16 = 19.
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -23, 104, 54}},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, FALSE, {-3, -22, 103, 53}},
      {WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 51}},
      {WS_POPUP, 0, FALSE, {0, 0, 100, 50}},
      {WS_CHILD, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 52}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, FALSE, {-3, -19, 103, 53}},
      {WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -42, 104, 54}},
  };
  for (const Case& c : cases) {
    // AdjustWindowRectEx grows the rectangle in place, so each case needs a fresh one.
    RECT r{0, 0, 100, 50};
    AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle);
    EXPECT_EQ(c.expected.left, r.left) << std::hex << c.style;
    EXPECT_EQ(c.expected.top, r.top) << std::hex << c.style;
    EXPECT_EQ(c.expected.right, r.right) << std::hex << c.style;
    EXPECT_EQ(c.expected.bottom, r.bottom) << std::hex << c.style;
  }
  // A real window agrees with AdjustWindowRectEx.
  HWND t = top();
  // The size is the outer one. Taking off the frame gives the client: 208 - 4 - 4 = 200 wide and
  // 127 - 23 - 4 = 100 high.
  SetWindowPos(t, nullptr, 100, 100, 208, 127, SWP_NOZORDER);
  RECT client;
  GetClientRect(t, &client);
  EXPECT_EQ(200, client.right);
  EXPECT_EQ(100, client.bottom);
  HWND child = RecordingWindow::createChild(t, 1);
  MoveWindow(child, 10, 20, 30, 30, TRUE);
  HWND grandchild = RecordingWindow::createChild(child, 2);
  MoveWindow(grandchild, 5, 6, 10, 10, TRUE);
  // The sum on each axis is window origin, frame, child offset, grandchild offset, then the point
  // itself: 120 and 151. The two children add no frame of their own.
  POINT p{1, 2};
  ClientToScreen(grandchild, &p);
  EXPECT_EQ(100 + 4 + 10 + 5 + 1, p.x);
  EXPECT_EQ(100 + 23 + 20 + 6 + 2, p.y);
  POINT q{0, 0};
  // Between two client areas the top-level frame plays no part: 10 + 5 = 15 and 20 + 6 = 26.
  MapWindowPoints(grandchild, t, &q, 1);
  EXPECT_EQ(15, q.x);
  EXPECT_EQ(26, q.y);
  // Works on the screen point left in p: the child's client area starts at 114, 143, so 120, 151
  // becomes 6, 8.
  ScreenToClient(child, &p);
  EXPECT_EQ(6, p.x);
  EXPECT_EQ(8, p.y);
  // A child's rectangle in its parent's client area, read at once, agrees
  // with the screen rectangles; a top-level window has none.
  for (HWND h : {child, grandchild}) {
    RECT inParent{}, screen{};
    ASSERT_TRUE(win::GetChildWindowRect(h, &inParent));
    GetWindowRect(h, &screen);
    POINT origin{0, 0};
    // The parent's client origin in screen terms is what has to be taken off; the parent's window
    // rectangle would be wrong by its frame.
    ClientToScreen(GetParent(h), &origin);
    EXPECT_EQ(screen.left - origin.x, inParent.left);
    EXPECT_EQ(screen.top - origin.y, inParent.top);
    EXPECT_EQ(screen.right - origin.x, inParent.right);
    EXPECT_EQ(screen.bottom - origin.y, inParent.bottom);
  }
  // Filled with recognisable values so that a refused call can be seen to leave the left edge as
  // it was.
  RECT none{1, 2, 3, 4};
  EXPECT_FALSE(win::GetChildWindowRect(t, &none));
  EXPECT_EQ(1, none.left);
  EXPECT_FALSE(win::GetChildWindowRect(nullptr, &none));
}

TEST_F(WindowGeometryTest, HitTestNamesEveryPartOfTheFrame) {
  HWND t = top();
  SetWindowPos(t, nullptr, 100, 100, 300, 200, SWP_NOZORDER);
  struct Case {
    int x, y;
    LRESULT expected;
  };
  // Window coordinates; the caption runs from y 4 to 22, buttons sit at its right.
  const Case cases[] = {
      {150, 100, HTCLIENT}, {150, 10, HTCAPTION},  {290, 10, HTCLOSE},    {270, 10, HTMAXBUTTON},
      {252, 10, HTMINBUTTON}, {8, 10, HTSYSMENU},  {1, 100, HTLEFT},      {298, 100, HTRIGHT},
      {150, 1, HTTOP},        {150, 198, HTBOTTOM}, {1, 1, HTTOPLEFT},    {299, 199, HTBOTTOMRIGHT},
      {-1, 50, HTNOWHERE},
  };
  for (const Case& c : cases) {
    // WM_NCHITTEST carries screen coordinates, so the window's origin of 100, 100 is added to each
    // point. The case at x -1 becomes 99, just left of the frame, and so hits nothing.
    LRESULT hit = SendMessageW(t, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 100 + c.y));
    EXPECT_EQ(c.expected, hit) << c.x << "," << c.y;
  }
  HWND dialog = top(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  SetWindowPos(dialog, nullptr, 0, 0, 100, 100, SWP_NOZORDER);
  // x 1 lies within the 3-pixel dialog frame. Without WS_THICKFRAME the answer is the plain border
  // and not HTLEFT, which would start sizing.
  EXPECT_EQ(HTBORDER, SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(1, 50))) << "a fixed frame does not size";
}

// One window is taken from normal through maximised, minimised, maximised again and normal to
// hidden. Each step relies on the last, and the normal rectangle 50, 60, 450, 360 has to survive
// until the placement is set at the end.
TEST_F(WindowGeometryTest, MinimiseMaximiseAndRestoreKeepThePlacement) {
  HWND t = top();
  SetWindowPos(t, nullptr, 50, 60, 400, 300, SWP_NOZORDER);
  RecordingWindow::forgetSoFar();
  ShowWindow(t, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(t));
  RECT r;
  GetWindowRect(t, &r);
  // The 4-pixel frame hangs over the work area on every side: 1024 + 4 = 1028 and 738 + 4 = 742.
  EXPECT_EQ((RECT{-4, -4, 1028, 742}).right, r.right) << "the frame lies just outside the work area";
  EXPECT_EQ(-4, r.left);
  EXPECT_EQ(742, r.bottom);
  auto sizes = RecordingWindow::log();
  bool sawMaximized = false;
  // The log holds other messages as well, so it is searched for one WM_SIZE of the right kind
  // instead of being compared whole.
  for (auto& m : sizes) sawMaximized |= m.message == WM_SIZE && m.wParam == SIZE_MAXIMIZED;
  EXPECT_TRUE(sawMaximized);

  WINDOWPLACEMENT wp{};
  // GetWindowPlacement needs the length filled in beforehand. The same structure serves the later
  // calls, so it is set once.
  wp.length = sizeof wp;
  ASSERT_TRUE(GetWindowPlacement(t, &wp));
  EXPECT_EQ(static_cast<UINT>(SW_SHOWMAXIMIZED), wp.showCmd);
  // The normal rectangle is the one from before maximising: 60 + 300 = 360 at the bottom, not the
  // 742 the window has now.
  EXPECT_EQ(50, wp.rcNormalPosition.left);
  EXPECT_EQ(360, wp.rcNormalPosition.bottom);

  RecordingWindow::forgetSoFar();
  ShowWindow(t, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(t));
  EXPECT_FALSE(IsZoomed(t));
  bool sawMinimized = false;
  // A minimised window has no client area to report, so the size in lParam must be zero.
  for (auto& m : RecordingWindow::log()) sawMinimized |= m.message == WM_SIZE && m.wParam == SIZE_MINIMIZED && m.lParam == 0;
  EXPECT_TRUE(sawMinimized);
  GetWindowPlacement(t, &wp);
  EXPECT_EQ(static_cast<UINT>(SW_SHOWMINIMIZED), wp.showCmd);
  // This flag is how the placement remembers that the window was maximised; the first SW_RESTORE
  // below goes back to that state and the second to the normal rectangle.
  EXPECT_EQ(static_cast<UINT>(WPF_RESTORETOMAXIMIZED), wp.flags);

  ShowWindow(t, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(t)) << "a window minimised from maximised restores to maximised";
  ShowWindow(t, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(t));
  GetWindowRect(t, &r);
  EXPECT_EQ(50, r.left);
  EXPECT_EQ(360, r.bottom);

  // Placement set while hidden moves the window and keeps it hidden.
  ShowWindow(t, SW_HIDE);
  wp.showCmd = SW_HIDE;
  // The structure still carries WPF_RESTORETOMAXIMIZED from the query above, which must not go
  // back in with the new placement.
  wp.flags = 0;
  wp.rcNormalPosition = RECT{10, 20, 210, 120};
  ASSERT_TRUE(SetWindowPlacement(t, &wp));
  EXPECT_FALSE(IsWindowVisible(t));
  GetWindowRect(t, &r);
  EXPECT_EQ(10, r.left);
  EXPECT_EQ(120, r.bottom);
}

// New windows go in front, so the order starts as c, b, a. Sending c to the bottom gives b, a, c,
// and making a topmost gives a, b, c.
TEST_F(WindowGeometryTest, ZOrderFollowsInsertAfterAndTopmostStaysInFront) {
  HWND a = top();
  HWND b = top();
  HWND c = top();
  EXPECT_EQ(c, GetWindow(a, GW_HWNDFIRST));
  // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored and just the order changes.
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(c, GetWindow(a, GW_HWNDLAST));
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  BringWindowToTop(b);
  EXPECT_EQ(a, GetWindow(b, GW_HWNDFIRST)) << "a topmost window stays in front";
  EXPECT_EQ(b, GetWindow(a, GW_HWNDNEXT));
  SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(c, GetWindow(b, GW_HWNDNEXT));
}

// A window made at the default place opens where a person looks for it:
// centred on its visible owner, else on the work area, never off it; one
// its maker placed stays where it was put.
TEST_F(WindowGeometryTest, AWindowMadeAtTheDefaultPlaceFirstShowsCentred) {
  // Made hidden and with no size, then sized with SWP_NOMOVE: sizing must not count as placing, or
  // the window would lose its claim to be centred at first show. Keeping the handle in made leaves
  // the destroying to TearDown.
  const auto makeDefaulted = [this](HWND owner, int width, int height, DWORD style = WS_OVERLAPPEDWINDOW) {
    HWND h = CreateWindowExW(0, RecordingWindow::className(), L"popup", style, CW_USEDEFAULT,
                             CW_USEDEFAULT, 0, 0, owner, nullptr, nullptr, nullptr);
    made.push_back(h);
    // As a skin sizes it, after it is made.
    SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return h;
  };
  // Gives left, top, width and height, not the four edges, to match the expected lists below.
  const auto placeOf = [](HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return std::vector<LONG>{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  HWND owner = top();
  // Puts the owner's centre at 900, 600, near enough to the lower right corner that a large popup
  // centred on it would run off the work area.
  SetWindowPos(owner, nullptr, 800, 500, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  // On the work area: (1024 - 400) / 2 = 312 and (738 - 300) / 2 = 219. On the owner: 900 - 60 =
  // 840 and 600 - 25 = 575. The large popup would start at 700, 450 and is pulled back to 1024 -
  // 400 = 624 and 738 - 300 = 438.
  const struct {
    HWND owner;
    int width, height, show;
    std::vector<LONG> expected;
    DWORD style;
  } cases[] = {
      {nullptr, 400, 300, SW_SHOWNORMAL, {312, 219, 400, 300}, WS_OVERLAPPEDWINDOW},  // the work area's centre
      {owner, 120, 50, SW_SHOW, {840, 575, 120, 50}, WS_OVERLAPPEDWINDOW},            // the owner's centre
      {owner, 400, 300, SW_SHOWNOACTIVATE, {624, 438, 400, 300}, WS_OVERLAPPEDWINDOW},  // kept inside the work area
      // A skinned window without the system's caption is a pop-up: placed alike.
      {nullptr, 400, 300, SW_SHOWNORMAL, {312, 219, 400, 300}, WS_POPUP | WS_THICKFRAME},
      {owner, 120, 50, SW_SHOW, {840, 575, 120, 50}, WS_POPUP | WS_THICKFRAME},
  };
  for (const auto& c : cases) {
    HWND h = makeDefaulted(c.owner, c.width, c.height, c.style);
    ShowWindow(h, c.show);
    EXPECT_EQ(c.expected, placeOf(h)) << c.width << "x" << c.height;
    ShowWindow(h, SW_HIDE);
    // Moved while hidden; the second show must leave it here and not centre it again.
    SetWindowPos(h, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(h, SW_SHOW);
    EXPECT_EQ((std::vector<LONG>{5, 6, c.width, c.height}), placeOf(h)) << "placed once, then where it is put";
  }
  HWND placed = makeDefaulted(nullptr, 300, 200);
  // An explicit move before the first show uses up the default place. The window is then shown
  // through SWP_SHOWWINDOW, so this way of showing must respect the move too.
  SetWindowPos(placed, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(placed, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ((std::vector<LONG>{40, 50, 300, 200}), placeOf(placed));
}

// A screen with no task bar brings a minimised window back by itself: one
// minimised without the keyboard (a request that came while the person
// typed elsewhere) comes back in front, and the keyboard stays; one that had
// it takes it again, as a person's restore does.
TEST_F(WindowGeometryTest, AWindowTheScreenRestoresTakesTheKeyboardOnlyIfItHadIt) {
  HWND typing = top();
  SetForegroundWindow(typing);
  HWND request = top(WS_OVERLAPPEDWINDOW);
  ShowWindow(request, SW_SHOWMINNOACTIVE);
  // The rest of the test means nothing unless the minimised window really is without the keyboard
  // at this point.
  ASSERT_EQ(typing, GetForegroundWindow());
  // The extra bit in the command marks the restore as the screen's own. The command is posted, so
  // nothing happens until the queue is pumped.
  PostMessageW(request, WM_SYSCOMMAND, SC_RESTORE | win::kScreenRestore, 0);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(IsIconic(request));
  EXPECT_TRUE(IsWindowVisible(request));
  EXPECT_EQ(typing, GetForegroundWindow());
  // Front of the z-order and foreground are separate things here: the restored window leads the
  // first while the other keeps the second.
  EXPECT_EQ(request, GetTopWindow(nullptr));

  // Unlike SW_SHOWMINNOACTIVE, this command activates the window as it minimises it, which sets up
  // the opposite case.
  ShowWindow(request, SW_SHOWMINIMIZED);
  ASSERT_EQ(request, GetForegroundWindow());
  PostMessageW(request, WM_SYSCOMMAND, SC_RESTORE | win::kScreenRestore, 0);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(IsIconic(request));
  EXPECT_EQ(request, GetForegroundWindow());
}

TEST_F(WindowGeometryTest, SetRedrawFalseStopsPaintingUntilTurnedBackOn) {
  HWND t = top();
  SendMessageW(t, WM_SETREDRAW, FALSE, 0);
  // Default handling of WM_SETREDRAW with FALSE takes the window's visible style away, so it
  // counts as hidden although nobody hid it.
  EXPECT_FALSE(IsWindowVisible(t));
  InvalidateRect(t, nullptr, TRUE);
  VRQTest::pumpUntilIdle();
  // Apart from the WM_SETREDRAW the test sent itself, nothing may have reached the window, a
  // WM_PAINT least of all.
  EXPECT_TRUE(RecordingWindow::messagesOf(t, {WM_SETREDRAW}).empty());
  SendMessageW(t, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on does not by itself ask for a repaint, so the area is invalidated again.
  InvalidateRect(t, nullptr, TRUE);
  VRQTest::pumpUntilIdle();
  auto got = RecordingWindow::messagesOf(t);
  EXPECT_NE(got.end(), std::find(got.begin(), got.end(), static_cast<UINT>(WM_PAINT)));
}

TEST_F(WindowGeometryTest, MetricsAndTheMonitorFollowTheVirtualScreen) {
  EXPECT_EQ(1024, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(768, GetSystemMetrics(SM_CYSCREEN));
  // That is 1024 + 12, which leaves room for a maximised window with its frame on both sides, 1032
  // wide.
  EXPECT_EQ(1036, GetSystemMetrics(SM_CXMAXTRACK));
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(738, work.bottom);
  // The same far-off point is asked twice: one flag gives null when no monitor holds it, the other
  // falls back to the nearest.
  EXPECT_EQ(nullptr, MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL));
  HMONITOR m = MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfoW(m, &info));
  EXPECT_EQ(1024, info.rcMonitor.right);
  EXPECT_EQ(738, info.rcWork.bottom);
  EXPECT_EQ(static_cast<DWORD>(MONITORINFOF_PRIMARY), info.dwFlags);

  // The structure later gained one int at its end. Programs built against the shorter form pass
  // the smaller size, so both must be accepted.
  for (UINT size : {static_cast<UINT>(sizeof(NONCLIENTMETRICSW)), static_cast<UINT>(sizeof(NONCLIENTMETRICSW) - sizeof(int))}) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = size;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, size, &ncm, 0)) << size;
    EXPECT_STREQ(L"Tahoma", ncm.lfMessageFont.lfFaceName);
    // The metric is one pixel less than the 19 a caption takes up in the frame tests.
    EXPECT_EQ(19 - 1, ncm.iCaptionHeight);
  }
  NONCLIENTMETRICSW bad{};
  // A size that matches neither form has to be refused.
  bad.cbSize = 12;
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 12, &bad, 0));
}

}  // namespace
