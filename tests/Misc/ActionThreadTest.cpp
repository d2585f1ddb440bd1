#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Misc/ActionThread.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "support/CaptureLogger.h"
#include "support/Deadlock.h"
#include "support/Gate.h"
#include "support/Journal.h"

namespace actionthreadtest {
namespace {

using VRQ::ActionThread;
using VRQ::makeFunctor;
using VRQTest::Gate;
using VRQTest::Journal;
using VRQTest::ScopedCapture;

VRQ::Functor waitAt(Gate& gate, Journal& journal, const std::string& entry) {
  return makeFunctor([&gate, &journal, entry] {
    journal.add(entry);
    gate.wait();
  });
}

// A worker busy with a functor that waits at the gate, and one functor
// queued behind it.
class BusyWorker : public ::testing::Test {
 protected:
  void startBusy(const char* name) {
    worker.start(name);
    worker.push_back(waitAt(gate, journal, "long"));
    worker.push_back(journal.note("queued behind"));
    ASSERT_TRUE(VRQTest::waitUntil([&] { return !journal.entries().empty(); }));
  }

  Journal journal;
  Gate gate;
  ActionThread worker;
};

TEST(ActionThread, RunsByPriorityThenInPushOrder) {
  Journal journal;
  Gate gate;
  ActionThread worker;
  worker.start("PriorityWorker");
  worker.push_back(waitAt(gate, journal, "busy"));
  ASSERT_TRUE(VRQTest::waitUntil([&] { return !journal.entries().empty(); }));
  worker.push_back(journal.note("first 5"), 5);
  worker.push_back(journal.note("10"), 10);
  worker.push_back(journal.note("second 5"), 5);
  worker.pushHighPriority(journal.note("high"));
  gate.open();
  worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"busy", "10", "high", "first 5", "second 5"}));
}

// What the first of several queued functors does to the ones queued behind
// it, all waiting before the worker starts so that the worker finds them at
// once: they are still the queue's until each runs.
struct FirstFunctorCase {
  const char* name;
  // Run as the first functor, on the worker.
  void (*act)(ActionThread& worker, Journal& journal);
  std::vector<std::string> expected;  // once a new worker has finished the queue
  // After a stop asked by the first, when it asks one: what ran, and how
  // many are still queued.
  std::vector<std::string> ranBeforeStop;
  std::size_t leftAfterStop;
};

TEST(ActionThread, TheFirstFunctorSeesTheRestAsQueued) {
  const FirstFunctorCase cases[] = {
      {"a high-priority push runs before the rest",
       [](ActionThread& worker, Journal& journal) { worker.pushHighPriority(journal.note("high")); },
       {"first", "high", "second", "third"}, {}, 0},
      {"a push of the same priority runs after the rest",
       [](ActionThread& worker, Journal& journal) { worker.push_back(journal.note("pushed")); },
       {"first", "second", "third", "pushed"}, {}, 0},
      {"the queue's size counts the rest",
       [](ActionThread& worker, Journal& journal) { journal.add("size " + std::to_string(worker.size())); },
       {"first", "size 2", "second", "third"}, {}, 0},
      {"an abandoning stop keeps the rest queued",
       [](ActionThread& worker, Journal&) { worker.stop(ActionThread::AbandonQueue, ActionThread::ReturnImmediately); },
       {"first", "second", "third"}, {"first"}, 2},
  };
  for (const FirstFunctorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    ActionThread worker;
    worker.push_back(makeFunctor([&] {
      journal.add("first");
      c.act(worker, journal);
    }));
    worker.push_back(journal.note("second"));
    worker.push_back(journal.note("third"));
    worker.start("FirstFunctor");
    if (!c.ranBeforeStop.empty()) {
      ASSERT_TRUE(VRQTest::waitUntil([&] { return worker.state() != ActionThread::Running; }));
      worker.waitForStop();
      EXPECT_EQ(journal.entries(), c.ranBeforeStop);
      EXPECT_EQ(worker.size(), c.leftAfterStop);
      worker.start("Again");
    }
    worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
    EXPECT_EQ(journal.entries(), c.expected);
    EXPECT_EQ(worker.size(), 0u);
  }
}

