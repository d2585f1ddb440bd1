#pragma once
// Tests that must run in a process of their own (an engine that keeps one
// instance per process, a file complete only once the process ends): this
// test program again, running one test with an extra environment, its
// standard output coming back through a pipe.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "support/WaitFor.h"

namespace VRQTest {

class ChildTest {
 public:
  // Runs "<suite>.<test>" of this program with `environment` added (a
  // variable given there replaces the one of this process). The child's
  // temporary folder is one of its own, removed once it has ended: a child
  // that is killed cannot remove the folders its fixtures made.
  ChildTest(const std::string& suite, const std::string& test, const std::vector<std::string>& environment);
  // A child still running (a test that stopped early) is killed and waited
  // for before its temporary folder goes.
  ~ChildTest();
  ChildTest(const ChildTest&) = delete;
  ChildTest& operator=(const ChildTest&) = delete;

  pid_t pid() const { return pid_; }
  // The output up to the end, or up to the first line that `stop` accepts.
  std::string read(const std::function<bool(const std::string&)>& stop = nullptr);
  // Waits for the child to end; its status as waitpid gives it, -1 when
  // there is no child to wait for.
  int wait();
  // Ends the child at once and waits for it.
  int kill();

 private:
  ScratchFolder temp_;
  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  int status_ = -1;
};

// How a test run in a child ended.
struct ChildEnd {
  bool exited = false;  // false: a signal ended it
  int status = -1;      // the exit status, or the signal's number
  std::string output;
};

// Runs the test in a child to its end.
ChildEnd runChildToEnd(const std::string& suite, const std::string& test,
                       const std::vector<std::string>& environment = {});

// Runs the test in a child and expects it to pass; its output is shown
// when it does not.
void runChildTest(const std::string& suite, const std::string& test,
                  const std::vector<std::string>& environment = {});

}  // namespace VRQTest
