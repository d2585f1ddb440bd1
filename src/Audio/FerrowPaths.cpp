#include "FerrowPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <kernel/paths.h>

namespace ferrow {

std::string userDataFolder() { return win::userDataFolder(); }

std::string runtimeFolder() {
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    folder = runtime;
  } else {
    folder = "/tmp/quenby-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
  }
  return folder;
}

std::string posixPath(const std::string& path) {
  std::string result = path;
  for (char& c : result)
    if (c == '\\') c = '/';
  return result;
}

}  // namespace ferrow
