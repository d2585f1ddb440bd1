// WM_PAINT and WM_TIMER: made only when the queue is otherwise idle.

#include <gtest/gtest.h>
#include <win/testing.h>
#include <windows.h>

#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiThread.h"

using WinTest::RecordingWindow;
using VRQTest::UiThread;
using VRQTest::pumpUntilIdle;

namespace {

// Runs its window work on a UI thread of its own, because queues, timers and windows belong to the
// thread that made them. Time is manual: a test sets timers, moves the clock, pumps until idle and
// then compares what the recording window logged. Each test destroys its own windows, inside the
// same call to the UI thread.
class IdleMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::UseManualClock(1000000);
  }

  // Creates a visible window and lets its first paint happen.
  static HWND paintedWindow() {
    // Being created visible makes the window owe a first paint. Pumping delivers it and clearing
    // the log forgets it, so a WM_PAINT seen later is one the test caused.
    HWND hwnd = RecordingWindow::createTop(L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    pumpUntilIdle();
    RecordingWindow::forgetSoFar();
    return hwnd;
  }

  // Keeps the order of the log but drops the messages that come along with painting and creation.
  // Anything from WM_APP upwards counts as posted by the test.
  static std::vector<UINT> interesting(HWND hwnd) {
    std::vector<UINT> out;
    for (UINT m : RecordingWindow::messagesOf(hwnd)) {
      if (m == WM_PAINT || m == WM_TIMER || m >= WM_APP) out.push_back(m);
    }
    return out;
  }

  UiThread ui;
};

TEST_F(IdleMessagesTest, PaintAndTimerWaitForPostedMessagesAndPaintComesFirst) {
  ui.call([] {
    HWND hwnd = paintedWindow();
    ASSERT_TRUE(SetTimer(hwnd, 1, 100, nullptr));
    // The timer falls due at exactly 100. The tick, the paint and the posts are made ready in the
    // reverse of the expected order, so the result shows priority and not order of arrival.
    win::AdvanceClock(100);
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessageW(hwnd, WM_APP + 1, 0, 0);
    PostMessageW(hwnd, WM_APP + 2, 0, 0);
    pumpUntilIdle();
    EXPECT_EQ((std::vector<UINT>{WM_APP + 1, WM_APP + 2, WM_PAINT, WM_TIMER}), interesting(hwnd));
    DestroyWindow(hwnd);
  });
}

TEST_F(IdleMessagesTest, TimerTicksDoNotPileUpAndStopWhenKilled) {
  ui.call([] {
    HWND hwnd = paintedWindow();
    ASSERT_TRUE(SetTimer(hwnd, 7, 100, nullptr));
    pumpUntilIdle();
    EXPECT_TRUE(interesting(hwnd).empty()) << "not due yet";
    // 350 ms span three periods of 100, yet only one tick may come of them.
    win::AdvanceClock(350);
    pumpUntilIdle();
    auto got = RecordingWindow::log();
    ASSERT_EQ(1u, interesting(hwnd).size()) << "one tick however late the queue looks";
    EXPECT_EQ(7u, got.back().wParam);
    win::AdvanceClock(100);
    pumpUntilIdle();
    // The log was not cleared, so this counts the late tick and the one after it. The count must
    // stay at two once the timer is killed.
    EXPECT_EQ(2u, interesting(hwnd).size());
    EXPECT_TRUE(KillTimer(hwnd, 7));
    EXPECT_FALSE(KillTimer(hwnd, 7));
    win::AdvanceClock(1000);
    pumpUntilIdle();
    EXPECT_EQ(2u, interesting(hwnd).size());
    DestroyWindow(hwnd);
  });
}

