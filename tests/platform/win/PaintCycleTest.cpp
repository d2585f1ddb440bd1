// The paint cycle: surfaces, clipping, erasing, printing, scrolling, and what
// the display is told.

#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <gtest/gtest.h>
#include <win/display.h>
#include <windows.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

// A window class whose painting each test decides per window.
struct Painter {
  // Paint messages in the order the window procedure is entered. Tests compare it whole, so they
  // clear it after setting up their windows.
  static std::vector<std::pair<HWND, UINT>> log;
  // A window without an entry here leaves WM_PAINT to DefWindowProc, which draws nothing but the
  // class brush, if there is one.
  static std::map<HWND, COLORREF> fill;       // WM_PAINT fills the client with it
  static std::map<HWND, COLORREF> printFill;  // WM_PRINTCLIENT fills with it
  // Like setsBar, looked at only for windows that have a fill. Reading it with [] adds a zero
  // entry, which means no repeat.
  static std::map<HWND, int> again;           // WM_PAINT invalidates the window this many more times
  static std::map<HWND, bool> setsBar;        // WM_PAINT sets the vertical scroll bar, redrawn

  static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged on entry, before the message is handled. BeginPaint sends WM_NCPAINT and
    // WM_ERASEBKGND from inside WM_PAINT, so those are listed after the WM_PAINT that caused them.
    if (msg == WM_PAINT || msg == WM_ERASEBKGND || msg == WM_NCPAINT) log.emplace_back(hwnd, msg);
    if (msg == WM_PAINT && fill.count(hwnd)) {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH b = CreateSolidBrush(fill[hwnd]);
      FillRect(hdc, &r, b);
      DeleteObject(b);
      // BeginPaint has already validated the window, so invalidating it here asks for a further
      // paint, which EndPaint must not swallow. The count falls each time, so the repeats come to
      // an end.
      if (again[hwnd] > 0) {
        --again[hwnd];
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      if (setsBar[hwnd]) {
        // A range of 0 to 200 with a page of 50. The mask names only range and page, so the
        // position given here is not applied.
        SCROLLINFO bar{sizeof(bar), SIF_RANGE | SIF_PAGE, 0, 200, 50, 0, 0};
        SetScrollInfo(hwnd, SB_VERT, &bar, TRUE);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    // The DC to draw into comes in wParam. No BeginPaint is used, since printing has nothing to do
    // with the update region.
    if (msg == WM_PRINTCLIENT && printFill.count(hwnd)) {
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH b = CreateSolidBrush(printFill[hwnd]);
      FillRect(reinterpret_cast<HDC>(wParam), &r, b);
      DeleteObject(b);
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  // Registers one class for each background brush on first use and returns its name. Names are
  // numbered by the size of the map: the first is WinTest.Painter.0, the next WinTest.Painter.1.
  // Without a brush, erasing leaves the pixels as they are.
  static LPCWSTR className(HBRUSH background = nullptr) {
    static std::map<HBRUSH, std::wstring> names;
    auto it = names.find(background);
    if (it != names.end()) return it->second.c_str();
    std::wstring name = L"WinTest.Painter." + std::to_wstring(names.size());
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name.c_str();
    wc.hbrBackground = background;
    RegisterClassW(&wc);
    // Returns the copy inside the static map, not the local string: map entries do not move, so
    // the pointer stays good for later calls.
    return names.emplace(background, name).first->second.c_str();
  }
};
std::vector<std::pair<HWND, UINT>> Painter::log;
std::map<HWND, COLORREF> Painter::fill;
std::map<HWND, COLORREF> Painter::printFill;
std::map<HWND, int> Painter::again;
std::map<HWND, bool> Painter::setsBar;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// Reads one pixel of a top-level window's surface, counted from the corner of the whole window,
// frame included. Children are read through their top-level window. CLR_INVALID has bits above the
// 24 of a colour, so it equals no colour the tests expect.
COLORREF pixelAt(HWND top, int x, int y) {
  auto surface = win::WindowSurface(top);
  if (!surface) return CLR_INVALID;
  return gdi::colorFromPixel(surface->pixel(x, y)) & 0xFFFFFF;
}

class PaintCycleTest : public ::testing::Test {
 protected:
  // Painter's members are static and outlive a test. A window handle can be given out again, and a
  // leftover entry would then paint a window of another test.
  void SetUp() override {
    Painter::log.clear();
    Painter::fill.clear();
    Painter::printFill.clear();
    Painter::again.clear();
    Painter::setsBar.clear();
  }
  void TearDown() override {
    // Children are destroyed along with their parents, so only top-level windows are listed. The
    // pump afterwards clears what the destruction leaves in the queue before the next test starts.
    for (HWND h : made) DestroyWindow(h);
    VRQTest::pumpUntilIdle();
  }
  // A pop-up without a frame at the screen's origin: unless a test adds a style or moves it,
  // client, surface and screen coordinates are the same, and tests use them interchangeably.
  HWND popup(DWORD extraStyle = 0, LPCWSTR cls = Painter::className()) {
    HWND h = CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE | extraStyle, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    made.push_back(h);
    return h;
  }
  HWND child(HWND parent, int x, int y, int w, int h, DWORD extraStyle = 0) {
    return CreateWindowExW(0, Painter::className(), L"", WS_CHILD | WS_VISIBLE | extraStyle, x, y, w, h, parent,
                           nullptr, nullptr, nullptr);
  }
  // A test that destroys one of these windows itself has to clear the list, or TearDown would
  // destroy the same handle again.
  std::vector<HWND> made;
};

TEST_F(PaintCycleTest, ParentsPaintFirstAndClippingStylesDecideWhatShows) {
  struct Case {
    const char* what;
    DWORD parentStyle;
    DWORD lowerSiblingStyle;
    bool childrenPaint;
    // Probed at (20,20), (40,40), (60,60) and (5,5). The first child covers 10 to 49 both ways and
    // the second 30 to 69, so they overlap from 30 to 49.
    COLORREF onA, onOverlap, onB, onParent;
  };
  // What a surface holds where nothing has drawn yet.
  const COLORREF kUntouched = RGB(0, 0, 0);
  const Case cases[] = {
      {"children paint last, the lower sibling over the upper", 0, 0, true, kBlue, kGreen, kGreen, kRed},
      {"the lower sibling clips the upper one out", 0, WS_CLIPSIBLINGS, true, kBlue, kBlue, kGreen, kRed},
      {"a parent without WS_CLIPCHILDREN paints under its children", 0, 0, false, kRed, kRed, kRed, kRed},
      {"a parent with WS_CLIPCHILDREN leaves its children's area", WS_CLIPCHILDREN, 0, false, kUntouched,
       kUntouched, kUntouched, kRed},
  };
  for (const Case& c : cases) {
    // Each row is run like a test of its own, with SetUp and TearDown called by hand; the list is
    // cleared afterwards because the fixture runs TearDown once more.
    SetUp();
    HWND top = popup(c.parentStyle);
    HWND a = child(top, 10, 10, 40, 40);
    HWND b = child(top, 30, 30, 40, 40, c.lowerSiblingStyle);
    Painter::fill[top] = kRed;
    // Children without a fill draw nothing, as their class has no brush, so their area shows
    // whether the parent painted underneath them.
    if (c.childrenPaint) {
      Painter::fill[a] = kBlue;
      Painter::fill[b] = kGreen;
    }
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(kRed, pixelAt(top, 5, 5)) << c.what;
    EXPECT_EQ(c.onA, pixelAt(top, 20, 20)) << c.what;
    EXPECT_EQ(c.onOverlap, pixelAt(top, 40, 40)) << c.what;
    EXPECT_EQ(c.onB, pixelAt(top, 60, 60)) << c.what;
    std::vector<HWND> order;
    for (auto& e : Painter::log) {
      if (e.second == WM_PAINT) order.push_back(e.first);
    }
    // The painting order is the same in every row. The second child paints last and covers the
    // overlap, unless WS_CLIPSIBLINGS keeps it out of the first one's area.
    EXPECT_EQ((std::vector<HWND>{top, a, b}), order) << c.what;
    TearDown();
    made.clear();
  }
}

// A child laid out past its parent's client area shows only inside it: the
// parent's frame and client edge are drawn over the rest of the child's
// place as along the free part of the edge, with no undrawn strip.
TEST_F(PaintCycleTest, AChildReachingPastTheClientAreaLeavesTheFrameDrawn) {
  HWND top = CreateWindowExW(WS_EX_CLIENTEDGE, Painter::className(), L"", WS_POPUP | WS_DLGFRAME | WS_CLIPCHILDREN,
                             0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  made.push_back(top);
  RECT client;
  GetClientRect(top, &client);
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  // The window stands at the screen's origin, so the client origin in screen coordinates is the
  // width of the frame on the left.
  const int inset = origin.x;
  ASSERT_GT(inset, 2);
  // Over the right and bottom edges, as a pop-up's layout sized for the
  // whole window is.
  HWND c = child(top, 40, 40, client.right, client.bottom);
  Painter::fill[top] = kRed;
  Painter::fill[c] = kBlue;
  // Shown with its children, as a pop-up is when it opens.
  ShowWindow(top, SW_SHOWNOACTIVATE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(kBlue, pixelAt(top, inset + client.right - 1, inset + client.bottom - 1));
  // Walks inwards through the frame one pixel at a time. Each pixel beside the child, at 70, must
  // match the one along the free part of the same edge, at 20.
  for (int d = 1; d <= inset; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(pixelAt(top, 100 - d, 20), pixelAt(top, 100 - d, 70)) << "the right edge";
    EXPECT_EQ(pixelAt(top, 20, 100 - d), pixelAt(top, 70, 100 - d)) << "the bottom edge";
  }
}

// A docked pane pulled out into a frame of its own: the window it left must
// not keep the pane's last picture, and the pane shows in its new home.
TEST_F(PaintCycleTest, AVisibleChildGivenAnotherParentLeavesItsPlaceRepainted) {
  HWND home = popup();
  HWND pane = child(home, 10, 10, 40, 40);
  HWND frame = popup();
  SetWindowPos(frame, nullptr, 200, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  Painter::fill[home] = kRed;
  Painter::fill[pane] = kBlue;
  Painter::fill[frame] = kGreen;
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(kBlue, pixelAt(home, 20, 20));
  ASSERT_EQ(kGreen, pixelAt(frame, 20, 20));

  // The test invalidates nothing itself: SetParent alone has to make both the old place and the
  // new one repaint.
  SetParent(pane, frame);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(kRed, pixelAt(home, 20, 20)) << "the place the pane left still shows it";
  EXPECT_EQ(kBlue, pixelAt(frame, 20, 20)) << "the pane did not paint in its new parent";
}

// A panel popped out of its window as a floating one of its own (a call's
// dial pad), left where it was: shown before, it is neither moved nor shown
// anew; hidden before, it is shown only after the move. Either way it must
// paint on its own surface, and the place it left shows its old parent.
TEST_F(PaintCycleTest, AChildPoppedOutToTheDesktopPaintsItself) {
  for (bool shownBefore : {true, false}) {
    SCOPED_TRACE(shownBefore ? "shown before" : "hidden before");
    HWND home = popup();
    HWND pad = child(home, 10, 10, 40, 40);
    if (!shownBefore) ShowWindow(pad, SW_HIDE);
    Painter::fill[home] = kRed;
    Painter::fill[pad] = kBlue;
    VRQTest::pumpUntilIdle();
    // The screen rectangle is taken before the parent changes, so the MoveWindow below puts the
    // panel exactly where it already is.
    RECT screen;
    GetWindowRect(pad, &screen);
    SetParent(pad, nullptr);
    // SetParent does not touch the style bits, so WS_CHILD is exchanged for WS_POPUP by hand.
    SetWindowLongW(pad, GWL_STYLE, static_cast<LONG>((GetWindowLongW(pad, GWL_STYLE) & ~WS_CHILD) | WS_POPUP));
    MoveWindow(pad, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top, TRUE);
    ShowWindow(pad, SW_SHOW);
    SetWindowPos(pad, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(kBlue, pixelAt(pad, 20, 20)) << "the popped-out panel never painted";
    EXPECT_EQ(kRed, pixelAt(home, 20, 20)) << "the place the panel left still shows it";
    // No longer a child of home, the panel would not be destroyed with it and must be listed
    // itself.
    made.push_back(pad);
  }
}

TEST_F(PaintCycleTest, FrameThenEraseThenPaintAndEraseOnlyWhenAsked) {
  HBRUSH green = CreateSolidBrush(kGreen);
  HWND top = CreateWindowExW(0, Painter::className(green), L"Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                             150, nullptr, nullptr, nullptr, nullptr);
  made.push_back(top);
  VRQTest::pumpUntilIdle();
  // Comparing the whole log also shows that the frame and the background were drawn only once.
  EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {top, WM_NCPAINT}, {top, WM_ERASEBKGND}}),
            Painter::log)
      << "WM_PAINT's BeginPaint draws the frame and then erases";
  EXPECT_EQ(kGreen, pixelAt(top, 100, 75)) << "the class brush erased the client area";
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION) & 0xFFFFFF, pixelAt(top, 100, 12)) << "an active caption";

  Painter::log.clear();
  RECT part{0, 0, 10, 10};
  // The rectangle lies in the client area and no erase is asked for, so a lone WM_PAINT is
  // expected, without a frame or a background.
  InvalidateRect(top, &part, FALSE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}}), Painter::log);

  // A new visible window becomes the active one, which takes the activation, and the caption
  // colour with it, from the first.
  HWND other = CreateWindowExW(0, Painter::className(), L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  made.push_back(other);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTION) & 0xFFFFFF, pixelAt(top, 100, 12)) << "drawn again on deactivation";
  DeleteObject(green);
}

