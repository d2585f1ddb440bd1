#include <gtest/gtest.h>
#include <win/modal.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Misc/ActionWindow.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "Misc/TimerScheduler.h"
#include "support/CaptureLogger.h"
#include "support/Deadlock.h"
#include "support/Gate.h"
#include "support/Journal.h"
#include "support/ManualTimerClock.h"
#include "support/UiThread.h"
#include "support/WaitingLogger.h"

namespace actionwindowtest {
namespace {

using VRQ::ActionWindow;
using VRQ::makeFunctor;
using VRQTest::Gate;
using VRQTest::Journal;
using VRQTest::UiThread;

// Whether the calling thread is inside a modal loop right now.
std::string where() { return win::ModalLoop::innermost() ? " in loop" : ""; }

// Runs a modal loop on the window's thread; what runs inside it ends it.
void runModalLoop(Journal& journal, HWND owner) {
  journal.add("loop start");
  win::ModalLoop loop(owner, win::ModalKind::Generic);
  loop.run();
  journal.add("loop end");
}

void endInnermostLoop() { win::ModalLoop::innermost()->end(0); }

class ActionWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!window) return;
    ui.call([this] {
      if (window->hwnd()) window->halt();
    });
    window.reset();
  }

  void make(bool allowReentry) { window = std::make_unique<ActionWindow>(allowReentry); }
  void init() {
    ui.call([this] { window->init(); });
  }
  // A functor that notes where it ran.
  VRQ::Functor noteWhere(const std::string& entry) {
    return makeFunctor([this, entry] { journal.add(entry + where()); });
  }
  // Everything posted to the window's thread before this returns has been
  // handled.
  void settle() {
    ui.call([] {});
  }

  UiThread ui;
  Journal journal;
  std::unique_ptr<ActionWindow> window;
};

TEST_F(ActionWindowTest, RunsByPriorityOnItsThread) {
  make(false);
  init();
  Gate gate;
  window->push_back(makeFunctor([&] {
    journal.add(VRQ::currentThread() == window->tid() ? "busy on the window's thread" : "busy elsewhere");
    gate.wait();
  }));
  ASSERT_TRUE(journal.waitForSize(1));
  window->push_back(journal.note("first 5"), 5);
  window->push_back(journal.note("10"), 10);
  window->push_back(journal.note("second 5"), 5);
  gate.open();
  ASSERT_TRUE(journal.waitForSize(4));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"busy on the window's thread", "10", "first 5", "second 5"}));
}

TEST_F(ActionWindowTest, IsExecutingWhileOneOfItsFunctorsRuns) {
  make(false);
  EXPECT_FALSE(window->isExecuting());
  init();
  window->push_back(makeFunctor([&] { journal.add(window->isExecuting() ? "executing" : "idle"); }));
  ASSERT_TRUE(journal.waitForSize(1));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"executing"}));
}

TEST_F(ActionWindowTest, FunctorsPushedBeforeInitRunAfterIt) {
  make(false);
  window->push_back(journal.note("ordinary"));
  window->pushHighPriority(journal.note("urgent"));
  settle();
  EXPECT_TRUE(journal.entries().empty());
  EXPECT_EQ(window->hwnd(), nullptr);
  init();
  ASSERT_TRUE(journal.waitForSize(2));
  auto entries = journal.entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"ordinary", "urgent"}));
}

TEST_F(ActionWindowTest, UrgentFunctorRunsInsideAModalLoopWhileAnOrdinaryOneWaits) {
  for (bool allowReentry : {false, true}) {
    SCOPED_TRACE(allowReentry ? "re-entry on" : "re-entry off");
    make(allowReentry);
    init();
    HWND owner = ui.window();
    window->push_back(makeFunctor([&, owner] { runModalLoop(journal, owner); }));
    ASSERT_TRUE(journal.waitForSize(1));
    window->push_back(noteWhere("ordinary"));
    window->pushHighPriority(makeFunctor([&] {
      journal.add("urgent" + where());
      endInnermostLoop();
    }));
    ASSERT_TRUE(journal.waitForSize(4));
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"loop start", "urgent in loop", "loop end", "ordinary"}));
    TearDown();
    journal.clear();
  }
}

