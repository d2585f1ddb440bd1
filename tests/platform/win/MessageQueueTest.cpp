// Posting and taking messages: order, filters, quit, and queues of threads
// that come and go.

#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>
#include <win/display.h>
#include <win/testing.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiThread.h"

using WinTest::RecordingWindow;
using VRQTest::UiThread;

namespace {

class MessageQueueTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each test has a UI thread and message
  // queue of its own.
  UiThread ui;
};

TEST_F(MessageQueueTest, PostedMessagesArriveFirstInFirstOutPerPoster) {
  // call waits for the lambda and hands back its result. A window belongs to the thread that
  // creates it, so creating it there sends its messages to that thread's queue.
  HWND hwnd = ui.call([] { return RecordingWindow::createTop(); });
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  // Keeps the UI thread busy so that every post below waits in its queue.
  ui.post([gate] { gate.wait(); });

  const int kPosters = 3;
  const int kEach = 200;
  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p) {
    posters.emplace_back([=] {
      // The message number names the poster and wParam counts its posts: poster 2 sends WM_APP + 2
      // with 0 to 199. A failed ASSERT here leaves only this poster's lambda.
      for (int i = 0; i < kEach; ++i) ASSERT_TRUE(PostMessageW(hwnd, WM_APP + p, static_cast<WPARAM>(i), 0));
    });
  }
  for (auto& t : posters) t.join();
  // The gate opens only after the posters are joined, so all 600 messages are queued before the
  // first one can be dispatched.
  release.set_value();
  // An empty call serves as a barrier: the log is read only once the UI thread has come round to
  // it, after the posts made before it.
  ui.call([] {});

  std::vector<int> next(kPosters, 0);
  int total = 0;
  for (auto& r : RecordingWindow::log()) {
    if (r.hwnd != hwnd || r.message < WM_APP || r.message >= WM_APP + kPosters) continue;
    int p = static_cast<int>(r.message - WM_APP);
    EXPECT_EQ(static_cast<WPARAM>(next[p]), r.wParam) << "poster " << p;
    // Counts on from the number received, not from the one expected, so a single gap gives a
    // single failure: when 7 follows 5, the check for 6 fails, next becomes 8 and the rest can
    // pass.
    next[p] = static_cast<int>(r.wParam) + 1;
    ++total;
  }
  // The order check cannot notice messages missing from a poster's end; the total of 600 does.
  EXPECT_EQ(kPosters * kEach, total);
}

