/*
 * Counts the file changes the program is about to make and, when a plan says so, makes the nth one
 * fail with a chosen error or kills this process or its parent. The plan comes from a setter or,
 * if none ran before the first counted change, from environment variables, and one mutex guards
 * it. Code that changes files asks countFileChange first and goes ahead only on true; on false the
 * last error is already set.
 */
#include <kernel/errors.h>
#include <kernel/faultplan.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace win {

namespace {

struct Plan {
  long nth = 0;  // 0: none
  DWORD error = 0;
  bool kill = false;
  bool killParent = false;
  int parent = 0;  // the process that started this one, when the plan was read
  long counted = 0;
  bool fired = false;
  bool environmentRead = false;
};

std::mutex planMutex;
Plan plan;

std::string programName() {
  char link[4096];
  const ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
  if (n <= 0) return std::string();
  // readlink writes no terminator, so the length must come from n.
  const std::string path(link, static_cast<std::size_t>(n));
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The variable's value for this program: its text after "<program>=" when
// it names one (empty for another program).
std::string variableFor(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::string();
  std::string text = value;
  const std::string::size_type equals = text.find('=');
  if (equals == std::string::npos) return text;
  // Given "setup=3:5", the program setup gets "3:5" and another gets an empty text. Only the first
  // '=' splits.
  return text.substr(0, equals) == programName() ? text.substr(equals + 1) : std::string();
}

// The caller holds planMutex.
void readEnvironment() {
  plan.environmentRead = true;
  plan.parent = static_cast<int>(::getppid());
  const std::string text = variableFor("QUENBY_FILE_FAULT");
  if (text.empty()) return;
  const std::string::size_type colon = text.find(':');
  if (colon == std::string::npos) return;
  const long nth = std::strtol(text.substr(0, colon).c_str(), nullptr, 10);
  const std::string what = text.substr(colon + 1);
  if (nth <= 0) return;
  plan.nth = nth;
  plan.kill = what == "kill";
  plan.killParent = what == "killparent";
  // "3:5" fails the third change with error 5; "3:kill" gives nth 3 and error 0.
  plan.error = plan.kill || plan.killParent ? 0 : static_cast<DWORD>(std::strtoul(what.c_str(), nullptr, 10));
}

void recordCount(long counted) {
  const std::string file = variableFor("QUENBY_FILE_CHANGES");
  if (file.empty()) return;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = std::to_string(counted) + "\n";
  if (::write(fd, text.data(), text.size()) < 0) {
    // Only a count for a test; nothing to do about it.
  }
  ::close(fd);
}

// Starting from a new Plan resets the count and the fired mark. Marking the environment as read
// keeps a later change from replacing this plan.
void setPlan(long nth, DWORD error, bool kill) {
  std::lock_guard<std::mutex> lock(planMutex);
  plan = Plan();
  plan.environmentRead = true;
  plan.nth = nth;
  plan.error = error;
  plan.kill = kill;
}

}  // namespace

void planFileFault(long nth, DWORD error) { setPlan(nth, error, false); }
void planFileKill(long nth) { setPlan(nth, 0, true); }
void clearFileFaultPlan() { setPlan(0, 0, false); }

long fileChangesCounted() {
  std::lock_guard<std::mutex> lock(planMutex);
  return plan.counted;
}

bool fileFaultFired() {
  std::lock_guard<std::mutex> lock(planMutex);
  return plan.fired;
}

bool countFileChange() {
  long counted = 0;
  bool failNow = false;
  bool killNow = false;
  bool killParentNow = false;
  DWORD error = 0;
  {
    std::lock_guard<std::mutex> lock(planMutex);
    if (!plan.environmentRead) readEnvironment();
    // The count rises before the comparison, so nth 1 is the first change, and a passed nth does
    // not match again.
    counted = ++plan.counted;
    if (plan.nth != 0 && counted == plan.nth) {
      plan.fired = true;
      killNow = plan.kill;
      // Once that process has ended, whoever adopted this one is spared.
      killParentNow = plan.killParent && ::getppid() == plan.parent;
      failNow = !plan.kill && !plan.killParent;
      error = plan.error;
    }
  }
  // Recorded before any kill, so the file includes the change that was hit.
  recordCount(counted);
  // As kill -9: no clean-up of any kind, the change not made.
  if (killNow) ::kill(::getpid(), SIGKILL);
  // This process lives on and makes its change, as failNow is false here.
  if (killParentNow) ::kill(::getppid(), SIGKILL);
  if (!failNow) return true;
  SetLastError(error);
  return false;
}

}  // namespace win
