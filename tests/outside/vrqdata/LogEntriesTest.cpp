// The entries the log store keeps in memory for the advanced-user window.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "vrqdata/LogMessages.h"

using VRQ::Data::LogMessages;

namespace {

class LogEntryRecorder : public LogMessages::INewLogEntryHandler {
 public:
  void onNewLogEntry(int type, const std::wstring& message) override {
    std::lock_guard<std::mutex> lock(mutex_);
    heard_.emplace_back(type, message);
  }
  std::vector<std::pair<int, std::wstring>> heard() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return heard_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, std::wstring>> heard_;
};

class LogEntriesTest : public testing::Test {
 protected:
  void SetUp() override { logs_.setLogFolder(VRQ::fromUtf8(folder_.file("Logs"))); }

  VRQTest::ScratchFolder folder_;
  LogMessages logs_;
};

TEST_F(LogEntriesTest, EntriesOfEveryThreadReachTheListenerInTheStoresOrder) {
  ASSERT_TRUE(logs_.start());
  LogEntryRecorder recorder;
  logs_.addNewLogEntryHandler(&recorder);
  constexpr int kPerThread = 200;
  std::vector<std::thread> writers;
  for (int type = 0; type < LogMessages::kEntryTypes; ++type) {
    writers.emplace_back([this, type] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::string text = std::to_string(i);
        switch (type) {
          case 0: logs_.addToLogs(text); break;
          case 1: logs_.addSystemInfo(text); break;
          case 2: logs_.logSipMessage(true, text); break;
          default: logs_.addToSoapLog(text); break;
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  logs_.removeNewLogEntryHandler(&recorder);

  const auto heard = recorder.heard();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(kPerThread * LogMessages::kEntryTypes));
  // Each type's entries come in the order they were written, and exactly as
  // the store keeps them.
  for (int type = 0; type < LogMessages::kEntryTypes; ++type) {
    std::vector<std::wstring> told;
    for (const auto& entry : heard)
      if (entry.first == type) told.push_back(entry.second);
    const std::list<std::wstring> kept = logs_.getLogEntries(type, 0);
    EXPECT_EQ(told, std::vector<std::wstring>(kept.begin(), kept.end())) << "type " << type;
    ASSERT_EQ(told.size(), static_cast<std::size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) {
      const std::wstring& text = told[static_cast<std::size_t>(i)];
      const std::wstring number = std::to_wstring(i);
      ASSERT_GE(text.size(), number.size());
      EXPECT_EQ(text.substr(text.size() - number.size()), number) << "type " << type;
      if (text.size() > number.size()) {
        const wchar_t before = text[text.size() - number.size() - 1];
        EXPECT_TRUE(before == L' ' || before == L'\n') << "type " << type;
      }
    }
  }
}

TEST_F(LogEntriesTest, EachTypeKeepsItsBoundDroppingTheOldest) {
  for (std::size_t i = 0; i < LogMessages::kMaxLogLines + 3; ++i) logs_.keepLogLine(std::to_string(i));
  const std::list<std::wstring> lines = logs_.getLogEntries(LogMessages::LOG_LINE, 0);
  ASSERT_EQ(lines.size(), LogMessages::kMaxLogLines);
  EXPECT_EQ(lines.front(), L"3");
  EXPECT_EQ(lines.back(), std::to_wstring(LogMessages::kMaxLogLines + 2));
  // The ini's 200 messages lie below the store's own bound.
  EXPECT_EQ(logs_.getEntryBound(LogMessages::SIP_MESSAGE), LogMessages::kMaxMessages);
  EXPECT_EQ(logs_.getEntryBound(LogMessages::SYSTEM_INFO), LogMessages::kMaxSystemInfo);
}

TEST_F(LogEntriesTest, AMaximumGivesTheNewestOldestFirst) {
  for (const char* line : {"a", "b", "c", "d"}) logs_.addSystemInfo(line);
  struct Case {
    int maximum;
    std::list<std::wstring> expected;
  };
  for (const Case& c : {Case{0, {L"a", L"b", L"c", L"d"}}, Case{2, {L"c", L"d"}}, Case{9, {L"a", L"b", L"c", L"d"}},
                        Case{-1, {L"a", L"b", L"c", L"d"}}}) {
    EXPECT_EQ(logs_.getLogEntries(LogMessages::SYSTEM_INFO, c.maximum), c.expected) << "maximum " << c.maximum;
  }
  EXPECT_TRUE(logs_.getLogEntries(7, 0).empty());
}

TEST_F(LogEntriesTest, ClearingEmptiesOneTypeAlone) {
  logs_.keepLogLine("line");
  logs_.addSystemInfo("system");
  logs_.logSipMessage(false, "REGISTER");
  logs_.addToSoapLog("<soap/>");
  logs_.clearSipMessages();
  EXPECT_TRUE(logs_.getLogEntries(LogMessages::SIP_MESSAGE, 0).empty());
  EXPECT_EQ(logs_.getLogEntries(LogMessages::LOG_LINE, 0).size(), 1u);
  logs_.clearLogs();
  logs_.clearSoapMessages();
  EXPECT_TRUE(logs_.getLogEntries(LogMessages::LOG_LINE, 0).empty());
  EXPECT_TRUE(logs_.getLogEntries(LogMessages::SOAP_MESSAGE, 0).empty());
  EXPECT_EQ(logs_.getLogEntries(LogMessages::SYSTEM_INFO, 0), std::list<std::wstring>{L"system"});
}

// A listener whose own work is traced into the store does not hear itself.
class TracingRecorder : public LogEntryRecorder {
 public:
  explicit TracingRecorder(LogMessages& logs) : logs_(logs) {}
  void onNewLogEntry(int type, const std::wstring& message) override {
    LogEntryRecorder::onNewLogEntry(type, message);
    logs_.keepLogLine("told one");
  }

 private:
  LogMessages& logs_;
};

TEST_F(LogEntriesTest, ListenersLinesAreKeptButNotToldAgain) {
  TracingRecorder recorder(logs_);
  logs_.addNewLogEntryHandler(&recorder);
  logs_.keepLogLine("first");
  logs_.removeNewLogEntryHandler(&recorder);
  EXPECT_EQ(recorder.heard().size(), 1u);
  EXPECT_EQ(logs_.getLogEntries(LogMessages::LOG_LINE, 0), (std::list<std::wstring>{L"first", L"told one"}));
  logs_.keepLogLine("after");
  EXPECT_EQ(recorder.heard().size(), 1u);
}

}  // namespace