TEST_F(IdleMessagesTest, InvalidationsAccumulateIntoOnePaint) {
  ui.call([] {
    HWND hwnd = paintedWindow();
    std::vector<RECT> seen;
    // The handler only looks: it reads the update rectangle before the window is validated, then
    // returns nullopt so that the default handling goes on to validate it. It holds a reference to
    // seen and is therefore removed before seen goes out of scope.
    RecordingWindow::setHandler([&seen](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_PAINT) {
        RECT r;
        GetUpdateRect(h, &r, FALSE);
        seen.push_back(r);
      }
      return std::nullopt;
    });
    RECT a{10, 10, 20, 20};
    RECT b{30, 5, 40, 15};
    // The update rectangle is the box around both parts: left min(10, 30) = 10, top min(10, 5) =
    // 5, right max(20, 40) = 40, bottom max(20, 15) = 20.
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    pumpUntilIdle();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(10, seen[0].left);
    EXPECT_EQ(5, seen[0].top);
    EXPECT_EQ(40, seen[0].right);
    EXPECT_EQ(20, seen[0].bottom);
    RECT after;
    EXPECT_FALSE(GetUpdateRect(hwnd, &after, FALSE)) << "the default handling validated the window";
    RecordingWindow::setHandler(nullptr);
    DestroyWindow(hwnd);
  });
}

TEST_F(IdleMessagesTest, UpdateWindowPaintsAtOnceAndHiddenWindowsAreNotPainted) {
  ui.call([] {
    HWND hwnd = paintedWindow();
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessageW(hwnd, WM_APP, 0, 0);
    // UpdateWindow calls the window procedure directly and does not go through the queue, so the
    // message posted earlier is still waiting when it returns.
    UpdateWindow(hwnd);
    EXPECT_EQ((std::vector<UINT>{WM_PAINT}), interesting(hwnd)) << "painted before the posted message";
    pumpUntilIdle();
    EXPECT_EQ((std::vector<UINT>{WM_PAINT, WM_APP}), interesting(hwnd));

    HWND hidden = RecordingWindow::createTop(L"hidden", WS_OVERLAPPEDWINDOW);
    InvalidateRect(hidden, nullptr, TRUE);
    pumpUntilIdle();
    EXPECT_TRUE(interesting(hidden).empty());
    DestroyWindow(hidden);
    DestroyWindow(hwnd);
  });
}

TEST_F(IdleMessagesTest, ParentsPaintBeforeTheirChildren) {
  ui.call([] {
    HWND parent = paintedWindow();
    HWND child = RecordingWindow::createChild(parent, 1);
    InvalidateRect(parent, nullptr, TRUE);
    // Nothing has pumped since the child was made, so both windows are still to be painted here,
    // and each is expected to be painted once.
    pumpUntilIdle();
    auto seq = RecordingWindow::sequence({WM_PAINT});
    EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{parent, WM_PAINT}, {child, WM_PAINT}}), seq);
    DestroyWindow(parent);
  });
}

// A timer callback is a plain function with no room for a context pointer, so the counts live in
// globals and the test resets them first.
int g_callbackTicks = 0;
int g_strayCalls = 0;
void CALLBACK countTick(HWND, UINT message, UINT_PTR, DWORD) {
  if (message == WM_TIMER) ++g_callbackTicks;
}
void CALLBACK stray(HWND, UINT, UINT_PTR, DWORD) { ++g_strayCalls; }

TEST_F(IdleMessagesTest, TimerCallbacksRunFromDispatchAndForgedTicksCallNothing) {
  ui.call([] {
    g_callbackTicks = g_strayCalls = 0;
    // For a timer without a window the system chooses the id and the 0 passed in is ignored. The
    // returned id is the one to kill it with.
    UINT_PTR id = SetTimer(nullptr, 0, 50, countTick);
    ASSERT_NE(0u, id);
    win::AdvanceClock(50);
    pumpUntilIdle();
    EXPECT_EQ(1, g_callbackTicks);
    // A posted WM_TIMER naming a callback that no timer registered.
    PostThreadMessageW(GetCurrentThreadId(), WM_TIMER, id, reinterpret_cast<LPARAM>(&stray));
    // The posted message carries the live timer's id but the address of stray, so dispatching must
    // not simply call whatever lParam points to. The clock has not moved since the real tick, so
    // no further one is due.
    pumpUntilIdle();
    EXPECT_EQ(0, g_strayCalls);
    EXPECT_TRUE(KillTimer(nullptr, id));
  });
}

}  // namespace
