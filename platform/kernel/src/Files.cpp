/*
 * Provides Windows-style file calls on top of POSIX: open, read, write, seek, copy, move, delete,
 * attributes and folder listing. Paths are first turned into POSIX strings, and errno values are
 * mapped to Windows errors. Sharing rules rest on whole-file locks that each open file handle
 * keeps; delete, move and copy probe for those locks. Calls that change the disk first ask
 * countFileChange, and those that take a path also ask refuseProtectedChange. Open files and
 * listings live in the handle table as objects that later calls look up by type.
 */
#include <kernel/elevation.h>
#include <kernel/faultplan.h>
#include <kernel/files.h>
#include <kernel/pathrules.h>
#include <kernel/utf8.h>

#include "KernelObject.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

using win::detail::KernelObject;

std::string posixPath(LPCWSTR path) { return path ? winpath::toPosix(std::wstring(path)) : std::string(); }

// Hands the error back so that callers can write "return fail(x), FALSE". The argument is worked
// out before the call, so errno is read while it is still fresh.
DWORD fail(DWORD error) {
  SetLastError(error);
  return error;
}

DWORD errorFromErrno(int error) {
  if (error == ENOENT) return ERROR_FILE_NOT_FOUND;
  return winpath::errorFromErrno(error);
}

// Missing file against missing folder, as Windows tells them apart.
DWORD notFoundError(const std::string& path) {
  // For "/a/b/c.txt" this looks at "/a/b": if that is a folder only the file is missing, otherwise
  // the path is. A bare name or one directly under the root needs no look, as its folder is there.
  const std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
  struct stat info {};
  if (::stat(path.substr(0, slash).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

DWORD errorFor(int error, const std::string& path) {
  return error == ENOENT ? notFoundError(path) : errorFromErrno(error);
}

// Goes by the owner's write bit and not by what the system would allow, so the answer is the same
// for a user who may write anything.
bool readOnlyMode(mode_t mode) { return (mode & S_IWUSR) == 0; }

struct flock wholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // A length of 0 reaches to the end of the file however far it grows. The other fields stay zero,
  // which the F_OFD commands require of l_pid.
  lock.l_len = 0;
  return lock;
}

// True when a handle of ours holds the file without sharing (or, with
// `anyHandle`, holds it at all). `mode` is the caller's own look at the
// path: only a regular file is held, and the caller has just looked, so
// the probe does not look again (every move and delete pays for it).
bool heldByHandle(const std::string& path, mode_t mode, bool anyHandle) {
  if (!S_ISREG(mode)) return false;
  // O_NONBLOCK keeps the open from waiting if the path has meanwhile become a pipe, and O_NOFOLLOW
  // rejects one that has become a link.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // A path changed to something else since the look holds no lock either.
  struct flock probe = wholeFile(anyHandle ? F_WRLCK : F_RDLCK);
  // F_OFD_GETLK takes no lock; it only tells whether the probe would conflict. A read probe
  // conflicts with a write lock alone, a write probe with a lock of either kind. These locks
  // belong to the open file and not to the process, so handles of this same process are seen too,
  // and closing the probe's descriptor does not drop their locks.
  const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

// Owns the descriptor. Closing it also gives up the sharing lock taken in CreateFileW, so the lock
// lasts as long as the object.
class FileObject : public KernelObject {
 public:
  explicit FileObject(int fd) : fd_(fd) {}
  ~FileObject() override { ::close(fd_); }
  bool isSignalled() const override { return true; }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Holds the whole listing as it was when the search began; next is the index of the entry to hand
// out. Later changes to the folder do not show.
class FindObject : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATAW> entries;
  std::size_t next = 0;
  bool isSignalled() const override { return false; }
};

void toFileTime(const struct timespec& t, FILETIME& out) {
  // 100 ns units since 1601-01-01.
  const long long ticks = (static_cast<long long>(t.tv_sec) + 11644473600LL) * 10000000LL + t.tv_nsec / 100;
  out.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFLL);
  out.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32);
}

BOOL copyContents(int in, int out) {
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) return TRUE;
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errorFromErrno(errno));
      return FALSE;
    }
    // write may take only part of the data, so the rest is offered again from where it stopped.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        fail(errorFromErrno(errno));
        return FALSE;
      }
      done += w;
    }
  }
}

}  // namespace

