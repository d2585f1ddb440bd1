#include "Misc/UrlFileTransfer.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#include <windows.h>
#include <wininet.h>

#include <condition_variable>
#include <mutex>
#include <new>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/IAuthenticator.h"
#include "Misc/StringUtils.h"
#include "Misc/ThreadUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Data {

namespace {

const DWORD kBlockSize = 16385;
const wchar_t kAgent[] = L"Quenby ";

// One lock for all transfers, from connecting to the end of sending; it is
// let go while a user decides on a security prompt. A transfer waiting for
// it gives up at its deadline or when it is asked to stop.
class TransferLock {
 public:
  // False when `stopped` turned true or the deadline (if any) passed first.
  template <typename Stopped>
  bool acquire(const Stopped& stopped, bool hasDeadline, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (stopped()) return false;
      if (!busy_) break;
      if (!hasDeadline) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && busy_) {
        return false;
      }
    }
    busy_ = true;
    return true;
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
    }
    changed_.notify_all();
  }
  // Lets waiters look at their stop requests again.
  void wake() {
    { std::lock_guard<std::mutex> lock(mutex_); }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool busy_ = false;
};

TransferLock& transferLock() {
  static TransferLock* lock = new TransferLock;  // transfer threads may outlive static destruction
  return *lock;
}

// Holds the transfer lock while it owns it.
class TransferLockHolder {
 public:
  ~TransferLockHolder() { unlock(); }
  bool owns() const { return owns_; }
  void take() { owns_ = true; }
  void unlock() {
    if (owns_) transferLock().release();
    owns_ = false;
  }

 private:
  bool owns_ = false;
};

bool isSecurityError(DWORD error) {
  switch (error) {
    case ERROR_INTERNET_INCORRECT_PASSWORD:
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR:
    case ERROR_INTERNET_MIXED_SECURITY:
    case ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED:
    case ERROR_INTERNET_INVALID_CA:
    case ERROR_INTERNET_SEC_CERT_REV_FAILED:
      return true;
    default:
      return false;
  }
}

std::wstring responseInfo() {
  DWORD error = 0;
  DWORD length = 0;
  InternetGetLastResponseInfoW(&error, nullptr, &length);
  if (length <= 1) return std::wstring();
  std::vector<wchar_t> text(length + 1, L'\0');
  if (!InternetGetLastResponseInfoW(&error, text.data(), &length)) return std::wstring();
  return std::wstring(text.data());
}

class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET h = nullptr) : h_(h) {}
  ~InternetHandle() {
    if (h_ != nullptr) InternetCloseHandle(h_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  HINTERNET get() const { return h_; }

 private:
  HINTERNET h_;
};

bool writeAll(int file, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(file, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void setTimeouts(HINTERNET handle, DWORD milliseconds) {
  if (handle == nullptr || milliseconds == 0xFFFFFFFFu) return;
  InternetSetOptionW(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &milliseconds, sizeof milliseconds);
  InternetSetOptionW(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &milliseconds, sizeof milliseconds);
  InternetSetOptionW(handle, INTERNET_OPTION_SEND_TIMEOUT, &milliseconds, sizeof milliseconds);
}

}  // namespace

FileTransferID* UrlFileTransfer::create(const std::wstring& key, const std::wstring& fileURL,
                                        const std::wstring& localPath, long timeout, bool useCache,
                                        IUrlFileTransferManager* manager, bool allowFileUrl, long long maxBytes) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "manager=" << static_cast<const void*>(manager) << " key=" << key
                                        << " fileURL=" << urlWithoutCredentials(fileURL) << " timeout=" << timeout
                                        << " localPath=" << localPath);
  FileTransferID* id = nullptr;
  try {
    id = new FileTransferID{nullptr};
    UrlFileTransfer* transfer =
        new UrlFileTransfer(key, fileURL, localPath, timeout, useCache, id, manager, allowFileUrl, maxBytes);
    // The transfer may already have completed and freed the id by now; a
    // caller that keeps the id holds its own lock across this call.
    transfer->Release();
    return id;
  } catch (const std::bad_alloc&) {
    delete id;
    return nullptr;
  }
}

