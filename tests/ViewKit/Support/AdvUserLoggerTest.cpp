#include "ViewKit/Support/AdvUserLogger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "Misc/StringUtils.h"

namespace {

struct Store {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<std::string> snapshot() {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
  }
};

class AdvUserLoggerTest : public ::testing::Test {
 protected:
  VRQTest::ManualActionQueue queue;
  Store store;
  VRQ::AdvUserLogger logger{[this](const std::string& line) {
                              std::lock_guard<std::mutex> lock(store.mutex);
                              store.lines.push_back(line);
                            },
                            [] { return std::string("05-04/12 07:30:15:042"); }, queue};

  void fromWorker(int count, const std::string& text) {
    std::thread worker([&] {
      for (int i = 0; i < count; ++i)
        logger.logLine(text + std::to_string(i), VRQ::DbgMsg::LogLineType::LLT_Default());
    });
    worker.join();
  }
  // The text after the thread id and the default kind's prefix.
  static std::string tail(const std::string& line) {
    return line.substr(line.find("] - ") + 4 + VRQ::DbgMsg::LogLineType::LLT_Default().prefix().size());
  }
};

TEST_F(AdvUserLoggerTest, LineCarriesTimeStampWriterThreadAndPrefix) {
  const VRQ::DbgMsg::LogLineType type("LVL1 ");
  logger.logLine("hello", type);
  ASSERT_EQ(store.snapshot().size(), 1u);
  EXPECT_EQ(store.snapshot()[0],
            "05-04/12 07:30:15:042 [" + VRQ::toHexString(VRQ::DbgMsg::currentThreadId(), 4) + "] - " + type.prefix() + "hello");
  EXPECT_STREQ(VRQ::AdvUserLogger::kTimeStampFormat, "%%m-%%d/%%y %%H:%%M:%%S:%03d");
  EXPECT_EQ(queue.size(), 0u) << "the owner's lines need no flush";
}

TEST_F(AdvUserLoggerTest, ManyWorkerLinesQueueOneFlushThatWritesThemInOrder) {
  fromWorker(100, "w");
  EXPECT_TRUE(store.snapshot().empty()) << "nothing is written off the owner thread";
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.runAll(), 1u);
  const auto lines = store.snapshot();
  ASSERT_EQ(lines.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(tail(lines[i]), "w" + std::to_string(i));
  EXPECT_NE(lines[0].find("[" + VRQ::toHexString(VRQ::DbgMsg::currentThreadId(), 4) + "]"), 0u);

  // The flush ran, so the next worker line queues a new one.
  fromWorker(1, "again");
  EXPECT_EQ(queue.size(), 1u);
}

TEST_F(AdvUserLoggerTest, OwnerLineLandsAfterLinesHandedOverBeforeIt) {
  fromWorker(3, "w");
  logger.logLine("ui", VRQ::DbgMsg::LogLineType::LLT_Default());
  const auto lines = store.snapshot();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(tail(lines[0]), "w0");
  EXPECT_EQ(tail(lines[2]), "w2");
  EXPECT_EQ(tail(lines[3]), "ui");
  queue.runAll();
  EXPECT_EQ(store.snapshot().size(), 4u) << "the queued flush finds nothing left";
}

TEST_F(AdvUserLoggerTest, FlushFromWorkerIsRefusedAndKeepsPendingLines) {
  VRQTest::ScopedCapture capture("ERROR");
  fromWorker(2, "w");
  std::thread worker([&] { logger.flushLogs(true); });
  worker.join();
  EXPECT_TRUE(capture.logger().contains("Flush logs from action window only."));
  EXPECT_TRUE(store.snapshot().empty());
  queue.runAll();
  EXPECT_EQ(store.snapshot().size(), 2u);
}

// The main queue whose lock the test can hold, as a thread busy with the
// queue (or waiting for another while holding it) does.
class HeldQueue : public VRQTest::ManualActionQueue {
 public:
  void hold() { lock_.acquire(); }
  void release() { lock_.release(); }
};

// A worker's line never waits for the main queue: the queue's holder may be
// the owner thread waiting for that very worker. The line is kept and
// written all the same, before the owner's next one.
TEST(AdvUserLoggerHeldQueue, AWorkerLineDoesNotWaitForTheMainQueue) {
  HeldQueue queue;
  Store store;
  VRQ::AdvUserLogger logger(
      [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(store.mutex);
        store.lines.push_back(line);
      },
      [] { return std::string("t"); }, queue);
  queue.hold();
  auto logged = std::async(std::launch::async,
                           [&] { logger.logLine("worker", VRQ::DbgMsg::LogLineType::LLT_Default()); });
  const bool returned = logged.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  queue.release();
  logged.wait();
  EXPECT_TRUE(returned) << "the worker's line waited for the main queue's lock";

  logger.logLine("owner", VRQ::DbgMsg::LogLineType::LLT_Default());
  const std::vector<std::string> lines = store.snapshot();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("worker"), std::string::npos);
  EXPECT_NE(lines[1].find("owner"), std::string::npos);

  // With the queue free again, a worker's line queues its flush as before.
  std::thread([&] { logger.logLine("later", VRQ::DbgMsg::LogLineType::LLT_Default()); }).join();
  EXPECT_EQ(queue.runAll(), 1u);
  EXPECT_EQ(store.snapshot().size(), 3u);
}

TEST(AdvUserLoggerLifetime, PendingLinesAreDiscardedWithTheLogger) {
  VRQTest::ManualActionQueue queue;
  std::vector<std::string> written;
  {
    VRQ::AdvUserLogger logger([&](const std::string& line) { written.push_back(line); },
                              [] { return std::string("t"); }, queue);
    std::thread worker([&] { logger.logLine("late", VRQ::DbgMsg::LogLineType::LLT_Default()); });
    worker.join();
    // The main queue is halted at shutdown: its flush never runs.
  }
  EXPECT_TRUE(written.empty());
}

}  // namespace
