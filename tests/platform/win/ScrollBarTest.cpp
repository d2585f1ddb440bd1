// A window's own scroll bars: their information, showing them, the mouse on
// them and how they look.

#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/scrollbarengine.h>
#include <win/testing.h>
#include <windows.h>

#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

using WinTest::RecordingWindow;
using WinTest::Received;

namespace {

// One scroll message unpacked from its wParam: the low word is the request code, the high word the
// position. The position is therefore limited to 16 bits.
struct Request {
  UINT message;
  WORD code;
  WORD pos;
  bool operator==(const Request& o) const { return message == o.message && code == o.code && pos == o.pos; }
};

// GoogleTest finds this operator through the type's namespace and prints readable requests when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Request& r) {
  return os << (r.message == WM_VSCROLL ? "V" : "H") << "(" << r.code << "," << r.pos << ")";
}

// Each test gets a fresh visible top window with a client area of 200x100, an empty log and no
// handler. Pixel positions in the tests depend on that size.
class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time moves by explicit steps through advance() or win::AdvanceClock, which lets a test stop
    // one millisecond short of a timer.
    win::UseManualClock(7000000);
    hwnd = RecordingWindow::createTop(L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The frame takes 8 pixels of the width and 27 of the height: 208 - 8 = 200 and 127 - 27 =
    // 100.
    SetWindowPos(hwnd, nullptr, 100, 100, 208, 127, SWP_NOZORDER);  // client 200x100
    VRQTest::pumpUntilIdle();
    // Creating and sizing the window has already filled the log, so it is emptied after the pump.
    RecordingWindow::forgetSoFar();
  }
  void TearDown() override {
    // A test that failed in the middle of a drag may still hold the capture, which would reach
    // into the next test.
    ReleaseCapture();
    DestroyWindow(hwnd);
    VRQTest::pumpUntilIdle();
  }
  // Range 0..100 with a page of 10 on the vertical bar, which shows it.
  void verticalRange(int pos = 0) {
    // The position can go up to 100 - (10 - 1) = 91, the value other tests use for the end of the
    // track.
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 10, pos, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    VRQTest::pumpUntilIdle();
  }
  // Reads the log without clearing it, so repeated calls give growing lists. The expectations
  // inside also check that each scroll message went to the test's window and carried no control
  // handle.
  std::vector<Request> requests() {
    std::vector<Request> out;
    for (const Received& r : RecordingWindow::among({WM_VSCROLL, WM_HSCROLL})) {
      EXPECT_EQ(hwnd, r.hwnd);
      EXPECT_EQ(0, r.lParam) << "a window's own bar sends no control handle";
      out.push_back(Request{r.message, LOWORD(r.wParam), HIWORD(r.wParam)});
    }
    return out;
  }
  RECT clientRect() {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
  }
  // Moves the clock and then pumps, since a timer that has come due is only seen once its message
  // is dispatched.
  void advance(ULONGLONG ms) {
    win::AdvanceClock(ms);
    VRQTest::pumpUntilIdle();
  }

  HWND hwnd = nullptr;
};

