#pragma once
// Writes zip archives from files on disk. Paths and entry names are narrow
// (the ANSI code page).

#include <string>

class Zipper {
 public:
  Zipper() = default;
  virtual ~Zipper();
  Zipper(const Zipper&) = delete;
  Zipper& operator=(const Zipper&) = delete;

  // `add`: append to an existing archive rather than create one.
  bool open(const std::string& path, bool add);
  // Level code: 0 stored, 1 fastest, 2 best, anything else the default.
  bool addFile(const std::string& sourcePath, const std::string& entryName, const std::string& comment,
               int levelCode);
  // minizip's result, 0 on success.
  int close();

 private:
  void* handle_ = nullptr;
};
