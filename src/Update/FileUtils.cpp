/*
 * Splits, normalizes and compares paths, and creates, copies, moves, lists and deletes files and
 * folders, mixing Windows-style calls with direct POSIX ones. The path helpers come first as
 * templates, so narrow and wide strings follow the same rules; the file functions then build on
 * them. Copies and moves create the target's folder when it is missing and turn the last error
 * into a FileResult, which the executor's steps use to choose what to tell the user. PathRoots
 * decides whether a target lies in a folder an update may change, by comparing paths with their
 * links resolved. Little state is kept: PathRoots holds its resolved roots, and AutoFileLock holds
 * an open file for its lifetime.
 */
#include "Update/FileUtils.h"

#include <kernel/files.h>
#include <kernel/formatmessage.h>
#include <kernel/library.h>
#include <kernel/paths.h>
#include <kernel/utf8.h>
#include <shlobj.h>
#include <fcntl.h>
#include <kernel/pathrules.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "Update/Logger.h"
#include "Update/TextHelpers.h"

namespace {

template <class C>
bool isSeparator(C c) {
  return c == C('\\') || c == C('/');
}

// The result keeps its last separator, so directory and file name joined give the path again:
// "a/b/c.dll" splits into "a/b/" and "c.dll". A name without a separator has an empty directory,
// which callers take as the current folder.
template <class S>
S directoryOfT(const S& path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1])) return path.substr(0, i);
  return S();
}

// A path that ends in a separator has an empty file name; one without a separator is a file name
// as a whole.
template <class S>
S fileNameOfT(const S& path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1])) return path.substr(i);
  return path;
}

// Changes the caller's string in place and returns the same string, so that calls can be nested.
template <class S>
S& normalizeT(S& path, bool toSlash) {
  using C = typename S::value_type;
  for (C& c : path)
    if (isSeparator(c)) c = toSlash ? C('/') : C('\\');
  return path;
}

template <class S>
S& withTrailingT(S& path) {
  using C = typename S::value_type;
  // An empty path stays empty: with a slash added it would turn from "no folder" into the root.
  if (path.empty()) return path;
  normalizeT(path, true);
  if (path.back() != C('/')) path.push_back(C('/'));
  return path;
}

// The root "/" comes out empty, because its only character is a trailing slash. Callers that must
// tell the root from no path at all look at the original string, as isDirectory does.
template <class S>
S& withoutTrailingT(S& path) {
  using C = typename S::value_type;
  if (path.empty()) return path;
  normalizeT(path, true);
  while (!path.empty() && path.back() == C('/')) path.pop_back();
  return path;
}

// Works on its own copy, so the caller's path keeps its separators and its trailing slash.
std::wstring slashless(std::wstring path) { return withoutTrailingSlash(path); }

std::wstring systemMessage(DWORD error) {
  wchar_t buffer[512] = {};
  // No arguments are passed for the message's placeholders, so they have to be ignored. On failure
  // the length is 0 and the text comes out empty.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                 buffer, static_cast<DWORD>(sizeof buffer / sizeof buffer[0]), nullptr);
  std::wstring text(buffer, n);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  return text;
}

