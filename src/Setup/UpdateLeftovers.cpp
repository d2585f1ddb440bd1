#include "Setup/UpdateLeftovers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <kernel/pathrules.h>

#include "Misc/DbgMsg.h"
#include "Setup/Unzipper.h"

namespace VRQ {
namespace Setup {

namespace {

const char kManifestEntry[] = "META-INF/MANIFEST.MF";
// A manifest names files, a few lines each; anything larger is no spent
// archive of an update.
const std::size_t kManifestLimit = 1 << 20;
// Folders deeper than this are not looked into (a product's are a few).
const int kDepthLimit = 32;

bool endsWithJar(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".jar";
}

// The entry's name as a relative path with "/" between its parts, or empty
// when it is absolute or has an empty, "." or ".." part.
std::string relativeName(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return std::string();
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::string();
    start = end + 1;
  }
  return name;
}

// The names of the manifest's sections; a name may go on in lines that
// begin with one blank.
std::vector<std::string> sectionNames(const std::string& manifest) {
  std::vector<std::string> names;
  bool inName = false;
  std::size_t at = 0;
  while (at < manifest.size()) {
    std::size_t end = manifest.find('\n', at);
    if (end == std::string::npos) end = manifest.size();
    std::string line = manifest.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inName && !line.empty() && line[0] == ' ') {
      names.back() += line.substr(1);
      continue;
    }
    inName = line.compare(0, 6, "Name: ") == 0;
    if (inName) names.push_back(line.substr(6));
  }
  return names;
}

// A spent archive holds its manifest and nothing else.
bool readSpentManifest(const std::string& path, std::string& manifest) {
  Unzipper zip;
  if (!zip.open(path)) return false;
  std::string name;
  const bool spent = zip.getFileCount() == 1 && zip.goToFirstFile() && zip.getCurrentFileName(name) &&
                     name == kManifestEntry && zip.readCurrentFile(manifest, kManifestLimit);
  zip.close();
  return spent;
}

// Each folder on the way from `folder` to the file is a folder, not a link
// that could lead out of the installation.
bool throughFoldersOnly(const std::string& folder, const std::string& relative) {
  for (std::size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
    struct stat status {};
    if (::lstat((folder + "/" + relative.substr(0, slash)).c_str(), &status) != 0) return true;  // nothing there
    if (!S_ISDIR(status.st_mode)) return false;
  }
  return true;
}

void collect(const std::string& folder, int depth, std::vector<std::string>& found) {
  if (depth > kDepthLimit) return;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> folders;
  std::vector<std::string> archives;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) continue;
    if (S_ISDIR(status.st_mode)) folders.push_back(path);
    else if (S_ISREG(status.st_mode) && endsWithJar(name)) archives.push_back(path);
  }
  ::closedir(listing);
  std::sort(archives.begin(), archives.end());
  for (const std::string& archive : archives) {
    std::string manifest;
    if (!readSpentManifest(archive, manifest)) continue;
    for (const std::string& entry : sectionNames(manifest)) {
      const std::string relative = relativeName(entry);
      if (relative.empty()) {
        VRQ_TRACE_ERROR("Left out a file an update named outside its folder: " << entry);
        continue;
      }
      if (!throughFoldersOnly(folder, relative)) {
        VRQ_TRACE_ERROR("Left out a file an update named through a link: " << entry);
        continue;
      }
      found.push_back(folder + "/" + relative);
    }
    found.push_back(archive);
  }
  std::sort(folders.begin(), folders.end());
  for (const std::string& below : folders) collect(below, depth + 1, found);
}

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// `target` lies below `base`, an existing folder or one whose parent is;
// the folders between are made (none above `base` is touched). Across file
// systems the file is copied, its permissions with it, and then removed.
bool moveFile(const std::string& source, const std::string& base, const std::string& relative) {
  const std::string target = base + "/" + relative;
  for (std::size_t slash = base.size(); slash != std::string::npos; slash = target.find('/', slash + 1))
    ::mkdir(target.substr(0, slash).c_str(), 0700);
  if (::rename(source.c_str(), target.c_str()) == 0) return true;
  struct stat status {};
  if (errno != EXDEV || ::lstat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (in == nullptr) return false;
  std::FILE* out = std::fopen(target.c_str(), "wb");
  bool copied = out != nullptr;
  char chunk[65536];
  std::size_t got;
  while (copied && (got = std::fread(chunk, 1, sizeof chunk, in)) > 0) copied = std::fwrite(chunk, 1, got, out) == got;
  copied = copied && !std::ferror(in);
  std::fclose(in);
  if (out != nullptr && std::fclose(out) != 0) copied = false;
  if (!copied || ::chmod(target.c_str(), status.st_mode & 07777) != 0) {
    ::unlink(target.c_str());
    return false;
  }
  return ::unlink(source.c_str()) == 0;
}

void removeTree(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return;
  if (S_ISDIR(status.st_mode)) {
    if (DIR* listing = ::opendir(path.c_str())) {
      while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") removeTree(path + "/" + name);
      }
      ::closedir(listing);
    }
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}

}  // namespace

std::vector<std::string> filesUpdatesWrote(const std::string& folder) {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << folder);
  std::vector<std::string> found;
  if (folder.empty()) return found;
  collect(withoutTrailingSlashes(folder), 0, found);
  return found;
}

UpdateLeftovers::UpdateLeftovers(const std::wstring& installedFolder, const std::wstring& holdFolder)
    : root_(withoutTrailingSlashes(winpath::toPosix(installedFolder))),
      hold_(withoutTrailingSlashes(winpath::toPosix(holdFolder)) + "/update-files") {}

UpdateLeftovers::~UpdateLeftovers() { drop(); }

int UpdateLeftovers::takeAside() {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << root_);
  if (root_.empty() || root_ == "/" || hold_.size() <= std::string("/update-files").size()) return 0;
  std::vector<std::string> left;
  for (const std::string& file : filesUpdatesWrote(root_)) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) continue;
    const std::string relative = file.substr(root_.size() + 1);
    if (!moveFile(file, hold_, relative)) {
      VRQ_TRACE_ERROR("A file an update wrote cannot be moved aside: " << file);
      continue;
    }
    moved_.push_back(relative);
    left.push_back(file.substr(0, file.rfind('/')));
  }
  // The deepest first, each up towards the installed folder while that
  // leaves it empty (a folder with anything in it stays).
  std::sort(left.begin(), left.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (std::string path : left) {
    while (path.size() > root_.size() && ::rmdir(path.c_str()) == 0) {
      removedFolders_.push_back(path);
      path = path.substr(0, path.rfind('/'));
    }
  }
  return static_cast<int>(moved_.size());
}

void UpdateLeftovers::putBack() {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << root_);
  for (auto it = removedFolders_.rbegin(); it != removedFolders_.rend(); ++it) ::mkdir(it->c_str(), 0755);
  for (const std::string& relative : moved_) {
    if (!moveFile(hold_ + "/" + relative, root_, relative))
      VRQ_TRACE_ERROR("A file an update wrote cannot be put back: " << root_ << "/" << relative);
  }
  moved_.clear();
  removedFolders_.clear();
  removeTree(hold_);
}

void UpdateLeftovers::drop() {
  moved_.clear();
  removedFolders_.clear();
  removeTree(hold_);
}

}  // namespace Setup
}  // namespace VRQ
