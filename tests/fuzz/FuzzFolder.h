#pragma once
// The fuzz targets' files: a private folder for one target's files, made
// once a run, and a look at what lies in a folder.

#include <dirent.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

// In memory where the machine has /dev/shm (database targets wait for every
// save to reach the disk otherwise), else under /tmp.
inline std::string fuzzFolder(const char* target) {
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string pattern = std::string(base) + "/quenby-fuzz-" + target + "-XXXXXX";
    if (::mkdtemp(&pattern[0]) != nullptr) return pattern;
  }
  std::abort();
}

// Every name in `folder` but `allowed`: what an extraction wrote where it
// must not.
inline std::vector<std::string> othersIn(const std::string& folder, const std::vector<std::string>& allowed) {
  std::vector<std::string> others;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return others;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool ok = false;
    for (const std::string& a : allowed) ok = ok || a == name;
    if (!ok) others.push_back(name);
  }
  ::closedir(dir);
  return others;
}
