#pragma once
// A file system of its own, in memory, mounted on an existing empty folder
// for the life of the object: for tests of what crosses file systems.
// Mounting needs the right to (root, as in a container); without it the
// object says why, and the test skips.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace VRQTest {

class ScopedTmpfs {
 public:
  explicit ScopedTmpfs(const std::string& folder, const std::string& size = "256m") : folder_(folder) {
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + size + ",mode=0755").c_str()) == 0)
      mounted_ = true;
    else
      why_ = "cannot mount a tmpfs on " + folder + ": " + std::strerror(errno);
  }
  ~ScopedTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  ScopedTmpfs(const ScopedTmpfs&) = delete;
  ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace VRQTest
