#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <kernel/cmdline.h>
#include <kernel/errors.h>
#include <kernel/exitprocess.h>
#include <kernel/process.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "KernelObject.h"
#include "Spawn.h"
#include <kernel/utf8.h>

extern char** environ;

namespace win {
namespace detail {
namespace {

class ProcessObject : public KernelObject {
 public:
  enum State { Suspended, Starting, Running, Exited };

  bool isSignalled() const override { return state == Exited; }
  // A process never started, or one whose handles were closed while it
  // ran, leaves no file behind.
  ~ProcessObject() override {
    if (!exitCodeFile.empty()) ::unlink(exitCodeFile.c_str());
  }

  // Guarded by kernelMutex().
  State state = Suspended;
  pid_t pid = 0;
  DWORD exitCode = STILL_ACTIVE;
  bool terminateRequested = false;
  DWORD terminateCode = 0;

  // Fixed at creation.
  SpawnRequest request;
  std::vector<std::string> environment;
  std::string currentDirectory;
  // Where a program of this platform leaves its whole exit code (ExitProcess).
  std::string exitCodeFile;
};

class ThreadObject : public KernelObject {
 public:
  explicit ThreadObject(std::shared_ptr<ProcessObject> p) : process(std::move(p)) {}
  bool isSignalled() const override { return process->state == ProcessObject::Exited; }
  std::shared_ptr<ProcessObject> process;
};

// The 32-bit code a child left, when its status is that code's low byte.
DWORD wholeExitCode(std::string& file, DWORD status) {
  if (file.empty()) return status;
  std::FILE* in = std::fopen(file.c_str(), "r");
  unsigned long code = 0;
  const bool read = in != nullptr && std::fscanf(in, "%lu", &code) == 1;
  if (in != nullptr) std::fclose(in);
  ::unlink(file.c_str());
  file.clear();
  return read && (code & 0xFFu) == status ? static_cast<DWORD>(code) : status;
}

void markExited(ProcessObject& p, DWORD status) {
  status = wholeExitCode(p.exitCodeFile, status);
  std::lock_guard<std::mutex> lock(kernelMutex());
  p.state = ProcessObject::Exited;
  p.exitCode = p.terminateRequested ? p.terminateCode : status;
  notifyWaiters();
}

// Starts a suspended process; false with the last error set when it cannot.
bool startProcess(const std::shared_ptr<ProcessObject>& p) {
  {
    std::lock_guard<std::mutex> lock(kernelMutex());
    if (p->state != ProcessObject::Suspended) return true;
    p->state = ProcessObject::Starting;
  }
  pid_t pid = 0;
  unsigned long error = 0;
  if (!spawnProgram(p->request, pid, error)) {
    // Whoever waits for the process must see it end.
    markExited(*p, static_cast<DWORD>(error));
    SetLastError(static_cast<DWORD>(error));
    return false;
  }
  bool killNow = false;
  {
    std::lock_guard<std::mutex> lock(kernelMutex());
    p->pid = pid;
    p->state = ProcessObject::Running;
    killNow = p->terminateRequested;
  }
  // Held by its handles alone: once they are closed (a launcher closes them
  // at once and may end first) nobody can ask for the exit code, and the
  // object goes with the file carrying it.
  const std::weak_ptr<ProcessObject> watched = p;
  watchExit(pid, [watched](unsigned long status) {
    if (const std::shared_ptr<ProcessObject> process = watched.lock()) markExited(*process, static_cast<DWORD>(status));
  });
  if (killNow) ::kill(pid, SIGKILL);
  return true;
}

// A starting process whose handles were never closed (it was killed, or
// ended through _exit) leaves its children's exit-code files behind. Each
// file names the process that made it, so the first start in a temporary
// folder removes the files of processes gone; a live one's are left alone.
void removeFilesOfProcessesGone(const std::string& folder) {
  {
    static std::mutex m;
    static std::set<std::string> swept;
    std::lock_guard<std::mutex> lock(m);
    if (!swept.insert(folder).second) return;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  static const char kPrefix[] = "quenby-exit-";
  const uid_t me = ::geteuid();
  while (const dirent* e = ::readdir(dir)) {
    if (std::strncmp(e->d_name, kPrefix, sizeof kPrefix - 1) != 0) continue;
    const char* digits = e->d_name + sizeof kPrefix - 1;
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder + "/" + e->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

InputIdleProbe& idleProbe() {
  static InputIdleProbe probe;
  return probe;
}

std::mutex& idleProbeMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::string> environmentFromBlock(const void* block, bool unicode) {
  std::vector<std::string> out;
  if (unicode) {
    for (auto p = static_cast<const wchar_t*>(block); *p != L'\0'; p += std::wcslen(p) + 1) out.push_back(toUtf8(p));
  } else {
    for (auto p = static_cast<const char*>(block); *p != '\0'; p += std::strlen(p) + 1) out.emplace_back(p);
  }
  return out;
}

}  // namespace
}  // namespace detail
}  // namespace win

using win::detail::ProcessObject;
using win::detail::ThreadObject;

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL inheritHandles, DWORD creationFlags, LPVOID environment, LPCWSTR currentDirectory,
                    LPSTARTUPINFOW, LPPROCESS_INFORMATION processInformation) {
  using namespace win::detail;
  using win::toUtf8;
  if (processInformation == nullptr || (applicationName == nullptr && commandLine == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::wstring> args;
  if (commandLine != nullptr) args = win::splitCommandLine(commandLine);
  std::wstring program = applicationName != nullptr ? std::wstring(applicationName) : std::wstring();
  if (program.empty() && !args.empty()) program = args[0];
  if (args.empty()) args.push_back(program);

  auto p = std::make_shared<ProcessObject>();
  p->request.program = toUtf8(program);
  for (const std::wstring& a : args) p->request.argv.push_back(toUtf8(a));
  p->request.inheritDescriptors = inheritHandles != FALSE;
  if (environment != nullptr) {
    p->environment = environmentFromBlock(environment, (creationFlags & CREATE_UNICODE_ENVIRONMENT) != 0);
    p->request.environment = &p->environment;
  }
  // A process's status keeps 8 bits; the file carries a Windows code whole.
  {
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp != nullptr && *tmp != 0 ? tmp : "/tmp";
    removeFilesOfProcessesGone(folder);
    std::string name = folder + "/quenby-exit-" + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(&name[0]);
    if (fd >= 0) {
      ::close(fd);
      p->exitCodeFile = name;
      if (p->request.environment == nullptr) {
        for (char** e = environ; *e != nullptr; ++e) p->environment.emplace_back(*e);
      }
      const std::string key = std::string(win::kExitCodeFileVariable) + "=";
      p->environment.erase(std::remove_if(p->environment.begin(), p->environment.end(),
                                          [&key](const std::string& e) { return e.compare(0, key.size(), key) == 0; }),
                           p->environment.end());
      p->environment.push_back(key + name);
      p->request.environment = &p->environment;
    }
  }
  if (currentDirectory != nullptr) {
    p->currentDirectory = toUtf8(currentDirectory);
    p->request.currentDirectory = &p->currentDirectory;
  }
  // Fail here, as the original does, when there is nothing to start.
  unsigned long error = 0;
  if (resolveProgram(p->request.program, error).empty()) {
    if (!p->exitCodeFile.empty()) ::unlink(p->exitCodeFile.c_str());
    SetLastError(static_cast<DWORD>(error));
    return FALSE;
  }
  if ((creationFlags & CREATE_SUSPENDED) == 0 && !startProcess(p)) return FALSE;

  processInformation->hProcess = insertHandle(p);
  processInformation->hThread = insertHandle(std::make_shared<ThreadObject>(p));
  processInformation->dwProcessId = static_cast<DWORD>(p->pid);
  processInformation->dwThreadId = static_cast<DWORD>(p->pid);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD ResumeThread(HANDLE thread) {
  auto t = win::detail::lookupHandleAs<ThreadObject>(thread);
  if (!t) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(-1);
  }
  bool suspended = false;
  {
    std::lock_guard<std::mutex> lock(win::detail::kernelMutex());
    suspended = t->process->state == ProcessObject::Suspended;
  }
  if (!suspended) return 0;
  return win::detail::startProcess(t->process) ? 1 : static_cast<DWORD>(-1);
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  auto p = win::detail::lookupHandleAs<ProcessObject>(process);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(win::detail::kernelMutex());
  switch (p->state) {
    case ProcessObject::Exited:
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    case ProcessObject::Suspended:
      p->state = ProcessObject::Exited;
      p->exitCode = exitCode;
      win::detail::notifyWaiters();
      return TRUE;
    case ProcessObject::Starting:
      p->terminateRequested = true;
      p->terminateCode = exitCode;
      return TRUE;
    case ProcessObject::Running:
      // Still unreaped while Running, so the pid is ours.
      p->terminateRequested = true;
      p->terminateCode = exitCode;
      ::kill(p->pid, SIGKILL);
      return TRUE;
  }
  return FALSE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  auto p = win::detail::lookupHandleAs<ProcessObject>(process);
  if (!p || exitCode == nullptr) {
    SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(win::detail::kernelMutex());
  *exitCode = p->state == ProcessObject::Exited ? p->exitCode : STILL_ACTIVE;
  return TRUE;
}

DWORD GetProcessId(HANDLE process) {
  auto p = win::detail::lookupHandleAs<ProcessObject>(process);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::lock_guard<std::mutex> lock(win::detail::kernelMutex());
  return static_cast<DWORD>(p->pid);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds) {
  if (!win::detail::lookupHandleAs<ProcessObject>(process)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  win::InputIdleProbe probe;
  {
    std::lock_guard<std::mutex> lock(win::detail::idleProbeMutex());
    probe = win::detail::idleProbe();
  }
  return probe ? probe(process, milliseconds) : 0;
}

namespace win {

InputIdleProbe setInputIdleProbe(InputIdleProbe probe) {
  std::lock_guard<std::mutex> lock(detail::idleProbeMutex());
  InputIdleProbe previous = std::move(detail::idleProbe());
  detail::idleProbe() = std::move(probe);
  return previous;
}

void ignoreBrokenPipes() {
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  ::sigaction(SIGPIPE, &ignored, nullptr);
}

}  // namespace win

namespace win {

const char* const kExitCodeFileVariable = "QUENBY_EXIT_CODE_FILE";

}  // namespace win

void ExitProcess(UINT exitCode) {
  if (const char* file = std::getenv(win::kExitCodeFileVariable)) {
    // Only into the file the starting process made: one that no longer
    // waits (its handle closed at once, as a launcher's is) has removed
    // it, and a file made again here would stay in the temporary folder.
    const int out = ::open(file, O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (out >= 0) {
      const std::string text = std::to_string(exitCode) + "\n";
      const ssize_t written = ::write(out, text.data(), text.size());
      (void)written;
      ::close(out);
    }
  }
  std::exit(static_cast<int>(exitCode & 0xFFu));
}
