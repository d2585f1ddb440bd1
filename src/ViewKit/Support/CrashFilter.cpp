/*
 * Turns fatal signals into a written report and then ends the process. install registers the
 * handler, and everything the handler needs (descriptor, extra text, reporter arguments, alternate
 * stack) is set up beforehand in static storage, because a crashed process may hold the
 * allocator's locks. On a crash the handler builds a CrashRecord from the signal, writes it with
 * registers and back trace through SafeLine, adds the prepared text, and runs the reporter program
 * if one was set. Handlers are shared by the process, but each thread needs its own alternate
 * stack.
 */
#include "ViewKit/Support/CrashFilter.h"

#include <execinfo.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "Misc/DbgMsg.h"

namespace VRQ {

namespace {

// Set by the first crashing thread and not reset, so one report is written per process.
std::atomic<bool> g_crashHandled{false};
std::atomic<int> g_reportFd{2};
std::atomic<bool> g_installed{false};
// Fixed storage, so the handler can read it without allocating. An empty first character means
// there is no extra text.
char g_crashText[CrashFilter::kTextCapacity] = "";
// The crash reporter's argument vector, made before any crash.
constexpr std::size_t kMaxReporterArgs = 15;
// Owns the characters that g_reporterArgv points to. Changing this vector invalidates those
// pointers, so both are replaced together in setCrashReporter.
std::vector<std::string> g_reporterArgs;
char* g_reporterArgv[kMaxReporterArgs + 1] = {};
std::atomic<bool> g_reporterReady{false};
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// A thread that has overflowed its stack has no room left there for a handler. This block must
// hold the whole report path, including SafeLine's 1024-byte buffers and the array of 64 frame
// addresses.
constexpr std::size_t kAlternateStackSize = 64 * 1024;
constexpr int kMaxCodeFrames = 64;

// One line built in a fixed buffer and written with write(2): nothing here
// allocates or takes a lock.
class SafeLine {
 public:
  explicit SafeLine(int fd) : fd_(fd) {}
  // Stops one byte short of the buffer, which leaves room for the newline of end(). Longer lines
  // are cut at 1023 characters, and a null string adds nothing.
  SafeLine& text(const char* s) {
    while (s && *s && used_ < sizeof buffer_ - 1) buffer_[used_++] = *s++;
    return *this;
  }
  // Upper-case hexadecimal, zero-padded to at least `width` digits.
  SafeLine& hex(std::uint64_t value, int width, bool prefix) {
    char digits[16];
    int n = 0;
    // Digits come out lowest first and are emitted in reverse; the do loop gives zero its one
    // digit. For 0x2AF with width 8 it collects F, A, 2, then five zeros of padding go out, then
    // "2AF": "000002AF". Sixteen places suffice for 64 bits.
    do {
      digits[n++] = "0123456789ABCDEF"[value & 0xF];
      value >>= 4;
    } while (value != 0);
    if (prefix) text("0x");
    for (int pad = n; pad < width; ++pad) text("0");
    while (n > 0) {
      const char c[2] = {digits[--n], 0};
      text(c);
    }
    return *this;
  }
  SafeLine& decimal(long value) {
    char digits[24];
    int n = 0;
    // Negating in unsigned arithmetic also works for the smallest long, whose positive value does
    // not fit in a long.
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) text("-");
    while (n > 0) {
      const char c[2] = {digits[--n], 0};
      text(c);
    }
    return *this;
  }
  // Code addresses as pointers: all digits of this machine's pointer.
  SafeLine& pointer(const void* p) {
    return hex(reinterpret_cast<std::uintptr_t>(p), static_cast<int>(2 * sizeof(void*)), false);
  }
  void end() {
    buffer_[used_++] = '\n';
    std::size_t done = 0;
    // write may take only part of the line, so the rest is sent again from `done`. An error ends
    // the loop and drops the remainder, so a bad descriptor cannot hang the crashing process.
    while (done < used_) {
      const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Empties the buffer, so the same object can build another line.
    used_ = 0;
  }

 private:
  int fd_;
  char buffer_[1024];
  std::size_t used_ = 0;
};

// The context must not be null; writeCrashReport tests it before calling.
void writeRegisters(int fd, const void* context) {
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  const greg_t* r = uc->uc_mcontext.gregs;
  auto reg = [r](int index) { return static_cast<std::uint64_t>(r[index]); };
  // The context of a signal always holds the integer, control and segment
  // registers, so every group is written.
  SafeLine(fd)
      .text("general registers: ")
      .text(" AX=").hex(reg(REG_RAX), 8, false)
      .text(" BX=").hex(reg(REG_RBX), 8, false)
      .text(" CX=").hex(reg(REG_RCX), 8, false)
      .text(" DX=").hex(reg(REG_RDX), 8, false)
      .text(" SI=").hex(reg(REG_RSI), 8, false)
      .text(" DI=").hex(reg(REG_RDI), 8, false)
      .text(" R8=").hex(reg(REG_R8), 8, false)
      .text(" R9=").hex(reg(REG_R9), 8, false)
      .text(" R10=").hex(reg(REG_R10), 8, false)
      .text(" R11=").hex(reg(REG_R11), 8, false)
      .text(" R12=").hex(reg(REG_R12), 8, false)
      .text(" R13=").hex(reg(REG_R13), 8, false)
      .text(" R14=").hex(reg(REG_R14), 8, false)
      .text(" R15=").hex(reg(REG_R15), 8, false)
      .end();
  // Linux packs three selectors into this one slot: CS in bits 0 to 15, GS in 16 to 31 and FS in
  // 32 to 47. A value of 0x33 therefore prints CS=00000033, with FS and GS zero.
  const std::uint64_t csgsfs = reg(REG_CSGSFS);
  SafeLine(fd)
      .text("control registers: ")
      .text(" SP=").hex(reg(REG_RSP), 8, false)
      .text(" BP=").hex(reg(REG_RBP), 8, false)
      .text(" CS=").hex(csgsfs & 0xFFFF, 8, false)
      .text(" IP=").hex(reg(REG_RIP), 8, false)
      .text(" Flags=").hex(reg(REG_EFL), 8, false)
      .end();
  SafeLine(fd)
      .text("segment registers: ")
      .text(" FS=").hex((csgsfs >> 32) & 0xFFFF, 8, false)
      .text(" GS=").hex((csgsfs >> 16) & 0xFFFF, 8, false)
      .end();
#elif defined(__aarch64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  SafeLine line(fd);
  line.text("general registers: ");
  // All 31 registers share one line. At 16 digits each, with names and heading, that is at most
  // 660 characters and fits the buffer.
  for (int i = 0; i < 31; ++i) line.text(" X").decimal(i).text("=").hex(uc->uc_mcontext.regs[i], 8, false);
  line.end();
  SafeLine(fd)
      .text("control registers: ")
      .text(" SP=").hex(uc->uc_mcontext.sp, 8, false)
      .text(" PC=").hex(uc->uc_mcontext.pc, 8, false)
      .text(" Flags=").hex(uc->uc_mcontext.pstate, 8, false)
      .end();
#else
  (void)fd;
  (void)context;
#endif
}

// The program counter at the moment of the signal, not an address inside the handler. Without a
// context it is null and prints as zeros.
const void* codeAddressOf(const void* context) {
  if (!context) return nullptr;
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<const void*>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return nullptr;
#endif
}

// The traced scopes of the crashing thread, as the tracing facility's back
// trace shows them, then the raw code addresses of its stack.
void writeBackTrace(int fd) {
  SafeLine(fd).text("Stack trace for thread ").decimal(static_cast<long>(::syscall(SYS_gettid))).end();
  const DbgMsg::StackLogger* top = DbgMsg::currentScope();
  std::size_t depth = top ? top->depth() : 0;
  // Goes from the innermost scope outwards while the number counts down: a top scope of depth 3
  // prints [3], [2], [1]. With no traced scope the loop is skipped and the raw addresses still
  // follow.
  for (const DbgMsg::StackLogger* frame = top; frame; frame = frame->outer()) {
    const DbgMsg::Locus& site = frame->site();
    SafeLine(fd)
        .text("[")
        .decimal(static_cast<long>(depth--))
        .text("] ")
        .text(site.function)
        .text("()    <")
        .text(site.file)
        .text(":")
        .decimal(site.line)
        .text(">")
        .end();
  }
  void* frames[kMaxCodeFrames];
  const int count = ::backtrace(frames, kMaxCodeFrames);
  for (int i = 0; i < count; ++i) SafeLine(fd).text("  at ").pointer(frames[i]).end();
}

}  // namespace

// Allocates nothing and accepts null for `info` and `context`; the details they would give fall
// back to defaults.
CrashRecord crashRecordOf(int signal, const siginfo_t* info, const void* context) {
  CrashRecord record;
  record.address = codeAddressOf(context);
  switch (signal) {
    case SIGSEGV:
    case SIGBUS: {
      record.code = CrashRecord::kAccessViolation;
      record.parameterCount = 2;
      // Stays in place for SIGBUS, and on x86-64 for a SIGSEGV without context. The report then
      // uses its neutral wording.
      std::uintptr_t access = 8;  // neither a read nor a write
      if (signal == SIGSEGV) {
#if defined(__x86_64__)
        // Bit 1 of the page-fault error code: the access was a write.
        if (context) {
          const auto* uc = static_cast<const ucontext_t*>(context);
          // An error code of 6 has bit 1 set and gives 1, a write; 4 gives 0, a read.
          // writeCrashReport relies on these two values.
          access = (uc->uc_mcontext.gregs[REG_ERR] & 2) ? 1 : 0;
        }
#else
        access = 0;
#endif
      }
      record.parameters[0] = access;
      record.parameters[1] = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
      break;
    }
    case SIGFPE:
      // The signal covers integer faults too, so si_code decides. Without `info` it counts as a
      // floating-point fault.
      if (info && info->si_code == FPE_INTDIV)
        record.code = CrashRecord::kIntegerDivideByZero;
      else if (info && info->si_code == FPE_INTOVF)
        record.code = CrashRecord::kIntegerOverflow;
      else
        record.code = CrashRecord::kFloatingPoint;
      break;
    case SIGILL:
      record.code = CrashRecord::kIllegalInstruction;
      break;
    // Among the installed signals this is SIGABRT, as raised by abort().
    default:
      record.code = CrashRecord::kFatalAppExit;
      break;
  }
  return record;
}

void writeCrashReport(int fd, const CrashRecord& record, const void* context) {
  if (record.code == CrashRecord::kAccessViolation && record.parameterCount >= 2) {
    const char* kind = record.parameters[0] == 0   ? " -> reading from "
                       : record.parameters[0] == 1 ? " -> writing to "
                                                   : " -> doing something with address ";
    // The accessed address has at least eight digits: 0x10 prints as 0x00000010, and longer values
    // keep all their digits.
    SafeLine(fd)
        .text("Unhandled exception: Access Violation at ")
        .pointer(record.address)
        .text(kind)
        .hex(record.parameters[1], 8, true)
        .end();
  } else {
    SafeLine(fd).text("Unhandled exception: ").hex(record.code, 8, true).text(" at ").pointer(record.address).end();
  }
  if (context) writeRegisters(fd, context);
  writeBackTrace(fd);
}

// Can be called again: each call sets the descriptor and gives the calling thread its alternate
// stack, while the handlers are registered by the first call alone.
void CrashFilter::install(int reportFd) {
  setReportFd(reportFd);
  installAlternateStack();
  if (g_installed.exchange(true)) return;
  // The first backtrace loads the unwinder, which allocates: done now, not
  // in the filter.
  void* warm[1];
  ::backtrace(warm, 1);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = &CrashFilter::unhandledExceptionFilter;
  // SA_SIGINFO selects the three-argument handler that receives the fault details and context.
  // SA_ONSTACK makes the alternate stack take effect; without it the handler would run on the
  // faulting stack.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // Blocks the other handled signals in this thread while the handler runs, so that they do not
  // interrupt the report.
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

// sigaltstack applies to the calling thread alone, so every thread that should survive a stack
// overflow long enough to report must call this itself. The thread-local pointer makes repeated
// calls harmless.
void CrashFilter::installAlternateStack() {
  static thread_local char* stack = nullptr;
  if (stack) return;
  stack = new char[kAlternateStackSize];
  stack_t alternate;
  alternate.ss_sp = stack;
  alternate.ss_size = kAlternateStackSize;
  alternate.ss_flags = 0;
  ::sigaltstack(&alternate, nullptr);
}

// Copies the text, so the caller's buffer may go afterwards. Text beyond kTextCapacity - 1
// characters is cut, and null clears it.
void CrashFilter::setCrashText(const char* text) {
  std::size_t n = text ? std::strlen(text) : 0;
  if (n >= kTextCapacity) n = kTextCapacity - 1;
  std::memcpy(g_crashText, text ? text : "", n);
  g_crashText[n] = '\0';
}

void CrashFilter::setReportFd(int fd) { g_reportFd.store(fd); }

bool CrashFilter::isInstalled() { return g_installed.load(); }

void CrashFilter::setCrashReporter(const std::vector<std::string>& argv) {
  // Not while a crash may read it: the reporter is set at start-up.
  g_reporterReady.store(false);
  g_reporterArgs = argv;
  const std::size_t count = std::min(g_reporterArgs.size(), kMaxReporterArgs);
  // The pointers lead into g_reporterArgs, not into the caller's vector. Arguments after the
  // fifteenth are dropped, which keeps the last slot free for the terminating null execve needs.
  for (std::size_t i = 0; i < count; ++i) g_reporterArgv[i] = &g_reporterArgs[i][0];
  g_reporterArgv[count] = nullptr;
  // Raised last, after vector and pointers are complete, so the handler does not see a half-built
  // list. An empty argv leaves the reporter off.
  g_reporterReady.store(count > 0);
}

void CrashFilter::unhandledExceptionFilter(int signal, siginfo_t* info, void* context) {
  // Only the first crashing thread reports; any other one ends alone.
  if (g_crashHandled.exchange(true)) ::syscall(SYS_exit, kExitCode);
  const int fd = g_reportFd.load();
  writeCrashReport(fd, crashRecordOf(signal, info, context), context);
  if (g_crashText[0]) SafeLine(fd).text(g_crashText).end();
  if (g_reporterReady.load()) {
    // vfork runs no fork handlers (they take the allocator's locks, which the
    // crash may hold); the child only replaces itself.
    const pid_t reporter = ::vfork();
    // After vfork the child borrows the parent's memory, so it must go on to execve or _exit and
    // not return. execve does not search PATH, so the first argument has to be a path to the
    // program.
    if (reporter == 0) {
      ::execve(g_reporterArgv[0], g_reporterArgv, environ);
      ::_exit(127);
    }
    if (reporter > 0) {
      int status = 0;
      // An interrupted wait is repeated and any other error ends it. The process stays alive until
      // the reporter has finished; its exit status is not used.
      while (::waitpid(reporter, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  ::_exit(kExitCode);
}

}  // namespace VRQ
