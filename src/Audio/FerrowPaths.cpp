/*
 * Forwards the data-folder lookup to the platform layer and turns backslashes into slashes on a
 * copy.
 */
#include "FerrowPaths.h"

#include <kernel/paths.h>

namespace ferrow {

std::string userDataFolder() { return win::userDataFolder(); }

std::string posixPath(const std::string& path) {
  std::string result = path;
  for (char& c : result)
    if (c == '\\') c = '/';
  return result;
}

}  // namespace ferrow