TEST_F(ActionWindowTest, ANestedRunMessageRunsOnlyWithReentryOn) {
  struct Case {
    bool allowReentry;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {false, {"loop start", "loop end", "waiting"}},
      {true, {"loop start", "waiting in loop", "loop end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowReentry ? "re-entry on" : "re-entry off");
    make(c.allowReentry);
    window->push_back(makeFunctor([&] {
      // A second run message arrives while this functor runs its loop; the
      // loop ends only after that message has been handled.
      PostMessageW(window->hwnd(), ActionWindow::kRunOneMessage, reinterpret_cast<WPARAM>(window.get()), 0);
      ui.post(&endInnermostLoop);
      runModalLoop(journal, ui.window());
    }));
    window->push_back(noteWhere("waiting"));
    init();  // both are queued before the first runs
    ASSERT_TRUE(journal.waitForSize(3));
    EXPECT_EQ(journal.entries(), c.expected);
    window->push_back(journal.note("queue still drains"));
    ASSERT_TRUE(journal.waitForSize(4));
    TearDown();
    journal.clear();
  }
}

TEST_F(ActionWindowTest, AnUrgentModalLoopHoldsLaterUrgentFunctorsUntilItReturns) {
  make(false);
  init();
  window->pushHighPriority(makeFunctor([&] { runModalLoop(journal, ui.window()); }));
  ASSERT_TRUE(journal.waitForSize(1));
  // The worker is still waiting for its first wake-up to be answered, so the
  // drain in progress runs this one once the loop has ended.
  window->pushHighPriority(noteWhere("second urgent"));
  ui.post(&endInnermostLoop);
  ASSERT_TRUE(journal.waitForSize(3));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"loop start", "loop end", "second urgent"}));
}

TEST_F(ActionWindowTest, PushAfterHaltNeverRuns) {
  make(false);
  init();
  ui.call([this] { window->halt(); });
  auto token = std::make_shared<int>(0);
  window->push_back(makeFunctor([&journal = journal, token] { journal.add("after halt"); }));
  window->pushHighPriority(journal.note("urgent after halt"));
  settle();
  EXPECT_TRUE(journal.entries().empty());
  EXPECT_EQ(token.use_count(), 2) << "kept, unrun";
  window.reset();
  EXPECT_EQ(token.use_count(), 1) << "destroyed with the window object";
}

TEST_F(ActionWindowTest, HaltWhileTheWorkerIsSendingAWakeUpDoesNotHang) {
  VRQTest::WaitingLogger log("ENTRY");
  make(false);
  init();
  Gate gate;
  std::promise<void> halted;
  window->push_back(makeFunctor([&] {
    // From the window's own thread the wake-up goes through the worker.
    window->pushHighPriority(journal.note("urgent"));
    gate.wait();
    window->halt();
    halted.set_value();
  }));
  // The worker is on its way to the window, which is busy and cannot serve it.
  ASSERT_TRUE(log.waitFor("ActionWindow::wakeForUrgent"));
  gate.open();
  ASSERT_EQ(halted.get_future().wait_for(VRQTest::kHangGuard), std::future_status::ready);
  EXPECT_EQ(window->hwnd(), nullptr);
}