TEST(ActionThread, FunctorsPushedBeforeStartRunOnTheNamedWorker) {
  ActionThread worker;
  std::promise<std::string> name;
  std::promise<unsigned long> tid;
  worker.push_back(makeFunctor([&] {
    name.set_value(VRQ::currentThreadName());
    tid.set_value(VRQ::currentThread());
  }));
  EXPECT_EQ(worker.tid(), 0u);
  worker.start("A rather long worker name");
  auto named = name.get_future();
  ASSERT_EQ(named.wait_for(VRQTest::kHangGuard), std::future_status::ready);
  EXPECT_EQ(named.get(), "A rather long w") << "the system keeps 15 characters";
  EXPECT_EQ(tid.get_future().get(), worker.tid());
  EXPECT_NE(worker.tid(), VRQ::currentThread());
  worker.stop(ActionThread::AbandonQueue, ActionThread::WaitForThread);
  EXPECT_EQ(worker.tid(), 0u);
  EXPECT_EQ(worker.state(), ActionThread::Stopped);
}

TEST_F(BusyWorker, AbandoningStopWaitsForTheRunningFunctorAndKeepsTheRest) {
  startBusy("Abandoning");

  auto stopped =
      std::async(std::launch::async, [&] { worker.stop(ActionThread::AbandonQueue, ActionThread::WaitForThread); });
  ASSERT_TRUE(VRQTest::waitUntil([&] { return worker.state() == ActionThread::Aborting; }));
  EXPECT_EQ(stopped.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "stop waits while the functor runs";
  gate.open();
  ASSERT_EQ(stopped.wait_for(VRQTest::kHangGuard), std::future_status::ready);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"long"}));
  EXPECT_EQ(worker.size(), 1u);

  worker.start("Again");
  worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"long", "queued behind"}));
}

TEST(ActionThread, FinishingStopRunsWhatIsQueuedBeforeAndDuringIt) {
  Journal journal;
  ActionThread worker;
  worker.push_back(makeFunctor([&] {
    journal.add("first");
    worker.push_back(journal.note("pushed while stopping"));
  }));
  worker.push_back(journal.note("second"));
  worker.start("Finishing");
  worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"first", "second", "pushed while stopping"}));
  EXPECT_EQ(worker.size(), 0u);
}

TEST_F(BusyWorker, StopWithoutWaitingReturnsAtOnceAndANewStartWaitsForTheOldWorker) {
  startBusy("Immediate");
  worker.stop(ActionThread::AbandonQueue, ActionThread::ReturnImmediately);
  EXPECT_EQ(worker.state(), ActionThread::Aborting);
  gate.open();
  {
    ScopedCapture capture("");  // the restart asserts on the old worker's id
    worker.start("Restarted");
  }
  worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"long", "queued behind"}));
}

TEST(ActionThread, WaitingStopOnTheWorkerItselfIsReportedAndDoesNotHang) {
  ScopedCapture capture("ERROR");
  ActionThread worker;
  Journal journal;
  worker.push_back(makeFunctor([&] {
    worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
    journal.add("stop returned");
  }));
  worker.push_back(journal.note("still finished"));
  worker.start("SelfStop");
  ASSERT_TRUE(VRQTest::waitUntil([&] { return worker.state() == ActionThread::Stopped; }));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"stop returned", "still finished"}));
  EXPECT_TRUE(capture.logger().contains("Assertion failed: \"!ACE_OS::thr_equal(ACE_Thread::self(),tid_)  OS ERROR"));
}

TEST(ActionThread, ExceptionFromAFunctorIsReportedAndTheWorkerGoesOn) {
  ScopedCapture capture("ERROR");
  Journal journal;
  ActionThread worker;
  worker.push_back(makeFunctor([] { throw std::logic_error("bad step"); }));
  worker.push_back(journal.note("after"));
  worker.start("Throwing");
  worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"after"}));
  EXPECT_TRUE(capture.logger().contains("exception escaped a functor: std::logic_error(\"bad step\")"));
  EXPECT_TRUE(capture.logger().contains("Stack trace for thread "));
}

TEST(ActionThread, DestroyingARunningWorkerStopsItFirst) {
  ScopedCapture capture("ERROR");
  Journal journal;
  {
    ActionThread worker;
    worker.start("Forgotten");
    worker.push_back(journal.note("ran"));
    ASSERT_TRUE(VRQTest::waitUntil([&] { return !journal.entries().empty(); }));
  }
  EXPECT_TRUE(capture.logger().contains("Assertion failed: \"Stopped == state_"));
}

