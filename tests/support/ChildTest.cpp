#include "support/ChildTest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace VRQTest {

bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

ChildTest::ChildTest(const std::string& suite, const std::string& test, const std::vector<std::string>& environment) {
  int fds[2];
  EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  std::string self = "/proc/self/exe", filter = "--gtest_filter=" + suite + "." + test;
  std::vector<char*> argv{self.data(), filter.data(), nullptr};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  EXPECT_EQ(::posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  out_ = fds[0];
}

ChildTest::~ChildTest() {
  if (out_ >= 0) ::close(out_);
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
  int status = 0;
  if (::waitpid(child.pid(), &status, 0) != child.pid()) return end;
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