TEST_F(ActionWindowTest, HaltFromAnUrgentFunctorReturnsAndLeavesTheRestUnrun) {
  make(false);
  init();
  std::promise<void> halted;
  Gate busy;
  Gate gate;
  // Both urgent functors are queued before the worker's send is served. The
  // window's thread must be inside the ordinary functor first: a send is
  // served ahead of the posted run message, and a functor still queued at
  // the halt would run after the next init, on this body's dead locals.
  window->push_back(makeFunctor([&] {
    busy.open();
    gate.wait();
  }));
  ASSERT_TRUE(busy.wait());
  window->pushHighPriority(makeFunctor([&] {
    window->halt();
    halted.set_value();
  }));
  window->pushHighPriority(journal.note("urgent after halt"));
  gate.open();
  ASSERT_EQ(halted.get_future().wait_for(VRQTest::kHangGuard), std::future_status::ready);
  settle();
  EXPECT_EQ(window->hwnd(), nullptr);
  EXPECT_TRUE(journal.entries().empty());
  // The window starts again with a fresh worker.
  init();
  std::promise<void> ran;
  window->pushHighPriority(makeFunctor([&] { ran.set_value(); }));
  EXPECT_EQ(ran.get_future().wait_for(VRQTest::kHangGuard), std::future_status::ready);
}

TEST_F(ActionWindowTest, UrgentTimerFiresInsideAModalLoop) {
  VRQTest::ManualTimerClock clock;
  VRQ::TimerScheduler scheduler;
  make(false);
  init();
  window->push_back(makeFunctor([&] { runModalLoop(journal, ui.window()); }));
  ASSERT_TRUE(journal.waitForSize(1));
  scheduler.schedule(noteWhere("ordinary timer"), window.get(), ACE_Time_Value(1));
  scheduler.schedule(makeFunctor([&] {
                       journal.add("urgent timer" + where());
                       endInnermostLoop();
                     }),
                     window.get(), ACE_Time_Value(1), true);
  clock.advance(ACE_Time_Value(1));
  ASSERT_TRUE(journal.waitForSize(4));
  EXPECT_EQ(journal.entries(),
            (std::vector<std::string>{"loop start", "urgent timer in loop", "loop end", "ordinary timer"}));
}

TEST_F(ActionWindowTest, ExceptionInAFunctorIsReportedAndTheQueueGoesOn) {
  VRQTest::WaitingLogger log("ERROR");
  make(false);
  init();
  window->push_back(makeFunctor([] { throw std::runtime_error("functor failed"); }));
  window->pushHighPriority(makeFunctor([] { throw std::runtime_error("urgent failed"); }));
  window->push_back(journal.note("next"));
  ASSERT_TRUE(journal.waitForSize(1));
  ASSERT_TRUE(log.waitFor("exception escaped a functor: std::runtime_error(\"urgent failed\")"));
  EXPECT_TRUE(log.contains("exception escaped a functor: std::runtime_error(\"functor failed\")"));
}

TEST_F(ActionWindowTest, TwoWindowsShareTheirClass) {
  make(false);
  init();
  ActionWindow second(true);
  ui.call([&] { second.init(); });
  second.push_back(journal.note("second window"));
  window->push_back(journal.note("first window"));
  ASSERT_TRUE(journal.waitForSize(2));
  ui.call([&] { second.halt(); });
}

TEST_F(ActionWindowTest, FlushRunsWhatIsQueuedNow) {
  make(false);
  init();
  std::vector<std::string> seenByFlush;
  ui.call([&] {
    window->push_back(journal.note("a"));
    window->push_back(journal.note("b"), 10);
    window->flush();
    seenByFlush = journal.entries();
  });
  EXPECT_EQ(seenByFlush, (std::vector<std::string>{"b", "a"}));
  window->push_back(journal.note("after flush"));
  ASSERT_TRUE(journal.waitForSize(3));
}

// With re-entry on, a functor's flush runs what was queued before the
// functor ran, then what it pushed itself.
TEST_F(ActionWindowTest, AFlushFromAFunctorRunsWhatWasQueuedBeforeFirst) {
  make(true);
  window->push_back(makeFunctor([&] {
    window->push_back(journal.note("pushed by the functor"));
    window->flush();
    journal.add("flushed");
  }));
  window->push_back(journal.note("queued before"));
  init();
  ASSERT_TRUE(journal.waitForSize(3));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"queued before", "pushed by the functor", "flushed"}));
}

