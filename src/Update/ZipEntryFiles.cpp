#include "Update/ZipEntryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace ZipEntryFiles {
namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

Written writeCurrentEntry(unzFile zip, const std::string& target, Watcher* watcher, const unz_file_info* dated,
                          bool daylightSaving, unsigned mode) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(target.c_str(), flags, 0666);
  struct stat existing {};
  // A link in the target's place is replaced, never written through.
  if (fd < 0 && errno == ELOOP && ::lstat(target.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode) &&
      ::unlink(target.c_str()) == 0)
    fd = ::open(target.c_str(), flags, 0666);
  if (fd < 0) return Written::NotOpened;
  bool copied = true;
  // Inflated straight into a buffer of this thread's (each reader of an
  // archive has its own), as much as it holds at a time: small reads cost
  // the inflating a copy into its window each, and each buffer written out
  // in one system call.
  thread_local std::vector<char> pending(kChunkSize);
  std::size_t held = 0;
  for (;;) {
    const int read = unzReadCurrentFile(zip, pending.data() + held, static_cast<unsigned>(pending.size() - held));
    if (read == 0) {
      // Nothing more to read: short of the size the entry gives, its data
      // ended early, and minizip compares the CRC only after the whole size.
      if (unzeof(zip) != 1) copied = false;
      break;
    }
    if (read < 0 || (watcher != nullptr && !watcher->see(pending.data() + held, static_cast<std::size_t>(read)))) {
      copied = false;
      break;
    }
    held += static_cast<std::size_t>(read);
    if (held == pending.size()) {
      if (!writeAll(fd, pending.data(), held)) {
        copied = false;
        break;
      }
      held = 0;
    }
  }
  if (copied && held > 0 && !writeAll(fd, pending.data(), held)) copied = false;
  if (copied && mode != 0) ::fchmod(fd, static_cast<mode_t>(mode));
  if (dated != nullptr) {
    const std::time_t when = entryTime(*dated, daylightSaving);
    if (when != static_cast<std::time_t>(-1)) {
      const struct timespec times[2] = {{when, 0}, {when, 0}};
      ::futimens(fd, times);
    }
  }
  if (::close(fd) != 0) copied = false;
  return copied ? Written::Done : Written::CopyFailed;
}

std::time_t entryTime(const unz_file_info& info, bool daylightSaving) {
  std::tm parts {};
  parts.tm_sec = static_cast<int>(info.tmu_date.tm_sec);
  parts.tm_min = static_cast<int>(info.tmu_date.tm_min);
  parts.tm_hour = static_cast<int>(info.tmu_date.tm_hour);
  parts.tm_mday = static_cast<int>(info.tmu_date.tm_mday);
  parts.tm_mon = static_cast<int>(info.tmu_date.tm_mon);
  parts.tm_year = static_cast<int>(info.tmu_date.tm_year) - 1900;
  parts.tm_isdst = daylightSaving ? -1 : 0;
  // The entries of an archive mostly share their time, and each mktime
  // looks at the time zone's file again: the last answer is kept for the
  // same time in the same zone.
  struct Last {
    std::tm parts;
    std::string zone;
    std::time_t when;
    bool set;
  };
  thread_local Last last {};
  const char* zone = std::getenv("TZ");
  const std::string zoneText = zone != nullptr ? std::string("=") + zone : std::string();
  if (last.set && last.zone == zoneText && last.parts.tm_sec == parts.tm_sec && last.parts.tm_min == parts.tm_min &&
      last.parts.tm_hour == parts.tm_hour && last.parts.tm_mday == parts.tm_mday &&
      last.parts.tm_mon == parts.tm_mon && last.parts.tm_year == parts.tm_year &&
      last.parts.tm_isdst == parts.tm_isdst)
    return last.when;
  const std::tm asked = parts;
  const std::time_t when = std::mktime(&parts);
  last = Last{asked, zoneText, when, true};
  return when;
}

void setEntryTime(const std::string& path, const unz_file_info& info, bool daylightSaving) {
  const std::time_t when = entryTime(info, daylightSaving);
  if (when == static_cast<std::time_t>(-1)) return;
  struct utimbuf times {};
  times.actime = when;
  times.modtime = when;
  ::utime(path.c_str(), &times);
}

}  // namespace ZipEntryFiles
