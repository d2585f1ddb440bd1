// The shell folder library that programs load by its Windows name.

#include <kernel/shfolder.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include <kernel/utf8.h>

// Only CSIDL_PROGRAM_FILES is answered: the environment variable wins, root gets /opt, and other
// users get a folder under their home. The path is emptied before the folder is looked for, so a
// later failure leaves an empty string.
extern "C" HRESULT WINAPI SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (path == nullptr) return E_INVALIDARG;
  path[0] = 0;
  if (folder != CSIDL_PROGRAM_FILES) return E_FAIL;
  std::string result;
  const char* named = std::getenv("QUENBY_PROGRAM_FILES");
  if (named != nullptr && *named != 0) {
    result = named;
  } else if (::geteuid() == 0) {
    result = "/opt";
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == 0) {
      const passwd* entry = ::getpwuid(::geteuid());
      home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || *home == 0) return E_FAIL;
    result = std::string(home) + "/.local/opt";
  }
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  const std::wstring wide = win::fromUtf8(result);
  // No size is passed in: the caller's buffer must hold MAX_PATH characters, the terminating zero
  // included.
  if (wide.size() >= MAX_PATH) return E_FAIL;
  std::wmemcpy(path, wide.c_str(), wide.size() + 1);
  return S_OK;
}
