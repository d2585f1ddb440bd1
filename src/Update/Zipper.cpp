/*
 * Builds a zip archive through minizip, one entry at a time, on a handle that open sets and close
 * clears. Both ways of adding pass a writing lambda to addEntry, which brackets it with the
 * opening and closing of the entry. Without an open archive they return false. The archive is
 * complete only after close.
 */
#include "Update/Zipper.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <ctime>

Zipper::~Zipper() {
  // The result is lost here; call close directly to learn of a failure.
  if (handle_ != nullptr) close();
}

bool Zipper::open(const std::string& path, bool add) {
  // Finishes the previous archive first, or its handle would leak.
  if (handle_ != nullptr) close();
  handle_ = zipOpen2(path.c_str(), add ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE, nullptr, nullptr);
  return handle_ != nullptr;
}

template <typename Write>
bool Zipper::addEntry(const std::string& entryName, const std::string& comment, int levelCode, const tm_zip& date,
                      Write write) {
  if (handle_ == nullptr) return false;
  zip_fileinfo info {};
  info.tmz_date = date;
  // Zero makes minizip take the date from tmz_date.
  info.dosDate = 0;
  int method = Z_DEFLATED;
  int level = Z_DEFAULT_COMPRESSION;
  // Code 2 deflates at level 9; code 7 keeps the default level.
  switch (levelCode) {
    case 0: method = 0; level = 0; break;
    case 1: level = 1; break;
    case 2: level = 9; break;
    default: break;
  }
  if (zipOpenNewFileInZip(handle_, entryName.c_str(), &info, nullptr, 0, nullptr, 0,
                          comment.empty() ? nullptr : comment.c_str(), method, level) != ZIP_OK)
    return false;
  const bool ok = write();
  // Closed even when writing failed, so that the entry does not stay open in the archive.
  const bool closed = zipCloseFileInZip(handle_) == ZIP_OK;
  return ok && closed;
}

bool Zipper::addFile(const std::string& sourcePath, const std::string& entryName, const std::string& comment,
                     int levelCode) {
  if (handle_ == nullptr) return false;
  struct stat status {};
  if (::stat(sourcePath.c_str(), &status) != 0) return false;
  std::FILE* source = std::fopen(sourcePath.c_str(), "rb");
  if (source == nullptr) return false;
  std::tm local {};
  const std::time_t modified = status.st_mtime;
  localtime_r(&modified, &local);
  tm_zip date {};
  date.tm_sec = static_cast<uInt>(local.tm_sec);
  date.tm_min = static_cast<uInt>(local.tm_min);
  date.tm_hour = static_cast<uInt>(local.tm_hour);
  date.tm_mday = static_cast<uInt>(local.tm_mday);
  date.tm_mon = static_cast<uInt>(local.tm_mon);
  date.tm_year = static_cast<uInt>(local.tm_year);
  const bool ok = addEntry(entryName, comment, levelCode, date, [&] {
    char block[1024];
    for (;;) {
      const std::size_t n = std::fread(block, 1, sizeof block, source);
      if (zipWriteInFileInZip(handle_, block, static_cast<unsigned>(n)) != ZIP_OK) return false;
      // A short read means the end or an error, which ferror tells apart. 2500 bytes arrive as
      // 1024, 1024 and 452; exactly 1024 need a second, empty read.
      if (n < sizeof block) return !std::ferror(source);
    }
  });
  std::fclose(source);
  return ok;
}

bool Zipper::addBytes(const std::string& bytes, const std::string& entryName, const std::string& comment,
                      int levelCode, const tm_zip& date) {
  return addEntry(entryName, comment, levelCode, date, [&] {
    return zipWriteInFileInZip(handle_, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
  });
}

int Zipper::close() {
  if (handle_ == nullptr) return ZIP_PARAMERROR;
  const int result = zipClose(handle_, nullptr);
  // Cleared even on failure, so the destructor does not close it again.
  handle_ = nullptr;
  return result;
}
