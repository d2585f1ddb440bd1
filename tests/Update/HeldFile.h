#pragma once
// A file held open without sharing, as another program holding it "in use"
// would: closed when the object goes. Kept out of the unity build, where an
// ACE header read first would change the file function's declaration.

#include <string>

namespace UpdateTest {

class HeldFile {
 public:
  explicit HeldFile(const std::wstring& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool isHeld() const;
  void release();

 private:
  void* handle_;
};

}  // namespace UpdateTest