// The highest position is max - (page - 1), or max itself when the page is 0. A page larger than
// the range is cut to max - min + 1 before that limit is taken.
TEST_F(ScrollBarTest, PositionsStayWithinTheRangeLessThePage) {
  struct Case {
    const char* what;
    int min, max;
    UINT page;
    int pos;
    int expectPos;
    UINT expectPage;
  };
  // Worked through: 95 with page 10 becomes 100 - 9 = 91. Page 20 on 0..9 is cut to 10, which
  // leaves 9 - 9 = 0 as the only position. With 50..10 the range collapses to its minimum, so 70
  // becomes 50.
  const Case cases[] = {
      {"inside", 0, 100, 10, 40, 40, 10},
      {"past the end with a page", 0, 100, 10, 95, 91, 10},
      {"past the end without a page", 0, 100, 0, 150, 100, 0},
      {"before the start", 0, 100, 10, -5, 0, 10},
      {"offset range", 10, 20, 0, 5, 10, 0},
      {"page larger than the range", 0, 9, 20, 5, 0, 10},
      {"maximum below minimum", 50, 10, 0, 70, 50, 0},
  };
  for (const Case& c : cases) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
    // SetScrollInfo returns the position after clamping, not the one asked for.
    EXPECT_EQ(c.expectPos, SetScrollInfo(hwnd, SB_VERT, &si, FALSE)) << c.what;
    // The fields start with values no case expects for them, so a call that leaves one unfilled
    // shows up.
    SCROLLINFO got{sizeof(got), SIF_ALL, -1, -1, 99, -1, -1};
    ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &got)) << c.what;
    EXPECT_EQ(c.expectPos, got.nPos) << c.what;
    EXPECT_EQ(c.expectPos, got.nTrackPos) << c.what;
    EXPECT_EQ(c.expectPage, got.nPage) << c.what;
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), c.expectPos) << c.what;
  }
  // A later position alone is clamped by the range and page kept.
  SCROLLINFO range{sizeof(range), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
  SetScrollInfo(hwnd, SB_HORZ, &range, FALSE);
  // Unlike SetScrollInfo, SetScrollPos returns the position from before the call, so the clamped
  // 91 has to be read back separately.
  EXPECT_EQ(0, SetScrollPos(hwnd, SB_HORZ, 500, FALSE)) << "the previous position";
  EXPECT_EQ(91, GetScrollPos(hwnd, SB_HORZ));
  // The page of 10 is kept when only the range changes, so the limit becomes 50 - 9 = 41 and the
  // position 91 moves there.
  ASSERT_TRUE(SetScrollRange(hwnd, SB_HORZ, 0, 50, FALSE));
  int lo = -1, hi = -1;
  ASSERT_TRUE(GetScrollRange(hwnd, SB_HORZ, &lo, &hi));
  EXPECT_EQ(0, lo);
  EXPECT_EQ(50, hi);
  EXPECT_EQ(41, GetScrollPos(hwnd, SB_HORZ)) << "a smaller range pulls the position in";
}

TEST_F(ScrollBarTest, ShowScrollBarTakesItsWidthFromTheClientArea) {
  EXPECT_EQ(200, clientRect().right);
  ASSERT_TRUE(ShowScrollBar(hwnd, SB_VERT, TRUE));
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(200 - GetSystemMetrics(SM_CXVSCROLL), clientRect().right);
  EXPECT_EQ(100, clientRect().bottom);
  // The comparison is exact: one recalculation of the client area and one size message for one bar
  // shown, in that order.
  auto msgs = RecordingWindow::messagesAmong(hwnd, {WM_NCCALCSIZE, WM_SIZE});
  EXPECT_EQ((std::vector<UINT>{WM_NCCALCSIZE, WM_SIZE}), msgs);

  RecordingWindow::forgetSoFar();
  // The vertical bar is already there, so this call adds only the horizontal one, and the client
  // height shrinks.
  ShowScrollBar(hwnd, SB_BOTH, TRUE);
  EXPECT_EQ(100 - GetSystemMetrics(SM_CYHSCROLL), clientRect().bottom);
  ShowScrollBar(hwnd, SB_BOTH, FALSE);
  EXPECT_EQ(200, clientRect().right);
  EXPECT_EQ(100, clientRect().bottom);

  // Showing a bar already shown changes nothing.
  ShowScrollBar(hwnd, SB_HORZ, TRUE);
  // The first showing does change the frame. Its messages are dropped here so that only the
  // repeated call is measured.
  RecordingWindow::forgetSoFar();
  ShowScrollBar(hwnd, SB_HORZ, TRUE);
  EXPECT_TRUE(RecordingWindow::messagesAmong(hwnd, {WM_NCCALCSIZE, WM_SIZE}).empty());
}

