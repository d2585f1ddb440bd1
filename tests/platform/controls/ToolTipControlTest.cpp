// The tooltip control: tools, delays on the manual clock, the text request,
// the pop-up it shows and when it goes away.

#include <commctrl.h>
#include <controls/Controls.h>
#include <gtest/gtest.h>
#include <win/testing.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/WindowTexts.h"

namespace {

// Runs a tooltip window against a host that logs its WM_NOTIFY messages, with time moved by hand
// so that delays can be tested to the millisecond. A test adds a tool, sends mouse moves to the
// tip or over the window, advances the clock and then looks at the tip's visibility, its text and
// the logged codes. When the tip asks for a text, the host answers from g_text in the way g_answer
// selects. Both are globals shared by the tests, and the fixture resets only g_answer.
struct Notified {
  UINT code;
  HWND from;
  UINT_PTR id;
  UINT flags;  // of the text request
};

std::vector<Notified> g_notified;
// The answer to the text request: null pointer, or into szText, or a pointer.
enum class Answer { Pointer, Inline, Null } g_answer = Answer::Pointer;
const wchar_t* g_text = L"Hello tip";

LRESULT CALLBACK tipHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    Notified n{hdr->code, hdr->hwndFrom, hdr->idFrom, 0};
    if (hdr->code == TTN_NEEDTEXTW) {
      auto* di = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      n.flags = di->uFlags;
      // The host only lends its string here; the globals point to literals, which outlive the
      // request.
      if (g_answer == Answer::Pointer) di->lpszText = const_cast<LPWSTR>(g_text);
      // Copies at most 79 characters into the 80 of szText. The test texts are shorter, and
      // wcsncpy fills the rest with zeros, so the result is terminated.
      if (g_answer == Answer::Inline) wcsncpy(di->szText, g_text, 79);
      if (g_answer == Answer::Null) {
        di->lpszText = nullptr;
        di->szText[0] = L'\0';
      }
    }
    g_notified.push_back(n);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<UINT> codes() {
  std::vector<UINT> out;
  for (auto& n : g_notified) out.push_back(n.code);
  return out;
}

class ToolTipControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controls::registerClasses();
    // The class can be registered only once per process, so the result is kept for later tests.
    static bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = tipHostProc;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      wc.lpszClassName = L"ToolTipHost";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    g_notified.clear();
    g_answer = Answer::Pointer;
    win::UseManualClock(11000000);
    host = CreateWindowExW(0, L"ToolTipHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
    child = CreateWindowExW(0, L"ToolTipHost", L"child", WS_CHILD | WS_VISIBLE, 20, 20, 60, 30, host,
                            reinterpret_cast<HMENU>(5), nullptr, nullptr);
    tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, host, nullptr, nullptr, nullptr);
    ASSERT_TRUE(tip);
    // Fixes the first delay at 400 ms, which the tests count on when they advance the clock.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 400);
    SetForegroundWindow(host);
    VRQTest::pumpUntilIdle();
    g_notified.clear();
  }
  void TearDown() override {
    // Destroying the host also takes its child and the tips it owns, so they need no calls of
    // their own.
    DestroyWindow(host);
    VRQTest::pumpUntilIdle();
  }
  // Moving the clock alone does not deliver a timer; the pump afterwards lets the control act on
  // the new time.
  void advance(ULONGLONG ms) {
    win::AdvanceClock(ms);
    VRQTest::pumpUntilIdle();
  }
  // With TTF_IDISHWND the id is a window handle and the whole window is the tool. Without it the
  // id is a plain number, and the caller fills in rect, which is empty here.
  TTTOOLINFOW tool(UINT flags, UINT_PTR id, LPCWSTR text) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = flags;
    ti.hwnd = host;
    ti.uId = id;
    ti.lpszText = const_cast<LPWSTR>(text);
    return ti;
  }
  BOOL add(TTTOOLINFOW ti) { return static_cast<BOOL>(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))); }
  // Hands the tip a mouse move directly, for tools added without TTF_SUBCLASS, whose messages the
  // tip does not see by itself. lParam holds client coordinates, while the message's own point is
  // in screen coordinates.
  void relayMove(HWND hwnd, POINT client) {
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    MSG m{hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), 0, screen};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }

  HWND host = nullptr;
  HWND child = nullptr;
  HWND tip = nullptr;
};

