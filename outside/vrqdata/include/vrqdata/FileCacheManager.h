#pragma once
// Files fetched from the service (pictures, skins, dictionaries) kept in the
// current profile's cache folder ("FileCache" inside it) under a name made
// from a hash of their key: nothing that came from outside becomes part of a
// path. Only http and https are fetched, and a file may not pass
// kMaxFileBytes. The service's own files (its pictures of users) come from
// the source set by setServedFiles instead of the network.
//
// loadFile fetches in the background and tells every registered
// IFileCacheUpdatedHandler on the main action queue, always after loadFile
// has returned. Cached files are deleted through deleteCachedFile only, which
// refuses any path outside the cache folder.

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "Misc/HandlerList.h"

namespace VRQ {
class IAuthenticator;
namespace Data {

class FileCacheManager {
 public:
  class IFileCacheUpdatedHandler {
   public:
    virtual ~IFileCacheUpdatedHandler() = default;
    // The file of `key` is now at `localPath` (on the main action queue).
    virtual void onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) = 0;
  };

  static constexpr long long kMaxFileBytes = 4LL * 1024 * 1024;
  // A fetch that has not ended after this long is given up.
  static constexpr long kFetchTimeoutMs = 60000;

  static FileCacheManager& instance();

  // The folder; the current profile's cache folder by default.
  void setCacheFolder(const std::wstring& folder);
  // The cached file of `url`; empty when it is not cached.
  std::wstring getCachedFile(const std::wstring& url) const;
  // Stores the bytes fetched from `url`; the cached file's path, or empty.
  std::wstring cacheFile(const std::wstring& url, const std::string& bytes);
  void removeCachedFile(const std::wstring& url);

  // Fetches `url` for `key` in the background. A key already fetched from
  // the same address in this run is reported again from the cache; a key
  // being fetched is not fetched twice. Another scheme is refused (logged).
  void loadFile(const std::wstring& key, const std::wstring& url);
  // Deletes a file the cache reported; false, and nothing deleted, for a
  // path outside the cache folder.
  bool deleteCachedFile(const std::wstring& localPath);

  // Files the service itself serves: the source answers true with the
  // bytes for an address of its own, false for any other. Such an address
  // is read from it rather than fetched; the rest holds alike (the size
  // limit, the hashed name, the delivery on the main queue after loadFile
  // has returned). Null: none.
  using ServedFiles = std::function<bool(const std::wstring& url, std::string& bytes)>;
  void setServedFiles(ServedFiles source);

  void setAuthenticator(IAuthenticator* authenticator);
  IAuthenticator* getAuthenticator() const;
  // No new fetches; running ones report nothing more.
  void exitInstance();

  HandlerList<IFileCacheUpdatedHandler> fileCacheUpdatedHandlers_;

 private:
  class Transfers;
  friend class Transfers;

  std::string folderPath() const;
  // The file of `name` (a key or an address); `address` gives the extension.
  std::string pathFor(const std::wstring& name, const std::wstring& address) const;
  void fetched(const std::wstring& key, const std::wstring& url, const std::wstring& partPath, bool done);
  static void deliver(const std::wstring& key, const std::wstring& localPath);

  mutable std::mutex mutex_;
  std::wstring folder_;
  IAuthenticator* authenticator_ = nullptr;
  ServedFiles served_;
  bool exiting_ = false;
  std::map<std::wstring, std::wstring> fetching_;  // key -> address
  std::map<std::wstring, std::wstring> fetched_;   // key -> address, this run
};

}  // namespace Data
}  // namespace VRQ
