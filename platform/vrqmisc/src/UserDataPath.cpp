/*
 * Finds the user's data folder from the environment: QUENBY_HOME is taken as it is, while
 * XDG_DATA_HOME and HOME get a subfolder added. An empty QUENBY_HOME or XDG_DATA_HOME counts as
 * unset.
 */
#include "vrqmisc/UserDataPath.h"

#include <cstdlib>

#include "Misc/StringUtils.h"

namespace VRQ {

std::wstring getUserDataPath() {
  std::string folder;
  if (const char* home = std::getenv("QUENBY_HOME"); home != nullptr && *home != '\0') {
    folder = home;
  } else if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    folder = std::string(data) + "/Corvane Orvelle";
  } else {
    const char* user = std::getenv("HOME");
    // Without HOME the path is relative to the current directory.
    folder = std::string(user != nullptr ? user : ".") + "/.local/share/Corvane Orvelle";
  }
  return fromCurrentCodePage(folder);
}

}  // namespace VRQ
