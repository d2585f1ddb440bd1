#include "vrqmisc/FileChecks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Misc/StringUtils.h"

namespace VRQ {

bool isReadOnly(const std::wstring& path) {
  const std::string narrow = toUtf8(path);
  struct stat info {};
  if (::stat(narrow.c_str(), &info) != 0) VRQ_THROW(FileNotFoundException("The file does not exist."));
  // A file without write permission is read-only even for a user whom the
  // system would let write it anyway (root).
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(narrow.c_str(), W_OK) != 0;
}

}  // namespace VRQ
