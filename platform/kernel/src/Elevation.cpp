#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/paths.h>
#include <kernel/utf8.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace win {

const char* const kElevatedVariable = "QUENBY_ELEVATED";

namespace {

std::mutex consentMutex;
ConsentPrompt consent;
std::atomic<int> adminAnswer{-1};

std::string rootsFile() { return userDataFolder() + "/protected-roots"; }

struct Roots {
  std::vector<std::string> folders;
  std::vector<std::wstring> keys;
};

Roots parseRoots(const std::string& file) {
  Roots roots;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 7, "folder ") == 0) {
      std::string folder = line.substr(7);
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      if (!folder.empty()) roots.folders.push_back(folder);
    } else if (line.compare(0, 4, "key ") == 0) {
      roots.keys.push_back(fromUtf8(line.substr(4)));
    }
  }
  return roots;
}

// Every file change asks: the file is read again only when it changed (or
// this process wrote it: two writes may share a time stamp). Whether it
// changed is told by a watch on its folder, where a look at the file cost
// a path walk on every change; without a watch the file is looked at each
// time.
std::mutex cacheMutex;
std::string cachedFile;
struct stat cachedStamp {};
bool cachedExists = false;
bool cachedWatched = false;
// Shared with the callers, which look at it outside the lock: every file
// change asks, and a copy of the lists for each was most of the question.
std::shared_ptr<const Roots> cached = std::make_shared<const Roots>();

// The watch on the folder of `cachedFile`; -1 without one. A forked child
// shares the parent's queue, so it never reads it (it looks at the file).
int watchFd = -1;
int watchedFolder = -1;
std::string watchedPath;
bool watchOwned = false;

void forgetWatchInChild() { watchOwned = false; }

void dropWatch() {
  if (watchFd >= 0 && watchedFolder >= 0 && watchOwned) ::inotify_rm_watch(watchFd, watchedFolder);
  watchedFolder = -1;
  watchedPath.clear();
}

// Watches the folder of `file` from now on; false when it cannot be.
bool watchFolderOf(const std::string& file) {
  const std::string::size_type slash = file.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash);
  if (watchOwned && watchedFolder >= 0 && watchedPath == folder) return true;
  dropWatch();
  if (watchFd < 0) {
    // Tried once: without watches to spare, every change looks at the file.
    static bool tried = false;
    if (tried) return false;
    tried = true;
    ::pthread_atfork(nullptr, nullptr, forgetWatchInChild);
    watchFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watchFd < 0) return false;
    watchOwned = true;
  }
  if (!watchOwned) return false;
  watchedFolder = ::inotify_add_watch(watchFd, folder.c_str(),
                                      IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                          IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
  if (watchedFolder < 0) return false;
  watchedPath = folder;
  return true;
}

// True when nothing has happened to the file named `name` in the watched
// folder (nor to the folder) since the last call; every event is read. A
// folder gone or moved ends the watch; events of an ended watch are not
// the current one's.
bool watchSawNoChange(const std::string& name) {
  if (watchFd < 0 || watchedFolder < 0 || !watchOwned) return false;
  bool unchanged = true;
  bool ended = false;
  alignas(struct inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(watchFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // EAGAIN: the queue is empty. Anything else: the watch is not trusted.
      if (n < 0 && errno != EAGAIN) unchanged = false, ended = true;
      break;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
      if ((event->mask & IN_Q_OVERFLOW) != 0) unchanged = false;
      if (event->wd == watchedFolder) {
        if ((event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0) unchanged = false, ended = true;
        if (event->len > 0 && name == event->name) unchanged = false;
      }
      at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
    }
  }
  if (ended) dropWatch();
  return unchanged;
}

void forgetRoots() {
  std::lock_guard<std::mutex> lock(cacheMutex);
  cachedFile.clear();
}

std::shared_ptr<const Roots> readRoots() {
  const std::string file = rootsFile();
  std::lock_guard<std::mutex> lock(cacheMutex);
  if (file == cachedFile && cachedWatched && watchSawNoChange(file.substr(file.find_last_of('/') + 1)))
    return cached;
  // Watched before the look: a change after it is seen by the next call.
  cachedWatched = watchFolderOf(file);
  struct stat stamp {};
  const bool exists = ::stat(file.c_str(), &stamp) == 0;
  const bool same = file == cachedFile && exists == cachedExists &&
                    (!exists || (stamp.st_ino == cachedStamp.st_ino && stamp.st_size == cachedStamp.st_size &&
                                 stamp.st_mtim.tv_sec == cachedStamp.st_mtim.tv_sec &&
                                 stamp.st_mtim.tv_nsec == cachedStamp.st_mtim.tv_nsec));
  if (!same) {
    cached = std::make_shared<const Roots>(exists ? parseRoots(file) : Roots());
    cachedFile = file;
    cachedExists = exists;
    cachedStamp = stamp;
  }
  return cached;
}

std::wstring folded(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c == L'/') c = L'\\';
  }
  return text;
}

