// The SCROLLBAR control: its messages, the requests its parent gets from the
// mouse and the keyboard, and its look.

#include <afxwin.h>
#include <controls/Controls.h>
#include <gtest/gtest.h>
#include <win/testing.h>
#include <windows.h>

#include <vector>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

// Drives real SCROLLBAR windows with messages, mouse clicks, a drag and key presses, and checks
// what they answer, draw and send. The host window's procedure turns WM_VSCROLL and WM_HSCROLL
// into entries of g_requests, and the tests compare that list in its order. The host records a
// request but does not move the bar, so a thumb stays where the fixture put it. Tests therefore
// clear the list before an action and pump the message queue before reading it. g_trackBrush is
// the one thing the host gives back to a control, as its answer when asked for the track's colour.
struct Request {
  UINT message;
  WORD code;
  WORD pos;
  HWND from;
  // The sending control is compared too, so a request with the right code from the wrong bar fails
  // a test.
  bool operator==(const Request& o) const {
    return message == o.message && code == o.code && pos == o.pos && from == o.from;
  }
};

std::ostream& operator<<(std::ostream& os, const Request& r) {
  return os << (r.message == WM_VSCROLL ? "V" : "H") << "(" << r.code << "," << r.pos << "," << r.from << ")";
}

std::vector<Request> g_requests;
HBRUSH g_trackBrush = nullptr;

// A scroll request carries its code in the low word of wParam, the thumb position in the high word
// and the control's handle in lParam. Until a test sets g_trackBrush, the colour request is
// answered with a null brush.
LRESULT CALLBACK hostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL || message == WM_HSCROLL) {
    g_requests.push_back(Request{message, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return 0;
  }
  if (message == WM_CTLCOLORSCROLLBAR) return reinterpret_cast<LRESULT>(g_trackBrush);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ScrollBarControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controls::registerClasses();
    // Runs once per process, because registering the same class name a second time fails; later
    // tests reuse the stored result.
    static bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = hostProc;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      wc.lpszClassName = L"ScrollBarHost";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    win::UseManualClock(9000000);
    host = CreateWindowExW(0, L"ScrollBarHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
    vert = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_VERT, 10, 10, 16, 100,
                           host, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    horz = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 40, 10, 120, 16, host,
                           reinterpret_cast<HMENU>(8), nullptr, nullptr);
    ASSERT_TRUE(vert && horz);
    // Range 0 to 100 with a page of 10 leaves 100 - 10 + 1 = 91 as the highest position. The
    // vertical bar starts at 0 and the horizontal one at 50, which fixes where their thumbs lie
    // for the clicks below.
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 10, 0, 0};
    SetScrollInfo(vert, SB_CTL, &si, TRUE);
    si.nPos = 50;
    SetScrollInfo(horz, SB_CTL, &si, TRUE);
    SetForegroundWindow(host);
    VRQTest::pumpUntilIdle();
    // Cleared after the pump, so that nothing sent during creation and activation counts as a
    // test's request.
    g_requests.clear();
  }
  void TearDown() override {
    DestroyWindow(host);
    VRQTest::pumpUntilIdle();
    g_trackBrush = nullptr;
  }
  void click(HWND control, POINT at) {
    // Time moves on first, so that two clicks on the same bar are a second apart and do not read
    // as a double click.
    win::AdvanceClock(1000);
    VRQTest::clickAt(control, at);
    VRQTest::pumpUntilIdle();
  }

  HWND host = nullptr;
  HWND vert = nullptr;
  HWND horz = nullptr;
};

TEST_F(ScrollBarControlTest, MessagesKeepTheStateOfTheBar) {
  HWND fresh = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | SBS_HORZ, 0, 0, 100, 16, host, nullptr, nullptr, nullptr);
  int lo = -1, hi = -1;
  SendMessageW(fresh, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(0, lo);
  EXPECT_EQ(0, hi) << "a control starts with an empty range";

  SendMessageW(fresh, SBM_SETRANGE, 10, 60);
  EXPECT_EQ(10, SendMessageW(fresh, SBM_SETPOS, 30, FALSE)) << "answers the previous position";
  EXPECT_EQ(30, SendMessageW(fresh, SBM_GETPOS, 0, 0));
  SendMessageW(fresh, SBM_SETPOS, 99, FALSE);
  // 99 lies beyond the range's end, so the position stops at 60.
  EXPECT_EQ(60, GetScrollPos(fresh, SB_CTL));

  // SetScrollInfo on SB_CTL reaches the control, which clamps by its page.
  SCROLLINFO si{sizeof(si), SIF_PAGE | SIF_POS, 0, 0, 20, 70, 0};
  // With a page of 20 the highest position is 60 - 20 + 1 = 41, so the 70 asked for becomes 41,
  // and the call answers the position it really set.
  EXPECT_EQ(41, SetScrollInfo(fresh, SB_CTL, &si, FALSE));
  SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(SendMessageW(fresh, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(10, got.nMin);
  EXPECT_EQ(60, got.nMax);
  EXPECT_EQ(20u, got.nPage);
  EXPECT_EQ(41, got.nPos);

  EXPECT_TRUE(SendMessageW(fresh, SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0));
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetScrollBarInfo(fresh, OBJID_CLIENT, &info));
  EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE) << "created hidden";

  // The wrapper answers the same, with the limit the page leaves.
  CScrollBar bar;
  ASSERT_TRUE(bar.Attach(fresh));
  EXPECT_EQ(41, bar.GetScrollLimit());
  EXPECT_EQ(41, bar.SetScrollPos(12));
  EXPECT_EQ(12, bar.GetScrollPos());
  // Only the range is changed here; the page of 20 set earlier has to survive it, as the next
  // query shows.
  bar.SetScrollRange(0, 200);
  bar.GetScrollRange(&lo, &hi);
  EXPECT_EQ(200, hi);
  SCROLLINFO viaWrapper{};
  ASSERT_TRUE(bar.GetScrollInfo(&viaWrapper, SIF_PAGE));
  EXPECT_EQ(20u, viaWrapper.nPage);
  bar.ShowScrollBar(TRUE);
  EXPECT_TRUE(IsWindowVisible(fresh));
  // Without this the wrapper's destructor would destroy a window it did not create; the host takes
  // its child down in TearDown.
  bar.Detach();
}

