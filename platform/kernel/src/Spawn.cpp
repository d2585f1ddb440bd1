/*
 * Finds programs, starts them as child processes and waits for their end. A start resolves the
 * name to an executable file, then spawns it with its own folder, descriptors and signal state,
 * turning errno values into Windows error codes. Starting does not collect the child's exit, so
 * the caller has to pass the pid on to the watcher, or the finished child stays behind as a
 * zombie.
 */
#include "Spawn.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <kernel/errors.h>
#include <kernel/process.h>
#include <strings.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace win {
namespace detail {

unsigned long win32ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case ENOEXEC:
      return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_INVALID_FUNCTION;
  }
}

namespace {

// 0 when `path` is an executable file, else the error it gives.
unsigned long checkExecutable(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return win32ErrorFromErrno(errno);
  // A folder can pass the X_OK test too, so the file type has to be checked as well.
  if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// The result points into `strings`, which must stay alive and unchanged while it is used. The
// closing null is how posix_spawn finds the end of argv and envp.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::string resolveProgram(const std::string& name, unsigned long& error) {
  error = ERROR_FILE_NOT_FOUND;
  if (name.empty()) return std::string();
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    error = checkExecutable(name);
    if (error == ERROR_SUCCESS) return name;
    // Paths written for the original platform use backslashes.
    std::string slashed = name;
    for (char& c : slashed)
      if (c == '\\') c = '/';
    // When the second spelling fails too, the error of the first one is what the caller gets.
    if (slashed != name && checkExecutable(slashed) == ERROR_SUCCESS) {
      error = ERROR_SUCCESS;
      return slashed;
    }
    return std::string();
  }
  // A bare name is looked for first in this program's own folder, then on
  // the PATH, as the original platform does; a name written with ".exe" also
  // finds the program of that name without it.
  std::vector<std::string> names{name};
  // The length test keeps a bare ".exe" from becoming an empty name. For "Tool.EXE" each folder is
  // tried with "Tool.EXE" and then "Tool".
  if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0)
    names.push_back(name.substr(0, name.size() - 4));
  std::vector<std::string> folders;
  char self[4096];
  const ssize_t selfLength = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (selfLength > 0) {
    const std::string own(self, static_cast<std::size_t>(selfLength));
    // For a program directly under the root this is an empty string, and the candidate still comes
    // out right as "/" plus the name.
    folders.push_back(own.substr(0, own.find_last_of('/')));
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // "<=" lets a trailing colon count: "/bin:" gives "/bin" and then an empty entry, which stands
  // for the current folder.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    folders.push_back(dir.empty() ? "." : dir);
    start = end + 1;
  }
  // Folders are the outer loop, so a match without ".exe" in an earlier folder wins over the exact
  // name in a later one.
  for (const std::string& dir : folders)
    for (const std::string& n : names) {
      const std::string candidate = dir + "/" + n;
      const unsigned long e = checkExecutable(candidate);
      if (e == ERROR_SUCCESS) {
        error = ERROR_SUCCESS;
        return candidate;
      }
      // Remembered so that a file which exists but cannot be run is not reported as missing; the
      // search still goes on.
      if (e == ERROR_ACCESS_DENIED) error = e;
    }
  return std::string();
}

bool spawnProgram(const SpawnRequest& request, pid_t& pid, unsigned long& error) {
  std::string path = resolveProgram(request.program, error);
  if (path.empty()) return false;
  if (path[0] != '/') {
    // Relative to our folder, not to the child's.
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) != nullptr) path = std::string(cwd) + "/" + path;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (request.currentDirectory != nullptr)
    posix_spawn_file_actions_addchdir_np(&actions, request.currentDirectory->c_str());
  // Descriptors 0, 1 and 2 stay open, so the child keeps its standard streams.
  if (!request.inheritDescriptors) posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  // The child starts with default signal handling and nothing blocked,
  // whatever this process has set up for itself.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  // The mask and the default set take effect only when these flags name them.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv = pointers(request.argv);
  std::vector<char*> envp;
  if (request.environment != nullptr) envp = pointers(*request.environment);
  // posix_spawn returns the error number itself, so rc is read and not errno.
  const int rc = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(),
                             request.environment != nullptr ? envp.data() : environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // A failed change of folder in the child also comes back as ENOENT. The program was found just
    // before, so the folder is taken as the cause.
    error = rc == ENOENT && request.currentDirectory != nullptr ? ERROR_DIRECTORY : win32ErrorFromErrno(rc);
    return false;
  }
  error = ERROR_SUCCESS;
  return true;
}

// The callback runs on a detached thread, possibly after the caller has returned, so whatever it
// uses must live that long; launch shares its OpenerExit for this reason.
void watchExit(pid_t pid, std::function<void(unsigned long status)> onExit) {
  std::thread([pid, onExit = std::move(onExit)] {
    siginfo_t info{};
    int rc;
    do {
      // WNOWAIT leaves the child unreaped, so its pid cannot be reused while onExit runs. The
      // waitpid after the callback then releases it.
      rc = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    // Stands as the status when waitid itself fails.
    unsigned long status = 1;
    if (rc == 0) {
      // A child ended by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
      status = info.si_code == CLD_EXITED ? static_cast<unsigned long>(info.si_status)
                                          : 128ul + static_cast<unsigned long>(info.si_status);
    }
    onExit(status);
    int ignored;
    while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace detail
}  // namespace win
