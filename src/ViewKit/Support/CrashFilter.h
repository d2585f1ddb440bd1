#pragma once
// The process's last word on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT): on an alternate stack it writes the exception, the registers and
// the back traces of the crashing thread to the error log, and ends the
// process with exit code 3. Only the first crashing thread reports; a second
// one ends at once. Everything it does after the signal is async-signal-safe:
// texts are prepared beforehand and written with write(2).

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VRQ {

// What the filter reports of one exception, in the terms of the system's
// exception records: a code, the faulting code address and up to two
// parameters (for an access violation: the kind of access and the address).
struct CrashRecord {
  static constexpr std::uint32_t kAccessViolation = 0xC0000005u;
  static constexpr std::uint32_t kIllegalInstruction = 0xC000001Du;
  static constexpr std::uint32_t kIntegerDivideByZero = 0xC0000094u;
  static constexpr std::uint32_t kIntegerOverflow = 0xC0000095u;
  static constexpr std::uint32_t kFloatingPoint = 0xC0000090u;
  static constexpr std::uint32_t kFatalAppExit = 0x40000015u;  // abort()

  std::uint32_t code = 0;
  const void* address = nullptr;
  int parameterCount = 0;
  std::uintptr_t parameters[2] = {0, 0};
};

// The record of a signal as the kernel delivered it.
CrashRecord crashRecordOf(int signal, const siginfo_t* info, const void* context);

// Writes the report of `record` with the registers of `context` (may be
// null) to `fd`, line by line; async-signal-safe.
void writeCrashReport(int fd, const CrashRecord& record, const void* context);

class CrashFilter {
 public:
  static constexpr int kExitCode = 3;
  static constexpr std::size_t kTextCapacity = 1024;

  // Installs the filter for the calling thread's alternate stack and the
  // process's fatal signals; the report goes to `reportFd`. Idempotent.
  static void install(int reportFd);
  // Gives the calling thread an alternate stack of its own, so that a stack
  // overflow on it can still be reported. Threads without one report on
  // their own stack.
  static void installAlternateStack();
  // The text written after the report (the crash text of the string table);
  // copied now, cut to kTextCapacity - 1 bytes, since the filter may not
  // allocate.
  static void setCrashText(const char* text);
  static void setReportFd(int fd);
  // True once install ran in this process.
  static bool isInstalled();
  // The program the filter starts after the report and waits for, with its
  // arguments (the program's path first): it packs the logs and shows the
  // crash box, which the crashing process may no longer do itself. Copied
  // now; an empty vector starts nothing.
  static void setCrashReporter(const std::vector<std::string>& argv);

  // The handler itself: never returns.
  static void unhandledExceptionFilter(int signal, siginfo_t* info, void* context);
};

}  // namespace VRQ
