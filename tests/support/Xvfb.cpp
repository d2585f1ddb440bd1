#include "support/Xvfb.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VRQTest {

// With -displayfd the server picks its display number itself: it takes the
// first number whose listening sockets it can bind (the abstract socket is
// taken atomically) and writes no lock file, so servers started at once by
// parallel tests never share a number and none has to start again.
Xvfb::Xvfb(const char* screen) {
  if (!start(screen)) stop();
}

bool Xvfb::start(const char* screen) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    ::close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[1]);
  if (pid_ < 0) {
    ::close(fds[0]);
    return false;
  }
  // A generous guard: the server writes its number when it listens.
  pollfd p{fds[0], POLLIN, 0};
  std::string number;
  for (;;) {
    const int ready = poll(&p, 1, 30000);
    // A signal that reaches this process while it waits is no reason to
    // give up on the server.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char c;
    const ssize_t got = read(fds[0], &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty()) return false;
  name_ = ":" + number;
  return true;
}

Xvfb::~Xvfb() { stop(); }

void Xvfb::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

}  // namespace VRQTest
