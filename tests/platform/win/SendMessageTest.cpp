// SendMessage within a thread and across threads.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>
#include <windows.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiThread.h"

using WinTest::RecordingWindow;
using VRQTest::UiThread;

namespace {

// Checks what a sender gets back, and when, as messages go to windows on its own thread and on
// others. The windows share the one handler a test installs through RecordingWindow; it answers
// kSent and returns nullopt for what the test does not care about. Window work goes through
// UiThread, and a sender that must block runs on a thread of its own and hands its result back
// through a promise. The handlers capture test locals by reference, so a test has to wait for the
// handler to finish before those locals go.
const UINT kPosted1 = WM_APP + 1;
const UINT kPosted2 = WM_APP + 2;
const UINT kSent = WM_APP + 3;

class SendMessageTest : public ::testing::Test {
 protected:
  // The test's answers end with its body: what its windows hear as the UI
  // threads end goes unanswered.
  void TearDown() override { RecordingWindow::setHandler(nullptr); }

  // Keeps the order of arrival and only the range from WM_APP up to, but not including, WM_APP +
  // 0x100, so creation and destruction messages do not disturb an exact comparison.
  static std::vector<UINT> appMessages(HWND hwnd) {
    std::vector<UINT> out;
    for (UINT m : RecordingWindow::messagesOf(hwnd)) {
      if (m >= WM_APP && m < WM_APP + 0x100) out.push_back(m);
    }
    return out;
  }
};

// Travels as a plain address in lParam. The handler writes through that pointer, wstring included,
// so the struct must outlive the send.
struct Reply {
  int depth = 0;
  std::wstring text;
};

TEST_F(SendMessageTest, SameThreadSendIsADirectReentrantCallThatWritesBack) {
  std::vector<std::string> trace;
  RecordingWindow::setHandler([&trace](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg != kSent) return std::nullopt;
    int depth = static_cast<int>(wParam);
    trace.push_back("enter " + std::to_string(depth));
    auto* reply = reinterpret_cast<Reply*>(lParam);
    // Nests two further sends: depth 1 sends 2, 2 sends 3, and 3 stops. The results unwind as 103,
    // 102, 101, and the outermost caller sees 101.
    if (depth < 3) {
      Reply inner;
      LRESULT r = SendMessageW(hwnd, kSent, depth + 1, reinterpret_cast<LPARAM>(&inner));
      EXPECT_EQ(depth + 1, inner.depth) << "inner reply is written back before SendMessage returns";
      EXPECT_EQ(100 + depth + 1, r);
    }
    // Filled in only after the inner send has returned, which is why the trace shows all three
    // enters before the first leave.
    reply->depth = depth;
    reply->text = L"depth " + std::to_wstring(depth);
    trace.push_back("leave " + std::to_string(depth));
    return 100 + depth;
  });
  HWND hwnd = RecordingWindow::createTop();
  Reply reply;
  EXPECT_EQ(101, SendMessageW(hwnd, kSent, 1, reinterpret_cast<LPARAM>(&reply)));
  EXPECT_EQ(1, reply.depth);
  EXPECT_EQ(L"depth 1", reply.text);
  EXPECT_EQ((std::vector<std::string>{"enter 1", "enter 2", "enter 3", "leave 3", "leave 2", "leave 1"}), trace);
  EXPECT_FALSE(InSendMessage()) << "a same-thread send is no cross-thread send";
  DestroyWindow(hwnd);
  VRQTest::pumpUntilIdle();
}

