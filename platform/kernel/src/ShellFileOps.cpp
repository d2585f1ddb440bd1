/*
 * Carries out shell copy, move, rename and delete requests on a POSIX file system. The name lists
 * become vectors of POSIX paths, wildcards in the last component are expanded, and the resulting
 * paths are handled in order, with recursion into folders. The helpers that can fail return 0 or a
 * Windows error code, and the first error ends the operation without undoing what was already
 * done.
 */
#include <kernel/errors.h>
#include <kernel/paths.h>
#include <kernel/shellfileops.h>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Names are read until an empty one, so the list must end in two nulls: "a\0b\0\0" gives "a" and
// "b". A null list gives an empty vector, which both uses turn into ERROR_INVALID_PARAMETER.
std::vector<std::string> nameList(LPCWSTR list) {
  std::vector<std::string> names;
  if (list == nullptr) return names;
  for (const wchar_t* p = list; *p; p += std::wstring(p).size() + 1) {
    std::string name = winpath::toPosix(std::wstring(p));
    // "dir/" and "dir" name the same folder.
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    names.push_back(name);
  }
  return names;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "b" gives ".", "/b" gives "/" and "/a/b" gives "/a". The first two results are also where
// makeFolders stops its recursion.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool hasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The names a source stands for: itself, or the entries its wildcard matches.
int expand(const std::string& source, std::vector<std::string>& out) {
  const std::string name = baseName(source);
  if (!hasWildcard(name)) {
    struct stat st;
    // lstat accepts a link whose target is gone. A plain name that does not exist is an error
    // here, while a wildcard that matches nothing adds no names and still succeeds.
    if (::lstat(source.c_str(), &st) != 0) return static_cast<int>(winpath::errorFromErrno(errno));
    out.push_back(source);
    return 0;
  }
  const std::string folder = folderOf(source);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return static_cast<int>(winpath::errorFromErrno(errno));
  std::vector<std::string> found;
  // "*.*" matches every name on Windows, with or without a point.
  const std::string pattern = name == "*.*" ? "*" : name;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    // The pattern "*" would match these two as well, and a delete would then climb into the parent
    // folder.
    if (candidate == "." || candidate == "..") continue;
    if (::fnmatch(pattern.c_str(), candidate.c_str(), 0) == 0) {
      found.push_back(folder == "/" ? "/" + candidate : folder + "/" + candidate);
    }
  }
  ::closedir(dir);
  // readdir promises no order; sorting makes the sequence of operations repeatable.
  std::sort(found.begin(), found.end());
  out.insert(out.end(), found.begin(), found.end());
  return 0;
}

int lastError() { return static_cast<int>(winpath::errorFromErrno(errno)); }

// Removes a file, a link (never what it points to) or a folder tree.
int removeTree(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return lastError();
  if (S_ISDIR(st.st_mode)) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return lastError();
    // The names are gathered and the folder closed before the recursion, so deep trees do not hold
    // one open descriptor per level and no folder changes while it is being read.
    std::vector<std::string> children;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") children.push_back(path + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& child : children) {
      if (int rc = removeTree(child)) return rc;
    }
    // rmdir takes only an empty folder, so the children have to go first.
    return ::rmdir(path.c_str()) == 0 ? 0 : lastError();
  }
  return ::unlink(path.c_str()) == 0 ? 0 : lastError();
}

int copyFile(const std::string& from, const std::string& to, mode_t mode) {
  struct stat source;
  struct stat target;
  // Device and inode together identify a file, so a hard link or another spelling of the path is
  // caught too. If the target does not exist, stat fails and the copy goes on.
  if (::stat(from.c_str(), &source) == 0 && ::stat(to.c_str(), &target) == 0 && source.st_dev == target.st_dev &&
      source.st_ino == target.st_ino) {
    // Opening the target would empty the one file both names stand for.
    return static_cast<int>(ERROR_ALREADY_EXISTS);
  }
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return lastError();
  // The mask drops the set-id and sticky bits. The mode applies only to a newly created file; an
  // existing one is emptied and keeps its own.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode & 0777);
  if (out < 0) {
    // The code is taken before close, which may change errno.
    const int rc = lastError();
    ::close(in);
    return rc;
  }
  std::vector<char> buffer(1 << 16);
  int rc = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rc = lastError();
      break;
    }
    if (n == 0) break;
    // write may take fewer bytes than offered: if 40000 of 65536 are taken, the next round offers
    // the remaining 25536.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        rc = lastError();
        break;
      }
      done += w;
    }
    if (rc) break;
  }
  ::close(in);
  // close can report a write error that was held back; it counts only when no earlier error is
  // already being returned.
  if (::close(out) != 0 && rc == 0) rc = lastError();
  return rc;
}

// Creates the missing parents first, so "a/b/c" makes "a", then "a/b", then "a/b/c". Something
// other than a folder in the way gives ERROR_ALREADY_EXISTS.
int makeFolders(const std::string& path) {
  if (path.empty() || path == "/" || path == ".") return 0;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : static_cast<int>(ERROR_ALREADY_EXISTS);
  if (int rc = makeFolders(folderOf(path))) return rc;
  // EEXIST is accepted because another process may create the folder between the stat above and
  // this call.
  return (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) ? 0 : lastError();
}

