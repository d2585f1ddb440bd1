#include <kernel/errors.h>
#include <kernel/fileattributes.h>
#include <kernel/utf8.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

DWORD GetFileAttributesW(LPCWSTR path) {
  if (path == nullptr || *path == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  // Dropped and chosen paths are POSIX paths: a backslash is part of a name.
  const std::string narrow = win::toUtf8(std::wstring(path));
  struct stat info {};
  if (::stat(narrow.c_str(), &info) != 0) {
    SetLastError(errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // A file without its owner's write permission is read-only even to a
  // user the system lets write anything.
  if (::access(narrow.c_str(), W_OK) != 0 || (!S_ISDIR(info.st_mode) && (info.st_mode & S_IWUSR) == 0))
    attributes |= FILE_ATTRIBUTE_READONLY;
  const std::string::size_type slash = narrow.find_last_of('/');
  const std::string name = slash == std::string::npos ? narrow : narrow.substr(slash + 1);
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes != 0 ? attributes : 0x80u;
}
