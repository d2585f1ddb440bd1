#include "support/ChildTest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

extern char** environ;

namespace VRQTest {

ChildTest::ChildTest(const std::string& suite, const std::string& test, const std::vector<std::string>& environment) {
  int fds[2];
  EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  std::string self = "/proc/self/exe", filter = "--gtest_filter=" + suite + "." + test;
  std::vector<char*> argv{self.data(), filter.data(), nullptr};
  std::vector<std::string> added = environment;
  added.push_back("TMPDIR=" + temp_.path());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string key = entry.substr(0, std::min(entry.find('='), entry.size() - 1) + 1);
    const bool replaced = std::any_of(added.begin(), added.end(),
                                      [&key](const std::string& a) { return a.compare(0, key.size(), key) == 0; });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), added.begin(), added.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  if (::posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0) {
    ADD_FAILURE() << "cannot start " << filter;
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  out_ = fds[0];
}

ChildTest::~ChildTest() {
  kill();
  if (out_ >= 0) ::close(out_);
}

int ChildTest::wait() {
  if (pid_ <= 0) return -1;
  if (!ended_) {
    int status = 0;
    pid_t ended = -1;
    do ended = ::waitpid(pid_, &status, 0);
    while (ended < 0 && errno == EINTR);
    ended_ = true;
    status_ = ended == pid_ ? status : -1;
  }
  return status_;
}

int ChildTest::kill() {
  if (pid_ > 0 && !ended_) ::kill(pid_, SIGKILL);
  return wait();
}

std::string ChildTest::read(const std::function<bool(const std::string&)>& stop) {
  std::string text, line;
  char c;
  while (::read(out_, &c, 1) == 1) {
    text += c;
    if (c != '\n') {
      line += c;
      continue;
    }
    if (stop && stop(line)) break;
    line.clear();
  }
  return text;
}

ChildEnd runChildToEnd(const std::string& suite, const std::string& test, const std::vector<std::string>& environment) {
  ChildTest child(suite, test, environment);
  ChildEnd end;
  end.output = child.read();
  const int status = child.wait();
  if (status < 0) return end;
  end.exited = WIFEXITED(status);
  end.status = end.exited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  return end;
}

void runChildTest(const std::string& suite, const std::string& test, const std::vector<std::string>& environment) {
  const ChildEnd end = runChildToEnd(suite, test, environment);
  EXPECT_TRUE(end.exited && end.status == 0) << end.output;
  EXPECT_NE(end.output.find("[  PASSED  ] 1 test"), std::string::npos) << end.output;
}

}  // namespace VRQTest
