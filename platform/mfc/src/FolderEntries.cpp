#include "FolderEntries.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <kernel/utf8.h>

namespace mfc {
namespace detail {

const wchar_t kParentEntry[] = L"..";

namespace {

std::string narrow(const std::wstring& text) { return win::toUtf8(text); }

std::wstring widen(const std::string& text) { return win::fromUtf8(text); }

bool lessWithoutCase(const FolderEntry& a, const FolderEntry& b) {
  if (a.folder != b.folder) return a.folder;
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](wchar_t x, wchar_t y) { return std::towlower(x) < std::towlower(y); });
}

bool matches(const std::string& name, const std::vector<std::string>& patterns) {
  if (patterns.empty()) return true;
  for (const std::string& pattern : patterns)
    if (pattern == "*.*" || ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  return false;
}

}  // namespace

std::vector<FolderEntry> listFolder(const std::wstring& folder, bool foldersOnly,
                                    const std::vector<std::wstring>& patterns) {
  std::vector<FolderEntry> entries;
  const std::string path = narrow(folder);
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return entries;
  std::vector<std::string> narrowPatterns;
  for (const std::wstring& p : patterns) narrowPatterns.push_back(narrow(p));
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    struct stat st {};
    if (::stat((path + "/" + name).c_str(), &st) != 0) continue;
    const bool isDir = S_ISDIR(st.st_mode);
    if (!isDir && (foldersOnly || !matches(name, narrowPatterns))) continue;
    entries.push_back(FolderEntry{widen(name), isDir});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), lessWithoutCase);
  return entries;
}

bool isFolder(const std::wstring& path) {
  struct stat st {};
  return !path.empty() && ::stat(narrow(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::wstring parentFolder(const std::wstring& folder) {
  std::wstring trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == L'/') trimmed.pop_back();
  const size_t slash = trimmed.rfind(L'/');
  if (slash == std::wstring::npos) return trimmed;
  return slash == 0 ? std::wstring(L"/") : trimmed.substr(0, slash);
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name) {
  if (!name.empty() && name[0] == L'/') return name;
  if (folder.empty()) return name;
  return folder.back() == L'/' ? folder + name : folder + L"/" + name;
}

std::wstring currentFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? widen(buffer) : std::wstring(L"/");
}

std::wstring homeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? widen(home) : currentFolder();
}

std::vector<std::wstring> splitPatterns(const std::wstring& patterns) {
  std::vector<std::wstring> out;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(L';', start);
    if (end == std::wstring::npos) end = patterns.size();
    std::wstring one = patterns.substr(start, end - start);
    while (!one.empty() && one.front() == L' ') one.erase(0, 1);
    while (!one.empty() && one.back() == L' ') one.pop_back();
    if (!one.empty()) out.push_back(one);
    start = end + 1;
  }
  return out;
}

}  // namespace detail
}  // namespace mfc