// The same SCROLLINFO is changed step by step, so each block starts from the state the one before
// it left.
TEST_F(ScrollBarTest, TheRangeShowsHidesOrDisablesTheBar) {
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) << "a range that needs scrolling shows the bar";

  // The range 0..5 has 6 positions and the page holds 10, so there is nothing to scroll.
  si.nMax = 5;  // the page covers it all
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL);

  // The flag stays in the mask for the later call as well. It keeps the bar visible when the page
  // covers the range, and the bar is disabled instead.
  si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) << "disabled instead of hidden";
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &info));
  // In rgstate, index 0 is the bar itself, 1 the top arrow, 3 the thumb and 5 the bottom arrow.
  EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(info.rgstate[3] & STATE_SYSTEM_INVISIBLE) << "no thumb";

  // With 101 positions against a page of 10 the bar is usable again, and the same call that
  // disabled it now enables it.
  si.nMax = 100;
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &info));
  EXPECT_FALSE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(GetSystemMetrics(SM_CYVSCROLL), info.dxyLineButton);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // The bar's rectangle is in screen coordinates, so the client origin is converted first. The bar
  // starts exactly where the client area ends.
  EXPECT_EQ(origin.x + clientRect().right, info.rcScrollBar.left);
  EXPECT_EQ(origin.y, info.rcScrollBar.top);

  EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP));
  // The return value tells whether the arrows' state changed, so the same request fails the second
  // time.
  EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP)) << "already so";
  ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &info));
  EXPECT_TRUE(info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_FALSE(info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
}

// The information and the bar's showing given in one call end as the two
// calls end: the same styles, information and messages, whether the range
// shows or hides the bar by itself and whatever the bar was before.
TEST_F(ScrollBarTest, InformationAndShowingInOneCallDoWhatTheTwoCallsDo) {
  // Only messages about frame and size are compared; other messages may differ between the two
  // ways without failing the test.
  const std::vector<UINT> watched = {WM_NCCALCSIZE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE};
  struct Case {
    const char* what;
    bool shownBefore;
    // With a page of 10, the range 0..9 has exactly 10 positions and still fits, while 0..10 would
    // not.
    int max;  // with a page of 10: above 9 the range wants the bar
    bool show;
  } cases[] = {
      {"wanted and shown, from hidden", false, 100, true},
      {"wanted and shown, from shown", true, 100, true},
      {"wanted and hidden, from hidden", false, 100, false},
      {"wanted and hidden, from shown", true, 100, false},
      {"not wanted and shown, from hidden", false, 5, true},
      {"not wanted and shown, from shown", true, 5, true},
      {"not wanted and hidden, from shown", true, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<UINT>> messages;
    std::vector<LONG> styles;
    std::vector<SCROLLINFO> infos;
    // The separate calls run first, so index 0 of each vector holds their result and index 1 that
    // of the combined call.
    for (bool together : {false, true}) {
      // Each run has its own window, so neither inherits styles or scroll information from the
      // other.
      HWND window = RecordingWindow::createTop(L"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      ShowScrollBar(window, SB_VERT, c.shownBefore);
      VRQTest::pumpUntilIdle();
      // Leaves out the messages of creating the window and of bringing the bar to its starting
      // state.
      RecordingWindow::forgetSoFar();
      const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, c.max, 10, 0, 0};
      if (together) {
        EXPECT_EQ(0, win::SetScrollInfoAndShow(window, SB_VERT, info, c.show));
      } else {
        EXPECT_EQ(0, SetScrollInfo(window, SB_VERT, &info, FALSE));
        ShowScrollBar(window, SB_VERT, c.show);
      }
      messages.push_back(RecordingWindow::messagesAmong(window, watched));
      styles.push_back(GetWindowLongW(window, GWL_STYLE));
      SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(window, SB_VERT, &got);
      infos.push_back(got);
      DestroyWindow(window);
    }
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_EQ(styles[0], styles[1]);
    // The two ways could agree and both be wrong, so the style is also checked against what was
    // asked. The explicit show or hide wins over what the range wants.
    EXPECT_EQ(c.show, (styles[1] & WS_VSCROLL) != 0);
    EXPECT_EQ(infos[0].nMax, infos[1].nMax);
    EXPECT_EQ(infos[0].nPage, infos[1].nPage);
  }
  // Without a window the call returns 0.
  EXPECT_EQ(0, win::SetScrollInfoAndShow(nullptr, SB_VERT, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, 0, 5, 0, 0, 0}, TRUE));
}

TEST_F(ScrollBarTest, ArrowsAndTrackSendLineAndPageRequests) {
  verticalRange();
  // The position 50 puts the horizontal thumb near the middle, which leaves track on its left to
  // click. The vertical thumb stays at the top, with track below it.
  SCROLLINFO horz{sizeof(horz), SIF_ALL, 0, 100, 10, 50, 0};
  SetScrollInfo(hwnd, SB_HORZ, &horz, TRUE);
  VRQTest::pumpUntilIdle();
  RecordingWindow::forgetSoFar();
  // Read only after both bars are shown, since each takes its part from the client area.
  int right = clientRect().right;    // the vertical bar starts here
  int bottom = clientRect().bottom;  // the horizontal bar starts here
  struct Case {
    const char* what;
    POINT at;
    Request expect;
  };
  // The points are in client coordinates, and the bars lie just outside the client area: x = right
  // + 8 is inside the vertical bar, y = bottom + 8 inside the horizontal one. No handler moves the
  // position, so the thumbs stay put and the cases do not affect each other.
  const Case cases[] = {
      {"down arrow", {right + 8, bottom - 4}, {WM_VSCROLL, SB_LINEDOWN, 0}},
      {"up arrow", {right + 8, 4}, {WM_VSCROLL, SB_LINEUP, 0}},
      {"track below the thumb", {right + 8, bottom / 2}, {WM_VSCROLL, SB_PAGEDOWN, 0}},
      {"left arrow", {4, bottom + 8}, {WM_HSCROLL, SB_LINELEFT, 0}},
      {"right arrow", {right - 4, bottom + 8}, {WM_HSCROLL, SB_LINERIGHT, 0}},
      {"track left of the thumb", {30, bottom + 8}, {WM_HSCROLL, SB_PAGELEFT, 0}},
  };
  for (const Case& c : cases) {
    RecordingWindow::forgetSoFar();
    win::AdvanceClock(1000);  // no double clicks
    VRQTest::clickAt(hwnd, c.at);
    VRQTest::pumpUntilIdle();
    // A click gives exactly one request and then the end message, both with position 0, as only
    // thumb requests carry a position.
    EXPECT_EQ((std::vector<Request>{c.expect, {c.expect.message, SB_ENDSCROLL, 0}}), requests()) << c.what;
    // The bar holds the capture while the button is down and must give it back on release.
    EXPECT_EQ(nullptr, GetCapture()) << c.what;
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
  verticalRange();
  int right = clientRect().right;
  std::vector<int> trackPositions;
  // The handler runs while the drag is in progress, the only time when the track position can
  // differ from the position. Returning nullopt leaves the message to the default handling.
  RecordingWindow::setHandler([&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_VSCROLL && LOWORD(w) == SB_THUMBTRACK) {
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_VERT, &si);
      trackPositions.push_back(si.nTrackPos);
      EXPECT_EQ(0, si.nPos) << "the position waits for the application";
    }
    return std::nullopt;
  });
  // Arrows of 16, a track of 68, a thumb of 8 at the top: 60 pixels for 91 positions.
  VRQTest::dragFrom(hwnd, POINT{right + 8, 20}, POINT{right + 8, 50}, 3);
  VRQTest::pumpUntilIdle();
  auto got = requests();
  // The last three requests are read by index below, so the test stops here if there are fewer.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ((Request{WM_VSCROLL, SB_THUMBTRACK, 46}), got[got.size() - 3]);
  EXPECT_EQ((Request{WM_VSCROLL, SB_THUMBPOSITION, 46}), got[got.size() - 2]);
  EXPECT_EQ((Request{WM_VSCROLL, SB_ENDSCROLL, 0}), got.back());
  // Stops before the last two requests, the final position and the end. The handler adds one entry
  // per track message in log order, so the same index fits both lists.
  for (size_t i = 0; i + 2 < got.size(); ++i) {
    EXPECT_EQ(SB_THUMBTRACK, got[i].code);
    EXPECT_EQ(got[i].pos, static_cast<WORD>(trackPositions[i])) << "SIF_TRACKPOS agrees with the message";
  }
  SCROLLINFO after{sizeof(after), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, SB_VERT, &after);
  EXPECT_EQ(0, after.nTrackPos) << "after the drag the track position is the position again";
}

