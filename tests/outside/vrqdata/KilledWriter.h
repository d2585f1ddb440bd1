#pragma once
// A child process that keeps writing, round after round, and is killed in
// the middle: the tests then check that every round it reported is stored.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace VRQTest {

// Forks a child that runs `writeRound` (1, 2, ...) until it is killed after
// at least `killAfter` rounds were reported; `writeRound` answers 0 on
// success or the exit code for a failure of its own. Returns the last round
// reported (counting those reported after the kill was decided), or -1 with
// `error` set when the child failed on its own.
inline int killWriterAfter(int killAfter, const std::function<int(int round)>& writeRound, std::string& error) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    error = "no pipe";
    return -1;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    error = "no fork";
    return -1;
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    for (int round = 1;; ++round) {
      const int failure = writeRound(round);
      if (failure != 0) ::_exit(failure);
      if (::write(pipeFds[1], &round, sizeof(round)) != sizeof(round)) ::_exit(100);
    }
  }
  ::close(pipeFds[1]);
  int reported = 0;
  int round = 0;
  while (reported < killAfter && ::read(pipeFds[0], &round, sizeof(round)) == sizeof(round)) reported = round;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  while (::read(pipeFds[0], &round, sizeof(round)) == sizeof(round)) reported = round;
  ::close(pipeFds[0]);
  if (!WIFSIGNALED(status)) {
    error = "the writing child failed on its own: " + std::to_string(WEXITSTATUS(status));
    return -1;
  }
  return reported;
}

}  // namespace VRQTest
