#pragma once
// Records what shell execute would start instead of starting it, for the
// life of the object.

#include <kernel/shellapi.h>

#include <mutex>
#include <string>
#include <vector>

namespace VRQTest {

class RecordingShellLauncher {
 public:
  RecordingShellLauncher() {
    previous_ = win::setShellLauncher([this](const std::vector<std::string>& argv, const std::string& dir) {
      std::lock_guard<std::mutex> lock(mutex_);
      started_.push_back(argv);
      directory_ = dir;
      return succeed_;
    });
  }
  ~RecordingShellLauncher() { win::setShellLauncher(previous_); }

  std::vector<std::vector<std::string>> started() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }
  std::string directory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return directory_;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    started_.clear();
  }
  // Whether the recorded starts succeed.
  void setSucceed(bool succeed) {
    std::lock_guard<std::mutex> lock(mutex_);
    succeed_ = succeed;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::vector<std::string>> started_;
  std::string directory_;
  bool succeed_ = true;
  win::ShellLauncher previous_;
};

}  // namespace VRQTest
