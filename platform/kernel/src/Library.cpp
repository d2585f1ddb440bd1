#include <kernel/library.h>
#include <kernel/pathrules.h>
#include <kernel/utf8.h>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>

namespace {

std::mutex& folderMutex() {
  static std::mutex m;
  return m;
}
std::wstring& additionalFolder() {
  static std::wstring folder;
  return folder;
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
    std::wstring folder;
    {
      std::lock_guard<std::mutex> lock(folderMutex());
      folder = additionalFolder();
    }
    if (!folder.empty()) {
      std::string candidate = winpath::toPosix(folder);
      if (candidate.back() != '/') candidate += '/';
      candidate += path;
      if (::access(candidate.c_str(), F_OK) == 0) path = candidate;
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
  std::lock_guard<std::mutex> lock(folderMutex());
  additionalFolder() = pathName ? pathName : L"";
  return TRUE;
}

DWORD GetDllDirectoryW(DWORD bufferLength, LPWSTR buffer) {
  std::lock_guard<std::mutex> lock(folderMutex());
  const std::wstring& folder = additionalFolder();
  if (buffer == nullptr || bufferLength <= folder.size()) return static_cast<DWORD>(folder.size() + 1);
  std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}