TEST_F(MessageQueueTest, PeekAndGetHonourRemovalAndFilters) {
  // PeekMessage and GetMessage read the calling thread's queue, so the whole body has to run on
  // the UI thread. ASSERT_* returns without a value, so the lambda must return nothing.
  ui.call([] {
    HWND a = RecordingWindow::createTop(L"a");
    HWND b = RecordingWindow::createTop(L"b");
    // Drains what creating the windows queued, so that the three posts below are all the later
    // calls can find.
    VRQTest::pumpUntilIdle();
    PostMessageW(a, WM_APP + 1, 1, 0);
    PostMessageW(b, WM_APP + 2, 2, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 3, 3, 0);

    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_APP + 1), m.message);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_APP + 1), m.message) << "PM_NOREMOVE leaves the message in place";

    ASSERT_TRUE(PeekMessageW(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_APP + 2), m.message) << "window filter skips other windows' messages";
    ASSERT_TRUE(PeekMessageW(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(nullptr, m.hwnd) << "the -1 filter takes thread messages only";
    EXPECT_EQ(static_cast<UINT>(WM_APP + 3), m.message);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_APP + 5, WM_APP + 9, PM_REMOVE)) << "range filter";
    // GetMessage would block if nothing matched. The first message is still queued, because it was
    // only looked at with PM_NOREMOVE, and both ends of the range count as inside it.
    ASSERT_EQ(TRUE, GetMessageW(&m, nullptr, WM_APP, WM_APP + 1));
    EXPECT_EQ(a, m.hwnd);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(a);
    DestroyWindow(b);
  });
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndPassesEveryFilter) {
  ui.call([] {
    HWND w = RecordingWindow::createTop();
    VRQTest::pumpUntilIdle();
    // The quit is asked for before the post, yet it must come out after it: it is held as a state
    // of the queue and reported once no posted message is left.
    PostQuitMessage(3);
    PostMessageW(w, WM_APP, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(static_cast<UINT>(WM_APP), m.message);
    // Neither the window nor the range matches WM_QUIT, but it is reported all the same.
    // PM_NOREMOVE keeps it for the GetMessage below, which answers a quit with FALSE.
    ASSERT_TRUE(PeekMessageW(&m, w, WM_APP, WM_APP, PM_NOREMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), m.message);
    EXPECT_EQ(FALSE, GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(3u, m.wParam);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) << "the quit request is taken once";
    DestroyWindow(w);
  });
}

TEST_F(MessageQueueTest, PostingToWindowsAndThreadsThatAreGoneFails) {
  HWND gone = ui.call([] {
    HWND w = RecordingWindow::createTop();
    // Post and destruction share one call, so the thread does not get back to its loop in between
    // and the message is still queued when the window goes.
    PostMessageW(w, WM_APP, 0, 0);
    DestroyWindow(w);
    return w;
  });
  ui.call([] {});
  auto received = RecordingWindow::messagesOf(gone);
  EXPECT_EQ(0, std::count(received.begin(), received.end(), static_cast<UINT>(WM_APP)))
      << "a message posted before the window went is dropped with it";
  // Cleared first, so that the code read below can only come from the failing post.
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(gone, WM_APP, 0, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());

  DWORD endedThread = 0;
  // The thread is given a queue before it ends, so the post below fails because the thread is gone
  // and not because it never had a queue. Joining at once also makes the captured references
  // sound.
  std::thread([&] {
    endedThread = GetCurrentThreadId();
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
  }).join();
  SetLastError(0);
  EXPECT_FALSE(PostThreadMessageW(endedThread, WM_APP, 0, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_THREAD_ID), GetLastError());
}

TEST_F(MessageQueueTest, GetMessageWakesForWorkFromAnotherThread) {
  // The UI thread sleeps in GetMessage; a post from here must wake it.
  int value = ui.call([] { return 1; });
  EXPECT_EQ(1, value);
  std::promise<DWORD> ran;
  auto done = ran.get_future();
  ui.post([&ran] { ran.set_value(GetCurrentThreadId()); });
  // done.get() returns only after the posted lambda has run, so a missed wake-up shows as a hang
  // here; the id shows which thread ran it.
  EXPECT_EQ(ui.threadId(), done.get());
}

TEST_F(MessageQueueTest, ABurstOfPostsToABusyThreadAndItsOwnPostsSignalNothing) {
  HWND hwnd = ui.call([] { return RecordingWindow::createTop(); });
  std::promise<void> entered, release;
  std::shared_future<void> gate = release.get_future().share();
  ui.post([&entered, gate] {
    entered.set_value();
    gate.wait();
  });
  // The count may start only when the thread is known to be awake inside the gate. A post made
  // earlier could find it asleep and rightly need a signal.
  entered.get_future().wait();
  const std::uint64_t before = win::QueueWakeCalls();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(PostMessageW(hwnd, WM_APP, i, 0));
  // The thread is awake and looks at its queue before it sleeps: the burst
  // needs no signal at all.
  EXPECT_EQ(before, win::QueueWakeCalls());
  release.set_value();
  // The second measurement runs on the UI thread itself. The burst is pumped away first, and the
  // counter is read again before the final pump, so only the posts and the invalidation lie
  // between the two readings.
  const std::uint64_t ownPosts = ui.call([hwnd] {
    VRQTest::pumpUntilIdle();
    const std::uint64_t start = win::QueueWakeCalls();
    for (int i = 0; i < 200; ++i) PostMessageW(hwnd, WM_APP + 1, i, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    const std::uint64_t made = win::QueueWakeCalls() - start;
    VRQTest::pumpUntilIdle();
    return made;
  });
  EXPECT_EQ(0u, ownPosts);
  // No signals would also be seen if the posts had been lost, so both sets of 200 must have
  // arrived as well.
  int burst = 0, own = 0;
  for (auto& r : RecordingWindow::log()) {
    burst += r.message == WM_APP;
    own += r.message == WM_APP + 1;
  }
  EXPECT_EQ(200, burst);
  EXPECT_EQ(200, own);
  ui.call([hwnd] { DestroyWindow(hwnd); });
}

TEST_F(MessageQueueTest, NoPostIsLostWhileTheThreadFallsAsleepAndWakes) {
  // Each round the UI thread goes back to sleep in GetMessage; a wake-up
  // lost between its taking the signal and looking at the queue would hang
  // here.
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(i, ui.call([i] { return i; }));
  std::atomic<int> ran{0};
  std::vector<std::thread> posters;
  for (int p = 0; p < 4; ++p) {
    posters.emplace_back([this, &ran] {
      for (int i = 0; i < 500; ++i) ui.post([&ran] { ran.fetch_add(1); });
    });
  }
  // With the posters joined, the call below is handed over behind all 4 * 500 = 2000 posts and so
  // reads the final count.
  for (auto& t : posters) t.join();
  EXPECT_EQ(2000, ui.call([&ran] { return ran.load(); }));
}

TEST_F(MessageQueueTest, RegisteredMessagesAreSharedByNameWithoutRegardToCase) {
  UINT a = RegisterWindowMessageW(L"WinTest.Notify.Message");
  // Registered messages lie between 0xC000 and 0xFFFF; the 0 that reports a failure falls below
  // the lower bound.
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(a, RegisterWindowMessageW(L"wintest.notify.MESSAGE"));
  EXPECT_NE(a, RegisterWindowMessageW(L"WinTest.Other"));
  EXPECT_EQ(0u, RegisterWindowMessageW(L""));
}

TEST_F(MessageQueueTest, TranslateMessagePutsTheCharacterNext) {
  ui.call([] {
    HWND w = RecordingWindow::createTop();
    VRQTest::pumpUntilIdle();
    RecordingWindow::forgetSoFar();
    // All five key messages are queued before the first is taken. Shift must therefore follow the
    // messages as they are taken: the first Q gives 'Q', the second, after the WM_KEYUP, 'q'.
    PostMessageW(w, WM_KEYDOWN, VK_SHIFT, 0);
    PostMessageW(w, WM_KEYDOWN, 'Q', 0x00100001);
    PostMessageW(w, WM_KEYUP, VK_SHIFT, 0);
    PostMessageW(w, WM_KEYDOWN, 'Q', 0x00100001);
    PostMessageW(w, WM_KEYDOWN, VK_RETURN, 1);
    VRQTest::pumpUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> got;
    for (auto& r : RecordingWindow::log()) got.emplace_back(r.message, r.wParam);
    // Five keys and three characters. Each WM_CHAR must stand right behind its key, ahead of keys
    // that were queued earlier than it, and Shift yields none.
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'Q'},        {WM_CHAR, L'Q'}, {WM_KEYUP, VK_SHIFT},
        {WM_KEYDOWN, 'Q'},      {WM_CHAR, L'q'},          {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, L'\r'}};
    EXPECT_EQ(expected, got);
    DestroyWindow(w);
  });
}

}  // namespace

