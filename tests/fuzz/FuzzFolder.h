#pragma once
// A private folder for one fuzz target's files, made once a run: in memory
// where the machine has /dev/shm (database targets wait for every save to
// reach the disk otherwise), else under /tmp.

#include <stdlib.h>

#include <cstdlib>
#include <string>

inline std::string fuzzFolder(const char* target) {
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string pattern = std::string(base) + "/quenby-fuzz-" + target + "-XXXXXX";
    if (::mkdtemp(&pattern[0]) != nullptr) return pattern;
  }
  std::abort();
}