TEST_F(PaintCycleTest, WhatAPaintInvalidatesPaintsOnceMore) {
  HWND top = popup();
  Painter::fill[top] = kRed;
  Painter::again[top] = 2;
  VRQTest::pumpUntilIdle();
  // One paint for the window's creation and one for each of the two repeats.
  EXPECT_EQ(3, std::count(Painter::log.begin(), Painter::log.end(), std::make_pair(top, UINT(WM_PAINT))));
  EXPECT_EQ(0, Painter::again[top]);

  HWND plain = popup();  // left to DefWindowProc: painted once
  Painter::log.clear();
  InvalidateRect(plain, nullptr, FALSE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(1, std::count(Painter::log.begin(), Painter::log.end(), std::make_pair(plain, UINT(WM_PAINT))));

  // A scroll bar set while painting is drawn at once, without another paint.
  HWND scrolled = popup(WS_VSCROLL);
  Painter::fill[scrolled] = kBlue;
  Painter::setsBar[scrolled] = true;
  VRQTest::pumpUntilIdle();
  Painter::log.clear();
  InvalidateRect(scrolled, nullptr, FALSE);
  VRQTest::pumpUntilIdle();
  // The WM_NCPAINT comes from SetScrollInfo redrawing the bar within the paint. FALSE in the
  // invalidation rules out an erase, and a second WM_PAINT would mean the bar had invalidated the
  // client area.
  EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{scrolled, WM_PAINT}, {scrolled, WM_NCPAINT}}), Painter::log);
}