TEST_F(SendMessageTest, CrossThreadSendBlocksTheSenderAndIsHandledAheadOfPostedMessages) {
  UiThread ui;
  HWND hwnd = ui.call([] { return RecordingWindow::createTop(); });
  // Both live outside the lambda that starts the thread, because the send can finish only after
  // that lambda has given the UI thread back.
  std::thread sender;
  std::promise<LRESULT> result;
  BOOL inSend = FALSE;
  DWORD handledOn = 0;
  RecordingWindow::setHandler([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg != kSent) return std::nullopt;
    // Written on the UI thread before the return value releases the sender, so the test may read
    // both once the future has delivered that value.
    inSend = InSendMessage();
    handledOn = GetCurrentThreadId();
    *reinterpret_cast<int*>(lParam) = 42;
    return 7;
  });
  int written = 0;
  ui.call([&] {
    // Both posts come before the send starts, and the UI thread takes no message while this lambda
    // runs. The recorded order kSent, kPosted1, kPosted2 can therefore only come from sent
    // messages being served first.
    PostMessageW(hwnd, kPosted1, 0, 0);
    PostMessageW(hwnd, kPosted2, 0, 0);
    sender = std::thread([&] { result.set_value(SendMessageW(hwnd, kSent, 0, reinterpret_cast<LPARAM>(&written))); });
    // Returns once the sent message waits in this thread's queue, without handling it.
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_SENDMESSAGE));
  });
  EXPECT_EQ(7, result.get_future().get());
  sender.join();
  // An empty call gives the UI thread another turn; the comparison of the message list below
  // relies on both posted messages being handled by then.
  ui.call([] {});
  EXPECT_EQ(42, written) << "the receiver's writes reach the sender's buffer";
  EXPECT_TRUE(inSend);
  EXPECT_EQ(ui.threadId(), handledOn) << "handled on the window's own thread";
  EXPECT_EQ((std::vector<UINT>{kSent, kPosted1, kPosted2}), appMessages(hwnd));
}

TEST_F(SendMessageTest, CrossThreadSendIsHandledInsideTheTargetsNestedModalLoop) {
  UiThread ui;
  HWND hwnd = ui.call([] { return RecordingWindow::createTop(); });
  bool sawLoop = false;
  RecordingWindow::setHandler([&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != kSent) return std::nullopt;
    // Looked up on the window's thread, where the loop runs. A null result would mean the send was
    // handled outside the loop, and sawLoop would stay false.
    win::ModalLoop* loop = win::ModalLoop::innermost();
    sawLoop = loop != nullptr;
    // Two results leave here by different ways: 5 becomes what loop.run() returns, and 9 goes to
    // the sending thread.
    if (loop) loop->end(5);
    return 9;
  });
  std::thread sender;
  std::promise<LRESULT> sent;
  // The send needs a thread of its own: from the window's own thread it would be a direct call and
  // would not show that the loop lets other threads in.
  win::ScopedModalAnswer answer([&](win::ModalLoop&) {
    // The loop is idle now: a send from another thread must get in.
    sender = std::thread([&] { sent.set_value(SendMessageW(hwnd, kSent, 0, 0)); });
  });
  // Blocks until the loop ends, and here the handler ends it. The send must therefore be arranged
  // beforehand, through the answer object.
  int code = ui.call([hwnd] {
    win::ModalLoop loop(hwnd, win::ModalKind::Dialog);
    return loop.run();
  });
  EXPECT_EQ(5, code);
  EXPECT_EQ(9, sent.get_future().get());
  sender.join();
  EXPECT_TRUE(sawLoop);
}

TEST_F(SendMessageTest, ThreadsSendingToEachOtherServeEachOtherWhileWaiting) {
  UiThread a;
  UiThread b;
  HWND wa = a.call([] { return RecordingWindow::createTop(L"a"); });
  HWND wb = b.call([] { return RecordingWindow::createTop(L"b"); });
  RecordingWindow::setHandler([&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg != kSent) return std::nullopt;
    // a -> b -> a -> b ...: each thread waits in a send while the other one
    // sends back to it.
    if (wParam == 0) return 1000;
    HWND other = hwnd == wa ? wb : wa;
    // Each hop lowers wParam by one and adds one to the reply. Starting at 5, wb handles 5, 3 and
    // 1, wa handles 4, 2 and 0; the last returns 1000 and five additions make it 1005.
    return 1 + SendMessageW(other, kSent, wParam - 1, 0);
  });
  LRESULT r = a.call([&] {
    // a posts to itself first: that must wait until the whole exchange is done.
    PostMessageW(wa, kPosted1, 0, 0);
    return SendMessageW(wb, kSent, 5, 0);
  });
  EXPECT_EQ(1005, r);
  a.call([] {});
  auto seq = RecordingWindow::sequence({kSent, kPosted1});
  std::vector<std::pair<HWND, UINT>> expected = {{wb, kSent}, {wa, kSent}, {wb, kSent}, {wa, kSent},
                                                 {wb, kSent}, {wa, kSent}, {wa, kPosted1}};
  EXPECT_EQ(expected, seq) << "only sent messages are served while a thread waits for a reply";
}