// A range in pixels passes the 16 bits of the message: the tracking position
// keeps all 32, up to the end, and the messages carry its low word.
TEST_F(ScrollBarTest, TheTrackPositionOfADragKeepsAllItsBits) {
  // The last position is 199999 - 99 = 199900. Its low word is 199900 - 3 * 65536 = 3292, which is
  // all a message can carry.
  SCROLLINFO range{sizeof(range), SIF_ALL, 0, 199999, 100, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &range, TRUE);
  VRQTest::pumpUntilIdle();
  // Must come before setHandler, because it removes the handler too.
  RecordingWindow::forgetSoFar();
  int lastTrack = -1;
  RecordingWindow::setHandler([&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_VSCROLL && (LOWORD(w) == SB_THUMBTRACK || LOWORD(w) == SB_THUMBPOSITION)) {
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_VERT, &si);
      // Masking to the low 16 bits makes the full track position comparable with the message's
      // position.
      EXPECT_EQ(HIWORD(w), si.nTrackPos & 0xFFFF);
      lastTrack = si.nTrackPos;
    }
    return std::nullopt;
  });
  VRQTest::dragVerticalThumbToTheEnd(hwnd);
  VRQTest::pumpUntilIdle();
  // The last request that sets this is read from SIF_TRACKPOS, so a position cut to 16 bits would
  // show up as 3292.
  EXPECT_EQ(199900, lastTrack);
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsOnTheTimer) {
  verticalRange();
  POINT arrow{clientRect().right + 8, clientRect().bottom - 4};
  ClientToScreen(hwnd, &arrow);
  std::vector<size_t> counts;
  // The press starts a modal loop that lasts until the button is released, so the checks during
  // the hold run in this callback. It has to be in place before the press is injected.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    EXPECT_EQ(win::ModalKind::ScrollBar, loop.kind());
    counts.push_back(requests().size());
    // One millisecond before the first delay ends nothing may repeat; the next millisecond brings
    // the second request.
    advance(win::kScrollFirstRepeat - 1);
    counts.push_back(requests().size());
    advance(1);
    counts.push_back(requests().size());
    advance(win::kScrollRepeat);
    counts.push_back(requests().size());
    // The release ends the loop. Without it the hold would go on.
    win::InjectMouseButton(win::MouseButton::Left, false, arrow);
  });
  win::InjectMouseMove(arrow);
  win::InjectMouseButton(win::MouseButton::Left, true, arrow);
  VRQTest::pumpUntilIdle();
  // One request at the press, still one just before the delay ends, two when it ends, and three
  // after one repeat interval.
  EXPECT_EQ((std::vector<size_t>{1, 1, 2, 3}), counts);
  Request down{WM_VSCROLL, SB_LINEDOWN, 0};
  EXPECT_EQ((std::vector<Request>{down, down, down, {WM_VSCROLL, SB_ENDSCROLL, 0}}), requests());
  // The timer is gone with the run.
  advance(1000);
  EXPECT_EQ(4u, requests().size());
}

