/*
 * Starts real programs through CreateProcessW and checks their arguments, exit codes, suspension,
 * environment and the files that carry exit codes. Most tests call start, wait with
 * exitCodeAfterEnd and release the handles with closeBoth. What a child did is mostly read from a
 * file it wrote, which is complete only once the wait has returned. Tests that change TMPDIR or
 * the idle probe alter the whole test program's state and put it back themselves.
 */
#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <kernel/cmdline.h>
#include <kernel/errors.h>
#include <kernel/exitprocess.h>
#include <kernel/process.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScopedQuenbyHome.h"

using VRQTest::readFile;

namespace {

// A shell script run as a program: writes each argument it gets, one per
// line in brackets, to the file named by its first argument.
const wchar_t kRecordArgs[] = L"out=$1; shift; for a; do printf '[%s]\\n' \"$a\"; done > \"$out\"";

// Plain holder of the two handles a start gives. Nothing closes them on destruction and a copy
// shares them, so each start needs exactly one closeBoth.
struct Started {
  HANDLE process = nullptr;
  HANDLE thread = nullptr;
};

// The first argument is also the program to run, so args must not be empty. The joined line is
// passed as a writable buffer because CreateProcessW takes a non-const pointer. A failed start is
// reported but does not end the calling test.
Started start(const std::vector<std::wstring>& args, DWORD flags = 0) {
  std::wstring line = win::joinCommandLine(args);
  PROCESS_INFORMATION pi{};
  STARTUPINFOW si{};
  si.cb = sizeof si;
  EXPECT_TRUE(CreateProcessW(args[0].c_str(), &line[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr, &si, &pi))
      << GetLastError();
  return {pi.hProcess, pi.hThread};
}

// Waits first, since a running process would answer STILL_ACTIVE instead of its code. The wait has
// no limit, so the process must end by itself or have been terminated before.
DWORD exitCodeAfterEnd(HANDLE process) {
  EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
  DWORD code = 12345;
  EXPECT_TRUE(GetExitCodeProcess(process, &code));
  return code;
}

void closeBoth(const Started& s) {
  CloseHandle(s.thread);
  CloseHandle(s.process);
}

// Uses the error-code forms, so a folder that cannot be opened counts as 0 entries instead of
// throwing.
std::size_t entriesIn(const std::string& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++count;
  return count;
}

}  // namespace

TEST(Processes, ArgumentsArriveExactlyAsGiven) {
  VRQTest::ScopedQuenbyHome home;
  const std::string out = home.file("args.txt");
  // Each entry is something a careless join or a shell would change: blanks, an empty argument,
  // quotes, a backslash before the closing quote, a command substitution and a character outside
  // ASCII.
  const std::vector<std::wstring> tricky = {
      L"plain",         L"two words",      L"",         L"\t", L"say \"hi\"", L"x\" \"--evil",
      L"back\\slash\\", L"$(touch pwned)", L"caf\u00e9"};
  // After the script, "sh" becomes $0 and the output file $1. The script shifts that one away, so
  // only the tricky arguments are recorded.
  std::vector<std::wstring> args = {L"/bin/sh", L"-c", kRecordArgs, L"sh", win::fromUtf8(out)};
  args.insert(args.end(), tricky.begin(), tricky.end());
  const Started s = start(args);
  EXPECT_EQ(exitCodeAfterEnd(s.process), 0u);
  closeBoth(s);
  EXPECT_EQ(readFile(out),
            "[plain]\n[two words]\n[]\n[\t]\n[say \"hi\"]\n[x\" \"--evil]\n[back\\slash\\]\n[$(touch pwned)]\n"
            "[caf\xc3\xa9]\n");
  // The child inherits the test's current folder, so a substitution that had run would have left
  // the file here.
  EXPECT_FALSE(VRQTest::fileExists("pwned"));
}

TEST(Processes, SuspendedStartRunsNothingUntilResumed) {
  VRQTest::ScopedQuenbyHome home;
  const std::string marker = home.file("ran.txt");
  const Started s = start({L"/bin/sh", L"-c", kRecordArgs, L"sh", win::fromUtf8(marker), L"ran"}, CREATE_SUSPENDED);
  // A wait of 0 only polls: a timeout means the process has not ended.
  EXPECT_EQ(WaitForSingleObject(s.process, 0), WAIT_TIMEOUT);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(s.process, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_FALSE(VRQTest::fileExists(marker));

  // ResumeThread returns the suspend count from before the call: 1 for the suspended start, and 0
  // below, when nothing is left to resume.
  EXPECT_EQ(ResumeThread(s.thread), 1u);
  EXPECT_EQ(exitCodeAfterEnd(s.process), 0u);
  EXPECT_EQ(readFile(marker), "[ran]\n");
  EXPECT_EQ(WaitForSingleObject(s.thread, 0), WAIT_OBJECT_0) << "the main thread ends with the process";
  EXPECT_EQ(ResumeThread(s.thread), 0u);
  closeBoth(s);
}

TEST(Processes, TerminatingASuspendedProcessEndsItWithoutRunning) {
  VRQTest::ScopedQuenbyHome home;
  const std::string marker = home.file("ran.txt");
  const Started s = start({L"/bin/sh", L"-c", kRecordArgs, L"sh", win::fromUtf8(marker), L"ran"}, CREATE_SUSPENDED);
  // The 1 given here is what the wait below must report, as the script never runs to set a code of
  // its own.
  EXPECT_TRUE(TerminateProcess(s.process, 1));
  EXPECT_EQ(exitCodeAfterEnd(s.process), 1u);
  EXPECT_EQ(ResumeThread(s.thread), 0u);
  EXPECT_FALSE(VRQTest::fileExists(marker));
  closeBoth(s);
}

TEST(Processes, ExitCodesAndTermination) {
  const Started exits = start({L"/bin/sh", L"-c", L"exit 7"});
  EXPECT_EQ(exitCodeAfterEnd(exits.process), 7u);
  EXPECT_FALSE(TerminateProcess(exits.process, 1)) << "already ended";
  closeBoth(exits);

  const Started sleeper = start({L"/bin/sleep", L"600"});
  EXPECT_EQ(WaitForSingleObject(sleeper.process, 0), WAIT_TIMEOUT);
  EXPECT_NE(GetProcessId(sleeper.process), 0u);
  // The code passed in is reported as the exit code, whatever way the process was brought down.
  EXPECT_TRUE(TerminateProcess(sleeper.process, 3));
  EXPECT_EQ(exitCodeAfterEnd(sleeper.process), 3u);
  closeBoth(sleeper);
}

TEST(Processes, WithoutCommandLineTheProgramGetsOnlyItsName) {
  // `true` ignores arguments; what matters is that a null line starts it.
  PROCESS_INFORMATION pi{};
  STARTUPINFOW si{};
  ASSERT_TRUE(CreateProcessW(L"/bin/true", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(exitCodeAfterEnd(pi.hProcess), 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST(Processes, CreationFailsForWhatCannotRun) {
  VRQTest::ScopedQuenbyHome home;
  VRQTest::writeFile(home.file("notes.txt"), "not a program");
  struct Case {
    std::wstring program;
    DWORD error;
  };
  // A missing program is not found, whether given as a path or as a bare name. The text file and
  // the folder exist but cannot be run, so they give access denied.
  const std::vector<Case> cases = {
      {L"/no/such/program", ERROR_FILE_NOT_FOUND},
      {L"no-such-program-on-path", ERROR_FILE_NOT_FOUND},
      {win::fromUtf8(home.file("notes.txt")), ERROR_ACCESS_DENIED},
      {win::fromUtf8(home.path()), ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    PROCESS_INFORMATION pi{};
    STARTUPINFOW si{};
    // Cleared each round, because neighbouring cases expect the same error and a stale one would
    // pass.
    SetLastError(0);
    // Even a suspended start has to report the failure from this call, not leave it to the resume.
    EXPECT_FALSE(CreateProcessW(c.program.c_str(), nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                &si, &pi));
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST(Processes, InputIdleProbeIsReadyUnlessReplaced) {
  const Started s = start({L"/bin/true"});
  EXPECT_EQ(WaitForInputIdle(s.process, 100), 0u);
  // The probe is shared by the whole program, so the previous one is kept and put back before the
  // next check.
  win::InputIdleProbe previous = win::setInputIdleProbe([](HANDLE, DWORD) -> DWORD { return WAIT_TIMEOUT; });
  EXPECT_EQ(WaitForInputIdle(s.process, 100), WAIT_TIMEOUT);
  win::setInputIdleProbe(previous);
  EXPECT_EQ(WaitForInputIdle(s.process, 100), 0u);
  EXPECT_EQ(WaitForInputIdle(nullptr, 100), WAIT_FAILED);
  exitCodeAfterEnd(s.process);
  closeBoth(s);
}

TEST(Processes, AWindowsExitCodeComesBackWhole) {
  // A program ending with ExitProcess leaves the code in the file it is told of.
  const struct {
    // A POSIX exit status keeps only the low 8 bits: 3010 is 11 * 256 + 194, so it arrives as 194.
    // The file's code is taken when its low byte matches the status, as in the first case. In the
    // second, 5 is not 194 and the status wins; in the third no code was written, so 66 stands.
    const char* script;
    DWORD code;
  } cases[] = {{"printf 3010 > \"$QUENBY_EXIT_CODE_FILE\"; exit 194", 3010},
               {"printf 3010 > \"$QUENBY_EXIT_CODE_FILE\"; exit 5", 5},
               {"exit 66", 66}};
  for (const auto& c : cases) {
    std::wstring line = win::joinCommandLine({L"/bin/sh", L"-c", win::fromUtf8(c.script)});
    PROCESS_INFORMATION pi{};
    STARTUPINFOW si{};
    ASSERT_TRUE(CreateProcessW(L"/bin/sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(exitCodeAfterEnd(pi.hProcess), c.code) << c.script;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

// A program ending with ExitProcess after the one that started it stopped
// waiting (and removed the file) leaves nothing in the temporary folder.
TEST(Processes, AnExitCodeFileNoLongerWaitedForIsNotMadeAgain) {
  VRQTest::ScopedQuenbyHome home;
  // Only this file is created below. The other is just a name, like a file its waiter has already
  // deleted.
  const std::string kept = home.file("kept");
  const std::string removed = home.file("removed");
  VRQTest::writeFile(kept, "");
  for (const std::string& file : {kept, removed}) {
    // The child's exit flushes what it inherited.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv(win::kExitCodeFileVariable, file.c_str(), 1);
      // Ends the child here, so it never goes on to the loop's next round or the parent's checks.
      ExitProcess(3010);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (3010 & 0xff));
  }
  // The full code is written as decimal text with a newline, while the status above carries only
  // 194.
  EXPECT_EQ(readFile(kept), "3010\n");
  EXPECT_NE(::access(removed.c_str(), F_OK), 0) << "the exit code's file was made again";
}

// A launcher closes the handles at once and may end before the program it
// started: the file for its exit code goes with the handles.
TEST(Processes, TheExitCodesFileGoesWithTheLastHandle) {
  VRQTest::ScopedQuenbyHome home;
  const std::string temporary = home.file("tmp");
  ::mkdir(temporary.c_str(), 0700);
  const char* previous = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer getenv returned. Afterwards the pointer
  // serves only to tell an unset variable from an empty one.
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  const Started s = start({L"/bin/sleep", L"60"});
  // Taken while the handle is open: once both are closed, the number is the only way left to end
  // the sleeper.
  const DWORD pid = GetProcessId(s.process);
  if (previous != nullptr) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_EQ(entriesIn(temporary), 1u) << "the exit code's file";
  // The sleeper is still running, so it is the closing and not the program's end that removes the
  // file.
  closeBoth(s);
  EXPECT_EQ(entriesIn(temporary), 0u);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
}

// A process killed while its child ran never closed the child's handles:
// the next start in that temporary folder removes the file it left, and
// leaves a living process's file alone.
TEST(Processes, TheExitCodeFilesOfAProcessGoneAreRemovedByTheNextStart) {
  VRQTest::ScopedQuenbyHome home;
  const std::string temporary = home.file("tmp");
  ::mkdir(temporary.c_str(), 0700);
  std::fflush(nullptr);
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  // Reaping matters: until then the ended child is a zombie and its process number still counts as
  // in use.
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string left = temporary + "/quenby-exit-" + std::to_string(gone) + "-a1b2c3";
  const std::string living = temporary + "/quenby-exit-" + std::to_string(::getpid()) + "-d4e5f6";
  // No process number can be read from this name, so the clean-up has to leave it.
  const std::string other = temporary + "/quenby-exit-notapid";
  for (const std::string& file : {left, living, other}) VRQTest::writeFile(file, "");
  const char* previous = std::getenv("TMPDIR");
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  const Started s = start({L"/bin/true"});
  if (previous != nullptr) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  exitCodeAfterEnd(s.process);
  closeBoth(s);
  EXPECT_NE(::access(left.c_str(), F_OK), 0) << "the file of a process gone stayed";
  EXPECT_EQ(::access(living.c_str(), F_OK), 0);
  EXPECT_EQ(::access(other.c_str(), F_OK), 0);
  // The two left are the living process's file and the one without a number. The file of the start
  // itself went with its handles.
  EXPECT_EQ(entriesIn(temporary), 2u);
}

TEST(Processes, WorkingFolderAndEnvironment) {
  VRQTest::ScopedQuenbyHome home;
  const std::wstring script = L"printf '%s %s' \"$(pwd)\" \"$GREETING\" > out.txt";
  std::wstring line = win::joinCommandLine({L"/bin/sh", L"-c", script});
  // Each entry ends in a zero and the block in one more, which the literal's own terminator
  // supplies. The block replaces the inherited environment, so PATH is given as well.
  const wchar_t environment[] = L"GREETING=hello\0PATH=/usr/bin:/bin\0";
  const std::wstring folder = win::fromUtf8(home.path());
  PROCESS_INFORMATION pi{};
  STARTUPINFOW si{};
  ASSERT_TRUE(CreateProcessW(L"/bin/sh", &line[0], nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                             const_cast<wchar_t*>(environment), folder.c_str(), &si, &pi));
  EXPECT_EQ(exitCodeAfterEnd(pi.hProcess), 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // The script writes to a relative name, so finding the file in the home shows that the folder
  // was set before it ran.
  EXPECT_EQ(readFile(home.file("out.txt")), home.path() + " hello");
}
