#include "FerrowPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace ferrow {

std::string userDataFolder() {
  if (const char* home = std::getenv("QUENBY_HOME"); home != nullptr && *home != '\0') return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return std::string(data) + "/Corvane Orvelle";
  }
  const char* user = std::getenv("HOME");
  return std::string(user != nullptr ? user : ".") + "/.local/share/Corvane Orvelle";
}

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