TEST_F(SendMessageTest, SendNotifyMessageDoesNotWaitAndReplyMessageReleasesTheSenderEarly) {
  UiThread ui;
  HWND hwnd = ui.call([] { return RecordingWindow::createTop(); });
  std::promise<void> release;
  // Shared so that the lambda posted to the UI thread can hold a copy of its own.
  std::shared_future<void> gate = release.get_future().share();
  std::promise<void> notified;
  std::promise<LRESULT> senderGot;
  std::shared_future<LRESULT> senderResult = senderGot.get_future().share();
  DWORD flagsSeen = 0;
  RecordingWindow::setHandler([&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Despite its name, kPosted1 arrives here through SendNotifyMessageW, so the flags seen are
    // ISMEX_NOTIFY.
    if (msg == kPosted1) {
      flagsSeen = InSendMessageEx(nullptr);
      notified.set_value();
      return 0;
    }
    if (msg != kSent) return std::nullopt;
    EXPECT_TRUE(ReplyMessage(31));
    // The sender has its answer while this handler still runs.
    EXPECT_EQ(31, senderResult.get());
    EXPECT_EQ(static_cast<DWORD>(ISMEX_SEND | ISMEX_REPLIED), InSendMessageEx(nullptr));
    return 99;
  });
  // Keeps the UI thread busy until release is set, which happens only after SendNotifyMessageW has
  // returned. If that call waited for the handler, the test would hang.
  ui.post([gate] { gate.wait(); });
  // Returns at once although the UI thread is busy.
  EXPECT_TRUE(SendNotifyMessageW(hwnd, kPosted1, 0, 0));
  release.set_value();
  notified.get_future().get();
  EXPECT_EQ(static_cast<DWORD>(ISMEX_NOTIFY), flagsSeen);
  senderGot.set_value(SendMessageW(hwnd, kSent, 0, 0));
  // The sender was released early, so the handler may still be using this test's locals. This call
  // waits for the UI thread before they are destroyed.
  ui.call([] {});
}

TEST_F(SendMessageTest, SenderGetsZeroWhenTheTargetThreadEndsWithoutAnswering) {
  std::promise<HWND> made;
  std::promise<void> sendQueued;
  std::thread target([&] {
    HWND hwnd = RecordingWindow::createTop();
    made.set_value(hwnd);
    // Wakes when the send has been queued but does not dispatch it, so the thread ends with the
    // message still unanswered.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_SENDMESSAGE);
    // Ends without taking the message.
  });
  HWND hwnd = made.get_future().get();
  EXPECT_EQ(0, SendMessageW(hwnd, kSent, 0, 0));
  target.join();
  EXPECT_FALSE(IsWindow(hwnd)) << "a thread's windows end with it";
  // An empty list shows that the zero came from the thread's end and not from a handler.
  EXPECT_TRUE(appMessages(hwnd).empty());
}

}  // namespace

namespace {

TEST_F(SendMessageTest, ASendToAWindowDestroyedMeanwhileReturnsZero) {
  UiThread ui;
  HWND hwnd = ui.call([] { return RecordingWindow::createTop(); });
  std::promise<LRESULT> result;
  std::thread sender;
  // The UI thread queues the send, then destroys the window without taking
  // any message: the sender must not wait for a reply that cannot come.
  ui.call([&] {
    sender = std::thread([&] { result.set_value(SendMessageW(hwnd, kSent, 0, 0)); });
    // Makes sure the send is queued before the window goes. Otherwise the sender might find an
    // invalid handle and get zero for a different reason.
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_SENDMESSAGE));
    DestroyWindow(hwnd);
    // Waiting on a future dispatches no messages, so the sender's zero has to come from the
    // destruction itself, while this thread is still blocked here.
    EXPECT_EQ(0, result.get_future().get());
  });
  sender.join();
  EXPECT_TRUE(appMessages(hwnd).empty());
}

}  // namespace
