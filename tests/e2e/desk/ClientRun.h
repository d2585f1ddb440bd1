#pragma once
// A program started as a person starts it: its own process, its own
// environment, its working folder, and everything it prints going to a file
// that can be read while it runs. A run still going at the end is killed.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace VRQTest {

struct ClientStart {
  std::string program;
  std::vector<std::string> arguments;
  // Set (or, with an empty value, removed) on top of this process's
  // environment.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string workingFolder;
  // Standard output and error both go here.
  std::string outputFile;
};

class ClientRun {
 public:
  explicit ClientRun(const ClientStart& start);
  ~ClientRun();
  ClientRun(const ClientRun&) = delete;
  ClientRun& operator=(const ClientRun&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  bool running();
  // Waits for the end, up to `seconds`; the exit code, 128 plus the signal
  // for a killed process, or -1 when it is still running.
  int waitForExit(double seconds);
  // Asks the program to end, as a terminal's interrupt would.
  void interrupt() const;
  // Ends it at once, as a crash or `kill -9` would: nothing of it runs after.
  void killNow() const;
  // What it printed so far.
  std::string output() const;
  // Waits until what it printed holds `text`; false when it did not come
  // within `seconds` or the program ended first.
  bool waitForOutput(const std::string& text, double seconds);

 private:
  std::string outputFile_;
  pid_t pid_ = -1;
  int status_ = -1;
  bool ended_ = false;
};

}  // namespace VRQTest
