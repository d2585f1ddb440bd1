/*
 * Runs the operation manager against a hand-driven result queue, so that each test decides when
 * results are delivered. The fixture's operations run on the manager's threads, record their
 * thread name and concurrency, then report a functor that waits in the queue until the test calls
 * runAll. Gates hold operations in flight while a test looks at the manager's state. Data written
 * by the operations is guarded by the mutex or atomic, while results is touched from the queue's
 * thread alone and needs no lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/AsyncOpManager.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "support/CaptureLogger.h"
#include "support/Gate.h"
#include "support/ManualActionQueue.h"

namespace asyncopmanagertest {
namespace {

using VRQ::AsyncOpManager;
using VRQ::makeFunctor;
using VRQTest::Gate;
using VRQTest::ManualActionQueue;

class AsyncOpManagerTest : public ::testing::Test {
 protected:
  // An operation that notes its thread's name, optionally waits at a gate,
  // and reports a result that notes its number on the result queue's thread.
  VRQ::Functor op(AsyncOpManager& manager, int number, Gate* gate = nullptr) {
    return makeFunctor([this, &manager, number, gate] {
      int now = ++active;
      int seen = maxActive.load();
      // Raises maxActive to now without losing a higher value from another thread. With now 2 and
      // seen 1 it stores 2; if another thread stored 3 first, the failed exchange reloads seen as
      // 3 and the loop ends.
      while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
      }
      {
        // The lock ends with this block, before the gate: held across the wait, it would block the
        // other operations and every reader of names until the gate opens.
        std::lock_guard<std::mutex> lock(mutex);
        names.push_back(VRQ::currentThreadName());
      }
      if (gate) gate->wait();
      // Counted down before reporting, so that an operation started in response to the report
      // cannot find this one still active and push maxActive past the limit.
      --active;
      bool queued = manager.reportResult(makeFunctor([this, number] {
        EXPECT_EQ(VRQ::currentThread(), queue.tid());
        results.push_back(number);
      }));
      // Runs after reportResult returns, so a test can see the result in the queue before this
      // entry exists. Tests that read the reports have to wait for them.
      std::lock_guard<std::mutex> lock(mutex);
      reported.push_back(queued);
    });
  }

  // Operations run on detached threads: let every one that started finish
  // with this fixture before it goes.
  void TearDown() override {
    // Each operation adds one name when it begins and one report as its last use of the fixture,
    // so equal sizes mean that none of the recorded ones is still using the members.
    EXPECT_TRUE(VRQTest::waitUntil([this] {
      std::lock_guard<std::mutex> lock(mutex);
      return reported.size() == names.size();
    }));
  }

  std::vector<std::string> threadNames() {
    std::lock_guard<std::mutex> lock(mutex);
    return names;
  }
  std::vector<bool> reports() {
    std::lock_guard<std::mutex> lock(mutex);
    return reported;
  }

  ManualActionQueue queue;
  std::atomic<int> active{0};
  std::atomic<int> maxActive{0};
  std::mutex mutex;
  std::vector<std::string> names;
  std::vector<bool> reported;
  std::vector<int> results;  // the result queue's thread only
};

// Takes the number after the four-character prefix, so "AOM-12" gives 12. A wrong prefix only
// records a failure; stoi still throws if no digits follow.
int workerNumber(const std::string& name) {
  EXPECT_EQ(name.rfind("AOM-", 0), 0u) << name;
  return std::stoi(name.substr(4));
}

TEST_F(AsyncOpManagerTest, OneThreadAtATimeRunsOperationsInTurnOnNewNumberedThreads) {
  AsyncOpManager manager(queue, 1);
  Gate first;
  manager.startOp(op(manager, 1, &first));
  manager.startOp(op(manager, 2));
  manager.startOp(op(manager, 3));
  // Operation 1 holds the only slot at its gate, which leaves 2 and 3 waiting.
  EXPECT_EQ(manager.waitingOps(), 2u);
  first.open();
  ASSERT_TRUE(queue.waitForFunctors(3));
  queue.runAll();
  EXPECT_EQ(results, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(maxActive, 1);
  auto threadNames = this->threadNames();
  ASSERT_EQ(threadNames.size(), 3u);
  // Compared relative to the first thread, so the test does not depend on where the numbering
  // starts.
  int n = workerNumber(threadNames[0]);
  EXPECT_EQ(workerNumber(threadNames[1]), n + 1);
  EXPECT_EQ(workerNumber(threadNames[2]), n + 2);
  manager.terminate();
}

TEST_F(AsyncOpManagerTest, WithoutALimitEveryOperationStartsAtOnce) {
  AsyncOpManager manager(queue, 0);
  Gate all;
  for (int i = 1; i <= 3; ++i) manager.startOp(op(manager, i, &all));
  EXPECT_EQ(manager.waitingOps(), 0u);
  // No operation can pass the closed gate, so active reaches 3 only if all are in flight together.
  ASSERT_TRUE(VRQTest::waitUntil([&] { return active == 3; })) << "all three run together";
  all.open();
  ASSERT_TRUE(queue.waitForFunctors(3));
  queue.runAll();
  // Only the count is checked, since operations running side by side may report in any order.
  EXPECT_EQ(results.size(), 3u);
  manager.terminate();
}

TEST_F(AsyncOpManagerTest, TerminateDropsQueuedResultsAndTheManagerWorksAgain) {
  AsyncOpManager manager(queue, 0);
  manager.startOp(op(manager, 1));
  ASSERT_TRUE(queue.waitForFunctors(1));
  manager.terminate();
  EXPECT_EQ(queue.runAll(), 1u) << "the delivery still runs, and drops its result";
  EXPECT_TRUE(results.empty());

  manager.startOp(op(manager, 2));
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_EQ(results, (std::vector<int>{2}));
  manager.terminate();
}

TEST_F(AsyncOpManagerTest, TerminateWaitsForRunningOperationsAndDropsWaitingOnes) {
  AsyncOpManager manager(queue, 1);
  Gate running;
  manager.startOp(op(manager, 1, &running));
  manager.startOp(op(manager, 2));
  // terminate blocks this thread until operation 1 ends, so another thread has to open the gate.
  // It waits for isTerminating first, which makes the report arrive during termination.
  auto opener = std::async(std::launch::async, [&] {
    EXPECT_TRUE(VRQTest::waitUntil([&] { return manager.isTerminating(); }));
    running.open();
  });
  manager.terminate();
  opener.get();
  ASSERT_TRUE(VRQTest::waitUntil([&] { return !reports().empty(); }));
  EXPECT_EQ(reports(), (std::vector<bool>{false})) << "reported while terminate waited: dropped";
  EXPECT_EQ(manager.waitingOps(), 0u);
  // Unlike a result queued before terminate, one refused by reportResult never reaches the queue,
  // so there is nothing to run.
  EXPECT_EQ(queue.runAll(), 0u);
  EXPECT_EQ(threadNames().size(), 1u) << "the waiting operation never ran";
}

TEST_F(AsyncOpManagerTest, ResultsOfADestroyedManagerAreDropped) {
  auto manager = std::make_unique<AsyncOpManager>(queue, 0);
  manager->startOp(op(*manager, 1));
  ASSERT_TRUE(queue.waitForFunctors(1));
  // The count is shared by the whole class, so this holds only while no other manager is alive in
  // the process.
  EXPECT_EQ(AsyncOpManager::instances(), 1);
  manager.reset();
  EXPECT_EQ(AsyncOpManager::instances(), 0);
  EXPECT_EQ(queue.runAll(), 1u);
  EXPECT_TRUE(results.empty());
}

TEST_F(AsyncOpManagerTest, AReportFromAStrangerIsAssertedAndStillQueued) {
  VRQTest::ScopedCapture capture("ERROR");
  AsyncOpManager manager(queue, 0);
  // Called from the test's own thread, which the manager did not start. The assertion is only
  // logged, and the result is still accepted and delivered.
  EXPECT_TRUE(manager.reportResult(makeFunctor([this] { results.push_back(9); })));
  EXPECT_TRUE(capture.logger().contains("Assertion failed: \"it!=threads_.end()  OS ERROR"));
  queue.runAll();
  EXPECT_EQ(results, (std::vector<int>{9}));
}

}  // namespace
}  // namespace asyncopmanagertest