// Expects the path without its trailing slash: "C:" is a drive, "C:/" is not.
bool isDrive(const std::wstring& path) {
  return path.size() == 2 && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

bool isLink(const std::wstring& path) {
  WIN32_FIND_DATAW data {};
  // The search reports the entry itself and not what it points at. The trailing slash has to go
  // first, since it would ask for the folder behind the name.
  HANDLE find = FindFirstFileW(slashless(path).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The pair lets createDirectoriesT hand either kind of string to the wide calls.
std::wstring toWide(const std::wstring& path) { return path; }
std::wstring toWide(const std::string& path) { return fromUtf8(path); }

// Creates missing parents first by calling itself on the part before the last separator: for
// "a/b/c" it makes "a", then "a/b", then "a/b/c". Returns 0 when the folder is there at the end,
// or else the error of the first level that failed. An empty path and a bare root count as there.
template <class S>
unsigned long createDirectoriesT(S path) {
  using C = typename S::value_type;
  if (path.empty()) return 0;
  while (!path.empty() && isSeparator(path.back())) path.pop_back();
  if (path.empty()) return 0;
  const std::wstring wide = toWide(path);
  if (FileUtils::isDirectory(wide)) return 0;
  std::size_t last = S::npos;
  for (std::size_t i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1])) {
      last = i - 1;
      break;
    }
  // Without a separator the name is either a drive, which cannot be created, or a folder below the
  // current one. A separator at position 0, as in "/x", leaves only the root as parent, so there
  // is nothing to create above it.
  if (last == S::npos) {
    if (path.size() == 2 && path[1] == C(':')) return 0;
  } else if (last > 0) {
    const unsigned long parent = createDirectoriesT(path.substr(0, last));
    if (parent != 0) return parent;
  }
  if (CreateDirectoryW(wide.c_str(), nullptr)) return 0;
  const DWORD error = GetLastError();
  // Another process may have made the folder since the check above, which is as good as making it
  // here. A file of that name keeps its error.
  return error == ERROR_ALREADY_EXISTS && FileUtils::isDirectory(wide) ? 0 : error;
}

// "." and ".." resolved, separators "/", no trailing "/"; empty for a
// relative path or one that climbs above the root.
std::string lexicallyNormal(const std::wstring& path) {
  std::string text = toUtf8(path);
  normalizeSeparators(text, true);
  if (text.empty() || text[0] != '/') return std::string();
  std::vector<std::string> parts;
  std::string::size_type start = 1;
  // Takes one part per round, up to the next slash or the end. "/a/./b//../c" collects a and b,
  // drops b at "..", adds c and gives "/a/c"; the empty part of a double slash and the "." add
  // nothing.
  while (start <= text.size()) {
    std::string::size_type end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return std::string();
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  return result.empty() ? std::string("/") : result;
}

// The path with the links of its longest existing part resolved.
std::string resolved(const std::string& normal) {
  // realpath fails for a path that does not exist yet, so names move from the end of head to the
  // front of tail until the rest resolves. If "/opt/app" links to "/data/app" and "new" is
  // missing, "/opt/app/new/x.dll" gives "/data/app" plus "/new/x.dll".
  std::string head = normal;
  std::string tail;
  while (!head.empty()) {
    char buffer[PATH_MAX];
    if (realpath(head.c_str(), buffer) != nullptr) {
      std::string result = buffer;
      // The tail brings its own leading slash; keeping the root's would give "//x".
      if (result == "/") result.clear();
      return result + tail;
    }
    const std::string::size_type slash = head.rfind('/');
    if (slash == std::string::npos) break;
    tail = head.substr(slash) + tail;
    head = head.substr(0, slash);
  }
  return tail.empty() ? std::string("/") : tail;
}

bool inside(const std::string& path, const std::string& root) {
  // A root whose links lead to "/" arrives here empty from resolved. It contains nothing, where as
  // a prefix it would match every path.
  if (root.empty()) return false;
  if (path == root) return true;
  // The slash ends the comparison at a whole name: "/opt/app2/x" is not inside "/opt/app".
  const std::string prefix = root == "/" ? root : root + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::wstring directoryOf(const std::wstring& path) { return directoryOfT(path); }
std::string directoryOf(const std::string& path) { return directoryOfT(path); }
std::wstring fileNameOf(const std::wstring& path) { return fileNameOfT(path); }
std::string fileNameOf(const std::string& path) { return fileNameOfT(path); }

std::string extensionOf(const std::string& path) {
  const std::string::size_type dot = path.find_last_of('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::wstring& normalizeSeparators(std::wstring& path, bool toSlash) { return normalizeT(path, toSlash); }
std::string& normalizeSeparators(std::string& path, bool toSlash) { return normalizeT(path, toSlash); }
std::wstring& withTrailingSlash(std::wstring& path) { return withTrailingT(path); }
std::string& withTrailingSlash(std::string& path) { return withTrailingT(path); }
std::wstring& withoutTrailingSlash(std::wstring& path) { return withoutTrailingT(path); }
std::string& withoutTrailingSlash(std::string& path) { return withoutTrailingT(path); }

namespace FileUtils {

namespace {

// What GetFileAttributesW would say of the kind, without the access check
// it makes for the read-only flag: one look instead of two.
bool statKind(const std::wstring& path, bool directory) {
  struct stat info {};
  // stat follows links, so a link counts as what it points at, and a link to nothing as missing. A
  // missing path is neither a file nor a folder.
  if (path.empty() || ::stat(win::toUtf8(path).c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) == directory;
}

}  // namespace

bool fileExists(const std::wstring& path) { return statKind(path, false); }

bool isDirectory(const std::wstring& path) {
  const std::wstring folder = slashless(path);
  // "/" loses its only slash above, so an empty folder means the root unless the path was empty
  // from the start.
  if (folder.empty() && path.empty()) return false;
  return statKind(folder.empty() ? L"/" : folder, true);
}

bool isDirectory(const std::string& path) { return isDirectory(fromUtf8(path)); }

// 0 stands for "no regular file here", and processFile then leaves the new file's mode alone. The
// mask keeps the permission bits with the set-user, set-group and sticky bits, and drops the file
// type.
unsigned fileMode(const std::wstring& path) {
  struct stat info {};
  if (path.empty() || ::stat(win::toUtf8(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<unsigned>(info.st_mode & 07777);
}

bool setFileMode(const std::wstring& path, unsigned mode) {
  return !path.empty() && ::chmod(win::toUtf8(path).c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

bool isReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool setReadOnly(const std::wstring& path, bool readOnly) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // Only the read-only bit changes; the other attributes are read first and written back.
  attributes = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
  return SetFileAttributesW(path.c_str(), attributes) != FALSE;
}

// Only a sharing violation counts as in use. A missing file, or one that cannot be opened for
// another reason, gives false.
bool isFileInUse(const std::wstring& path) {
  if (!fileExists(path)) return false;
  HANDLE handle = CreateFileW(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(handle);
  return false;
}

bool isVirtualized(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_VIRTUAL) != 0;
}

FileResult deleteFile(const std::wstring& path) {
  if (DeleteFileW(path.c_str())) return Done;
  // Read at once: the checks further down make system calls of their own, which may replace the
  // last error.
  const DWORD error = GetLastError();
  // A missing file has its own result, because callers such as deleteDir and the rollback are
  // content when the file is gone already.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return NotFound;
  if (error == ERROR_ACCESS_DENIED || isReadOnly(path)) return AccessDenied;
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || isFileInUse(path)) return InUse;
  return Failed;
}

// Overwrites an existing target and creates its folder if needed. After a failure the target is
// examined, not the source, to tell a read-only or used file from other causes.
FileResult copyFile(const std::wstring& source, const std::wstring& target) {
  if (source.empty() || target.empty()) return Failed;
  const std::wstring folder = directoryOf(target);
  if (!folder.empty() && !createDir(folder)) return Failed;
  const std::wstring from = slashless(source);
  const std::wstring to = slashless(target);
  if (CopyFileW(from.c_str(), to.c_str(), FALSE)) return Done;
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED || isReadOnly(to)) return AccessDenied;
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || isFileInUse(to)) return InUse;
  return Failed;
}

namespace {

// The file's bytes on the disk, and its name in its folder.
bool flushToDisk(const std::wstring& path, bool folderToo) {
  const std::string posixPath = winpath::toPosix(path);
  bool ok = true;
  // The second name is empty when the folder is not wanted or the path has none, and is then
  // skipped.
  for (const std::string& name : {posixPath, folderToo ? directoryOf(posixPath) : std::string()}) {
    if (name.empty()) continue;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    // The earlier result stands last in the condition, so the folder is still flushed after the
    // file's own flush has failed.
    ok = fd >= 0 && ::fsync(fd) == 0 && ok;
    if (fd >= 0) ::close(fd);
  }
  return ok;
}

// A move to another file system: a copy beside the target, on the disk
// before it takes the target's name, so that the target is either absent
// or whole; the source goes last. Until then a failure leaves the source as
// it was and no part of the copy.
FileResult moveAcrossFileSystems(const std::wstring& from, const std::wstring& to) {
  const std::wstring partial = partialCopyOf(to);
  // One that an interrupted move left.
  DeleteFileW(partial.c_str());
  DWORD error = ERROR_SUCCESS;
  if (!CopyFileW(from.c_str(), partial.c_str(), TRUE)) {
    error = GetLastError();
  } else if (!flushToDisk(partial, false)) {
    // The flush reports no Windows error code, so one is supplied here; below it ends as Failed.
    error = ERROR_WRITE_FAULT;
  } else if (!MoveFileW(partial.c_str(), to.c_str())) {
    error = GetLastError();
    // The old target is deleted only now, with the new bytes already flushed beside it, so that
    // little more than a rename separates the two files.
    if ((error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) && deleteFile(to) == Done) {
      error = MoveFileW(partial.c_str(), to.c_str()) ? ERROR_SUCCESS : GetLastError();
    }
  }
  if (error != ERROR_SUCCESS) {
    DeleteFileW(partial.c_str());
    // Deleting the partial copy may have changed the last error; the cause is put back for callers
    // that read it.
    SetLastError(error);
    ASUScriptEngine::logLine("Unable to copy %s to the file system of %s: %lu", from, to,
                             static_cast<unsigned long>(error));
    if (error == ERROR_ACCESS_DENIED) return AccessDenied;
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return InUse;
    return Failed;
  }
  // The new name must reach the disk before the source is deleted, or a power cut could leave
  // neither of them.
  flushToDisk(to, true);
  // The target is whole: a source that cannot go now only takes room.
  if (!DeleteFileW(from.c_str()))
    ASUScriptEngine::logLine("Unable to delete %s after its copy to %s: %lu", from, to,
                             static_cast<unsigned long>(GetLastError()));
  // A failed deletion of the source must not look like a failed move to a caller that reads the
  // last error.
  SetLastError(ERROR_SUCCESS);
  return Done;
}

}  // namespace

// "/app/a.dll" gives "/app/.~a.dll.partial". The copy lies in the target's own folder so that the
// last step is a rename within one file system. The name depends on the target alone, which lets a
// recovery find and delete a copy left by an interrupted move.
std::wstring partialCopyOf(const std::wstring& target) {
  const std::wstring path = slashless(target);
  return directoryOf(path) + L".~" + fileNameOf(path) + L".partial";
}

FileResult moveFile(const std::wstring& source, const std::wstring& target) {
  if (source.empty() || target.empty()) return Failed;
  const std::wstring from = slashless(source);
  const std::wstring to = slashless(target);
  // Tried first: the target is usually absent and its folder there, so
  // neither is looked at unless the move says otherwise.
  if (MoveFileW(from.c_str(), to.c_str())) return Done;
  DWORD error = GetLastError();
  // Decided before an existing target is touched: the copy must be whole before the old file goes.
  if (error == ERROR_NOT_SAME_DEVICE) return moveAcrossFileSystems(from, to);
  bool again = false;
  // The move does not replace a file, so the target is deleted and the move tried again. If the
  // deletion fails, its result is returned, so a read-only or used target is reported as such. A
  // folder of that name is not deleted.
  if ((error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) && fileExists(target)) {
    const FileResult removed = deleteFile(target);
    if (removed != Done) return removed;
    // Set only after something in the way was dealt with, and the move is repeated once at most,
    // so there is no endless loop.
    again = true;
  } else if (error == ERROR_PATH_NOT_FOUND) {
    const std::wstring folder = directoryOf(target);
    if (folder.empty() || !createDir(folder)) return Failed;
    again = true;
  }
  if (again) {
    if (MoveFileW(from.c_str(), to.c_str())) return Done;
    error = GetLastError();
  }
  if (error == ERROR_ACCESS_DENIED) return AccessDenied;
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return InUse;
  return Failed;
}

bool createDir(const std::wstring& path) {
  if (path.empty()) return false;
  if (isDirectory(path)) return true;
  const std::wstring folder = slashless(path);
  // slashless has turned all separators into "/", so one character is enough to search for.
  const std::wstring::size_type last = folder.find_last_of(L'/');
  if (last == std::wstring::npos) {
    // A drive has no parent and cannot be created; it is taken as there.
    if (isDrive(folder)) return true;
  } else if (last > 0) {
    if (!createDir(folder.substr(0, last))) return false;
  }
  // The second look accepts a folder that another process created in the meantime.
  return CreateDirectoryW(folder.c_str(), nullptr) != FALSE || isDirectory(folder);
}

unsigned long createDirectories(const std::wstring& path) { return createDirectoriesT(path); }
unsigned long createDirectories(const std::string& path) { return createDirectoriesT(path); }

// Deletes the content depth first and then the folder, stopping at the first entry that will not
// go; what was deleted before that stays deleted. A folder that does not exist counts as success.
// Empty paths, "." and ".." are refused.
bool deleteDir(const std::wstring& path) {
  if (path.empty()) return false;
  std::wstring folder = path;
  withTrailingSlash(folder);
  if (folder == L"./" || folder == L"../") return false;
  // A root would take the whole file system (or drive) with it.
  if (folder == L"/" || (folder.size() == 3 && isDrive(folder.substr(0, 2)))) return false;
  // A link to a folder goes as a link; what it points at stays whole.
  if (isLink(path)) return RemoveDirectoryW(slashless(path).c_str()) != FALSE || DeleteFileW(slashless(path).c_str());
  WIN32_FIND_DATAW data {};
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    bool ok = true;
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring entry = folder + name;
      const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      // The flag would make the deletion fail. It is left alone on a link, where the change could
      // reach the file the link points at.
      if (!link && (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) setReadOnly(entry, false);
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !link) {
        if (!deleteDir(entry)) {
          ok = false;
          break;
        }
      } else if (link && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A link to a folder is removed as an entry, never entered, so the content of the linked
        // folder stays. One that has vanished meanwhile is no failure.
        if (!RemoveDirectoryW(entry.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
          ASUScriptEngine::logLine(L"deleteDir: Failed to delete file %s, error: %s", entry,
                                   systemMessage(GetLastError()));
          ok = false;
          break;
        }
      } else {
        const FileResult result = deleteFile(entry);
        if (result != Done && result != NotFound) {
          ASUScriptEngine::logLine(L"deleteDir: Failed to delete file %s, error: %s", entry,
                                   systemMessage(GetLastError()));
          ok = false;
          break;
        }
      }
    } while (FindNextFileW(find, &data));
    // Read before FindClose, which may change it. It matters only when the loop ran to its end:
    // any code but "no more files" means the listing broke off and entries may remain.
    const DWORD error = GetLastError();
    FindClose(find);
    if (!ok) return false;
    if (error != ERROR_NO_MORE_FILES) {
      ASUScriptEngine::logLine(L"deleteDir: Failed to FindNextFile, error: %s", systemMessage(error));
      return false;
    }
  }
  if (RemoveDirectoryW(path.c_str())) return true;
  const DWORD error = GetLastError();
  // What counts is that the folder is gone, whoever removed it.
  if (!isDirectory(path)) return true;
  ASUScriptEngine::logLine(L"deleteDir: Failed to remove directory %s, error: %s", path, systemMessage(error));
  return false;
}

HRESULT registerDLL(const std::wstring& path, bool doRegister) {
  // The library's own dependencies lie beside it; the folder is taken back
  // afterwards so that the client's later loads do not search it first.
  std::vector<wchar_t> previous(GetDllDirectoryW(0, nullptr) + 1, L'\0');
  GetDllDirectoryW(static_cast<DWORD>(previous.size()), previous.data());
  const std::wstring folder = directoryOf(path);
  if (!folder.empty()) SetDllDirectoryW(folder.c_str());
  DWORD error = 0;
  HRESULT result = S_OK;
  HMODULE library = LoadLibraryW(path.c_str());
  if (library == nullptr) {
    // Taken before the log call, which could replace it.
    error = GetLastError();
    ASUScriptEngine::logLine(L"registerDLL: LoadLibraryW failed with error %s", systemMessage(error));
  } else {
    typedef HRESULT (*EntryPoint)();
    const auto entry =
        reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(
        GetProcAddress(library, doRegister ? "DllRegisterServer" : "DllUnregisterServer")));
    // A library without the entry point leaves an error code, which outranks the S_OK that result
    // still holds. The call has to come before FreeLibrary, which may unload the code that entry
    // points to.
    if (entry != nullptr) result = entry();
    else error = GetLastError();
    FreeLibrary(library);
  }
  if (!folder.empty()) SetDllDirectoryW(previous.data());
  // Packs a Windows error code into a failing HRESULT: error 126 (0x7E) becomes 0x8007007E.
  if (error > 0) return static_cast<HRESULT>(0x80070000u | (error & 0xFFFFu));
  return result;
}

// The names "." and ".." are listed too where the system reports them; installDictionaries counts
// on that when it asks for at least three entries. Old content of the list is dropped first. After
// a listing that broke off the result is false, though the list may hold the entries read so far.
bool listDir(const std::wstring& folder, const std::wstring& pattern, std::vector<DirEntry>& entries) {
  entries.clear();
  std::wstring spec = folder;
  withTrailingSlash(spec);
  WIN32_FIND_DATAW data {};
  HANDLE find = FindFirstFileW((spec + pattern).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    entries.push_back(DirEntry{data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(find, &data));
  const DWORD error = GetLastError();
  FindClose(find);
  return error == ERROR_NO_MORE_FILES;
}

// Copies only the files directly in the folder and leaves subfolders out. It stops at the first
// failure and keeps the copies made so far. Files of the same name are overwritten, so in
// mergeFolders the second folder wins.
FileResult copyFolderFiles(const std::wstring& source, const std::wstring& target) {
  std::vector<DirEntry> entries;
  if (!listDir(source, L"*", entries)) return Failed;
  std::wstring from = source;
  std::wstring to = target;
  withTrailingSlash(from);
  withTrailingSlash(to);
  for (const DirEntry& entry : entries) {
    if (entry.name == L"." || entry.name == L".." || entry.isDirectory) continue;
    const FileResult result = copyFile(from + entry.name, to + entry.name);
    if (result != Done) return result;
  }
  return Done;
}

std::wstring getSpecialFolder(int csidl) {
  PIDLIST_ABSOLUTE items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || items == nullptr) return std::wstring();
  wchar_t path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListW(items, path) != FALSE;
  IMalloc* allocator = nullptr;
  // The shell allocates the item list and leaves it to the caller, so it goes back through the
  // shell's allocator, whether or not a path was found.
  if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator != nullptr) allocator->Free(items);
  return found ? std::wstring(path) : std::wstring();
}

// The folder above the program's own: "/opt/app/bin/tool" gives "/opt/app". For "/bin/tool"
// nothing but the root is left, which comes out empty, as does a bare program name.
std::wstring installationOf(const std::wstring& program) {
  std::wstring folder = directoryOf(program);
  withoutTrailingSlash(folder);
  if (folder.empty()) return std::wstring();
  std::wstring installation = directoryOf(folder);
  withoutTrailingSlash(installation);
  return installation;
}

std::vector<std::wstring> updateDestinationRoots() {
  wchar_t program[4096] = {};
  // On failure the length is 0, the program's path is empty and no installation root is added.
  const DWORD length = GetModuleFileNameW(nullptr, program, 4096);
  std::vector<std::wstring> roots;
  const std::wstring installation = installationOf(std::wstring(program, length));
  if (!installation.empty()) roots.push_back(installation);
  // An empty folder name does no harm in this list: PathRoots drops it.
  roots.push_back(fromUtf8(win::userDataFolder()));
  roots.push_back(fromUtf8(win::windowsFolder()));
  return roots;
}

// Looks at each folder named in the relative part, but neither at the base folder nor at the last
// name. For "sub/dir/a.dll" it checks "sub" and "sub/dir" below the folder. A part that does not
// exist is no link, and the search goes on.
bool linkOnPath(const std::wstring& folder, const std::wstring& relative) {
  std::string path = winpath::toPosix(slashless(folder));
  const std::string rest = winpath::toPosix(relative);
  for (std::string::size_type start = 0;;) {
    const std::string::size_type slash = rest.find('/', start);
    if (slash == std::string::npos) return false;
    path += "/" + rest.substr(start, slash - start);
    struct stat info {};
    // lstat looks at the entry itself; stat would follow the link and never report one.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return true;
    start = slash + 1;
  }
}

PathRoots::PathRoots(const std::vector<std::wstring>& roots) {
  for (const std::wstring& root : roots) {
    const std::string normal = lexicallyNormal(root);
    // Relative roots and the file system's root are dropped, since "/" would let everything
    // through. The others are resolved once here, so a link changed later is not seen in them.
    if (!normal.empty() && normal != "/") roots_.push_back(resolved(normal));
  }
}

// The path is resolved like the roots, so both sides are compared by their real places, and the
// file itself need not exist yet. A relative path, one that climbs above the root, or an empty set
// of roots gives false.
bool PathRoots::contains(const std::wstring& path) const {
  const std::string normal = lexicallyNormal(path);
  if (normal.empty()) return false;
  const std::string real = resolved(normal);
  for (const std::string& root : roots_)
    if (inside(real, root)) return true;
  return false;
}

std::wstring getUserProfileFolder() { return getSpecialFolder(CSIDL_PROFILE); }

std::wstring getAllUsersProfileFolder() {
  const char* value = std::getenv("ALLUSERSPROFILE");
  return value ? fromUtf8(value) : std::wstring();
}

// Share mode 0 keeps the file from being opened a second time while the handle is held, and that
// makes it a lock. A file left by a process that died does not block, because it is simply created
// anew. The folder must exist already. Failure does not throw, so the caller has to ask isLocked.
AutoFileLock::AutoFileLock(const std::wstring& path)
    : path_(path),
      handle_(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

AutoFileLock::~AutoFileLock() {
  // Without the lock the file belongs to another holder and must not be deleted. The own handle is
  // closed first, because it shares nothing and would stand in the way of the deletion.
  if (handle_ == INVALID_HANDLE_VALUE) return;
  CloseHandle(handle_);
  DeleteFileW(path_.c_str());
}

bool AutoFileLock::isLocked() const { return handle_ != INVALID_HANDLE_VALUE; }

}  // namespace FileUtils