void UrlFileTransfer::stopTransfer(FileTransferID* id) {
  VRQ_TRACE_FUNCTION();
  if (id == nullptr) return;
  id->transfer->status_ = StatusStopped;
  transferLock().wake();
}

bool UrlFileTransfer::lockTransfers() {
  return transferLock().acquire([this] { return status_ == StatusStopped; }, hasDeadline_, deadline_);
}

UrlFileTransfer::UrlFileTransfer(const std::wstring& key, const std::wstring& fileURL, const std::wstring& localPath,
                                 long timeout, bool useCache, FileTransferID* id, IUrlFileTransferManager* manager,
                                 bool allowFileUrl, long long maxBytes)
    : manager_(manager),
      key_(key),
      fileURL_(fileURL),
      localPath_(localPath),
      useCache_(useCache),
      status_(StatusNotDone),
      refCount_(2),
      id_(id),
      allowFileUrl_(allowFileUrl),
      maxBytes_(maxBytes),
      hasDeadline_(timeout > 0),
      deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout > 0 ? timeout : 0)) {
  VRQ_TRACE_FUNCTION();
  id_->transfer = this;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "UrlFileTransfer downloading: " << urlWithoutCredentials(fileURL_)
                                                                  << " to:" << localPath_ << " timeout=" << timeout
                                                                  << " useCache=" << useCache_);
  if (UrlIsW(fileURL_.c_str(), URLIS_FILEURL))
    createThread(makeFunctor(this, &UrlFileTransfer::startLocalTransfer), "VRQ::UrlFileTransfer");
  else
    createThread(makeFunctor(this, &UrlFileTransfer::startTransfer), "VRQ::UrlFileTransfer");
  VRQ_ASSERT(refCount_ > 0);
}

UrlFileTransfer::~UrlFileTransfer() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(id_ == 0, "id=" << static_cast<const void*>(id_));
}

long UrlFileTransfer::Release() {
  VRQ_TRACE_FUNCTION();
  const long refCount = --refCount_;
  VRQ_ASSERT(refCount >= 0);
  if (refCount == 0) delete this;
  return refCount;
}

IAuthenticator* UrlFileTransfer::authenticator() {
  return manager_ != nullptr ? manager_->getAuthenticator() : nullptr;
}

DWORD UrlFileTransfer::getInternetOptionSecurityFlags() {
  VRQ_TRACE_FUNCTION();
  IAuthenticator* auth = authenticator();
  return auth != nullptr ? auth->getInternetOptionSecurityFlags() : 0;
}

bool UrlFileTransfer::timeLeft(DWORD& milliseconds) const {
  milliseconds = 0xFFFFFFFFu;
  if (!hasDeadline_) return true;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
  if (left <= 0) return false;
  milliseconds = static_cast<DWORD>(std::min<long long>(left, 0xFFFFFFF0ll));
  return true;
}

void UrlFileTransfer::startTransfer() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Enter UrlFileTransfer::startTransfer()");
  // status_ starts as StatusNotDone; a stop asked before this thread ran stays.
  const std::string path = toCurrentCodePage(localPath_);
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) {
    VRQ_TRACE_ERROR("File creation failed with error " << errno);
  } else {
    const DWORD flags = getInternetOptionSecurityFlags();
    performWinInetTranfser(file);
    if (status_ == StatusNotDone && getInternetOptionSecurityFlags() != flags) {
      useCache_ = false;
      // The second attempt starts the file over, so nothing of the first
      // one is left in front of it.
      if (::ftruncate(file, 0) == 0 && ::lseek(file, 0, SEEK_SET) == 0)
        performWinInetTranfser(file);
      else
        VRQ_TRACE_ERROR("Could not write to file, failed with error " << errno);
    }
    if (::close(file) != 0 && status_ == StatusDone) {
      VRQ_TRACE_ERROR("Could not write to file, failed with error " << errno);
      status_ = StatusNotDone;
    }
    // A failed download leaves nothing that could pass for the file; a
    // stopped one keeps what had arrived.
    if (status_ == StatusNotDone) ::unlink(path.c_str());
  }
  transferComplete(status_);
  Release();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Exit UrlFileTransfer::startTransfer()");
}

