#include "vrqmisc/MiscPaths.h"

#include <windows.h>

#include "Misc/FileUtils.h"
#include "vrqmisc/UserDataPath.h"

namespace VRQ {

std::wstring getStringTablesPath() { return getInstallationPath() + L"/lang/"; }

std::wstring getPluginsPath() { return getInstallationPath() + L"/plugins/"; }

std::wstring getASUScratchLocation() { return getUserDataPath() + L"/ASU/"; }

std::wstring getFileFromPath(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring moveUpToParent(const std::wstring& path) {
  std::wstring trimmed = path;
  while (trimmed.size() > 1 && (trimmed.back() == L'/' || trimmed.back() == L'\\')) trimmed.pop_back();
  const std::size_t separator = trimmed.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::wstring();
  return separator == 0 ? trimmed.substr(0, 1) : trimmed.substr(0, separator);
}

bool displayFolder(const std::wstring& folder) {
  if (!dirExists(folder)) return false;
  // The folder goes as one argument to the opener, never through a shell.
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace VRQ
