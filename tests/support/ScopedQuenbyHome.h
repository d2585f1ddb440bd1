#pragma once
// A fresh per-user data folder for the life of a test: QUENBY_HOME points at
// a new temporary folder, which is removed (with all it holds) at the end.

#include <string>

namespace VRQTest {

class ScopedQuenbyHome {
 public:
  ScopedQuenbyHome();
  ~ScopedQuenbyHome();
  ScopedQuenbyHome(const ScopedQuenbyHome&) = delete;
  ScopedQuenbyHome& operator=(const ScopedQuenbyHome&) = delete;

  const std::string& path() const { return path_; }
  // `name` inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  bool hadPrevious_ = false;
  std::string previous_;
};

// Whole-file helpers for tests.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);

}  // namespace VRQTest
