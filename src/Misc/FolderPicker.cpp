#include "Misc/FolderPicker.h"

#include <shlobj.h>

#include <vector>

#include "Misc/DbgMsg.h"

namespace VRQ {

namespace {

int CALLBACK selectInitialFolder(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0) ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

bool pickFolder(HWND owner, const std::wstring& title, const std::wstring& initialFolder, UINT flags,
                std::wstring& folder) {
  VRQ_TRACE_FUNCTION_ARGS("title=" << title << " initialFolder=" << initialFolder << " flags=" << flags);
  PIDLIST_ABSOLUTE drives = nullptr;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives))) return false;
  std::vector<wchar_t> displayName(MAX_PATH, L'\0');
  BROWSEINFOW info;
  info.hwndOwner = owner;
  info.pidlRoot = drives;
  info.pszDisplayName = displayName.data();
  info.lpszTitle = title.c_str();
  info.ulFlags = flags;
  info.lpfn = &selectInitialFolder;
  info.lParam = reinterpret_cast<LPARAM>(initialFolder.c_str());
  bool chosen = false;
  PIDLIST_ABSOLUTE item = ::SHBrowseForFolderW(&info);
  if (item != nullptr) {
    std::vector<wchar_t> path(MAX_PATH, L'\0');
    if (::SHGetPathFromIDListW(item, path.data())) {
      folder = path.data();
      chosen = true;
    }
  }
  IMalloc* allocator = nullptr;
  if (FAILED(::SHGetMalloc(&allocator)) || allocator == nullptr) {
    // The item lists stay allocated: only the shell's allocator may free them.
    VRQ_TRACE_ERROR("Failed to get pointer to shells task allocator");
    return chosen;
  }
  if (item != nullptr) allocator->Free(item);
  allocator->Free(drives);
  allocator->Release();
  return chosen;
}

}  // namespace VRQ