TEST(ActionThread, DestroyingARunningWorkerLeavesWhatIsQueuedBehindUnrun) {
  ScopedCapture capture("ERROR");
  Journal journal;
  Gate gate;
  auto worker = std::make_unique<ActionThread>();
  // Both queued before the start, so that the worker finds them together.
  worker->push_back(waitAt(gate, journal, "first"));
  worker->push_back(journal.note("second"));
  worker->start("Forgotten");
  ASSERT_TRUE(VRQTest::waitUntil([&] { return !journal.entries().empty(); }));
  ActionThread* const destroying = worker.get();
  auto destroyed = std::async(std::launch::async, [&] { worker.reset(); });
  ASSERT_TRUE(VRQTest::waitUntil([&] { return destroying->state() == ActionThread::Aborting; }));
  gate.open();
  ASSERT_EQ(destroyed.wait_for(VRQTest::kHangGuard), std::future_status::ready);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"first"}));
}

// Tells, as the thread it belongs to ends, that it has ended.
struct ThreadEnd {
  std::promise<void>* ended = nullptr;
  ~ThreadEnd() {
    if (ended != nullptr) ended->set_value();
  }
};

// The owner may end from the worker itself, destroying the queue in one of
// its functors: the worker cannot join itself, so it ends on its own once
// the functor returns, touching nothing of the queue, and what was queued
// behind goes unrun. (The sanitizers see the queue's memory used after it.)
TEST(ActionThread, AFunctorDestroyingItsOwnQueueLetsTheWorkerEndOnItsOwn) {
  ScopedCapture capture("ERROR");
  Journal journal;
  Gate gate;
  std::promise<void> ended;
  auto* worker = new ActionThread();
  // Queued before the start, so that the worker takes both in one run; the
  // gate keeps the destruction until the start has returned.
  worker->push_back(makeFunctor([&, worker] {
    static thread_local ThreadEnd end;
    end.ended = &ended;
    journal.add("destroying");
    gate.wait();
    delete worker;
  }));
  worker->push_back(journal.note("behind in its run"));
  worker->start("Destroys itself");
  ASSERT_TRUE(VRQTest::waitUntil([&] { return !journal.entries().empty(); }));
  worker->push_back(journal.note("queued meanwhile"), ActionThread::kHighPriority);
  gate.open();
  ASSERT_EQ(ended.get_future().wait_for(VRQTest::kHangGuard), std::future_status::ready);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"destroying"}));
  EXPECT_EQ(std::vector<std::string>{}, capture.logger().linesWith("Assertion failed"));
}

// Asks the worker's queue for its state from every trace line of the new
// worker: its first comes while start waits for it, its last while stop
// waits for its end.
class StateAskingLogger : public VRQ::DbgMsg::LineLogger {
 public:
  explicit StateAskingLogger(ActionThread& worker) : worker_(worker) {}
  void logLine(const std::string& line, const VRQ::DbgMsg::LogLineType&) override {
    if (line.find("threadFunc") != std::string::npos) worker_.state();
  }

 private:
  ActionThread& worker_;
};

// The worker's first and last steps may take the queue's lock (a trace line
// handed to a queue, a push onto this one): start and stop wait for it
// without holding that lock.
TEST(ActionThread, NoLockIsHeldWhileTheWorkerStartsOrEnds) {
  ActionThread worker;
  StateAskingLogger logger(worker);
  ScopedCapture capture("*");
  VRQ::DbgMsg::setDefaultLogDest(&logger);
  VRQTest::returnsOrEndTheRun([&] { worker.start("asks its state"); }, "ActionThread::start");
  Journal journal;
  worker.push_back(journal.note("ran"));
  VRQTest::returnsOrEndTheRun([&] { worker.stop(ActionThread::FinishQueue, ActionThread::WaitForThread); },
                              "ActionThread::stop");
  VRQ::DbgMsg::setDefaultLogDest(nullptr);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"ran"}));
  EXPECT_EQ(worker.tid(), 0u);
}

}  // namespace
}  // namespace actionthreadtest
