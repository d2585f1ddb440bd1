/*
 * Translates Windows-style paths to the host's form and answers path, folder and module-name
 * queries in the Windows calling convention. Incoming names pass through toPosix, which turns
 * backslashes into slashes but keeps a drive letter, and results go back to wide characters before
 * they are copied out. Failed system calls are reported through SetLastError, with errno
 * translated by errorFromErrno. GetFullPathNameW works on text alone, while findIgnoringCase reads
 * folders to find the spelling actually on disk.
 */
#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/faultplan.h>
#include <kernel/paths.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include <kernel/utf8.h>

namespace winpath {

std::string toPosix(const std::string& path) {
  std::string p = path;
  // The longer prefix must be tested first because the shorter one matches it too and would leave
  // "UNC" as a folder name. So \\?\UNC\srv\x becomes //srv/x, and \\?\C:\a becomes C:/a.
  if (p.compare(0, 8, "\\\\?\\UNC\\") == 0) {
    p = "\\\\" + p.substr(8);
  } else if (p.compare(0, 4, "\\\\?\\") == 0 || p.compare(0, 4, "//?/") == 0) {
    p = p.substr(4);
  }
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

std::string toPosix(const std::wstring& path) { return toPosix(win::toUtf8(path)); }

namespace {

bool exists(const std::string& path) {
  struct stat st;
  // lstat does not follow a final symbolic link, so a link whose target is gone still counts as
  // existing.
  return ::lstat(path.c_str(), &st) == 0;
}

// Folds one wide character at a time with towlower, so the result depends on the C locale and
// never changes the length in wide characters.
std::wstring folded(const std::string& name) {
  std::wstring w = win::fromUtf8(name);
  for (wchar_t& c : w) c = static_cast<wchar_t>(std::towlower(c));
  return w;
}

// The entry of `folder` whose name equals `name` without regard to case;
// the first in name order, so the choice does not depend on the directory.
bool matchInFolder(const std::string& folder, const std::string& name, std::string& found) {
  // An empty folder is the first step of a relative path, which starts in the current directory.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  const std::wstring wanted = folded(name);
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (candidate != "." && candidate != ".." && folded(candidate) == wanted) matches.push_back(candidate);
  }
  ::closedir(dir);
  if (matches.empty()) return false;
  // Sorting compares bytes, so capitals come first: of "Readme" and "README", the latter is
  // chosen.
  std::sort(matches.begin(), matches.end());
  found = matches.front();
  return true;
}

}  // namespace

// Rebuilds the path one component at a time, preferring the exact spelling and searching the
// folder only when that is missing. Each choice is final. If a component has no match, the
// original path comes back unchanged, so a caller creating a new file keeps its own spelling. With
// /data/File.txt on disk, "/Data/file.TXT" gives "/data/File.txt".
std::string findIgnoringCase(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  std::string resolved;
  std::size_t start = 0;
  if (path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(start, slash - start);
    if (!part.empty()) {
      const std::string folder = resolved;
      const std::string direct = folder + part;
      std::string match;
      // The dot names are taken as they are, because matchInFolder skips them.
      if (part == "." || part == ".." || exists(direct)) {
        resolved = direct;
      } else if (matchInFolder(folder, part, match)) {
        resolved = folder + match;
      } else {
        return path;
      }
    }
    // Separators are copied from the input, so doubled and trailing slashes survive and the next
    // component can be appended directly.
    if (slash < path.size()) resolved += '/';
    start = slash + 1;
  }
  return resolved;
}

// ENOENT becomes the missing-file code here; a caller for which it means a missing parent folder
// has to remap it, as createDirectory does. Unlisted values become ERROR_GEN_FAILURE, so a failure
// never turns into success.
DWORD errorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC: return ERROR_DISK_FULL;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    default: return ERROR_GEN_FAILURE;
  }
}

}  // namespace winpath

