/*
 * Walks an archive's entries in directory order with minizip and unpacks each one whole into
 * memory; where a name occurs twice, the later content replaces the earlier.
 */
#include "support/ZipEntries.h"

#include <minizip/unzip.h>

namespace VRQTest {

std::map<std::string, std::string> zipEntries(const std::string& path) {
  std::map<std::string, std::string> entries;
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) return entries;
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
    std::string content;
    // An entry that cannot be opened still gets its name in the map, with empty content.
    if (unzOpenCurrentFile(zip) == UNZ_OK) {
      char buffer[4096];
      int n = 0;
      while ((n = unzReadCurrentFile(zip, buffer, sizeof(buffer))) > 0) {
        content.append(buffer, static_cast<std::size_t>(n));
      }
      unzCloseCurrentFile(zip);
    }
    entries[name] = content;
  }
  unzClose(zip);
  return entries;
}

}  // namespace VRQTest
