#include <kernel/library.h>
#include <kernel/pathrules.h>
#include <kernel/utf8.h>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where a bare name is looked for: SetDllDirectoryW's folder and, once
// SetDefaultDllDirectories has set an order, that order and the folders
// AddDllDirectory added (each with the cookie it handed out).
struct SearchOrder {
  std::wstring additional;
  DWORD flags = 0;
  std::vector<std::pair<std::uintptr_t, std::wstring>> added;
  std::uintptr_t lastCookie = 0;
};

std::mutex& orderMutex() {
  static std::mutex m;
  return m;
}
SearchOrder& order() {
  static SearchOrder o;
  return o;
}

const DWORD kSearchFlags = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_USER_DIRS |
                           LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;

std::string programFolder() {
  char link[4097] = {};
  const ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
  if (n <= 0) return std::string();
  const std::string path(link, static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

// The folders to look in for a bare name, in order, and whether the
// dynamic loader may look after them.
std::vector<std::string> foldersFor(bool& loaderToo) {
  SearchOrder copy;
  {
    std::lock_guard<std::mutex> lock(orderMutex());
    copy = order();
  }
  std::vector<std::string> folders;
  const auto add = [&folders](const std::wstring& folder) {
    if (!folder.empty()) folders.push_back(winpath::toPosix(folder));
  };
  if (copy.flags == 0) {
    add(copy.additional);
    loaderToo = true;
    return folders;
  }
  const bool defaults = (copy.flags & LOAD_LIBRARY_SEARCH_DEFAULT_DIRS) != 0;
  if (defaults || (copy.flags & LOAD_LIBRARY_SEARCH_APPLICATION_DIR) != 0) {
    const std::string own = programFolder();
    if (!own.empty()) folders.push_back(own);
  }
  if (defaults || (copy.flags & LOAD_LIBRARY_SEARCH_USER_DIRS) != 0) {
    add(copy.additional);
    for (const auto& folder : copy.added) add(folder.second);
  }
  loaderToo = defaults || (copy.flags & LOAD_LIBRARY_SEARCH_SYSTEM32) != 0;
  return folders;
}

// ERROR_SUCCESS when the file is an ELF shared object of this process's class.
DWORD checkLibraryFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ERROR_MOD_NOT_FOUND;
  struct stat info {};
  unsigned char ident[EI_NIDENT] = {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const bool read = regular && ::read(fd, ident, sizeof ident) == static_cast<ssize_t>(sizeof ident);
  ::close(fd);
  if (!regular) return ERROR_MOD_NOT_FOUND;
  if (!read || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return ERROR_BAD_EXE_FORMAT;
  const unsigned char ownClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  return ident[EI_CLASS] == ownClass ? ERROR_SUCCESS : ERROR_BAD_EXE_FORMAT;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (fileName == nullptr || *fileName == 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::string path = winpath::toPosix(std::wstring(fileName));
  if (path.find('/') == std::string::npos) {
    bool loaderToo = false;
    bool found = false;
    for (std::string candidate : foldersFor(loaderToo)) {
      if (candidate.back() != '/') candidate += '/';
      candidate += path;
      if (::access(candidate.c_str(), F_OK) != 0) continue;
      path = candidate;
      found = true;
      break;
    }
    if (!found && !loaderToo) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
  }
  if (path.find('/') != std::string::npos) {
    const DWORD error = checkLibraryFile(path);
    if (error != ERROR_SUCCESS) {
      SetLastError(error);
      return nullptr;
    }
  }
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // The file is a library of ours, so what failed is one it needs.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (module == nullptr || procName == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ::dlerror();
  void* symbol = ::dlsym(reinterpret_cast<void*>(module), procName);
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr || ::dlclose(reinterpret_cast<void*>(module)) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL SetDllDirectoryW(LPCWSTR pathName) {
  std::lock_guard<std::mutex> lock(orderMutex());
  order().additional = pathName ? pathName : L"";
  return TRUE;
}

DWORD GetDllDirectoryW(DWORD bufferLength, LPWSTR buffer) {
  std::lock_guard<std::mutex> lock(orderMutex());
  const std::wstring& folder = order().additional;
  if (buffer == nullptr || bufferLength <= folder.size()) return static_cast<DWORD>(folder.size() + 1);
  std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}

BOOL SetDefaultDllDirectories(DWORD directoryFlags) {
  if (directoryFlags == 0 || (directoryFlags & ~kSearchFlags) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(orderMutex());
  order().flags = directoryFlags;
  return TRUE;
}

DLL_DIRECTORY_COOKIE AddDllDirectory(LPCWSTR newDirectory) {
  const std::string folder = newDirectory != nullptr ? winpath::toPosix(std::wstring(newDirectory)) : std::string();
  if (folder.empty() || folder[0] != '/') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(orderMutex());
  SearchOrder& o = order();
  o.added.emplace_back(++o.lastCookie, newDirectory);
  return reinterpret_cast<DLL_DIRECTORY_COOKIE>(o.lastCookie);
}

BOOL RemoveDllDirectory(DLL_DIRECTORY_COOKIE cookie) {
  std::lock_guard<std::mutex> lock(orderMutex());
  auto& added = order().added;
  for (auto it = added.begin(); it != added.end(); ++it) {
    if (it->first != reinterpret_cast<std::uintptr_t>(cookie)) continue;
    added.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

namespace win {

void resetLibrarySearchOrder() {
  std::lock_guard<std::mutex> lock(orderMutex());
  order().flags = 0;
  order().added.clear();
}

}  // namespace win
