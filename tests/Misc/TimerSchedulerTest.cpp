#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Misc/ActionThread.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "Misc/TimerScheduler.h"
#include "support/CaptureLogger.h"
#include "support/Gate.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"

namespace timerschedulertest {
namespace {

using VRQ::makeFunctor;
using VRQ::Timer;
using VRQ::TimerScheduler;
using VRQTest::ManualActionQueue;
using VRQTest::ManualTimerClock;
using VRQTest::ScopedCapture;

std::string address(const void* p) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%p", p);
  return buffer;
}

class TimerSchedulerTest : public ::testing::Test {
 protected:
  VRQ::Functor note(const std::string& entry) {
    return makeFunctor([this, entry] { ran.push_back(entry); });
  }
  // Waits until the scheduler thread has queued `count` functors and runs them.
  void fire(std::size_t count) {
    ASSERT_TRUE(queue.waitForFunctors(count));
    queue.runAll();
  }

  ManualTimerClock clock;
  ManualActionQueue queue;
  TimerScheduler scheduler;
  std::vector<std::string> ran;
};

TEST_F(TimerSchedulerTest, DueTimersFireInDueOrderAndEqualDueTimesInScheduleOrder) {
  scheduler.schedule(note("late"), &queue, ACE_Time_Value(2));
  scheduler.schedule(note("A"), &queue, ACE_Time_Value(1));
  scheduler.schedule(note("B"), &queue, ACE_Time_Value(1));
  scheduler.schedule(note("past"), &queue, ACE_Time_Value(-5));
  scheduler.schedule(note("now"), &queue, ACE_Time_Value::zero);
  scheduler.schedule(note("C"), &queue, ACE_Time_Value(1));
  fire(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"past", "now"})) << "zero and negative delays fire at once";
  clock.advance(ACE_Time_Value(1));
  fire(3);
  clock.advance(ACE_Time_Value(3600));
  fire(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"past", "now", "A", "B", "C", "late"}));
  EXPECT_EQ(queue.highPriorityPushes(), 0);
}

TEST_F(TimerSchedulerTest, CancellingPendingAndExpiredTimers) {
  ScopedCapture capture("TSCHED");
  Timer* pending = scheduler.schedule(note("pending"), &queue, ACE_Time_Value(10));
  Timer* expired = scheduler.schedule(note("expired"), &queue, ACE_Time_Value(1));
  scheduler.schedule(note("kept"), &queue, ACE_Time_Value(1));
  clock.advance(ACE_Time_Value(1));
  ASSERT_TRUE(queue.waitForFunctors(2));

  scheduler.cancel(pending);
  scheduler.cancel(expired);
  scheduler.cancel(nullptr);
  EXPECT_TRUE(capture.logger().contains("canceling scheduled timer " + address(pending)));
  EXPECT_TRUE(capture.logger().contains("canceling expired timer " + address(expired)));
  queue.runAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
  EXPECT_TRUE(capture.logger().contains("discarding canceled expired timer: " + address(expired)));

  // A sentinel due after the cancelled timer's time shows it will never come.
  clock.advance(ACE_Time_Value(20));
  scheduler.schedule(note("sentinel"), &queue, ACE_Time_Value::zero);
  fire(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"kept", "sentinel"}));
}

TEST_F(TimerSchedulerTest, CancellingAnUnknownTimerIsReportedAndChangesNothing) {
  ScopedCapture capture("ERROR");
  Timer* self = nullptr;
  self = scheduler.schedule(makeFunctor([&] {
                              ran.push_back("ran");
                              scheduler.cancel(self);
                            }),
                            &queue, ACE_Time_Value::zero);
  fire(1);
  TimerScheduler other;
  Timer* foreign = other.schedule(note("foreign"), &queue, ACE_Time_Value(5));
  scheduler.cancel(foreign);
  clock.advance(ACE_Time_Value(5));
  fire(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"ran", "foreign"}));
  auto lines = capture.logger().linesWith("trying to cancel unknown timer ");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Assertion failed: \"it1 != pimpl_->timers_.end()\" : trying to cancel unknown timer " +
                          address(self) + "  OS ERROR: "),
            std::string::npos)
      << lines[0];
}