void UrlFileTransfer::performWinInetTranfser(int file) {
  VRQ_TRACE_FUNCTION();
  const std::wstring url = urlWithoutCredentials(fileURL_);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength =
      parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  std::wstring host;
  std::wstring object;
  if (InternetCrackUrlW(fileURL_.c_str(), 0, 0, &parts)) {
    if (parts.dwHostNameLength > 0) host.assign(parts.lpszHostName, parts.dwHostNameLength);
    if (parts.lpszUrlPath != nullptr) object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  }

  InternetHandle internet(InternetOpenW(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (internet.get() == nullptr) {
    const DWORD error = GetLastError();
    VRQ_TRACE_ERROR("Could not open internet connection, failed with error " << error);
    if (error == ERROR_INTERNET_EXTENDED_ERROR) {
      const std::wstring info = responseInfo();
      if (!info.empty()) VRQ_TRACE_ERROR("InternetConnect - Internet Response Info '" << info << "'");
    }
    return;
  }

  TransferLockHolder lock;
  if (!lockTransfers()) {
    if (status_ != StatusStopped) VRQ_TRACE_ERROR("GET " << url << " timed out");
    return;
  }
  lock.take();
  DWORD left = 0;
  timeLeft(left);
  setTimeouts(internet.get(), left);
  InternetHandle connect(
      InternetConnectW(internet.get(), host.c_str(), parts.nPort, L"", L"", INTERNET_SERVICE_HTTP, 0, 0));
  if (connect.get() == nullptr) VRQ_TRACE_ERROR("InternetConnect failed with error " << GetLastError());
  DWORD requestFlags = 0;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS)
    requestFlags |= INTERNET_FLAG_SECURE | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_CACHE_WRITE;
  if (!useCache_) requestFlags |= INTERNET_FLAG_RELOAD;
  InternetHandle request(
      HttpOpenRequestW(connect.get(), L"GET", object.c_str(), L"HTTP/1.0", L"", nullptr, requestFlags, 0));
  if (request.get() == nullptr) VRQ_TRACE_ERROR("HttpOpenRequest failed with error " << GetLastError());

  if (IAuthenticator* auth = authenticator()) {
    const DWORD extra = auth->getInternetOptionSecurityFlags();
    DWORD flags = 0;
    DWORD size = sizeof flags;
    if (extra != 0 && InternetQueryOptionW(request.get(), INTERNET_OPTION_SECURITY_FLAGS, &flags, &size)) {
      flags |= extra;
      InternetSetOptionW(request.get(), INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof flags);
    }
  }

  bool retryOnNotFound = true;
  bool failed = false;
  for (;;) {
    DWORD statusCode = 200;
    if (!timeLeft(left)) {
      VRQ_TRACE_ERROR("GET " << url << " timed out");
      failed = true;
      break;
    }
    setTimeouts(request.get(), left);
    if (HttpSendRequestW(request.get(), nullptr, 0, nullptr, 0)) {
      DWORD size = sizeof statusCode;
      if (HttpQueryInfoW(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &statusCode, &size, nullptr) &&
          statusCode == 200)
        break;
    }
    DWORD error = GetLastError();
    if (isSecurityError(error)) {
      HANDLE decided = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      if (decided == nullptr) VRQ_TRACE_ERROR("Error creating event, failed with error " << GetLastError());
      WinInetAuthenticationEvent record{request.get(), decided, error};
      IAuthenticator* auth = authenticator();
      if (auth != nullptr) {
        // Other transfers go on while the user decides.
        lock.unlock();
        auth->authenticate(&record);
        WaitForSingleObject(decided, INFINITE);
        if (!lockTransfers()) {
          failed = true;
          if (status_ != StatusStopped) VRQ_TRACE_ERROR("GET " << url << " timed out");
        } else {
          lock.take();
        }
        if (record.error == ERROR_CANCELLED) {
          failed = true;
          error = 1;
        }
      } else {
        failed = true;
        VRQ_TRACE_ERROR("GET " << url << " failed with error " << error);
      }
      CloseHandle(decided);
    } else if (error == 0) {
    } else if (error == ERROR_FILE_NOT_FOUND && retryOnNotFound) {
      retryOnNotFound = false;
    } else {
      VRQ_TRACE_ERROR("HttpSendRequest for \"" << url << "\" failed with error " << error);
      failed = true;
    }
    if (statusCode != 200) {
      VRQ_TRACE_ERROR("GET request for \"" << url << "\" failed with result " << statusCode);
      failed = true;
    }
    if (error == 0 || failed) break;
  }
  lock.unlock();
  if (failed) return;

  std::vector<char> buffer(kBlockSize, '\0');
  bool written = false;
  long long total = 0;
  for (;;) {
    if (!timeLeft(left)) {
      VRQ_TRACE_ERROR("GET " << url << " timed out");
      written = false;
      break;
    }
    setTimeouts(request.get(), left);
    SetLastError(0);
    DWORD got = 0;
    if (!InternetReadFile(request.get(), buffer.data(), kBlockSize, &got)) {
      written = false;
      VRQ_TRACE_ERROR("Could not read from the Internet, failed with error " << GetLastError());
      const std::wstring info = responseInfo();
      if (!info.empty()) VRQ_TRACE_ERROR("InternetReadFile - Internet Response Info '" << info << "'");
      break;
    }
    if (got == 0) break;
    total += got;
    if (maxBytes_ > 0 && total > maxBytes_) {
      VRQ_TRACE_ERROR("GET " << url << " is larger than " << maxBytes_ << " bytes");
      written = false;
      break;
    }
    written = writeAll(file, buffer.data(), got);
    if (!written) {
      // A block that did not reach the file spoils the whole copy.
      VRQ_TRACE_ERROR("Could not write to file, failed with error " << errno);
      break;
    }
    if (status_ == StatusStopped) break;
  }
  if (written && status_ != StatusStopped) status_ = StatusDone;
}

void UrlFileTransfer::startLocalTransfer() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Enter UrlFileTransfer::startLocalTransfer()");
  status_ = StatusNotDone;
  std::wstring path;
  if (!allowFileUrl_) {
    // URLs from other users must not read this machine's files.
    VRQ_TRACE_ERROR("Refusing to copy a local file for this transfer: " << urlWithoutCredentials(fileURL_));
  } else if (!createPathFromUrl(fileURL_, path)) {
    VRQ_TRACE_ERROR("Could not create path from URL: " << urlWithoutCredentials(fileURL_));
  } else if (copyFileSH(path, localPath_) != 0) {
    VRQ_TRACE_ERROR("Could not copy '" << path << "' to '" << localPath_ << "'");
  } else {
    status_ = StatusDone;
  }
  transferComplete(status_);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Exit UrlFileTransfer::startLocalTransfer()");
  Release();
}

void UrlFileTransfer::transferComplete(int status) {
  VRQ_TRACE_FUNCTION();
  if (manager_ != nullptr) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "UrlFileTransfer complete of:" << urlWithoutCredentials(fileURL_) << " to "
                                                                   << localPath_ << " status=" << status);
    manager_->onFileTransferComplete(key_, fileURL_, localPath_, status, id_);
  }
  delete id_;
  id_ = nullptr;
}

}  // namespace Data
}  // namespace VRQ