TEST_F(ScrollBarTest, TheBarIsDrawnWithArrowsTrackAndThumb) {
  verticalRange(91);  // thumb at the bottom of the track
  // The frame is painted before the call returns, so the pixels read below are up to date.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetWindowDC(hwnd);
  RECT wr;
  GetWindowRect(hwnd, &wr);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // A window DC has its origin at the window's outer corner, so screen positions are reduced by
  // the window's left and top.
  int x0 = origin.x - wr.left + clientRect().right;  // bar's left in window coordinates
  int y0 = origin.y - wr.top;
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  COLORREF track = GetSysColor(COLOR_SCROLLBAR);
  EXPECT_EQ(track, GetPixel(dc, x0 + 8, y0 + 30)) << "track under the top arrow";
  // The track runs from 16 to 84 and the thumb of 8 fills 76 to 84 at position 91, so y = 80 is
  // inside it.
  EXPECT_EQ(face, GetPixel(dc, x0 + 8, y0 + 84 - 4)) << "the thumb's face at the end of the track";
  EXPECT_EQ(face, GetPixel(dc, x0 + 3, y0 + 4)) << "the up arrow's face";
  int glyph = 0;
  // Counts text-coloured pixels in the arrow's 16x16 square, so the test does not depend on the
  // glyph's exact shape.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) glyph += GetPixel(dc, x0 + x, y0 + y) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_GT(glyph, 3) << "the up arrow's glyph";
  ReleaseDC(hwnd, dc);
}

