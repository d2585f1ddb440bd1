#include "Launcher.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace VRQ {
namespace Launcher {

namespace {

// One key, without echo where a terminal types it; the end of the input
// stands for the key.
void waitForAKey() {
  termios saved{};
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  char key = 0;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

bool isRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string clientPathFor(const std::string& programPath) {
  // The system's own separator and this one's: a path of either kind names
  // the launcher's folder.
  const std::string::size_type last = programPath.find_last_of("/\\");
  const std::string folder = last == std::string::npos ? std::string("./") : programPath.substr(0, last + 1);
  return folder + "bin/quenby";
}

int launch(const std::string& clientPath) {
  if (isRegularFile(clientPath)) {
    // The option follows the program's own name: the client reads its
    // options after it.
    char option[] = "-showProfileMgr";
    char* const arguments[] = {const_cast<char*>(clientPath.c_str()), option, nullptr};
    ::execv(clientPath.c_str(), arguments);
    return -1;
  }
  // The program of this system, by its place below the launcher.
  std::fputs("ERROR: Tobrin could not find bin/quenby\n\n", stderr);
  std::fputs("Press any key to exit. ", stderr);
  std::fflush(stderr);
  waitForAKey();
  std::fputs("\n", stderr);
  return -1;
}

}  // namespace Launcher
}  // namespace VRQ