TEST_F(TimerSchedulerTest, CancelFromAnotherThreadThanTheQueuesIsReported) {
  ScopedCapture capture("ERROR");
  Timer* timer = scheduler.schedule(note("never"), &queue, ACE_Time_Value(5));
  std::thread([&] { scheduler.cancel(timer); }).join();
  EXPECT_TRUE(capture.logger().contains("\"ACE_OS::thr_equal(ACE_Thread::self(),timer->queue->tid())\" : self="));
  clock.advance(ACE_Time_Value(10));
  scheduler.schedule(note("sentinel"), &queue, ACE_Time_Value::zero);
  fire(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"sentinel"}));
}

TEST_F(TimerSchedulerTest, UrgentTimersTakeTheHighPriorityPush) {
  scheduler.schedule(note("ordinary"), &queue, ACE_Time_Value(1));
  scheduler.schedule(note("urgent"), &queue, ACE_Time_Value(1), true);
  clock.advance(ACE_Time_Value(1));
  fire(2);
  EXPECT_EQ(queue.highPriorityPushes(), 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"urgent", "ordinary"}));
}

TEST_F(TimerSchedulerTest, TimersOfADestroyedSchedulerNeverRun) {
  ScopedCapture capture("TSCHED");
  auto doomed = std::make_unique<TimerScheduler>();
  Timer* queued = doomed->schedule(note("queued"), &queue, ACE_Time_Value::zero);
  doomed->schedule(note("pending"), &queue, ACE_Time_Value(5));
  ASSERT_TRUE(queue.waitForFunctors(1));
  doomed.reset();
  clock.advance(ACE_Time_Value(10));
  scheduler.schedule(note("sentinel"), &queue, ACE_Time_Value::zero);
  fire(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"sentinel"}));
  EXPECT_TRUE(capture.logger().contains("discarding canceled expired timer: " + address(queued)));
}

TEST_F(TimerSchedulerTest, ATimerDroppedWithItsQueueIsNoLongerListed) {
  ScopedCapture capture("ERROR");
  Timer* timer = nullptr;
  {
    ManualActionQueue doomedQueue;
    timer = scheduler.schedule(note("dropped"), &doomedQueue, ACE_Time_Value::zero);
    ASSERT_TRUE(doomedQueue.waitForFunctors(1));
  }
  // The record is gone with the queue: cancelling it must not touch it.
  scheduler.cancel(timer);
  EXPECT_EQ(capture.logger().linesWith("trying to cancel unknown timer").size(), 1u);
  EXPECT_TRUE(ran.empty());
}

TEST(TimerSchedulerSystemClock, FiresOnAWorkerThreadAfterItsDelay) {
  VRQ::ActionThread worker;
  worker.start("TimerTarget");
  {
    TimerScheduler scheduler;
    std::promise<unsigned long> ranOn;
    std::promise<void> later;
    scheduler.schedule(makeFunctor([&] { ranOn.set_value(VRQ::currentThread()); }), &worker, ACE_Time_Value::zero);
    scheduler.schedule(makeFunctor([&] { later.set_value(); }), &worker, ACE_Time_Value(0, 20000));
    auto on = ranOn.get_future();
    ASSERT_EQ(on.wait_for(VRQTest::kHangGuard), std::future_status::ready);
    EXPECT_EQ(on.get(), worker.tid());
    EXPECT_EQ(later.get_future().wait_for(VRQTest::kHangGuard), std::future_status::ready);
  }
  worker.stop(VRQ::ActionThread::FinishQueue, VRQ::ActionThread::WaitForThread);
}

}  // namespace
}  // namespace timerschedulertest
