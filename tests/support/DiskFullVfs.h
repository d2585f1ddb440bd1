#pragma once
// A disk that fills up on demand, for SQLite: while it lives, the process's
// default SQLite file system is one over the real one whose writes fail as
// on a full disk ("database or disk is full") and whose shared-memory files
// cannot grow ("disk I/O error", errno ENOSPC) while it is full. Reads go
// on; nothing is changed on the real disk while it is full.

#include <atomic>

struct sqlite3_vfs;

namespace VRQTest {

class DiskFullVfs {
 public:
  DiskFullVfs();
  ~DiskFullVfs();
  DiskFullVfs(const DiskFullVfs&) = delete;
  DiskFullVfs& operator=(const DiskFullVfs&) = delete;

  void setFull(bool full) { full_ = full; }
  bool full() const { return full_; }

 private:
  std::atomic<bool> full_{false};
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs* vfs_ = nullptr;
};

}  // namespace VRQTest