// Fails its first posts, as a full or broken message queue would.
class FailingPostWindow : public ActionWindow {
 public:
  explicit FailingPostWindow(int failures) : ActionWindow(false), failures_(failures) {}

 protected:
  BOOL post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (failures_ > 0) {
      --failures_;
      return FALSE;
    }
    return ActionWindow::post(hwnd, msg, wparam, lparam);
  }

 private:
  int failures_;
};

TEST_F(ActionWindowTest, AFailedPostIsRetriedByTheNextPush) {
  VRQTest::WaitingLogger log("ERROR");
  window = std::make_unique<FailingPostWindow>(1);
  init();
  window->push_back(journal.note("first"));
  EXPECT_TRUE(log.contains("ActionWindow::signal(): PostMessage() failed"));
  window->push_back(journal.note("second"));
  ASSERT_TRUE(journal.waitForSize(2));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ActionWindowTest, AFailedPostIsRetriedFromATimer) {
  VRQTest::ManualTimerClock clock;
  VRQTest::WaitingLogger log("ERROR,TSCHED");
  window = std::make_unique<FailingPostWindow>(1);
  init();
  window->push_back(journal.note("alone"));
  ASSERT_TRUE(log.waitFor("scheduled timer "));
  settle();
  EXPECT_TRUE(journal.entries().empty());
  clock.advance(ACE_Time_Value(1));
  ASSERT_TRUE(journal.waitForSize(1));
}

// Counts the wake-ups it posts.
class CountingPostWindow : public ActionWindow {
 public:
  CountingPostWindow() : ActionWindow(false) {}
  int posts() const { return posts_; }

 protected:
  BOOL post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) override {
    ++posts_;
    return ActionWindow::post(hwnd, msg, wparam, lparam);
  }

 private:
  std::atomic<int> posts_{0};
};

// A shown window that notes each paint it gets in the journal.
Journal* paintJournal = nullptr;

LRESULT CALLBACK paintNotingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wparam, lparam);
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  if (paintJournal != nullptr) paintJournal->add("paint");
  return 0;
}

HWND makePaintNotingWindow() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &paintNotingProc;
  wc.lpszClassName = L"ActionWindowTestPaintNoting";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                              nullptr, nullptr);
  UpdateWindow(hwnd);
  return hwnd;
}

// Everything queued while the thread was busy runs from one wake-up when
// nothing else waits for the thread.
TEST_F(ActionWindowTest, ABurstIsOneWakeUp) {
  auto counting = std::make_unique<CountingPostWindow>();
  CountingPostWindow& counted = *counting;
  window = std::move(counting);
  init();
  Gate gate;
  window->push_back(makeFunctor([&] {
    journal.add("busy");
    gate.wait();
  }));
  ASSERT_TRUE(journal.waitForSize(1));
  for (int i = 0; i < 100; ++i) window->push_back(journal.note("item"));
  gate.open();
  ASSERT_TRUE(journal.waitForSize(101));
  settle();
  EXPECT_EQ(1, counted.posts()) << "the busy functor's wake-up runs the burst queued meanwhile";
}

// A burst runs highest priority first; a paint that became due gets its turn
// once the slice is over, and the rest of the burst runs after it; an urgent
// functor runs between two of the burst's.
TEST_F(ActionWindowTest, ABurstKeepsThePriorityOrderAndLetsAPaintThrough) {
  make(false);
  window->setSlice(std::chrono::microseconds(0));
  paintJournal = &journal;
  const HWND painted = ui.call([] { return makePaintNotingWindow(); });
  settle();
  journal.clear();
  window->push_back(journal.note("5 first"), 5);
  window->push_back(makeFunctor([&, painted] {
    journal.add("10 invalidates");
    InvalidateRect(painted, nullptr, FALSE);
  }), 10);
  window->push_back(journal.note("5 second"), 5);
  window->push_back(journal.note("1"), 1);
  window->push_back(makeFunctor([&] {
    journal.add("10 pushes urgent");
    window->pushHighPriority(journal.note("urgent"));
    // The worker's send may come first; the drain does not wait for it.
  }), 10);
  init();
  ASSERT_TRUE(journal.waitForSize(7));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"10 invalidates", "paint", "10 pushes urgent", "urgent",
                                                          "5 first", "5 second", "1"}));
  ui.call([painted] { DestroyWindow(painted); });
  paintJournal = nullptr;
}

