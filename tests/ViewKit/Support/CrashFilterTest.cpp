#include "ViewKit/Support/CrashFilter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "Misc/DbgMsg.h"
#include "support/TextPattern.h"

namespace {

struct ChildResult {
  int exitCode = -1;
  std::string report;
};

// Forks a child that installs the filter with its report going to a file,
// then runs `crash`; the child never returns on its own.
ChildResult crashInChild(const std::function<void()>& crash) {
  char path[] = "/tmp/crashreportXXXXXX";
  const int fd = ::mkstemp(path);
  EXPECT_GE(fd, 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    VRQ::CrashFilter::setCrashText("The application has detected an unrecoverable error and must shut down.");
    VRQ::CrashFilter::install(fd);
    crash();
    ::_exit(99);  // no crash happened
  }
  ::close(fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildResult result;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  result.report = text.str();
  ::unlink(path);
  return result;
}

volatile int* volatile g_address = reinterpret_cast<int*>(16);
volatile int g_zero = 0;
volatile int g_sink = 0;

void readSixteen() { g_sink = *g_address; }
void writeSixteen() { *g_address = 1; }
void tracedRead() {
  VRQ_TRACE_FUNCTION();
  readSixteen();
}

struct Case {
  const char* name;
  void (*crash)();
  const char* firstLine;  // a regular expression
};

TEST(CrashFilter, ChildCrashEndsWithExitCodeThreeAndHexReport) {
#ifdef QUENBY_SANITIZED
  GTEST_SKIP() << "the sanitizers stop the child at the faulty division before the crash filter sees it";
#endif
  const Case cases[] = {
      {"read", readSixteen, "^Unhandled exception: Access Violation at [0-9A-F]{16} -> reading from 0x00000010$"},
      {"write", writeSixteen, "^Unhandled exception: Access Violation at [0-9A-F]{16} -> writing to 0x00000010$"},
      {"divide", [] { g_sink = 7 / g_zero; }, "^Unhandled exception: 0xC0000094 at [0-9A-F]{16}$"},
      {"abort", [] { std::abort(); }, "^Unhandled exception: 0x40000015 at [0-9A-F]{16}$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildResult result = crashInChild(c.crash);
    EXPECT_EQ(result.exitCode, 3);
    std::istringstream lines(result.report);
    std::string first;
    std::getline(lines, first);
    EXPECT_TRUE(VRQTest::TextPattern(c.firstLine).foundIn(first)) << result.report;
#if defined(__x86_64__)
    EXPECT_TRUE(VRQTest::TextPattern("\ngeneral registers:  AX=[0-9A-F]{8,} BX=[0-9A-F]{8,}").foundIn(result.report))
        << result.report;
    EXPECT_TRUE(VRQTest::TextPattern("\ncontrol registers:  SP=[0-9A-F]{8,} BP=").foundIn(result.report));
#endif
    EXPECT_NE(result.report.find("\nStack trace for thread "), std::string::npos);
    EXPECT_NE(result.report.find("\nThe application has detected an unrecoverable error and must shut down.\n"),
              std::string::npos);
  }
}

TEST(CrashFilter, BackTraceShowsTheTracedScopesOfTheCrashingThread) {
  const ChildResult result = crashInChild(tracedRead);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_TRUE(VRQTest::TextPattern("\n\\[1\\] [^\n]*tracedRead\\(\\)    <[^\n]*CrashFilterTest.cpp:").foundIn(result.report))
      << result.report;
}

TEST(CrashFilter, OnlyTheFirstOfTwoCrashingThreadsReports) {
  const ChildResult result = crashInChild([] {
    std::thread other([] { writeSixteen(); });
    readSixteen();
    other.join();
  });
  EXPECT_EQ(result.exitCode, 3);
  std::size_t reports = 0;
  for (std::size_t at = result.report.find("Unhandled exception"); at != std::string::npos;
       at = result.report.find("Unhandled exception", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << result.report;
}

TEST(CrashFilter, StackOverflowIsReportedFromTheAlternateStack) {
  const ChildResult result = crashInChild([] {
    struct Recurse {
      static int down(int n) {
        volatile char pad[4096];
        pad[0] = static_cast<char>(n);
        // Ends only where the stack does; the test of g_zero keeps the
        // compiler from seeing an unconditional recursion.
        return (g_zero == 0 ? down(n + 1) : 0) + pad[0];
      }
    };
    g_sink = Recurse::down(0);
  });
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.report.find("Unhandled exception: Access Violation at "), std::string::npos) << result.report;
}

TEST(CrashFilter, TheReporterRunsAndIsWaitedForBeforeTheProcessEnds) {
#ifdef QUENBY_SANITIZED
  GTEST_SKIP() << "the sanitizers stop the child at the fault before the crash filter sees it";
#endif
  char path[] = "/tmp/crashreporterXXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const std::string marker = path;
  const ChildResult result = crashInChild([&marker] {
    // The reporter writes after a pause of its own: only a crashed process
    // that waits for it sees the file complete by the time it ends.
    VRQ::CrashFilter::setCrashReporter(
        {"/bin/sh", "-c", "sleep 0.2; echo \"reported $1\" > \"$0\"", marker, "--crash"});
    readSixteen();
  });
  EXPECT_EQ(result.exitCode, 3);
  std::ifstream in(marker);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ("reported --crash", line);
  ::unlink(path);
}

TEST(CrashRecord, SignalsMapToExceptionCodes) {
  siginfo_t info{};
  info.si_code = FPE_INTDIV;
  EXPECT_EQ(VRQ::crashRecordOf(SIGFPE, &info, nullptr).code, VRQ::CrashRecord::kIntegerDivideByZero);
  EXPECT_EQ(VRQ::crashRecordOf(SIGILL, &info, nullptr).code, VRQ::CrashRecord::kIllegalInstruction);
  info.si_addr = reinterpret_cast<void*>(0x1234);
  const VRQ::CrashRecord bus = VRQ::crashRecordOf(SIGBUS, &info, nullptr);
  EXPECT_EQ(bus.code, VRQ::CrashRecord::kAccessViolation);
  EXPECT_EQ(bus.parameters[0], 8u);
  EXPECT_EQ(bus.parameters[1], 0x1234u);
}

}  // namespace
