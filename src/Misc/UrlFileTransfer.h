#pragma once
// Copies what a URL names into a local file on a thread of its own and
// tells the outcome to a manager: http and https are fetched with one GET,
// a file URL is copied (only for callers that ask for local files on
// purpose). The transfer counts its references and frees itself when both
// its creator and its thread have let go.

#include <kernel/base.h>

#include <atomic>
#include <chrono>
#include <string>

namespace VRQ {

class IAuthenticator;

namespace Data {

class UrlFileTransfer;

struct FileTransferID {
  UrlFileTransfer* transfer;
};

class IUrlFileTransferManager {
 public:
  // Once per transfer, on the transfer's thread; the id is freed after.
  virtual void onFileTransferComplete(const std::wstring& key, const std::wstring& fileURL,
                                      const std::wstring& localPath, int status, FileTransferID* id) = 0;
  virtual bool isShuttingDown() = 0;
  // Asked before connecting; null when nobody decides on security prompts.
  virtual IAuthenticator* getAuthenticator() = 0;

 protected:
  virtual ~IUrlFileTransferManager() = default;
};

class UrlFileTransfer final {
 public:
  // The statuses a manager receives.
  enum { StatusDone = 2, StatusStopped = 3, StatusNotDone = 5 };

  // `timeout` in milliseconds bounds the whole transfer (0: none).
  // `allowFileUrl` lets a file URL copy a local file: only for callers that
  // name a local file themselves, never for URLs that came from outside.
  // `maxBytes` above 0 fails a download that would grow past it (nothing
  // of it is kept). Null when the transfer could not be set up.
  static FileTransferID* create(const std::wstring& key, const std::wstring& fileURL, const std::wstring& localPath,
                                long timeout, bool useCache, IUrlFileTransferManager* manager,
                                bool allowFileUrl = false, long long maxBytes = 0);
  // Asks a download to stop after the block it is reading; null is ignored.
  static void stopTransfer(FileTransferID* id);

  virtual long Release();
  DWORD getInternetOptionSecurityFlags();

 private:
  UrlFileTransfer(const std::wstring& key, const std::wstring& fileURL, const std::wstring& localPath, long timeout,
                  bool useCache, FileTransferID* id, IUrlFileTransferManager* manager, bool allowFileUrl,
                  long long maxBytes);
  ~UrlFileTransfer();
  UrlFileTransfer(const UrlFileTransfer&) = delete;
  UrlFileTransfer& operator=(const UrlFileTransfer&) = delete;

  void startTransfer();
  void startLocalTransfer();
  void performWinInetTranfser(int file);
  void transferComplete(int status);
  // Takes the lock all transfers share; false when the deadline passes or a
  // stop is asked first.
  bool lockTransfers();
  IAuthenticator* authenticator();
  // Milliseconds left before the deadline (at least 1), or INFINITE-like
  // 0xFFFFFFFF without one; false once it has passed.
  bool timeLeft(DWORD& milliseconds) const;

  IUrlFileTransferManager* manager_;
  std::wstring key_;
  std::wstring fileURL_;
  std::wstring localPath_;
  bool useCache_;
  std::atomic<int> status_;
  std::atomic<long> refCount_;
  FileTransferID* id_;
  bool allowFileUrl_;
  long long maxBytes_;
  bool hasDeadline_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace Data
}  // namespace VRQ