TEST_F(ToolTipControlTest, AskedForItsTextAfterTheDelayItShowsAndHidesOnLeave) {
  // TTF_SUBCLASS lets the tip watch the child's messages itself, so this test moves the mouse and
  // relays nothing.
  ASSERT_TRUE(add(tool(TTF_IDISHWND | TTF_SUBCLASS, reinterpret_cast<UINT_PTR>(child), LPSTR_TEXTCALLBACKW)));
  VRQTest::moveMouseTo(child, POINT{10, 10});
  VRQTest::pumpUntilIdle();
  advance(399);
  EXPECT_TRUE(g_notified.empty()) << "nothing before the initial delay";
  EXPECT_FALSE(IsWindowVisible(tip));

  // 399 + 1 reaches the 400 ms set by the fixture; the text is requested first and the show is
  // reported after it.
  advance(1);
  ASSERT_EQ((std::vector<UINT>{TTN_NEEDTEXTW, TTN_SHOW}), codes());
  EXPECT_EQ(tip, g_notified[0].from);
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(child), g_notified[0].id);
  EXPECT_TRUE(g_notified[0].flags & TTF_IDISHWND);
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(L"Hello tip", VRQTest::windowText(tip));
  EXPECT_EQ(DWORD(WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
            static_cast<DWORD>(GetWindowLongW(tip, GWL_EXSTYLE)) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
  EXPECT_TRUE(GetWindowLongW(tip, GWL_STYLE) & WS_POPUP);
  RECT r;
  GetWindowRect(tip, &r);
  POINT cursor{10, 10};
  ClientToScreen(child, &cursor);
  EXPECT_EQ(cursor.x, r.left) << "at the cursor";
  EXPECT_GT(r.top, cursor.y) << "below it";
  EXPECT_GT(r.right - r.left, 20);

  // The face: a frame in the window-frame colour around the info colours.
  HDC dc = GetDC(tip);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWFRAME), GetPixel(dc, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), GetPixel(dc, 2, 2));
  // Counts the pixels in the text colour, so the check does not depend on where the letters fall.
  int ink = 0;
  for (int x = 0; x < r.right - r.left; ++x)
    for (int y = 0; y < r.bottom - r.top; ++y) ink += GetPixel(dc, x, y) == GetSysColor(COLOR_INFOTEXT);
  EXPECT_GT(ink, 10) << "the text";
  ReleaseDC(tip, dc);

  g_notified.clear();
  // This point lies outside the child, which covers 20 to 80 across and 20 to 50 down in the host.
  VRQTest::moveMouseTo(host, POINT{300, 200});
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ((std::vector<UINT>{TTN_POP}), codes());
  advance(1000);
  EXPECT_EQ(1u, g_notified.size()) << "no second show after leaving";
}

TEST_F(ToolTipControlTest, AClickOrTheAutopopDelayHidesTheTip) {
  RECT area{0, 0, 100, 50};
  TTTOOLINFOW ti = tool(0, 77, L"Literal");
  ti.rect = area;
  ASSERT_TRUE(add(ti));
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 3000);
  relayMove(host, POINT{10, 10});
  advance(400);
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ((std::vector<UINT>{TTN_SHOW}), codes()) << "a literal text needs no request";
  EXPECT_EQ(L"Literal", VRQTest::windowText(tip));
  advance(2999);
  EXPECT_TRUE(IsWindowVisible(tip));
  // 2999 + 1 makes the 3000 ms of the autopop delay, counted from the moment the tip appeared.
  advance(1);
  EXPECT_FALSE(IsWindowVisible(tip));
  relayMove(host, POINT{12, 12});
  advance(1000);
  EXPECT_FALSE(IsWindowVisible(tip)) << "quiet until the mouse leaves the tool";

  // A move outside the 100 by 50 area and back in ends the quiet period, and the initial delay
  // starts again.
  relayMove(host, POINT{200, 200});
  relayMove(host, POINT{10, 10});
  advance(400);
  ASSERT_TRUE(IsWindowVisible(tip));
  MSG click{host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10), 0, POINT{0, 0}};
  SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipControlTest, AnEmptyAnswerShowsNothing) {
  struct Case {
    Answer answer;
    const wchar_t* text;
    bool shown;
  };
  const Case cases[] = {{Answer::Null, L"", false}, {Answer::Inline, L"", false}, {Answer::Inline, L"inline", true}};
  ASSERT_TRUE(add(tool(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(child), LPSTR_TEXTCALLBACKW)));
  for (const Case& c : cases) {
    g_answer = c.answer;
    g_text = c.text;
    // Leaving the child first makes each round a fresh entry, whether or not the round before
    // showed a tip.
    relayMove(host, POINT{300, 200});
    relayMove(child, POINT{5, 5});
    advance(1000);
    EXPECT_EQ(c.shown, IsWindowVisible(tip) != FALSE) << static_cast<int>(c.answer);
    if (c.shown) {
      EXPECT_EQ(c.text, VRQTest::windowText(tip));
    }
  }
  // Put back by hand, because SetUp leaves g_text alone and other tests expect the first text.
  g_text = L"Hello tip";
}