TEST_F(PaintCycleTest, WindowDcsDrawAtOnceAndStayInsideTheirWindow) {
  HWND top = popup();
  HWND c = child(top, 20, 20, 30, 30);
  VRQTest::pumpUntilIdle();
  HDC hdc = GetDC(c);
  ASSERT_NE(nullptr, hdc);
  // Larger than either window on every side, so only the clipping of the DC limits what is filled.
  RECT huge{-100, -100, 500, 500};
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(hdc, &huge, blue);
  ReleaseDC(c, hdc);
  // The child covers 20 to 49 of its parent: both end pixels are filled, while 19 and 50 just
  // outside are not. There is no pump before the check, because drawing through a window DC must
  // show at once.
  EXPECT_EQ(kBlue, pixelAt(top, 20, 20));
  EXPECT_EQ(kBlue, pixelAt(top, 49, 49));
  EXPECT_NE(kBlue, pixelAt(top, 50, 50));
  EXPECT_NE(kBlue, pixelAt(top, 19, 19));

  // A parent DC with WS_CLIPCHILDREN leaves the child alone.
  SetWindowLongW(top, GWL_STYLE, GetWindowLongW(top, GWL_STYLE) | WS_CLIPCHILDREN);
  HBRUSH red = CreateSolidBrush(kRed);
  // The DC is fetched after the style was changed, so that its clipping takes WS_CLIPCHILDREN into
  // account.
  hdc = GetDC(top);
  FillRect(hdc, &huge, red);
  ReleaseDC(top, hdc);
  EXPECT_EQ(kRed, pixelAt(top, 5, 5));
  EXPECT_EQ(kBlue, pixelAt(top, 30, 30));
  DeleteObject(blue);
  DeleteObject(red);
}