// The order matters: checks on the path, then the fault count and the protection check, then the
// open, then the lock, and only then the truncation.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD, HANDLE) {
  const std::string path = posixPath(fileName);
  if (path.empty()) {
    fail(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    fail(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  const bool writing = (desiredAccess & GENERIC_WRITE) != 0;
  // Opening an existing file just to read changes nothing, so it is neither counted nor checked
  // for protection.
  if ((writing || creationDisposition != OPEN_EXISTING) &&
      (!win::countFileChange() || win::refuseProtectedChange(path)))
    return INVALID_HANDLE_VALUE;
  // O_NONBLOCK is for the open alone, in case the path has become a pipe since the stat; it is
  // taken off again once the handle is ready.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (creationDisposition) {
    case CREATE_NEW:
      if (exists) {
        fail(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
      }
      flags |= O_CREAT | O_EXCL;
      break;
    // No O_TRUNC here: the contents must survive if the lock is then refused.
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING:
      if (!exists) {
        fail(notFoundError(path));
        return INVALID_HANDLE_VALUE;
      }
      break;
    default: fail(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  // Checked by hand because open would let a privileged user write to such a file.
  if (exists && writing && readOnlyMode(info.st_mode)) {
    fail(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // A lock needs the matching access: an exclusive one a handle open for
  // writing. A handle for no access opens for reading and writing when it
  // may, so that it can hold the file without sharing.
  // The flags of the open that succeeded are the handle's, where asking
  // for them again cost a call on every file opened.
  int fd = -1;
  int mode = flags | O_RDWR;
  if (writing || shareMode == 0) fd = ::open(path.c_str(), mode, 0666);
  // A reader that shares comes straight here. One that does not share comes here after the
  // read-write open failed, for instance on a file it may not write.
  if (fd < 0 && !writing) {
    mode = (flags & ~(O_CREAT | O_EXCL)) | O_RDONLY;
    fd = ::open(path.c_str(), mode);
  }
  if (fd < 0) {
    fail(errorFor(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  const bool canWrite = (mode & O_ACCMODE) == O_RDWR;
  // Only a share mode of 0 counts as not sharing; other values are treated alike. Read locks live
  // side by side, so handles that share can be open together, while a write lock shuts out all
  // others and is refused while any other is held.
  struct flock lock = wholeFile(shareMode == 0 && canWrite ? F_WRLCK : F_RDLCK);
  bool locked = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
  if (locked && shareMode == 0 && !canWrite) {
    // Read-only to us: share the lock, but still refuse a file held by anyone.
    struct flock probe = wholeFile(F_WRLCK);
    // The probe passes over the lock just taken through this same descriptor, so a conflict means
    // another open file holds one.
    locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
  }
  if (!locked) {
    ::close(fd);
    fail(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING) {
    if (::ftruncate(fd, 0) != 0) {
      // Saved first, since close may overwrite errno.
      const int error = errno;
      ::close(fd);
      fail(errorFromErrno(error));
      return INVALID_HANDLE_VALUE;
    }
  }
  ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK);
  // The call succeeds either way; the last error tells the caller whether the file was there
  // before.
  SetLastError(exists && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS)
                   ? ERROR_ALREADY_EXISTS
                   : ERROR_SUCCESS);
  // From here the FileObject owns the descriptor and closes it.
  return win::detail::insertHandle(std::make_shared<FileObject>(fd));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void*) {
  auto object = win::detail::lookupHandleAs<FileObject>(file);
  if (read) *read = 0;
  if (!object) return fail(ERROR_INVALID_HANDLE), FALSE;
  ssize_t n;
  do {
    n = ::read(object->fd(), buffer, toRead);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return fail(errorFromErrno(errno)), FALSE;
  // A read at the end of the file succeeds with a count of 0, which is how callers notice the end.
  if (read) *read = static_cast<DWORD>(n);
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
  auto object = win::detail::lookupHandleAs<FileObject>(file);
  struct stat info {};
  if (!object || size == nullptr) return fail(ERROR_INVALID_HANDLE), FALSE;
  if (::fstat(object->fd(), &info) != 0) return fail(errorFromErrno(errno)), FALSE;
  size->QuadPart = info.st_size;
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod) {
  auto object = win::detail::lookupHandleAs<FileObject>(file);
  if (!object) return fail(ERROR_INVALID_HANDLE), FALSE;
  // A method other than FILE_BEGIN or FILE_CURRENT counts from the end: in a file of 100 bytes, a
  // distance of -10 then gives position 90.
  const int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(object->fd(), static_cast<off_t>(distance.QuadPart), whence);
  // A move to before the start of the file ends up here, with the position left as it was.
  if (at < 0) return fail(ERROR_INVALID_PARAMETER), FALSE;
  if (newPosition != nullptr) newPosition->QuadPart = at;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void*) {
  auto object = win::detail::lookupHandleAs<FileObject>(file);
  if (written) *written = 0;
  if (!object) return fail(ERROR_INVALID_HANDLE), FALSE;
  // One call is one change, however many pieces the loop below needs.
  if (!win::countFileChange()) return FALSE;
  DWORD done = 0;
  while (done < toWrite) {
    const ssize_t n = ::write(object->fd(), static_cast<const char*>(buffer) + done, toWrite - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes written before the error are still reported, as they are in the file.
      if (written) *written = done;
      return fail(errorFromErrno(errno)), FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

// Uses lstat, so a link is deleted itself and its target stays. For the same reason the target's
// mode and locks are not looked at.
BOOL DeleteFileW(LPCWSTR fileName) {
  const std::string path = posixPath(fileName);
  struct stat info {};
  if (path.empty() || ::lstat(path.c_str(), &info) != 0) return fail(path.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, path)), FALSE;
  if (S_ISDIR(info.st_mode)) return fail(ERROR_ACCESS_DENIED), FALSE;
  if (!win::countFileChange() || win::refuseProtectedChange(path)) return FALSE;
  if (!S_ISLNK(info.st_mode)) {
    // unlink asks for write permission on the folder, not on the file, so it would remove a
    // read-only file without complaint.
    if (readOnlyMode(info.st_mode)) return fail(ERROR_ACCESS_DENIED), FALSE;
    // Any open handle blocks the delete, even one that shares.
    if (heldByHandle(path, info.st_mode, true)) return fail(ERROR_SHARING_VIOLATION), FALSE;
  }
  if (::unlink(path.c_str()) != 0) return fail(errorFor(errno, path)), FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
  const std::string source = posixPath(existingFileName);
  const std::string target = posixPath(newFileName);
  if (source.empty() || target.empty()) return fail(ERROR_PATH_NOT_FOUND), FALSE;
  struct stat from {};
  if (::stat(source.c_str(), &from) != 0) return fail(errorFor(errno, source)), FALSE;
  if (!S_ISREG(from.st_mode)) return fail(ERROR_ACCESS_DENIED), FALSE;
  // A source that others have open with sharing may still be copied; only a holder that does not
  // share blocks it.
  if (heldByHandle(source, from.st_mode, false)) return fail(ERROR_SHARING_VIOLATION), FALSE;
  if (!win::countFileChange() || win::refuseProtectedChange(target)) return FALSE;
  struct stat to {};
  if (::stat(target.c_str(), &to) == 0) {
    if (failIfExists) return fail(ERROR_FILE_EXISTS), FALSE;
    if (!S_ISREG(to.st_mode) || readOnlyMode(to.st_mode)) return fail(ERROR_ACCESS_DENIED), FALSE;
    // Two paths may lead to one file, through a link for instance. Opening the target with O_TRUNC
    // would then empty the source before it was read.
    if (to.st_dev == from.st_dev && to.st_ino == from.st_ino) return fail(ERROR_SHARING_VIOLATION), FALSE;
    if (heldByHandle(target, to.st_mode, true)) return fail(ERROR_SHARING_VIOLATION), FALSE;
  }
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(errorFor(errno, source)), FALSE;
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, from.st_mode & 0777);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return fail(errorFor(error, target)), FALSE;
  }
  BOOL ok = copyContents(in, out);
  // Kept so that the caller gets the copy's own error and not one set during the clean-up.
  const DWORD copyError = GetLastError();
  ::close(in);
  if (ok) {
    // The times are set after the last write, which would otherwise move them again. The fchmod
    // gives back permission bits that the umask held back when the file was created.
    const struct timespec times[2] = {from.st_atim, from.st_mtim};
    ::futimens(out, times);
    ::fchmod(out, from.st_mode & 0777);
  }
  // Some file systems report a failed write only at close, so an error here makes the whole copy
  // fail.
  if (::close(out) != 0 && ok) {
    ok = FALSE;
    fail(errorFromErrno(errno));
  } else if (!ok) {
    SetLastError(copyError);
  }
  // No half-written target is left behind. The earlier contents of an existing target are already
  // gone by then, through O_TRUNC.
  if (!ok) ::unlink(target.c_str());
  else SetLastError(ERROR_SUCCESS);
  return ok;
}

BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName) {
  const std::string source = posixPath(existingFileName);
  const std::string target = posixPath(newFileName);
  if (source.empty() || target.empty()) return fail(ERROR_PATH_NOT_FOUND), FALSE;
  struct stat info {};
  if (::lstat(source.c_str(), &info) != 0) return fail(errorFor(errno, source)), FALSE;
  if (heldByHandle(source, info.st_mode, true)) return fail(ERROR_SHARING_VIOLATION), FALSE;
  if (!win::countFileChange() || win::refuseProtectedChange(source, target)) return FALSE;
  // The system checks for an existing target and renames in one step, so a file that appears at
  // the last moment is not overwritten.
  int result = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (result != 0 && errno == EINVAL) {
    // A file system without the no-replace rename: check, then rename.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) return fail(ERROR_ALREADY_EXISTS), FALSE;
    result = ::rename(source.c_str(), target.c_str());
  }
  if (result != 0) {
    const int error = errno;
    // rename cannot cross file systems, and nothing is copied here instead; the source stays in
    // place.
    if (error == EXDEV) return fail(ERROR_NOT_SAME_DEVICE), FALSE;
    // The source was found above, so a missing name is looked for on the target's side: moving to
    // "/x/y.txt" without a folder "/x" gives ERROR_PATH_NOT_FOUND.
    return fail(error == ENOENT ? notFoundError(target) : errorFromErrno(error)), FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR pathName) {
  // Trailing slashes must go before the lstat: "link/" would be followed to its folder and the
  // link not recognised. A lone "/" is kept.
  std::string path = posixPath(pathName);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat info {};
  if (path.empty() || ::lstat(path.c_str(), &info) != 0) return fail(path.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, path)), FALSE;
  if (!win::countFileChange() || win::refuseProtectedChange(path)) return FALSE;
  // For a link to a folder only the link is removed; the folder and its contents stay. Links to
  // anything else, or to nothing, are refused.
  if (S_ISLNK(info.st_mode)) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) return fail(ERROR_DIRECTORY), FALSE;
    if (::unlink(path.c_str()) != 0) return fail(errorFromErrno(errno)), FALSE;
    return TRUE;
  }
  if (!S_ISDIR(info.st_mode)) return fail(ERROR_DIRECTORY), FALSE;
  // rmdir takes only an empty folder, so contents are not lost here.
  if (::rmdir(path.c_str()) != 0) return fail(errorFromErrno(errno)), FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// Only the read-only attribute has an effect; the other bits are ignored.
BOOL SetFileAttributesW(LPCWSTR fileName, DWORD fileAttributes) {
  const std::string path = posixPath(fileName);
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return fail(path.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, path)), FALSE;
  if (!win::countFileChange() || win::refuseProtectedChange(path)) return FALSE;
  mode_t mode = info.st_mode & 07777;
  // Read-only turns 0664 into 0444, and clearing it then gives 0644, as only the owner's bit is
  // put back. Folders keep their write bits, without which nothing could be created or deleted in
  // them.
  if (fileAttributes & FILE_ATTRIBUTE_READONLY) {
    if (!S_ISDIR(info.st_mode)) mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else {
    mode |= S_IWUSR;
  }
  // An unchanged mode skips the chmod, which would fail for a user who does not own the file.
  if (mode != (info.st_mode & 07777) && ::chmod(path.c_str(), mode) != 0) return fail(errorFromErrno(errno)), FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findFileData) {
  const std::string spec = posixPath(fileName);
  if (spec.empty() || findFileData == nullptr) {
    fail(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string::size_type slash = spec.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : spec.substr(0, slash));
  const std::string pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // "*.*" matches every name, with or without a dot, and case is ignored,
    // as on Windows.
    if (pattern == "*.*" || ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
  }
  ::closedir(dir);
  // readdir gives names in no set order. Sorting puts "." and ".." first and the rest in byte
  // order, so capitals come before small letters.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int rankA = a == "." ? 0 : a == ".." ? 1 : 2;
    const int rankB = b == "." ? 0 : b == ".." ? 1 : 2;
    return rankA != rankB ? rankA < rankB : a < b;
  });
  auto find = std::make_shared<FindObject>();
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) continue;  // gone since it was listed
    struct stat info = link;
    DWORD attributes = 0;
    if (S_ISLNK(link.st_mode)) {
      attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
      // A link shows the type, size and times of its target; if the target is missing, those of
      // the link itself.
      if (::stat(path.c_str(), &info) != 0) info = link;
    }
    if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!S_ISLNK(link.st_mode) && !S_ISDIR(info.st_mode) && readOnlyMode(info.st_mode))
      attributes |= FILE_ATTRIBUTE_READONLY;
    if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
    WIN32_FIND_DATAW data {};
    data.dwFileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    toFileTime(info.st_ctim, data.ftCreationTime);
    toFileTime(info.st_atim, data.ftLastAccessTime);
    toFileTime(info.st_mtim, data.ftLastWriteTime);
    // Split into two halves: 5368709120 bytes gives a high part of 1 and a low part of 1073741824.
    // Folders show 0.
    const unsigned long long size = S_ISREG(info.st_mode) ? static_cast<unsigned long long>(info.st_size) : 0;
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    const std::wstring wide = win::fromUtf8(name);
    // The terminator needs a place too, so the longest name that fits has MAX_PATH - 1 characters.
    if (wide.size() >= MAX_PATH) continue;  // no room in the record
    std::copy(wide.begin(), wide.end(), data.cFileName);
    data.cFileName[wide.size()] = 0;
    find->entries.push_back(data);
  }
  // Also reached when names matched but each was skipped above.
  if (find->entries.empty()) {
    fail(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *findFileData = find->entries[0];
  // Entry 0 has just been handed out, so FindNextFileW goes on with entry 1.
  find->next = 1;
  SetLastError(ERROR_SUCCESS);
  return win::detail::insertHandle(find);
}

BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findFileData) {
  auto find = win::detail::lookupHandleAs<FindObject>(findFile);
  if (!find || findFileData == nullptr) return fail(ERROR_INVALID_HANDLE), FALSE;
  // This is the normal end of a listing; callers tell it from a real failure by the last error.
  if (find->next >= find->entries.size()) return fail(ERROR_NO_MORE_FILES), FALSE;
  *findFileData = find->entries[find->next++];
  return TRUE;
}

BOOL FindClose(HANDLE findFile) {
  // The lookup by type refuses a handle of another kind, so an open file is not closed by mistake.
  if (!win::detail::lookupHandleAs<FindObject>(findFile)) return fail(ERROR_INVALID_HANDLE), FALSE;
  return CloseHandle(findFile);
}
