#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "ServiceThread.h"
#include "support/Gate.h"

namespace VRQ {
namespace Net {
namespace {

using VRQTest::Gate;

// Work pushed from several threads runs on the service's thread, each
// producer's in its order; a stop runs what is still queued first.
TEST(ServiceThread, RunsPushedWorkInOrderOnItsThreadAndFinishesTheQueueOnStop) {
  ServiceThread thread(makeFunctor([] {}));
  thread.start("ServiceTest");
  std::mutex mutex;
  std::vector<std::vector<int>> seen(3);
  std::atomic<bool> elsewhere{false};
  std::vector<std::thread> producers;
  for (int p = 0; p < 3; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < 200; ++i)
        thread.push_back(makeFunctor([&, p, i] {
          if (currentThread() != thread.tid()) elsewhere = true;
          std::lock_guard<std::mutex> lock(mutex);
          seen[p].push_back(i);
        }));
    });
  for (auto& producer : producers) producer.join();
  thread.stop();
  EXPECT_FALSE(thread.running());
  EXPECT_FALSE(elsewhere);
  for (const auto& one : seen) {
    ASSERT_EQ(200u, one.size());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(i, one[i]);
  }
}

// The thread wakes by itself for its due time, also when the time is set
// while it sleeps with none or a later one, and only once per time set.
TEST(ServiceThread, WakesForTheDueTimeSetEvenWhileAsleep) {
  std::atomic<int> dues{0};
  Gate first, second;
  ServiceThread thread(makeFunctor([&] {
    if (++dues == 1)
      first.open();
    else
      second.open();
  }));
  thread.start("ServiceTest");
  // Asleep with no due time: one set from here wakes it.
  ASSERT_TRUE(VRQTest::waitUntil([&] { return thread.size() == 0; }));
  thread.wakeAt(ServiceThread::nowMs() + 20);
  ASSERT_TRUE(first.wait()) << "the due time never came";
  // Asleep for an hour: an earlier time wins.
  thread.wakeAt(ServiceThread::nowMs() + 3600 * 1000);
  thread.wakeAt(ServiceThread::nowMs() + 20);
  ASSERT_TRUE(second.wait()) << "the earlier due time never came";
  thread.stop();
  EXPECT_EQ(2, dues.load());
}

// A due time set by the thread's own work is kept: the service arms its
// next step from the step it runs.
TEST(ServiceThread, ADueTimeSetFromItsOwnWorkIsKept) {
  Gate due;
  ServiceThread thread(makeFunctor([&] { due.open(); }));
  thread.start("ServiceTest");
  thread.push_back(makeFunctor([&] { thread.wakeAt(ServiceThread::nowMs()); }));
  EXPECT_TRUE(due.wait());
  thread.stop();
}

}  // namespace
}  // namespace Net
}  // namespace VRQ
