/*
 * Lists the regular files of one folder whose names fit a wildcard pattern, without descending
 * into subfolders; a folder that cannot be opened gives an empty list.
 */
#include "vrqmisc/FileSearch.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include <kernel/pathrules.h>

#include "Misc/StringUtils.h"

namespace VRQ {

std::vector<std::wstring> getFiles(const std::wstring& folder, const std::wstring& pattern) {
  std::vector<std::wstring> found;
  const std::string posixFolder = winpath::toPosix(folder);
  DIR* dir = ::opendir(posixFolder.empty() ? "." : posixFolder.c_str());
  if (dir == nullptr) return found;
  const std::string posixPattern = winpath::toPosix(pattern);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Letter case is ignored, so "*.WAV" finds "ring.wav"; a leading dot must be spelled out in
    // the pattern, so "*" leaves out hidden files.
    if (::fnmatch(posixPattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
    struct stat st;
    // stat follows links, so a link to a regular file counts as one.
    if (::stat((posixFolder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  ::closedir(dir);
  // readdir promises no order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  std::wstring prefix = folder;
  if (!prefix.empty() && prefix.back() != L'/' && prefix.back() != L'\\') prefix += L'/';
  for (const std::string& name : names) found.push_back(prefix + fromUtf8(name));
  return found;
}

}  // namespace VRQ
