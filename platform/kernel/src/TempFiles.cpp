/*
 * Provides the Win32 calls for the temporary folder and for temporary file names on top of POSIX.
 * The folder comes from TMPDIR, else /tmp. File names are built in the folder the caller passes,
 * and one is claimed by creating an empty file only when the caller gives no number.
 */
#include <kernel/tempfiles.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <random>
#include <string>

#include <kernel/errors.h>
#include <kernel/pathrules.h>
#include <kernel/paths.h>
#include <kernel/utf8.h>

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  const char* tmp = std::getenv("TMPDIR");
  std::wstring path = win::fromUtf8(tmp != nullptr && *tmp != 0 ? tmp : "/tmp");
  if (path.back() != L'/') path += L'/';
  // Too short a buffer gets the size needed with the terminator, success the length without it:
  // for "/tmp/", a length of 5 returns 6, and 6 returns 5.
  if (buffer == nullptr || bufferLength <= path.size()) return static_cast<DWORD>(path.size() + 1);
  std::wmemcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
  if (pathName == nullptr || tempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring folder = pathName;
  if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\') folder += L'/';
  const std::wstring start = folder + std::wstring(prefix ? prefix : L"").substr(0, 3);
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Setting the low bit keeps a random number from being 0, the failure result.
    const UINT number = unique != 0 ? unique : (device() & 0xFFFF) | 1u;
    wchar_t hex[8];
    std::swprintf(hex, 8, L"%X", number);
    const std::wstring name = start + hex + L".tmp";
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    // O_EXCL makes a taken name fail with EEXIST, which draws another number; a caller's own
    // number is never checked against the disk.
    if (unique == 0) {
      const int fd = ::open(winpath::toPosix(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        SetLastError(winpath::errorFromErrno(errno));
        return 0;
      }
      ::close(fd);
    }
    std::wmemcpy(tempFileName, name.c_str(), name.size() + 1);
    return number;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
