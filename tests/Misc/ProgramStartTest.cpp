// A program of ours, once started, sees a write to a pipe or socket whose
// reader is gone fail with EPIPE; it is not ended by the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Misc/ProgramStart.h"

namespace {

enum class Channel { Pipe, Socket };

// How a child started with the default handling of SIGPIPE ends when, after
// the programs' start, it writes to `channel` with the reader closed.
std::string endOfAWriteToAClosedReader(Channel channel) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    VRQ::initProgram();
    int ends[2];
    if ((channel == Channel::Pipe ? ::pipe(ends) : ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends)) != 0) ::_exit(100);
    ::close(ends[0]);
    // A socket is written as the network libraries write it: without MSG_NOSIGNAL.
    const ssize_t n = channel == Channel::Pipe ? ::write(ends[1], "x", 1) : ::send(ends[1], "x", 1, 0);
    ::_exit(n >= 0 ? 101 : errno == EPIPE ? 0 : 102);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "not started";
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return WEXITSTATUS(status) == 0 ? "EPIPE" : "exited " + std::to_string(WEXITSTATUS(status));
}

TEST(ProgramStart, AWriteToAClosedPipeOrSocketFailsWithEpipe) {
  const struct {
    const char* what;
    Channel channel;
  } cases[] = {{"a pipe", Channel::Pipe}, {"a socket", Channel::Socket}};
  for (const auto& c : cases) EXPECT_EQ("EPIPE", endOfAWriteToAClosedReader(c.channel)) << c.what;
}

}  // namespace