TEST_F(PaintCycleTest, PrintDrawsTheWindowAndItsChildrenIntoAnyDc) {
  HWND top = popup();
  HWND c = child(top, 10, 20, 30, 30);
  // Only printFill is set, so the colours found in the bitmap can come only from WM_PRINTCLIENT
  // and not from an ordinary paint.
  Painter::printFill[top] = kRed;
  Painter::printFill[c] = kBlue;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 100);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessageW(top, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(kRed, GetPixel(mem, 5, 5));
  // The child begins at (10,20) and is 30 pixels wide and high, so (39,49) is its last pixel and
  // (40,50) belongs to the parent again.
  EXPECT_EQ(kBlue, GetPixel(mem, 10, 20));
  EXPECT_EQ(kBlue, GetPixel(mem, 39, 49));
  EXPECT_EQ(kRed, GetPixel(mem, 40, 50));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

TEST_F(PaintCycleTest, ScrollingMovesPixelsAndInvalidatesWhatItUncovers) {
  HWND top = popup();
  // Leaves nothing invalid, so the update rectangle read further down comes from the scroll alone.
  VRQTest::pumpUntilIdle();
  HDC hdc = GetDC(top);
  RECT left{0, 0, 50, 100};
  RECT right{50, 0, 100, 100};
  HBRUSH red = CreateSolidBrush(kRed);
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(hdc, &left, red);
  FillRect(hdc, &right, blue);
  ReleaseDC(top, hdc);
  RECT uncovered;
  // The boundary at x = 50 moves to 40, and the strip from 90 to 100 has no pixels to move into
  // it, so it is reported as uncovered and made invalid.
  ScrollWindowEx(top, -10, 0, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE);
  EXPECT_EQ(kBlue, pixelAt(top, 40, 50)) << "the blue half moved left by 10";
  EXPECT_EQ(kRed, pixelAt(top, 39, 50));
  EXPECT_EQ(90, uncovered.left);
  EXPECT_EQ(100, uncovered.right);
  RECT update;
  // Read before any pump, which would paint the strip and empty the update region.
  ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_EQ(90, update.left);
  EXPECT_EQ(100, update.bottom);
  DeleteObject(red);
  DeleteObject(blue);
}

// Writes down what the display is told, as short words for comparing the order and as full states
// for their details. An empty dirty rectangle is recorded separately, so a present without content
// does not pass for a real one.
struct RecordingSink : win::DisplaySink {
  std::vector<std::string> events;
  std::vector<win::TopLevelState> states;
  DWORD thread = 0;
  void update(HWND, const win::TopLevelState& s) override {
    events.push_back(s.visible ? "update visible" : "update hidden");
    states.push_back(s);
    thread = GetCurrentThreadId();
  }
  void destroyed(HWND) override { events.push_back("destroyed"); }
  void present(HWND, const gdi::Surface&, const RECT& dirty) override {
    events.push_back(dirty.right > dirty.left ? "present" : "present nothing");
  }
};

TEST_F(PaintCycleTest, TheDisplayHearsOfChangesOnceTheQueueIsIdle) {
  // The test keeps its own share of the sink, so it can still read the record while the display
  // side uses it.
  auto sink = std::make_shared<RecordingSink>();
  win::SetDisplaySink(sink);
  HWND top = popup();
  Painter::fill[top] = kRed;
  EXPECT_TRUE(sink->events.empty()) << "nothing is shown before the queue goes idle";
  VRQTest::pumpUntilIdle();
  // Creation and painting arrive as a single update followed by a single present, with the state
  // sent ahead of the picture.
  EXPECT_EQ((std::vector<std::string>{"update visible", "present"}), sink->events);
  EXPECT_EQ(GetCurrentThreadId(), sink->thread);
  sink->events.clear();
  SetWindowTextW(top, L"title");
  MoveWindow(top, 5, 6, 100, 100, TRUE);
  VRQTest::pumpUntilIdle();
  // Title and position were changed before one pump, so the last state must carry both.
  ASSERT_FALSE(sink->states.empty());
  EXPECT_EQ(L"title", sink->states.back().title);
  EXPECT_EQ(5, sink->states.back().screenRect.left);
  sink->events.clear();
  DestroyWindow(top);
  made.clear();
  // Checked without a pump: the destruction is reported at once and does not wait for an idle
  // queue.
  EXPECT_EQ("destroyed", sink->events.back());
  // The sink is taken away before the windows of later tests come and go, so they do not report to
  // it.
  win::SetDisplaySink(nullptr);
}

// The screen shows a top-level window's text as its title. A child's text
// changing (a button's animation, frame by frame) or the same title set again
// must not send the window's whole state to the screen.
TEST_F(PaintCycleTest, OnlyANewTitleOfTheTopLevelWindowIsSentToTheScreen) {
  auto sink = std::make_shared<RecordingSink>();
  win::SetDisplaySink(sink);
  HWND top = popup();
  HWND button = child(top, 10, 10, 40, 20);
  SetWindowTextW(top, L"title");
  VRQTest::pumpUntilIdle();
  const auto updates = [&] {
    return std::count(sink->events.begin(), sink->events.end(), std::string("update visible"));
  };
  sink->events.clear();
  for (const wchar_t* frame : {L"frame 1", L"frame 2", L"frame 3"}) {
    SetWindowTextW(button, frame);
    // Pumping after every text gives each change its own chance to be sent, instead of letting
    // several merge into one.
    VRQTest::pumpUntilIdle();
  }
  EXPECT_EQ(0, updates()) << "a child's text";
  SetWindowTextW(top, L"title");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(0, updates()) << "the same title";
  SetWindowTextW(top, L"another title");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(1, updates());
  EXPECT_EQ(L"another title", sink->states.back().title);
  // Shows that the child's text really changed, so the zero updates above do not come from a call
  // that did nothing.
  wchar_t text[16] = {};
  GetWindowTextW(button, text, 16);
  EXPECT_STREQ(L"frame 3", text) << "the child keeps its text";
  win::SetDisplaySink(nullptr);
}

// The screen hears which window has the foreground, on the window that takes
// it and on the one that gives it up, so that it can ask its window manager
// to hand the keyboard along (a box opened from the code).
TEST_F(PaintCycleTest, TheScreenHearsWhichWindowHasTheForeground) {
  struct ForegroundSink : win::DisplaySink {
    std::vector<std::pair<HWND, bool>> heard;
    void update(HWND top, const win::TopLevelState& s) override { heard.emplace_back(top, s.foreground); }
    void destroyed(HWND) override {}
    void present(HWND, const gdi::Surface&, const RECT&) override {}
  };
  auto sink = std::make_shared<ForegroundSink>();
  win::SetDisplaySink(sink);
  HWND first = popup();
  HWND second = popup();
  // The pop-up created last is the active one, so the first is activated here to make bringing the
  // second forward a real change.
  SetActiveWindow(first);
  VRQTest::pumpUntilIdle();
  ASSERT_FALSE(sink->heard.empty());
  sink->heard.clear();
  SetForegroundWindow(second);
  VRQTest::pumpUntilIdle();
  const std::vector<std::pair<HWND, bool>> heard = sink->heard;
  // The pairs are searched for rather than compared as a list, which leaves the order of the two
  // reports and any further updates open.
  EXPECT_NE(std::find(heard.begin(), heard.end(), std::make_pair(second, true)), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), std::make_pair(first, false)), heard.end());
  win::SetDisplaySink(nullptr);
}