TEST_F(ToolTipControlTest, WithoutAlwaysTipAnInactiveWindowGetsNoTip) {
  // Made without TTS_ALWAYSTIP, unlike the fixture's tip, and with its own default delays, which
  // the 2000 ms below must cover.
  HWND quiet = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, host, nullptr, nullptr, nullptr);
  TTTOOLINFOW ti = tool(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(child), L"text");
  SendMessageW(quiet, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  HWND other = CreateWindowExW(0, L"ToolTipHost", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  POINT p{5, 5};
  MSG m{child, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y), 0, p};
  SendMessageW(quiet, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  advance(2000);
  EXPECT_FALSE(IsWindowVisible(quiet));
  SetForegroundWindow(host);
  // The same message is relayed again; only the active window has changed, so that alone decides
  // whether the tip shows.
  SendMessageW(quiet, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  advance(2000);
  EXPECT_TRUE(IsWindowVisible(quiet));
  // This window has no owner, so destroying the host would not remove it.
  DestroyWindow(other);
}

TEST_F(ToolTipControlTest, ToolsCanBeQueriedChangedAndRemoved) {
  RECT area{10, 10, 50, 50};
  TTTOOLINFOW a = tool(0, 1, L"first");
  a.rect = area;
  ASSERT_TRUE(add(a));
  // A tool is known by its window and id, and a second one with the same pair is refused.
  EXPECT_FALSE(add(a)) << "the same tool twice";
  ASSERT_TRUE(add(tool(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(child), LPSTR_TEXTCALLBACKW)));
  EXPECT_EQ(2, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));

  wchar_t buffer[80] = {};
  TTTOOLINFOW got = tool(0, 1, buffer);
  ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&got)));
  EXPECT_STREQ(L"first", buffer);
  EXPECT_EQ(10, got.rect.left);

  TTTOOLINFOW update = tool(0, 1, L"changed");
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&update));
  update.rect = RECT{100, 100, 120, 120};
  SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&update));
  TTHITTESTINFOW hit{};
  hit.hwnd = host;
  hit.pt = POINT{110, 110};
  hit.ti.cbSize = sizeof(TTTOOLINFOW);
  wchar_t hitText[80] = {};
  hit.ti.lpszText = hitText;
  ASSERT_TRUE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(1u, hit.ti.uId);
  EXPECT_STREQ(L"changed", hitText);
  // (20, 20) was inside the first rectangle, from 10 to 50, so a miss shows that the new rectangle
  // replaced the old one.
  hit.pt = POINT{20, 20};
  EXPECT_FALSE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));

  // A text longer than a caller's buffer is cut to it.
  std::wstring longText(200, L'x');
  TTTOOLINFOW big = tool(0, 1, longText.c_str());
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&big));
  wchar_t small[8];
  TTTOOLINFOW into = tool(0, 1, small);
  // The 8 is the buffer's size with its terminator, so 7 of the 200 characters arrive.
  SendMessageW(tip, TTM_GETTEXTW, 8, reinterpret_cast<LPARAM>(&into));
  EXPECT_STREQ(L"xxxxxxx", small);

  TTTOOLINFOW del = tool(0, 1, nullptr);
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&del));
  EXPECT_EQ(1, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  // The structure still holds the removed tool's window and id, so the query fails because the
  // tool is gone.
  EXPECT_FALSE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&got)));
}

TEST_F(ToolTipControlTest, DelaysFollowTheAutomaticRatiosUnlessSet) {
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 200);
  EXPECT_EQ(200, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  // The automatic setting derives all three delays from one value: 200 ms for the first, ten times
  // that for autopop and a fifth of it for showing again.
  EXPECT_EQ(2000, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
  EXPECT_EQ(40, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0));
  // A delay set on its own replaces the derived one.
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 7000);
  EXPECT_EQ(7000, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
  // A negative time restores the defaults, where the initial delay equals the double-click time.
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(-1, 0));
  EXPECT_EQ(static_cast<LRESULT>(GetDoubleClickTime()), SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  // The answer is the previous width; -1 means that none was set.
  EXPECT_EQ(-1, SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 150));
  EXPECT_EQ(150, SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0));
}

TEST_F(ToolTipControlTest, ATrackingTipShowsWhereItIsPut) {
  TTTOOLINFOW ti = tool(TTF_TRACK | TTF_ABSOLUTE, 9, L"tracked");
  ASSERT_TRUE(add(ti));
  // The position is given before the tip is activated, so it appears there at once. TTF_ABSOLUTE
  // makes the tip's corner land exactly on the point.
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 250));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  // No time is advanced before this check: a tracking tip does not wait for the initial delay.
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT r;
  GetWindowRect(tip, &r);
  EXPECT_EQ(300, r.left);
  EXPECT_EQ(250, r.top);
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(320, 260));
  GetWindowRect(tip, &r);
  EXPECT_EQ(320, r.left);
  advance(60000);
  EXPECT_TRUE(IsWindowVisible(tip)) << "a tracking tip does not time out";
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(IsWindowVisible(tip));
}

}  // namespace
