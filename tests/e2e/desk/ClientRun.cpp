#include "ClientRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace VRQTest {

namespace {

using Clock = std::chrono::steady_clock;

void breathe() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

}  // namespace

ClientRun::ClientRun(const ClientStart& start) : outputFile_(start.outputFile) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> argumentTexts{start.program};
  argumentTexts.insert(argumentTexts.end(), start.arguments.begin(), start.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argumentTexts) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ != 0) return;
  for (const auto& [name, value] : start.environment) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  if (!start.workingFolder.empty() && chdir(start.workingFolder.c_str()) != 0) _exit(126);
  const int out = open(start.outputFile.empty() ? "/dev/null" : start.outputFile.c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) _exit(126);
  dup2(out, 1);
  dup2(out, 2);
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (in >= 0) dup2(in, 0);
  execv(argv[0], argv.data());
  _exit(127);
}

ClientRun::~ClientRun() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ClientRun::running() {
  if (pid_ <= 0 || ended_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

int ClientRun::waitForExit(double seconds) {
  const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  while (running()) {
    if (Clock::now() > end) return -1;
    breathe();
  }
  return status_;
}

void ClientRun::interrupt() const {
  if (pid_ > 0 && !ended_) kill(pid_, SIGINT);
}

void ClientRun::killNow() const {
  if (pid_ > 0 && !ended_) kill(pid_, SIGKILL);
}

std::string ClientRun::output() const {
  std::ifstream in(outputFile_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ClientRun::waitForOutput(const std::string& text, double seconds) {
  const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  for (;;) {
    if (output().find(text) != std::string::npos) return true;
    if (!running() || Clock::now() > end) return output().find(text) != std::string::npos;
    breathe();
  }
}

}  // namespace VRQTest
