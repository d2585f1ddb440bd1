#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes.

#include <string>

namespace VRQTest {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // The full path of a name inside the folder.
  std::string file(const std::string& name) const;
  std::wstring wfile(const std::string& name) const;
  // Writes the bytes to a file of the folder (folders on the way are made)
  // and returns its full path.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

}  // namespace VRQTest