namespace {

bool isDrivePath(const std::string& p) {
  // The cast matters because isalpha is undefined for negative values, which a plain char can hold
  // in UTF-8 text.
  return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

std::string currentFolder() {
  std::vector<char> buffer(PATH_MAX);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only a buffer that is too small is worth another try; after any other failure the root
    // stands in for the current folder.
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// "." and ".." resolved textually, as Windows does, without asking the disk.
std::string resolveDots(const std::string& path) {
  std::string root;
  std::size_t start = 0;
  if (isDrivePath(path)) {
    // A drive path is always anchored at the drive's root, so "C:a" and "C:/a" both give "C:/a".
    root = path.substr(0, 2) + "/";
    start = 2;
  } else {
    root = "/";
  }
  std::vector<std::string> parts;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(start, slash - start);
    if (part == "..") {
      // At the root there is nothing to remove, so surplus ".." parts vanish: "/../a/./b/../c/"
      // leaves the parts a and c and gives "/a/c/".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string out = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  // With no parts left, the root already ends in a slash and a second one must not be added.
  if (!parts.empty() && !path.empty() && path.back() == '/') out += '/';
  return out;
}

}  // namespace

// The named file need not exist. On success the returned length leaves out the terminating null;
// when the buffer is missing or too short the result is the size needed with the null, and neither
// buffer nor filePart is written.
DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart) {
  if (fileName == nullptr || *fileName == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path = winpath::toPosix(std::wstring(fileName));
  if (path[0] != '/' && !isDrivePath(path)) path = currentFolder() + "/" + path;
  const std::wstring full = win::fromUtf8(resolveDots(path));
  if (bufferLength < full.size() + 1 || buffer == nullptr) return static_cast<DWORD>(full.size() + 1);
  std::wmemcpy(buffer, full.c_str(), full.size() + 1);
  if (filePart != nullptr) {
    // filePart points into the caller's buffer, so it lives only as long as that does. A path
    // ending in a slash has no file part and yields null.
    const std::size_t slash = full.rfind(L'/');
    *filePart = (slash == std::wstring::npos || slash + 1 == full.size()) ? nullptr : buffer + slash + 1;
  }
  return static_cast<DWORD>(full.size());
}

namespace win {

// The environment is read on each call, and an empty setting counts as unset.
std::string windowsFolder() {
  const char* configured = std::getenv("QUENBY_WINDOWS_FOLDER");
  if (configured != nullptr && *configured != 0) return configured;
  return userDataFolder() + "/Windows";
}

}  // namespace win

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) {
  const std::wstring folder = win::fromUtf8(win::windowsFolder());
  // A folder of 10 characters needs a size of at least 11; with 10 or less, 11 is returned and
  // nothing is copied.
  if (buffer == nullptr || size <= folder.size()) return static_cast<UINT>(folder.size() + 1);
  std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<UINT>(folder.size());
}

// Only the running program itself, named by a null module, can be looked up.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (module != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::vector<char> link(PATH_MAX + 1);
  const ssize_t n = ::readlink("/proc/self/exe", link.data(), link.size() - 1);
  if (n < 0) {
    SetLastError(winpath::errorFromErrno(errno));
    return 0;
  }
  // readlink writes no terminating null, so the length has to come from n.
  const std::wstring name = win::fromUtf8(link.data(), static_cast<std::size_t>(n));
  // Zero must be turned away before the cut below, where size - 1 would wrap round to a huge
  // count.
  if (size == 0 || fileName == nullptr) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // For a 10-character name and a size of 8, 7 characters and a null are stored and 8 is returned.
  if (name.size() + 1 > size) {
    // Cut and terminated, as the original does.
    std::wmemcpy(fileName, name.c_str(), size - 1);
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::wmemcpy(fileName, name.c_str(), name.size() + 1);
  return static_cast<DWORD>(name.size());
}

namespace {

BOOL createDirectory(const std::string& path) {
  // Both public forms turn a null name into an empty string, so it ends here as a missing path.
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // The count comes first, and a refusal there skips the protection check. Neither refusal sets
  // the last error here.
  if (!win::countFileChange() || win::refuseProtectedChange(path)) return FALSE;
  if (::mkdir(path.c_str(), 0777) != 0) {
    const int error = errno;
    // For mkdir, ENOENT means that a folder above the new one is missing, which Windows reports as
    // a path error rather than a file error.
    SetLastError(error == ENOENT ? ERROR_PATH_NOT_FOUND : winpath::errorFromErrno(error));
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// The bytes of the name reach mkdir without any code-page conversion; only prefix and separators
// change.
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES /*securityAttributes*/) {
  return createDirectory(pathName ? winpath::toPosix(std::string(pathName)) : std::string());
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES /*securityAttributes*/) {
  return createDirectory(pathName ? winpath::toPosix(std::wstring(pathName)) : std::string());
}
