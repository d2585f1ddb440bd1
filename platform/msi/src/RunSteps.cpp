// The undoable steps of a run: every change is kept with the step that
// takes it back, and a run that does not succeed takes them back newest
// first. Files replaced or removed are kept in a private backup folder
// until the run ends.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>

#include <kernel/files.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>

#include "Engine.h"
#include "Log.h"

namespace msi {
namespace {

std::wstring now() {
  std::time_t t = std::time(nullptr);
  std::tm parts{};
  localtime_r(&t, &parts);
  wchar_t text[16];
  std::swprintf(text, 16, L"%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}


// A copy keeps the times of its source, as a move does: an installed file
// is dated as the file shipped.
bool keepTimes(int out, const struct stat& source) {
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  return ::futimens(out, times) == 0;
}

// A rename, or across file systems a copy that keeps the mode and the times
// and then removes the original.
bool moveFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  struct stat info {};
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0 || ::fstat(in, &info) != 0) {
    if (in >= 0) ::close(in);
    return false;
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, info.st_mode & 07777);
  bool ok = out >= 0;
  char chunk[65536];
  ssize_t n = 0;
  while (ok && (n = ::read(in, chunk, sizeof chunk)) > 0) ok = ::write(out, chunk, static_cast<std::size_t>(n)) == n;
  ok = ok && n == 0;
  ok = ok && keepTimes(out, info);
  ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  if (!ok) {
    ::unlink(to.c_str());
    return false;
  }
  return ::unlink(from.c_str()) == 0;
}

HKEY rootKey(const std::wstring& root) {
  if (root == L"0") return HKEY_CLASSES_ROOT;
  if (root == L"1") return HKEY_CURRENT_USER;
  if (root == L"2") return HKEY_LOCAL_MACHINE;
  if (root == L"3") return HKEY_USERS;
  return nullptr;
}

}  // namespace

Run::Run() = default;

Run::~Run() {
  // Backups that a rollback did not take back are the replaced and removed
  // files of a run that succeeded.
  for (const std::string& backup : backups_) ::unlink(backup.c_str());
  if (!backupFolder_.empty()) ::rmdir(backupFolder_.c_str());
}

bool Run::moveAside(const std::string& target) {
  // Made when a run first replaces or removes a file: a first installation
  // needs none.
  if (backupFolder_.empty()) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/msi-rollback-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr) return false;
    backupFolder_ = pattern;
  }
  const std::string backup = backupFolder_ + "/" + std::to_string(backups_.size());
  if (!moveFile(target, backup)) return false;
  backups_.push_back(backup);
  undo_.push_back([backup, target] { moveFile(backup, target); });
  return true;
}

void Run::fail(UINT code, const std::wstring& text) {
  if (error_ == 0) error_ = code;
  // MB_OK | MB_ICONERROR
  sendMessage(INSTALLMESSAGE_ERROR | 0x10, text);
}

bool Run::action(const std::wstring& name, const std::wstring& description) {
  sendMessage(INSTALLMESSAGE_ACTIONSTART, L"Action " + now() + L": " + name + L". " + description);
  return !cancelled_;
}

bool Run::progress(const std::wstring& text) {
  if (sendMessage(INSTALLMESSAGE_PROGRESS, text) == 2 /* IDCANCEL */) cancelled_ = true;
  return !cancelled_;
}

bool Run::makeFolders(const std::string& folder, std::vector<std::wstring>* created) {
  // The files of a folder mostly come one after another: the folder last
  // found or made is not looked at again.
  if (folder.empty() || folder == lastFolder_) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    lastFolder_ = folder;
    return true;
  }
  const std::size_t slash = folder.find_last_of('/', folder.size() - 2);
  if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash + 1), created)) return false;
  std::string bare = folder;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  if (::mkdir(bare.c_str(), 0755) != 0 && errno != EEXIST) return false;
  undo_.push_back([bare] { ::rmdir(bare.c_str()); });
  if (created != nullptr) created->push_back(win::fromUtf8(bare));
  lastFolder_ = folder;
  return true;
}

