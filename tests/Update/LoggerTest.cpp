/*
 * Drives the update log through its free functions initLogger and logLine, with files in a scratch
 * folder, and reads those files back as raw text or as lines without their stamps. The functions
 * share one global logger, so the order of calls matters: a line logged before initLogger goes
 * nowhere, and the fixture deletes the logger after a test so that the next one starts without
 * any. The tests cover moving to another file, a path that cannot be opened, the time stamp, mixed
 * wide and narrow arguments, two writing threads and a writer killed in mid-run.
 */
#include <gtest/gtest.h>
#include <kernel/localtime.h>
#include <kernel/thread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Update/Logger.h"
#include "support/ScopedTimeZone.h"
#include "support/ScratchFolder.h"

namespace {

using ASUScriptEngine::Logger;

std::string contents(const std::string& path) {
  // Binary, so that the CR LF pairs arrive as they were written. A file that cannot be opened
  // reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a log without their time stamps.
std::vector<std::string> messages(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = contents(path);
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without its CR LF";
    if (end == std::string::npos) break;
    const std::string line = text.substr(start, end - start);
    // "2010/01/02 09:05:03:007 " is 24 characters.
    lines.push_back(line.size() >= 24 ? line.substr(24) : line);
    // Past the CR LF: a first line of 24 + 9 characters ends at 33, so the next starts at 35.
    // After the last pair start equals the size, and no empty line is added.
    start = end + 2;
  }
  return lines;
}

class UpdateLog : public ::testing::Test {
 protected:
  // Runs before folder_ is destroyed, so the logger lets go of its file while the folder still
  // exists.
  ~UpdateLog() override {
    delete ASUScriptEngine::logger;
    ASUScriptEngine::logger = nullptr;
  }
  VRQTest::ScratchFolder folder_;
};

TEST_F(UpdateLog, FilesBeginAndEndAndAReopenMovesToTheNewFile) {
  const std::string first = folder_.file("first.log");
  const std::string second = folder_.file("second.log");
  ASUScriptEngine::logLine("before any logger");  // nowhere to go, no failure
  ASUScriptEngine::initLogger(first);
  ASUScriptEngine::logLine("one %d", 1);
  // Starting a second file closes the first, which gets its "Log end".
  ASUScriptEngine::initLogger(second);
  ASUScriptEngine::logLine("two");
  EXPECT_EQ(messages(first), (std::vector<std::string>{"Log begin", "one 1", "Log end"}));

  // An empty path closes the file and opens none; lines are then dropped.
  ASUScriptEngine::logger->open("", false);
  ASUScriptEngine::logLine("dropped");
  EXPECT_EQ(messages(second), (std::vector<std::string>{"Log begin", "two", "Log end"}));
  EXPECT_EQ(ASUScriptEngine::logger->getFilePath(), "");

  // With true the file is continued: its three lines stay and a second "Log begin" follows them.
  // It is read while still open, so a line must be in the file once logLine returns.
  ASUScriptEngine::logger->open(second, true);
  ASUScriptEngine::logLine("three");
  EXPECT_EQ(messages(second),
            (std::vector<std::string>{"Log begin", "two", "Log end", "Log begin", "three"}));
}

TEST_F(UpdateLog, AFileThatCannotBeOpenedDropsLinesSilently) {
  ASUScriptEngine::initLogger(folder_.file("missing/folder/update.log"));
  ASUScriptEngine::logLine("lost");
  EXPECT_FALSE(std::ifstream(folder_.file("missing/folder/update.log")).good());
}

TEST_F(UpdateLog, LinesStartWithTheLocalTimeToTheMillisecond) {
  VRQTest::ScopedTimeZone zone("UTC");
  // 2010-01-02 09:05:03.007 UTC
  win::UseManualClockAt(0, 1262423103007LL);
  const std::string path = folder_.file("update.log");
  ASUScriptEngine::initLogger(path);
  ASUScriptEngine::logLine("stamped");
  const std::string text = contents(path);
  EXPECT_EQ(text.substr(0, 35), "2010/01/02 09:05:03:007 Log begin\r\n");
  EXPECT_NE(text.find("2010/01/02 09:05:03:007 stamped\r\n"), std::string::npos);
}

TEST_F(UpdateLog, WideAndNarrowArgumentsTakeTheirOwnConversions) {
  const std::string path = folder_.file("update.log");
  ASUScriptEngine::initLogger(path);
  const std::wstring file = L"C:\\Programme\\Grüße.dll";
  const std::string key = "CopyFailure";
  // The strings are passed as objects, and the wide ones must arrive as the same bytes as the
  // narrow literals below.
  ASUScriptEngine::logLine(L"copy %s failed (%hs), %ls", file, key, L"ok");
  ASUScriptEngine::logLine("narrow %s and wide %ls", key, file);
  const auto lines = messages(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "copy C:\\Programme\\Grüße.dll failed (CopyFailure), ok");
  EXPECT_EQ(lines[2], "narrow CopyFailure and wide C:\\Programme\\Grüße.dll");
}

TEST_F(UpdateLog, LinesFromTwoThreadsNeverMix) {
  const std::string path = folder_.file("update.log");
  ASUScriptEngine::initLogger(path);
  // Lines of a single letter: one mixed from both threads would equal neither a nor b.
  const std::string a(200, 'a');
  const std::string b(200, 'b');
  std::thread first([&] {
    for (int i = 0; i < 300; ++i) ASUScriptEngine::logLine("%s", a);
  });
  std::thread second([&] {
    for (int i = 0; i < 300; ++i) ASUScriptEngine::logLine(L"%s", b);
  });
  first.join();
  second.join();
  int as = 0;
  int bs = 0;
  for (const std::string& line : messages(path)) {
    if (line == a) ++as;
    else if (line == b) ++bs;
    else EXPECT_TRUE(line == "Log begin") << line.substr(0, 40);
  }
  EXPECT_EQ(as, 300);
  EXPECT_EQ(bs, 300);
}

TEST_F(UpdateLog, TheFileIsWholeAfterTheWriterIsKilled) {
  const std::string path = folder_.file("update.log");
  // The logger is made in the child only. SIGKILL runs no destructor there, so the scratch folder
  // is left for the parent to read.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ASUScriptEngine::initLogger(path);
    for (int i = 0; i < 5; ++i) ASUScriptEngine::logLine("line %d", i);
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // No "Log end", as the child never closed its log, yet the five lines written before the kill
  // are complete.
  EXPECT_EQ(messages(path),
            (std::vector<std::string>{"Log begin", "line 0", "line 1", "line 2", "line 3", "line 4"}));
}

}  // namespace