TEST_F(ScrollBarControlTest, TheMouseSendsRequestsToTheParentWithTheControl) {
  struct Case {
    const char* what;
    HWND* control;
    POINT at;
    UINT message;
    WORD code;
  };
  // The points follow from arrows of 16 pixels at both ends. On the vertical bar 95 is in the last
  // arrow (84 to 99), and 60 is track, as the thumb sits at the top. On the horizontal bar 100 is
  // just before the arrow that starts at 104 and past the thumb at position 50.
  const Case cases[] = {
      {"down arrow", &vert, {8, 95}, WM_VSCROLL, SB_LINEDOWN},
      {"up arrow", &vert, {8, 4}, WM_VSCROLL, SB_LINEUP},
      {"track below the thumb", &vert, {8, 60}, WM_VSCROLL, SB_PAGEDOWN},
      {"left arrow", &horz, {4, 8}, WM_HSCROLL, SB_LINELEFT},
      {"track right of the thumb", &horz, {100, 8}, WM_HSCROLL, SB_PAGERIGHT},
  };
  for (const Case& c : cases) {
    g_requests.clear();
    click(*c.control, c.at);
    // The lists must match exactly, so a repeated request during the click would fail. The
    // position is 0 because only the thumb codes carry one.
    EXPECT_EQ((std::vector<Request>{{c.message, c.code, 0, *c.control}, {c.message, SB_ENDSCROLL, 0, *c.control}}),
              g_requests)
        << c.what;
  }
  // The last two clicks went to the horizontal bar, which has no WS_TABSTOP, so this also shows
  // that it left the focus alone.
  EXPECT_EQ(vert, GetFocus()) << "a tab stop takes the focus on a click";

  // Thumb: 68 pixels of track, a thumb of 8, 91 positions over 60 pixels.
  g_requests.clear();
  win::AdvanceClock(1000);
  VRQTest::dragFrom(vert, POINT{8, 20}, POINT{8, 50}, 2);
  VRQTest::pumpUntilIdle();
  // How many track requests come during the drag is left open; only the last three are fixed. The
  // assertion also guards the indexes counted back from the end.
  ASSERT_GE(g_requests.size(), 3u);
  // The drag covers 30 of the 60 pixels of travel: 30 * 91 / 60 = 45.5, rounded to 46.
  EXPECT_EQ((Request{WM_VSCROLL, SB_THUMBTRACK, 46, vert}), g_requests[g_requests.size() - 3]);
  EXPECT_EQ((Request{WM_VSCROLL, SB_THUMBPOSITION, 46, vert}), g_requests[g_requests.size() - 2]);
  EXPECT_EQ((Request{WM_VSCROLL, SB_ENDSCROLL, 0, vert}), g_requests.back());
}

TEST_F(ScrollBarControlTest, KeysSendRequestsWhileItHasTheFocus) {
  SetFocus(vert);
  VRQTest::pumpUntilIdle();
  struct Case {
    UINT key;
    WORD code;
  };
  // VK_RIGHT is in the table although the bar is vertical: it must act like VK_DOWN and still
  // arrive as WM_VSCROLL.
  const Case cases[] = {{VK_DOWN, SB_LINEDOWN}, {VK_UP, SB_LINEUP},   {VK_NEXT, SB_PAGEDOWN},
                        {VK_PRIOR, SB_PAGEUP},  {VK_HOME, SB_TOP},    {VK_END, SB_BOTTOM},
                        {VK_RIGHT, SB_LINEDOWN}};
  for (const Case& c : cases) {
    g_requests.clear();
    VRQTest::pressKey(c.key);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ((std::vector<Request>{{WM_VSCROLL, c.code, 0, vert}, {WM_VSCROLL, SB_ENDSCROLL, 0, vert}}), g_requests)
        << "key " << c.key;
  }
  g_requests.clear();
  VRQTest::pressKey('A');
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(g_requests.empty());
}

TEST_F(ScrollBarControlTest, TheTrackTakesTheParentsBrush) {
  g_trackBrush = CreateSolidBrush(RGB(200, 0, 0));
  InvalidateRect(vert, nullptr, TRUE);
  UpdateWindow(vert);
  HDC dc = GetDC(vert);
  // At position 0 the thumb covers rows 16 to 23, so row 20 is thumb and row 60 is bare track.
  // Column 3 of row 97 is near the arrow button's corner, away from its glyph.
  EXPECT_EQ(RGB(200, 0, 0), GetPixel(dc, 8, 60)) << "track";
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(dc, 8, 20)) << "thumb at the top of the track";
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(dc, 3, 97)) << "down arrow";
  ReleaseDC(vert, dc);
  DeleteObject(g_trackBrush);
}

}  // namespace