bool Run::copyFile(const std::string& source, const std::string& target, bool* inUse, bool mayMove,
                   const struct stat* sourceLink) {
  // The source's permissions, so that an installed program can be run, and
  // never writable by others.
  const auto installedMode = [](mode_t sourceMode) { return (sourceMode & 0755) | 0600; };
  struct stat sourceInfo {};
  const bool movable = mayMove &&
                       (sourceLink != nullptr ? (sourceInfo = *sourceLink, true)
                                              : ::lstat(source.c_str(), &sourceInfo) == 0) &&
                       S_ISREG(sourceInfo.st_mode);
  const auto moved = [&] {
    undo_.push_back([source, target] { ::rename(target.c_str(), source.c_str()); });
    const mode_t mode = installedMode(sourceInfo.st_mode);
    return (sourceInfo.st_mode & 07777) == mode || ::chmod(target.c_str(), mode) == 0;
  };
  // Nothing in the target's place, as in a first installation: the file is
  // moved there without a look first. Anything there fails the move, and is
  // dealt with below.
  if (movable && ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return moved();
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0) {
    // A file held by a process is replaced under it: the new one takes its
    // place at once, and the run asks for a restart.
    HANDLE probe = CreateFileW(win::fromUtf8(target).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
      if (inUse != nullptr) *inUse = true;
    } else {
      CloseHandle(probe);
    }
    if (!moveAside(target)) return false;
  }
  if (movable && ::rename(source.c_str(), target.c_str()) == 0) return moved();
  // Across file systems (or when the source is not the run's own) a copy.
  undo_.push_back([target] { ::unlink(target.c_str()); });
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const mode_t mode = ::fstat(in, &sourceInfo) == 0 ? installedMode(sourceInfo.st_mode) : 0644;
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char chunk[65536];
  ssize_t n;
  while (ok && (n = ::read(in, chunk, sizeof chunk)) > 0) {
    for (ssize_t done = 0; done < n;) {
      const ssize_t written = ::write(out, chunk + done, static_cast<std::size_t>(n - done));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        ok = false;
        break;
      }
      done += written;
    }
  }
  if (n < 0) ok = false;
  ok = ok && keepTimes(out, sourceInfo);
  ::close(in);
  if (::close(out) != 0) ok = false;
  return ok;
}

bool Run::removeFile(const std::string& target) {
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) != 0) return true;
  return moveAside(target);
}

// Registry entries are "root|key|name|type|data" (type "s" text, "d" number).
bool Run::setRegistryValue(const std::wstring& entry) {
  const std::vector<std::wstring> parts = split(entry, L'|');
  if (parts.size() < 5) return false;
  HKEY root = rootKey(parts[0]);
  HKEY key = nullptr;
  if (root == nullptr || RegCreateKeyExW(root, parts[1].c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                         nullptr) != ERROR_SUCCESS)
    return false;
  const std::wstring name = parts[2];
  DWORD type = 0;
  DWORD size = 0;
  std::vector<BYTE> previous;
  const bool existed = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
  if (existed) {
    previous.resize(size);
    RegQueryValueExW(key, name.c_str(), nullptr, &type, previous.data(), &size);
  }
  std::wstring data = parts[4];
  for (std::size_t i = 5; i < parts.size(); ++i) data += L"|" + parts[i];
  LSTATUS status;
  if (parts[3] == L"d") {
    const DWORD number = static_cast<DWORD>(std::wcstoul(data.c_str(), nullptr, 10));
    status = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  } else {
    status = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                            static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
  const std::wstring keyPath = parts[1];
  undo_.push_back([root, keyPath, name, existed, type, previous] {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_ALL_ACCESS, &k) != ERROR_SUCCESS) return;
    if (existed) {
      RegSetValueExW(k, name.c_str(), 0, type, previous.data(), static_cast<DWORD>(previous.size()));
    } else {
      RegDeleteValueW(k, name.c_str());
    }
    RegCloseKey(k);
  });
  return status == ERROR_SUCCESS;
}

bool Run::removeRegistryValue(const std::wstring& entry) {
  const std::vector<std::wstring> parts = split(entry, L'|');
  if (parts.size() < 5) return false;
  HKEY root = rootKey(parts[0]);
  HKEY key = nullptr;
  if (root == nullptr || RegOpenKeyExW(root, parts[1].c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return true;
  const std::wstring name = parts[2];
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> previous(size);
    RegQueryValueExW(key, name.c_str(), nullptr, &type, previous.data(), &size);
    RegDeleteValueW(key, name.c_str());
    const std::wstring keyPath = parts[1];
    undo_.push_back([root, keyPath, name, type, previous] {
      HKEY k = nullptr;
      if (RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return;
      RegSetValueExW(k, name.c_str(), 0, type, previous.data(), static_cast<DWORD>(previous.size()));
      RegCloseKey(k);
    });
  }
  RegCloseKey(key);
  return true;
}

void Run::rollback() {
  sendMessage(INSTALLMESSAGE_INFO, L"Rolling back the changes of this run.");
  while (!undo_.empty()) {
    std::function<void()> step = std::move(undo_.back());
    undo_.pop_back();
    step();
  }
}

}  // namespace msi
