/*
 * Judges a zip entry by its name, its attributes and the links on disk, with mayWrite joining the
 * three tests.
 */
#include "Update/ZipEntryNames.h"

#include <sys/stat.h>

#include <cctype>

namespace ZipEntryNames {

bool staysInside(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
  std::string::size_type start = 0;
  while (start <= name.size()) {
    std::string::size_type end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    // Whole components are compared: "a/../b" is refused, "a..b" passes.
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

bool isLinkEntry(unsigned long externalAttributes) {
  // Keeps the file type bits of the mode: 0xA1FF0000 gives 0120777, masked to 0120000, a link.
  const unsigned long mode = (externalAttributes >> 16) & 0170000ul;
  return mode == 0120000ul;
}

bool passesThroughLink(const std::string& folder, const std::string& target) {
  // A target that does not begin with the folder is refused as well.
  if (target.compare(0, folder.size(), folder) != 0) return true;
  std::string::size_type position = folder.size();
  for (;;) {
    const std::string::size_type slash = target.find('/', position);
    const std::string step = slash == std::string::npos ? target : target.substr(0, slash);
    struct stat info {};
    // lstat looks at the link itself. For "/t/" and "/t/a/b" it checks "/t/a", then "/t/a/b"; a
    // missing step counts as no link.
    if (!step.empty() && step.size() > folder.size() - 1 && ::lstat(step.c_str(), &info) == 0 &&
        S_ISLNK(info.st_mode))
      return true;
    if (slash == std::string::npos) return false;
    position = slash + 1;
  }
}

bool mayWrite(const std::string& name, unsigned long externalAttributes, const std::string& folder,
              const std::string& target) {
  // The disk is consulted last, and not at all for an empty folder.
  return staysInside(name) && !isLinkEntry(externalAttributes) && (folder.empty() || !passesThroughLink(folder, target));
}

}  // namespace ZipEntryNames
