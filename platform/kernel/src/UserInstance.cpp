/*
 * Lets one instance of a program per user hold a named marker, and lets later instances find it,
 * wait for its release or pass it their arguments. The marker is a file with an
 * open-file-description lock: whoever holds the lock is the running instance, and the kernel drops
 * it when the process ends. Arguments travel over a Unix socket in the same per-user folder, or in
 * a shorter one if the address would be too long. Both sides derive paths from the name alone, so
 * they meet only when they see the same environment. An instance should hold the marker before it
 * listens, since HandOverServer::listen removes any socket already there.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <kernel/errors.h>
#include <kernel/userinstance.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "KernelObject.h"
#include <kernel/utf8.h>

namespace win {

namespace {

// A folder that already exists is accepted only if it is a real directory of this user, because
// /tmp is shared and someone else may have made it first. lstat looks at a symbolic link itself,
// so a link is refused. Access for group and others is then taken away.
bool ensurePrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
  return true;
}

// Owns the descriptor, and with it the lock if `held` is true; closing it releases the lock. Only
// the holder removes the file, so closing a handle that merely found the marker leaves it in
// place. It is never signalled; waiting is MarkerWatch's task.
class UserMarker : public detail::KernelObject {
 public:
  UserMarker(int fd, std::string path, bool held) : fd_(fd), path_(std::move(path)), held_(held) {}
  ~UserMarker() override {
    // Removed while still locked, so a process that opens the old file now
    // sees, once it gets the lock, that the path names another file.
    if (held_) ::unlink(path_.c_str());
    ::close(fd_);
  }
  bool isSignalled() const override { return false; }

 private:
  int fd_;
  std::string path_;
  bool held_;
};

// Open-file-description locks: tied to the open file like flock, and they can
// be tested without being taken, so a look never disturbs a creator.
bool tryLock(int fd) {
  // A zero start and length cover the whole file. F_OFD_SETLK does not block, and on failure errno
  // is left for CreateUserMarkerW to tell a held lock from a real error.
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// F_OFD_GETLK reports a lock that would conflict, or sets l_type to F_UNLCK. Locks taken through
// this same open file never conflict, but one taken through another open in this process does. A
// failed call counts as not locked.
bool isLockedElsewhere(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

// Device and inode together identify a file; the result is also false when the path no longer
// exists.
bool sameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Watches a marker held elsewhere; the release of an open-file lock sends no
// event that can be waited on, so the watcher looks again every quarter second.
class MarkerWatch : public detail::KernelObject {
 public:
  explicit MarkerWatch(int fd) : fd_(fd), thread_([this] { watch(); }) {}
  // The flag is set under the mutex so that the watcher cannot miss it between its check and its
  // sleep. The join waits for watch(), which may be taking the kernel mutex, so the destroying
  // thread must not hold that one.
  ~MarkerWatch() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    ::close(fd_);
  }
  bool isSignalled() const override { return released_; }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (!isLockedElsewhere(fd_)) {
        // Flag and notification share one hold of the kernel mutex, so a waiter that checks under
        // it cannot fall asleep in between. The state is final: the thread ends and a later holder
        // does not reset it.
        std::lock_guard<std::mutex> kernel(detail::kernelMutex());
        released_ = true;
        detail::notifyWaiters();
        return;
      }
      // Gives up mutex_ while sleeping, which lets the destructor set stop_ and wake it early.
      wake_.wait_for(lock, std::chrono::milliseconds(250));
    }
  }

  int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool released_ = false;  // under the kernel mutex
  // Must stay the last member: the thread starts during construction and uses the members above,
  // which are initialised in the order they are declared.
  std::thread thread_;
};

std::string markerPath(LPCWSTR name) {
  if (name == nullptr || *name == L'\0') return std::string();
  const std::string folder = userRuntimeFolder();
  // Without this check userRuntimeFile would build a path directly under the root folder, such as
  // "/name.lock".
  if (folder.empty()) return std::string();
  return userRuntimeFile(name, ".lock");
}

constexpr std::size_t kMaxMessage = 64 * 1024;

// A wait broken by a signal starts again with the full timeout. A negative timeout waits without
// limit.
bool waitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int r;
  do {
    r = ::poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & events) != 0;
}

// The timeout covers each wait for more data, not the whole read. A peer that closes early makes
// recv return 0, which counts as failure. A size of 0 succeeds at once.
bool readAll(int fd, char* data, std::size_t size, int timeoutMs) {
  while (size > 0) {
    if (!waitFor(fd, POLLIN, timeoutMs)) return false;
    const ssize_t n = ::recv(fd, data, size, 0);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a vanished peer into an error result; a plain send would raise SIGPIPE,
    // which ends the process by default.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Arguments travel as UTF-8, each ended by a zero byte, after a 4-byte length.
std::string encode(const std::vector<std::wstring>& arguments) {
  // "a" and "bc" make a body of 5 bytes and a message of 9. The length is in native byte order,
  // which suits two processes on one machine.
  std::string body;
  for (const auto& a : arguments) {
    body += win::toUtf8(a);
    body.push_back('\0');
  }
  const uint32_t n = static_cast<uint32_t>(body.size());
  std::string message(reinterpret_cast<const char*>(&n), sizeof n);
  return message + body;
}

// The zero byte ends an argument, so an empty argument survives as a lone zero, and bytes after
// the last zero are ignored.
std::vector<std::wstring> decode(const std::string& body) {
  std::vector<std::wstring> arguments;
  std::size_t start = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\0') {
      arguments.push_back(win::fromUtf8(body.substr(start, i - start)));
      start = i + 1;
    }
  }
  return arguments;
}

// The user's own folder for sockets whose per-user folder is too deep for an
// address: the system's runtime folder, else one in /tmp.
std::string shortSocketFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    const std::string folder = std::string(runtime) + "/quenby";
    // The limit leaves room for the name: at most 63 characters, a slash and the 22 of
    // shortSocketName make 86, within the 108 bytes Linux gives sun_path.
    if (folder.size() < 64 && ensurePrivateFolder(folder)) return folder;
  }
  const std::string folder = "/tmp/quenby-" + std::to_string(::geteuid());
  return ensurePrivateFolder(folder) ? folder : std::string();
}

// A short name that still tells one per-user folder's socket from another's.
std::string shortSocketName(const std::string& path) {
  // Listener and sender hash the same long path and so reach the same socket. The name is "h", 16
  // hexadecimal digits and ".sock".
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "h%016llx.sock", static_cast<unsigned long long>(hash));
  return name;
}

bool socketAddress(const std::wstring& name, sockaddr_un& address) {
  if (userRuntimeFolder().empty()) return false;
  std::string path = userRuntimeFile(name, ".sock");
  // Equal length is already too long, as the terminating zero needs a byte as well.
  if (path.size() >= sizeof address.sun_path) {
    const std::string folder = shortSocketFolder();
    if (folder.empty()) return false;
    path = folder + "/" + shortSocketName(path);
  }
  if (path.size() >= sizeof address.sun_path) return false;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

// The first variable that is set decides, and no other place is tried if its folder cannot be
// used: the result is then empty. With neither set, user 1000 gets a folder in /tmp ending in
// "-1000".
std::string userRuntimeFolder() {
  std::string folder;
  if (const char* home = std::getenv("QUENBY_HOME"); home != nullptr && *home != '\0') {
    if (::mkdir(home, 0700) != 0 && errno != EEXIST) return std::string();
    folder = std::string(home) + "/run";
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    folder = std::string(runtime) + "/quenby";
  } else {
    folder = "/tmp/quenby-" + std::to_string(::geteuid());
  }
  return ensurePrivateFolder(folder) ? folder : std::string();
}

// Escaping keeps the name a single path component and keeps different names apart, since "%" is
// escaped itself: "a/b" becomes "a%2Fb". A leading dot is escaped too, so no name turns into a
// hidden file or "..".
std::string userRuntimeFile(const std::wstring& name, const char* suffix) {
  std::string file;
  for (unsigned char c : win::toUtf8(name)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
        (c == '.' && !file.empty())) {
      file.push_back(static_cast<char>(c));
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      file += escaped;
    }
  }
  return userRuntimeFolder() + "/" + file + suffix;
}

// Kept on the heap because the thread uses its address; it must outlive that thread.
struct HandOverServer::State {
  int listenFd = -1;
  int stopPipe[2] = {-1, -1};
  std::string path;
  Receiver receiver;
  std::thread thread;

  void serve() {
    for (;;) {
      // The pipe is there to wake this endless poll when stop() is called. Connections are
      // answered one at a time, so stop() waits for the one in progress.
      pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0) return;
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      answer(fd);
      ::close(fd);
    }
  }

  void answer(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    // Only processes of the same user are heard. A peer turned away here gets no reply byte, which
    // handOverArguments reports as Refused.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) return;
    uint32_t size = 0;
    // The size is checked before the buffer is allocated, so a peer cannot ask for more than 64
    // KiB.
    if (!readAll(fd, reinterpret_cast<char*>(&size), sizeof size, 2000) || size > kMaxMessage) return;
    std::string body(size, '\0');
    if (!readAll(fd, &body[0], size, 2000)) return;
    // The receiver runs on the server's thread. It must not call stop() or listen(), which would
    // make the thread join itself.
    const char reply = receiver(decode(body)) ? '1' : '0';
    writeAll(fd, &reply, 1);
  }
};

HandOverServer::HandOverServer() = default;

HandOverServer::~HandOverServer() { stop(); }

bool HandOverServer::listen(const std::wstring& name, Receiver receiver) {
  stop();
  sockaddr_un address{};
  if (!socketAddress(name, address)) return false;
  auto state = std::make_unique<State>();
  state->path = address.sun_path;
  state->receiver = std::move(receiver);
  state->listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (state->listenFd < 0) return false;
  // A socket left by an instance that did not end cleanly; only the holder
  // of the instance marker listens, so nobody else is using it.
  ::unlink(state->path.c_str());
  if (::bind(state->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(state->listenFd, 4) != 0 || ::pipe2(state->stopPipe, O_CLOEXEC) != 0) {
    ::close(state->listenFd);
    return false;
  }
  // Moving the unique_ptr does not move the State, so the pointer held by the thread remains
  // valid. The socket is already listening by now, so early clients queue until serve() runs.
  State* raw = state.get();
  state->thread = std::thread([raw] { raw->serve(); });
  state_ = std::move(state);
  return true;
}

// The order matters: the thread is woken and joined before the descriptors close, or it could poll
// numbers that have been closed and reused. Calling it again does nothing.
void HandOverServer::stop() {
  if (!state_) return;
  const char stopByte = 1;
  (void)::write(state_->stopPipe[1], &stopByte, 1);
  state_->thread.join();
  ::close(state_->listenFd);
  ::close(state_->stopPipe[0]);
  ::close(state_->stopPipe[1]);
  ::unlink(state_->path.c_str());
  state_.reset();
}

// NoListener means no connection was made, so the caller may assume nothing was delivered. Refused
// covers everything after that: a message over the limit, a failed send, no reply in time or a
// "no" from the receiver.
HandOverResult handOverArguments(const std::wstring& name, const std::vector<std::wstring>& arguments,
                                 DWORD timeoutMs) {
  sockaddr_un address{};
  if (!socketAddress(name, address)) return HandOverResult::NoListener;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return HandOverResult::NoListener;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return HandOverResult::NoListener;
  }
  const std::string message = encode(arguments);
  char reply = 0;
  // INFINITE turns into -1 here, which poll takes as no time limit.
  const bool answered = message.size() - sizeof(uint32_t) <= kMaxMessage && writeAll(fd, message.data(), message.size()) &&
                        readAll(fd, &reply, 1, static_cast<int>(timeoutMs));
  ::close(fd);
  return answered && reply == '1' ? HandOverResult::Accepted : HandOverResult::Refused;
}

}  // namespace win

// Returns a handle whether or not the marker was free; the caller learns which from GetLastError,
// where ERROR_ALREADY_EXISTS means another instance holds it.
HANDLE CreateUserMarkerW(LPCWSTR name) {
  const std::string path = win::markerPath(name);
  if (path.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // A holder that lets go removes the file; the file opened may then be one
  // no longer in the folder, so the lock is taken again on the new one.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    if (win::tryLock(fd)) {
      // A lock on a file already removed from the folder protects nothing: the next process would
      // create a new file and lock that, and both would believe they hold the marker.
      if (!win::sameFile(fd, path)) {
        ::close(fd);
        continue;
      }
      const std::string pid = std::to_string(::getpid()) + "\n";
      (void)::ftruncate(fd, 0);
      (void)::pwrite(fd, pid.data(), pid.size(), 0);
      SetLastError(ERROR_SUCCESS);
      return win::detail::insertHandle(std::make_shared<win::UserMarker>(fd, path, true));
    }
    // EAGAIN or EACCES means that someone else has the lock; errno is read before close can change
    // it.
    if (errno != EAGAIN && errno != EACCES) {
      ::close(fd);
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    HANDLE handle = win::detail::insertHandle(std::make_shared<win::UserMarker>(fd, path, false));
    SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
  }
  SetLastError(ERROR_ACCESS_DENIED);
  return nullptr;
}

// Only looks: it neither creates the file nor takes the lock, so the handle does not keep the
// marker alive once its holder ends.
HANDLE OpenUserMarkerW(LPCWSTR name) {
  const std::string path = win::markerPath(name);
  const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (!win::isLockedElsewhere(fd)) {
    // Nobody holds it: a file left by a process that did not end cleanly,
    // which the next creator takes over.
    ::close(fd);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return win::detail::insertHandle(std::make_shared<win::UserMarker>(fd, path, false));
}

HANDLE WatchUserMarkerW(LPCWSTR name) {
  const std::string path = win::markerPath(name);
  const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  // A marker that nobody holds is reported as not found, so the caller need not wait. Otherwise
  // the descriptor passes to MarkerWatch, which closes it.
  if (fd < 0 || !win::isLockedElsewhere(fd)) {
    if (fd >= 0) ::close(fd);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return win::detail::insertHandle(std::make_shared<win::MarkerWatch>(fd));
}