// Each functor run is the highest priority queued at that moment: one
// pushed by a running functor runs next when its priority is higher than
// the rest's. A functor that halts the window leaves the rest queued as
// they were, for the window made again.
TEST_F(ActionWindowTest, EachFunctorRunIsTheHighestQueuedAndAHaltLeavesTheRestInOrder) {
  make(false);
  window->push_back(makeFunctor([&] {
                      journal.add("10 pushes 20");
                      window->push_back(journal.note("20 pushed meanwhile"), 20);
                    }),
                    10);
  window->push_back(journal.note("5 a"), 5);
  window->push_back(journal.note("10 b"), 10);
  init();
  ASSERT_TRUE(journal.waitForSize(4));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"10 pushes 20", "20 pushed meanwhile", "10 b", "5 a"}));
  journal.clear();

  Gate gate;
  window->push_back(makeFunctor([&] {
    journal.add("busy");
    gate.wait();
  }));
  ASSERT_TRUE(journal.waitForSize(1));
  window->push_back(makeFunctor([&] {
                      journal.add("halts");
                      window->halt();
                    }),
                    10);
  window->push_back(journal.note("5 c"), 5);
  window->push_back(journal.note("10 d"), 10);
  window->push_back(journal.note("5 e"), 5);
  gate.open();
  ASSERT_TRUE(journal.waitForSize(2));
  settle();
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"busy", "halts"}));
  EXPECT_EQ(window->size(), 3u);
  init();
  ASSERT_TRUE(journal.waitForSize(5));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"busy", "halts", "10 d", "5 c", "5 e"}));
}

// A chain of functors that each push the next, as a long job cut into
// steps does: a message posted to the window's thread during one step is
// handled before the next step runs, not after the whole chain.
TEST_F(ActionWindowTest, APostedMessageIsHandledBetweenTwoFunctorsOfASelfExtendingChain) {
  const int kLength = 2000;
  const int kPostAt = 10;
  make(false);
  init();
  std::atomic<int> step{0};
  std::atomic<int> handledAfter{-1};
  std::promise<void> chainDone;
  std::function<void()> next = [&] {
    const int now = ++step;
    if (now == kPostAt) ui.post([&] { handledAfter = step.load(); });
    if (now < kLength) {
      window->push_back(makeFunctor([&] { next(); }));
    } else {
      chainDone.set_value();
    }
  };
  window->push_back(makeFunctor([&] { next(); }));
  ASSERT_EQ(chainDone.get_future().wait_for(VRQTest::kHangGuard), std::future_status::ready);
  settle();
  EXPECT_EQ(kPostAt, handledAfter.load()) << "the posted message waited for the chain";
}

// Holds the worker's first urgent send back until the window's thread has
// handled a message sent to it first: another thread's urgent notification,
// sent meanwhile, is then served ahead of the worker's send, inside the halt.
class HeldSendWindow : public ActionWindow {
 public:
  explicit HeldSendWindow(UiThread& ui) : ActionWindow(false), ui_(ui) {}
  Gate sending;

 protected:
  LRESULT send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (!held_.exchange(true)) {
      sending.open();
      ui_.send([] {});
    }
    return ActionWindow::send(hwnd, msg, wparam, lparam);
  }

 private:
  UiThread& ui_;
  std::atomic<bool> held_{false};
};