TEST_F(PaintCycleTest, AFlashedWindowIsUrgentUntilItIsBroughtToTheFront) {
  auto sink = std::make_shared<RecordingSink>();
  win::SetDisplaySink(sink);
  HWND front = popup();
  HWND waiting = popup();
  SetActiveWindow(front);
  VRQTest::pumpUntilIdle();
  FLASHWINFO info{sizeof(FLASHWINFO), waiting, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  // The result is whether the window was active before the call. It is not here, while the later
  // FlashWindow on the then active window returns TRUE.
  EXPECT_FALSE(FlashWindowEx(&info));
  VRQTest::pumpUntilIdle();
  ASSERT_FALSE(sink->states.empty());
  EXPECT_TRUE(sink->states.back().urgent);
  // Flashing again changes nothing; the front ends it.
  FlashWindow(waiting, TRUE);
  SetActiveWindow(waiting);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(sink->states.back().urgent);
  // The active window is never urgent; a stopped flash is not either.
  EXPECT_TRUE(FlashWindow(waiting, TRUE));
  // The flash is started and stopped before the queue goes idle, so the display must not hear of
  // the state in between.
  SetActiveWindow(front);
  FlashWindow(waiting, TRUE);
  FlashWindow(waiting, FALSE);
  sink->states.clear();
  VRQTest::pumpUntilIdle();
  for (const win::TopLevelState& state : sink->states) EXPECT_FALSE(state.urgent);
  win::SetDisplaySink(nullptr);
}

TEST_F(PaintCycleTest, AWindowRegionBlanksWhatWasDrawnOutsideItAndTellsTheDisplayItsShape) {
  auto sink = std::make_shared<RecordingSink>();
  win::SetDisplaySink(sink);
  HWND top = popup();
  Painter::fill[top] = kRed;
  VRQTest::pumpUntilIdle();
  // Held across the changes of region below, so before and after are read from the same surface.
  auto surface = win::WindowSurface(top);
  ASSERT_TRUE(surface);
  ASSERT_NE(0u, surface->pixel(0, 0) & 0xFFFFFF) << "painted everywhere before the region";
  // The rounding cuts off the corner at (0,0) but leaves (50,1) inside. SetWindowRgn takes over
  // the region, so the test must not delete it.
  SetWindowRgn(top, CreateRoundRectRgn(0, 0, 100, 100, 20, 20), TRUE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(0u, surface->pixel(0, 0)) << "a corner outside the region";
  EXPECT_EQ(surface->pixel(50, 50), surface->pixel(50, 1)) << "inside keeps its paint";
  ASSERT_FALSE(sink->states.empty());
  EXPECT_FALSE(sink->states.back().shape.empty());
  SetWindowRgn(top, nullptr, TRUE);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(sink->states.back().shape.empty()) << "whole again";
  win::SetDisplaySink(nullptr);
}

}  // namespace

namespace {

TEST_F(PaintCycleTest, RedrawWindowFlagsChooseWhatIsInvalidAndWhenItPaints) {
  struct Case {
    const char* what;
    UINT flags;
    bool parentPainted, childPainted;
  };
  const Case cases[] = {
      {"invalidate waits for the idle queue", RDW_INVALIDATE, false, false},
      {"update now paints the window and the children that share its area", RDW_INVALIDATE | RDW_UPDATENOW, true, true},
      {"no children", RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW, true, false},
      {"validate leaves nothing to paint", RDW_VALIDATE | RDW_UPDATENOW, false, false},
  };
  for (const Case& c : cases) {
    HWND top = popup();
    HWND kid = child(top, 10, 10, 20, 20);
    VRQTest::pumpUntilIdle();
    Painter::log.clear();
    // The log is read right after this call without a pump, so only paints made inside
    // RedrawWindow count. That tells RDW_UPDATENOW apart from a plain invalidation.
    RedrawWindow(top, nullptr, nullptr, c.flags);
    bool parent = false, kidPainted = false;
    for (auto& e : Painter::log) {
      if (e.second != WM_PAINT) continue;
      parent |= e.first == top;
      kidPainted |= e.first == kid;
    }
    EXPECT_EQ(c.parentPainted, parent) << c.what;
    EXPECT_EQ(c.childPainted, kidPainted) << c.what;
    // The first row leaves the window invalid, so the queue is emptied before the window goes and
    // the next row begins.
    VRQTest::pumpUntilIdle();
    DestroyWindow(top);
    made.clear();
  }
}

// A window that does not show, by itself or through a hidden parent, keeps
// nothing invalid and paints nothing however it is invalidated; once shown it
// paints as any other window. A handle that names no window is refused.
TEST_F(PaintCycleTest, InvalidatingAWindowThatDoesNotShowLeavesNothingToPaint) {
  struct Case {
    const char* what;
    bool topShown, kidShown;
  };
  const Case cases[] = {
      {"a child of a hidden window", false, true},
      {"a hidden child of a shown window", true, false},
      {"a hidden child of a hidden window", false, false},
  };
  for (const Case& c : cases) {
    HWND top = popup();
    HWND kid = child(top, 10, 10, 20, 20);
    VRQTest::pumpUntilIdle();
    if (!c.kidShown) ShowWindow(kid, SW_HIDE);
    if (!c.topShown) ShowWindow(top, SW_HIDE);
    VRQTest::pumpUntilIdle();
    Painter::log.clear();
    // The result tells only that the handle names a window; it is TRUE although nothing becomes
    // invalid, as GetUpdateRect confirms below.
    EXPECT_TRUE(InvalidateRect(kid, nullptr, TRUE)) << c.what;
    EXPECT_TRUE(RedrawWindow(kid, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW)) << c.what;
    RECT box{};
    EXPECT_FALSE(GetUpdateRect(kid, &box, FALSE)) << c.what;
    VRQTest::pumpUntilIdle();
    const auto paintsOfKid = [&] {
      return std::count(Painter::log.begin(), Painter::log.end(), std::make_pair(kid, static_cast<UINT>(WM_PAINT)));
    };
    EXPECT_EQ(0, paintsOfKid()) << c.what;
    // Both are shown whichever was hidden, so the same two calls serve every row, and exactly one
    // paint of the child must follow.
    ShowWindow(top, SW_SHOW);
    ShowWindow(kid, SW_SHOW);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(1, paintsOfKid()) << c.what << ": shown, it paints";
    DestroyWindow(top);
    made.clear();
  }
  HWND gone = popup();
  DestroyWindow(gone);
  made.clear();
  EXPECT_FALSE(RedrawWindow(gone, nullptr, nullptr, RDW_INVALIDATE));
}

TEST_F(PaintCycleTest, AWindowRegionShapesHitTestingAndDrawing) {
  HWND top = popup();
  Painter::fill[top] = kRed;
  // The region covers x from 0 to 49; its right edge of 50 is no longer part of it.
  SetWindowRgn(top, CreateRectRgn(0, 0, 50, 100), TRUE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(kRed, pixelAt(top, 10, 10));
  EXPECT_NE(kRed, pixelAt(top, 70, 10)) << "outside the region nothing is drawn";
  EXPECT_EQ(top, WindowFromPoint(POINT{10, 10}));
  EXPECT_NE(top, WindowFromPoint(POINT{70, 10}));
  // GetWindowRgn copies into a region that already exists, so an empty one is made first. This
  // copy stays the test's own and is deleted below.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(SIMPLEREGION, GetWindowRgn(top, copy));
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(50, box.right);
  DeleteObject(copy);
}

TEST_F(PaintCycleTest, ACapturedWindowIsWrittenAsPng) {
  HWND top = popup();
  Painter::fill[top] = kBlue;
  VRQTest::pumpUntilIdle();
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/wincaptureXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  std::string path = std::string(dir) + "/top.png";
  // Widens the path byte by byte, which is enough for a name made of ASCII characters.
  std::wstring wide(path.begin(), path.end());
  ASSERT_TRUE(VRQTest::captureWindowPng(top, wide));
  gdi::DecodedImage image;
  ASSERT_TRUE(gdi::decodeImageFile(wide, image));
  EXPECT_EQ(100, image.width);
  EXPECT_EQ(100, image.height);
  // rmdir removes only an empty directory, so the file has to go first.
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace

namespace {

// A copy from the screen's DC reads what the windows show, the upper window
// over the lower, hidden windows and window regions leaving what lies under
// them, and black where no window is (the headless screen).
TEST_F(PaintCycleTest, TheScreenDcReadsWhatTheWindowsShow) {
  HWND lower = popup();
  HWND upper = popup();
  HWND hidden = popup();
  HWND shaped = popup();
  Painter::fill[lower] = kRed;
  Painter::fill[upper] = kBlue;
  Painter::fill[hidden] = kGreen;
  Painter::fill[shaped] = kGreen;
  SetWindowPos(lower, nullptr, 500, 400, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(upper, HWND_TOP, 530, 400, 60, 40, SWP_NOACTIVATE);
  SetWindowPos(hidden, HWND_TOP, 500, 400, 20, 20, SWP_NOACTIVATE);
  SetWindowPos(shaped, HWND_TOP, 580, 430, 40, 40, SWP_NOACTIVATE);
  // Region coordinates count from the window's own corner: of the window at x 580 to 619, only the
  // screen columns 600 to 619 remain.
  SetWindowRgn(shaped, CreateRectRgn(20, 0, 40, 40), FALSE);
  // Pumped while the window is still visible, so it has painted its green before it is hidden and
  // the copy would show any of it that stayed behind.
  VRQTest::pumpUntilIdle();
  ShowWindow(hidden, SW_HIDE);
  VRQTest::pumpUntilIdle();

  HDC screen = GetDC(nullptr);
  ASSERT_NE(nullptr, screen);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 140, 80);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The copy starts at screen point (490,395), so a probe adds that to its position: (95,40) is
  // (585,435), inside the shaped window's rectangle but left of its region, where the upper window
  // shows.
  ASSERT_TRUE(BitBlt(memory, 0, 0, 140, 80, screen, 490, 395, SRCCOPY));
  struct Probe {
    const char* what;
    int x, y;  // in the copy
    COLORREF expected;
  };
  const Probe probes[] = {
      {"the lower window alone", 15, 10, kRed},
      {"the upper window over the lower", 50, 10, kBlue},
      {"the hidden window leaves the lower one", 12, 7, kRed},
      {"the upper window beside the lower", 95, 10, kBlue},
      {"outside the region of the shaped window: the upper window", 95, 40, kBlue},
      {"inside the region of the shaped window", 115, 40, kGreen},
      {"no window", 5, 2, RGB(0, 0, 0)},
      {"below the windows", 40, 70, RGB(0, 0, 0)},
  };
  for (const Probe& p : probes) EXPECT_EQ(p.expected, GetPixel(memory, p.x, p.y) & 0xFFFFFF) << p.what;
  // A stretch reads the screen the same way.
  ASSERT_TRUE(StretchBlt(memory, 0, 0, 20, 20, screen, 530, 400, 10, 10, SRCCOPY));
  // The 10 by 10 source lies wholly in the upper window and is doubled in size. Before the stretch
  // this pixel held the red of the lower window, so blue here must come from the stretch.
  EXPECT_EQ(kBlue, GetPixel(memory, 19, 19) & 0xFFFFFF);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
