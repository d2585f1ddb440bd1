// The choosers of UIUtils: the view manager's file and colour dialogs and
// the shell's folder browser.

#include <shlobj.h>

#include <vector>

#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Dialogs/UIUtilsServices.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {

namespace {

int CALLBACK browseCallback(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  // Opens the browser at the caller's folder.
  if (message == BFFM_INITIALIZED && data != 0) ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

int fileDialog(Controller::IController* parent, std::wstring& path, bool openDlg, const std::wstring& defaultExt,
               const std::wstring& fileName, const std::wstring& filter, const std::wstring& initialDir, DWORD flags,
               const std::wstring& title) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<void*>(parent) << " openDlg=" << openDlg << " path=" << path
                                    << " filter=" << filter << " flags=" << flags << "title=" << title
                                    << " initialDir=" << initialDir);
  UI::ViewManager* views = uiUtilsViewManager();
  if (views == nullptr) return -1;
  return views->showFileDialog(parent, path, openDlg, defaultExt, fileName, filter, initialDir, flags, title);
}

int colorDialog(Controller::IController* parent, COLORREF& color, COLORREF initColor, DWORD flags) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<void*>(parent) << " color=" << color
                                    << " initColor=" << initColor << " flags=" << flags);
  UI::ViewManager* views = uiUtilsViewManager();
  if (views == nullptr) return -1;
  return views->showColorDialog(parent, color, initColor, flags);
}

bool browseFolder(HWND owner, const std::wstring& title, const std::wstring& initialDir, std::wstring& folder) {
  VRQ_TRACE_FUNCTION_ARGS("title=" << title << " initialDir=" << initialDir);
  PIDLIST_ABSOLUTE root = nullptr;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &root))) return false;
  std::vector<wchar_t> displayName(MAX_PATH, L'\0');
  BROWSEINFOW info;
  info.hwndOwner = owner;
  info.pidlRoot = root;
  info.pszDisplayName = displayName.data();
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &browseCallback;
  info.lParam = reinterpret_cast<LPARAM>(initialDir.c_str());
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
    VRQ_TRACE_ERROR("Failed to get pointer to shells task allocator");
    return chosen;
  }
  if (item != nullptr) allocator->Free(item);
  allocator->Free(root);
  allocator->Release();
  return chosen;
}

}  // namespace VRQ