// In the flat look the part of a bar under the mouse shows it: a darker
// thumb, an arrow on the hover face; both go back once the mouse leaves.
TEST_F(ScrollBarTest, InTheFlatLookThePartUnderTheMouseIsHot) {
  // The style must be set before the palette is read and the bar is shown, and it lasts until the
  // test ends.
  gdi::ScopedVisualStyle flat(gdi::VisualStyle::flatDefault());
  const gdi::StylePalette palette = gdi::stylePalette();
  verticalRange(0);  // arrows of 16, the thumb from 16 to 24
  RECT wr;
  GetWindowRect(hwnd, &wr);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  const int barX = origin.x + clientRect().right;  // the bar's left on the screen
  // The arrow is probed one pixel in from its corner, away from the glyph, so the colour read
  // there is its face.
  const POINT thumb{barX + 8, origin.y + 20}, upArrow{barX + 1, origin.y + 1}, client{origin.x + 50, origin.y + 50};
  // Pumps first, so that the repaint caused by the mouse move is done before the pixel is read.
  auto shown = [&](POINT at) {
    VRQTest::pumpUntilIdle();
    HDC dc = GetWindowDC(hwnd);
    const COLORREF c = GetPixel(dc, at.x - wr.left, at.y - wr.top);
    ReleaseDC(hwnd, dc);
    return c;
  };
  // Pixels of the up arrow's glyph drawn in the accent.
  auto accentGlyph = [&] {
    VRQTest::pumpUntilIdle();
    HDC dc = GetWindowDC(hwnd);
    int count = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) count += GetPixel(dc, barX + x - wr.left, origin.y + y - wr.top) == palette.hotBorder;
    ReleaseDC(hwnd, dc);
    return count;
  };
  struct Step {
    const char* where;
    POINT mouse;
    COLORREF thumb;
    COLORREF arrow;
    bool accentGlyph;
  } steps[] = {
      {"in the client area", client, palette.thumb, GetSysColor(COLOR_SCROLLBAR), false},
      {"on the thumb", thumb, palette.thumbHot, GetSysColor(COLOR_SCROLLBAR), false},
      {"on the up arrow", upArrow, palette.thumb, palette.hotFace, true},
      {"back in the client area", client, palette.thumb, GetSysColor(COLOR_SCROLLBAR), false},
  };
  for (const Step& step : steps) {
    win::InjectMouseMove(step.mouse);
    EXPECT_EQ(step.thumb, shown(thumb)) << "the thumb, the mouse " << step.where;
    EXPECT_EQ(step.arrow, shown(upArrow)) << "the up arrow, the mouse " << step.where;
    EXPECT_EQ(step.accentGlyph, accentGlyph() > 3) << "the up arrow's glyph, the mouse " << step.where;
  }
}

TEST_F(ScrollBarTest, AnUnhandledWheelGoesToTheParent) {
  HWND child = RecordingWindow::createChild(hwnd, 5);
  // Creating the child has logged messages of its own, so the log is cleared before the wheel is
  // sent.
  RecordingWindow::forgetSoFar();
  // The wheel distance is in the high word: 120 is one notch. SendMessageW returns after the
  // message is handled, so no pumping is needed.
  SendMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(10, 10));
  // The child comes first because a message is logged before DefWindowProcW passes it on to the
  // parent.
  EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{child, WM_MOUSEWHEEL}, {hwnd, WM_MOUSEWHEEL}}),
            RecordingWindow::sequence({WM_MOUSEWHEEL}));
}

}  // namespace
