#pragma once
// Writes zip archives from files on disk. Paths and entry names are narrow
// (the ANSI code page).

#include <zip.h>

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
  // The bytes as an entry dated as `date` (local time).
  bool addBytes(const std::string& bytes, const std::string& entryName, const std::string& comment, int levelCode,
                const tm_zip& date);
  // minizip's result, 0 on success.
  int close();

 private:
  // Opens the entry, lets `write` write its bytes, closes it.
  template <typename Write>
  bool addEntry(const std::string& entryName, const std::string& comment, int levelCode, const tm_zip& date,
                Write write);

  void* handle_ = nullptr;
};