namespace {

// A connection (the X display) may read its events ahead into a buffer of
// its own; the wait must serve them though the descriptor shows nothing.
TEST(QueueWaitDescriptor, DataAlreadyBufferedIsServedWithoutWaitingOnTheDescriptor) {
  int pipeFds[2];
  ASSERT_EQ(0, pipe(pipeFds));
  std::atomic<bool> buffered{true};
  std::atomic<bool> guardFired{false};
  win::AddQueueWaitDescriptor(
      pipeFds[0],
      [&] {
        // Cleared as the data is served, so the wait is not told of buffered data again; the post
        // then gives GetMessage something to return.
        buffered = false;
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
      },
      [&] { return buffered.load(); });
  // Only a guard against a hang: wakes the wait through the descriptor.
  std::promise<void> done;
  std::thread guard([&pipeFds, &guardFired, finished = done.get_future()]() mutable {
    if (finished.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
      // The flag is set before the byte is written, so a wait woken by that byte finds it set and
      // the test fails instead of hanging.
      guardFired = true;
      (void)write(pipeFds[1], "x", 1);
    }
  });
  MSG msg;
  EXPECT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(static_cast<UINT>(WM_APP), msg.message);
  EXPECT_FALSE(guardFired.load()) << "the buffered data waited for the descriptor";
  // Ends the guard's wait early; without it the join would last until the 30 seconds are over.
  done.set_value();
  guard.join();
  // Unregistered before the pipe is closed and the locals go out of scope, because the callbacks
  // refer to both.
  win::RemoveQueueWaitDescriptor(pipeFds[0]);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

// A post that lands just as the thread goes to wait makes it return at once,
// but the display's events waiting on their descriptor are read all the
// same: a steady run of posts must not hold them back.
TEST(QueueWaitDescriptor, ADescriptorIsServedWhenAPostLandsJustBeforeTheWait) {
  int pipeFds[2];
  ASSERT_EQ(0, pipe(pipeFds));
  ASSERT_EQ(1, write(pipeFds[1], "x", 1));
  // Taken here because the lambda below runs on another thread, where GetCurrentThreadId would
  // name that one.
  const DWORD self = GetCurrentThreadId();
  bool posted = false;
  bool served = false;
  win::AddQueueWaitDescriptor(
      pipeFds[0],
      [&] {
        // Takes the byte out of the pipe; otherwise the descriptor would stay readable.
        char c;
        (void)read(pipeFds[0], &c, 1);
        served = true;
      },
      // Asked as the wait begins: the post from another thread lands then.
      [&] {
        if (!posted) {
          posted = true;
          // Joined at once, so the post is certain to be in the queue when this callback returns
          // and the wait goes on.
          std::thread([self] { PostThreadMessageW(self, WM_APP, 0, 0); }).join();
        }
        return false;
      });
  MSG msg;
  EXPECT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(static_cast<UINT>(WM_APP), msg.message);
  EXPECT_TRUE(served) << "the descriptor waited behind the post";
  win::RemoveQueueWaitDescriptor(pipeFds[0]);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

}  // namespace
