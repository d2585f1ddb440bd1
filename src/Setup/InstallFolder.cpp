#include "Setup/InstallFolder.h"

#include <shlobj.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FolderPicker.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Setup {

namespace {

bool isFolderSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// A ".." among the names would take the installation out of the folder.
bool leavesTheFolder(const std::wstring& folder) {
  size_t start = 0;
  while (start <= folder.size()) {
    size_t end = start;
    while (end < folder.size() && !isFolderSeparator(folder[end])) ++end;
    if (folder.compare(start, end - start, L"..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool isValidInstallFolder(const std::wstring& folder) {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << folder);
  if (!VRQ::isFullLocalPath(folder)) return false;
  // After the root: past "C:" for a drive, past "/" for a POSIX path.
  const size_t afterRoot = folder[0] == L'/' ? 1 : 2;
  if (folder.find_first_of(L":*?\"<>|", afterRoot) != std::wstring::npos) return false;
  return !leavesTheFolder(folder);
}

bool installFolderCanTakeFiles(const std::wstring& folder, std::wstring& blocking) {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << folder);
  std::string path = toUtf8(folder);
  for (char& c : path)
    if (c == '\\') c = '/';
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat status {};
  while (::stat(path.c_str(), &status) != 0) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) break;
    path = slash == 0 ? std::string("/") : path.substr(0, slash);
  }
  if (S_ISDIR(status.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0) return true;
  blocking = fromUtf8(path);
  return false;
}

bool browseFolder(HWND owner, const std::wstring& title, const std::wstring& initialFolder, std::wstring& folder) {
  return VRQ::pickFolder(owner, title, initialFolder, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, folder);
}

}  // namespace Setup
}  // namespace VRQ