template <typename Text>
bool under(const Text& path, const Text& root, typename Text::value_type separator) {
  if (path == root) return true;
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == separator;
}

}  // namespace

void setProtectedRoots(const std::vector<std::string>& folders, const std::vector<std::wstring>& keys) {
  std::ofstream out(rootsFile(), std::ios::trunc);
  for (const std::string& folder : folders) out << "folder " << folder << "\n";
  for (const std::wstring& key : keys) out << "key " << toUtf8(key) << "\n";
  out.close();
  forgetRoots();
}

void endProtectedRootsWatch() {
  std::lock_guard<std::mutex> lock(cacheMutex);
  dropWatch();
  cachedWatched = false;
}

void clearProtectedRoots() {
  std::remove(rootsFile().c_str());
  forgetRoots();
}

bool isProcessElevated() {
  const char* mark = std::getenv(kElevatedVariable);
  return mark != nullptr && std::string(mark) == "1";
}

namespace {

bool underAnyRoot(const std::string& path, const Roots& roots) {
  for (const std::string& root : roots.folders)
    if (under(path, root, '/')) return true;
  return false;
}

// The path made absolute and without trailing separators; false when the
// current folder cannot be read.
bool absoluteForm(const std::string& path, std::string& absolute) {
  absolute = path;
  if (absolute.empty() || absolute[0] != '/') {
    char current[4096];
    if (::getcwd(current, sizeof current) == nullptr) return false;
    absolute = std::string(current) + "/" + absolute;
  }
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return true;
}

}  // namespace

bool isProtectedFolderChange(const std::string& path) {
  if (isProcessElevated()) return false;
  return underAnyRoot(path, *readRoots());
}

bool refuseProtectedChange(const std::string& path) {
  std::string absolute;
  if (!absoluteForm(path, absolute) || !isProtectedFolderChange(absolute)) return false;
  SetLastError(ERROR_ACCESS_DENIED);
  return true;
}

bool refuseProtectedChange(const std::string& first, const std::string& second) {
  if (isProcessElevated()) return false;
  const std::shared_ptr<const Roots> roots = readRoots();
  for (const std::string* path : {&first, &second}) {
    std::string absolute;
    if (absoluteForm(*path, absolute) && underAnyRoot(absolute, *roots)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return true;
    }
  }
  return false;
}

bool isProtectedKeyChange(const std::wstring& keyPath) {
  if (isProcessElevated()) return false;
  const std::wstring key = folded(keyPath);
  const std::shared_ptr<const Roots> roots = readRoots();
  for (const std::wstring& root : roots->keys)
    if (under(key, folded(root), L'\\')) return true;
  return false;
}

ConsentPrompt setConsentPrompt(ConsentPrompt prompt) {
  std::lock_guard<std::mutex> lock(consentMutex);
  ConsentPrompt previous = std::move(consent);
  consent = std::move(prompt);
  return previous;
}

bool askConsent(const std::string& program) {
  ConsentPrompt prompt;
  {
    std::lock_guard<std::mutex> lock(consentMutex);
    prompt = consent;
  }
  return prompt ? prompt(program) : false;
}

void fixAdminAnswer(int answer) { adminAnswer = answer; }

}  // namespace win

BOOL IsUserAnAdmin() {
  const int fixed = win::adminAnswer.load();
  if (fixed >= 0) return fixed != 0 ? TRUE : FALSE;
  return win::isProcessElevated() || ::geteuid() == 0 ? TRUE : FALSE;
}

namespace {

bool isAdministrators(PSID sid) {
  const SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  const BYTE* bytes = static_cast<const BYTE*>(sid);
  if (bytes[1] != 2 || !std::equal(bytes + 2, bytes + 8, nt.Value)) return false;
  DWORD subs[2];
  std::memcpy(subs, bytes + 8, sizeof subs);
  return subs[0] == SECURITY_BUILTIN_DOMAIN_RID && subs[1] == DOMAIN_ALIAS_RID_ADMINS;
}

}  // namespace

BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE subAuthorityCount, DWORD sub0, DWORD sub1,
                              DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7, PSID* sid) {
  if (authority == nullptr || sid == nullptr || subAuthorityCount == 0 || subAuthorityCount > 8) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD all[8] = {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7};
  // Windows' layout: revision, count, the authority, the sub-authorities.
  BYTE* made = new BYTE[8 + 4 * subAuthorityCount];
  made[0] = 1;
  made[1] = subAuthorityCount;
  std::memcpy(made + 2, authority->Value, 6);
  std::memcpy(made + 8, all, 4u * subAuthorityCount);
  *sid = made;
  return TRUE;
}

void* FreeSid(PSID sid) {
  delete[] static_cast<BYTE*>(sid);
  return nullptr;
}

BOOL CheckTokenMembership(HANDLE token, PSID sid, BOOL* isMember) {
  if (sid == nullptr || isMember == nullptr || token != nullptr) {
    SetLastError(token != nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *isMember = isAdministrators(sid) && IsUserAnAdmin() ? TRUE : FALSE;
  return TRUE;
}