int copyTree(const std::string& from, const std::string& to) {
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) return lastError();
  if (S_ISLNK(st.st_mode)) {
    // A link is copied as a link, so a copy never reaches outside its source.
    std::vector<char> target(4096);
    const ssize_t n = ::readlink(from.c_str(), target.data(), target.size() - 1);
    if (n < 0) return lastError();
    ::unlink(to.c_str());
    // readlink adds no terminator, so the text is cut to n characters. symlink refuses a name that
    // exists, which is why the old one is unlinked first.
    return ::symlink(std::string(target.data(), static_cast<std::size_t>(n)).c_str(), to.c_str()) == 0
               ? 0
               : lastError();
  }
  if (!S_ISDIR(st.st_mode)) return copyFile(from, to, st.st_mode);
  // A folder that already exists is accepted, so the copy merges into it.
  if (::mkdir(to.c_str(), st.st_mode & 0777) != 0 && errno != EEXIST) return lastError();
  DIR* dir = ::opendir(from.c_str());
  if (dir == nullptr) return lastError();
  std::vector<std::string> children;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") children.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : children) {
    if (int rc = copyTree(from + "/" + name, to + "/" + name)) return rc;
  }
  return 0;
}

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Where one source goes: into the target when the target is a folder that
// exists (or the sources are several), otherwise to the target itself.
std::string destinationOf(const std::string& source, const std::string& target, bool several) {
  // With several sources "/a/x" goes to "/b/x" even when "/b" does not exist yet; transfer then
  // creates "/b" as the parent.
  if (several || isFolder(target)) return target + "/" + baseName(source);
  return target;
}

int transfer(const std::vector<std::string>& sources, const std::vector<std::string>& targets, UINT function,
             bool multipleTargets) {
  // With one target per source the lists are paired by index, so their lengths must agree.
  // Otherwise only the first target is used.
  if (targets.empty() || (multipleTargets && targets.size() != sources.size())) {
    return static_cast<int>(ERROR_INVALID_PARAMETER);
  }
  // All sources are expanded before the first change, so a missing one stops the transfer with
  // nothing touched.
  std::vector<std::pair<std::string, std::string>> moves;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    std::vector<std::string> expanded;
    if (int rc = expand(sources[i], expanded)) return rc;
    const std::string& target = multipleTargets ? targets[i] : targets[0];
    // A wildcard counts as several even when it matches one file: "*.txt" sent to a missing "/b"
    // gives "/b/a.txt", not a file named "/b".
    const bool several = !multipleTargets && (sources.size() > 1 || hasWildcard(baseName(sources[i])));
    for (const std::string& source : expanded) {
      // A rename takes the target as the full new name, even if a folder of that name exists.
      moves.emplace_back(source, function == FO_RENAME ? target : destinationOf(source, target, several));
    }
  }
  for (const auto& [from, to] : moves) {
    // Including the slash keeps siblings apart: from "/a", the target "/a/b" is refused but "/ab"
    // is not.
    if (to.compare(0, from.size() + 1, from + "/") == 0) {
      // A folder copied or moved into itself would never end.
      return static_cast<int>(ERROR_INVALID_PARAMETER);
    }
    if (int rc = makeFolders(folderOf(to))) return rc;
    if (function == FO_COPY) {
      if (int rc = copyTree(from, to)) return rc;
      continue;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) continue;
    if (errno != EXDEV) return lastError();
    // Across file systems a move is a copy followed by a delete.
    if (int rc = copyTree(from, to)) return rc;
    // The source goes only after its whole copy succeeded, so a failed copy leaves it complete.
    if (int rc = removeTree(from)) return rc;
  }
  return 0;
}

}  // namespace

int SHFileOperationW(LPSHFILEOPSTRUCTW operation) {
  if (operation == nullptr) return static_cast<int>(ERROR_INVALID_PARAMETER);
  operation->fAnyOperationsAborted = FALSE;
  const std::vector<std::string> sources = nameList(operation->pFrom);
  if (sources.empty()) return static_cast<int>(ERROR_INVALID_PARAMETER);
  switch (operation->wFunc) {
    case FO_DELETE:
      // Each source is expanded when its turn comes, so a missing second name is reported after
      // the first has been deleted.
      for (const std::string& source : sources) {
        std::vector<std::string> expanded;
        if (int rc = expand(source, expanded)) return rc;
        for (const std::string& path : expanded) {
          // A drive's root cannot be deleted on Windows either.
          if (path == "/" || path.empty()) return static_cast<int>(ERROR_ACCESS_DENIED);
          if (int rc = removeTree(path)) return rc;
        }
      }
      return 0;
    case FO_COPY:
    case FO_MOVE:
    case FO_RENAME:
      return transfer(sources, nameList(operation->pTo), operation->wFunc,
                      (operation->fFlags & FOF_MULTIDESTFILES) != 0);
    default:
      return static_cast<int>(ERROR_INVALID_PARAMETER);
  }
}