// The window's thread halts while its worker is on its way to send an urgent
// wake-up and another thread's urgent notification comes first: the halt
// serves the worker's send and returns.
TEST_F(ActionWindowTest, HaltAgainstAnUrgentSendReturnsEveryTime) {
  VRQTest::returnsOrEndTheRun(
      [this] {
        for (int round = 0; round < 50; ++round) {
          auto held = std::make_unique<HeldSendWindow>(ui);
          HeldSendWindow& window = *held;
          this->window = std::move(held);
          init();
          std::promise<void> halted;
          window.push_back(makeFunctor([&] {
            // From the window's own thread the wake-up goes through the worker.
            window.pushHighPriority(makeFunctor([] {}));
            ASSERT_TRUE(window.sending.wait());
            // Served only once the window's thread handles sent messages,
            // ahead of the worker's send.
            std::thread([&] { window.pushHighPriority(makeFunctor([] {})); }).join();
            window.halt();
            halted.set_value();
          }));
          ASSERT_EQ(halted.get_future().wait_for(VRQTest::kHangGuard), std::future_status::ready);
          // The window's thread is still in the message that ran the functor:
          // the window goes once it has returned.
          settle();
          this->window.reset();
        }
      },
      "ActionWindow::halt");
}

// An urgent push from another thread while the window is busy, with the
// window halted before it could serve the wake-up: nothing runs, nothing
// hangs, and the window object goes safely.
TEST_F(ActionWindowTest, AnUrgentWakeUpStillOnItsWayAtTheHaltFindsNoWindow) {
  make(false);
  init();
  Gate busy;
  Gate gate;
  window->push_back(makeFunctor([&] {
    busy.open();
    gate.wait();
    window->halt();
  }));
  ASSERT_TRUE(busy.wait());
  window->pushHighPriority(journal.note("urgent"));
  gate.open();
  settle();
  settle();
  EXPECT_EQ(window->hwnd(), nullptr);
  EXPECT_TRUE(journal.entries().empty());
  window.reset();
  settle();
  EXPECT_TRUE(journal.entries().empty());
}

// As the client's advanced-user log does: lines of other threads are handed
// to the main queue, the owner's are written at once.
class QueueHandingLogger : public VRQ::DbgMsg::LineLogger {
 public:
  explicit QueueHandingLogger(VRQ::ActionQueue& queue) : queue_(queue) {}
  void setOwner(unsigned long owner) { owner_ = owner; }
  void logLine(const std::string&, const VRQ::DbgMsg::LogLineType&) override {
    if (VRQ::DbgMsg::currentThreadId() != owner_) queue_.push_back(makeFunctor([] {}));
  }

 private:
  VRQ::ActionQueue& queue_;
  std::atomic<unsigned long> owner_{0};
};

// With every trace channel open, the high-priority worker's first trace line
// goes onto the very queue that init is setting up: init must not hold that
// queue's lock while it waits for the worker to start.
TEST_F(ActionWindowTest, InitWithEveryChannelOpenAndLinesHandedToItsOwnQueue) {
  make(false);
  QueueHandingLogger logger(*window);
  ui.call([&] { logger.setOwner(VRQ::DbgMsg::currentThreadId()); });
  VRQTest::ScopedCapture capture("*");
  VRQ::DbgMsg::setDefaultLogDest(&logger);
  VRQTest::returnsOrEndTheRun([this] { init(); }, "ActionWindow::init");
  window->push_back(noteWhere("after init"));
  // The trace lines of this thread keep pushing functors ahead of it, each
  // run in a message of its own: it is waited for, not settled.
  EXPECT_TRUE(journal.waitForSize(1)) << "the functor pushed after init never ran";
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setDefaultLogDest(nullptr);
  ui.call([this] { window->halt(); });
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"after init"}));
}

}  // namespace
}  // namespace actionwindowtest
