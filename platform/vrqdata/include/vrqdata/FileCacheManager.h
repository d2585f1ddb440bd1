#pragma once
// Files fetched from the service (pictures, skins, dictionaries) kept in the
// current profile's cache folder under a name made from their address.

#include <mutex>
#include <string>

namespace VRQ {
class IAuthenticator;
namespace Data {

class FileCacheManager {
 public:
  static FileCacheManager& instance();

  // The folder; the current profile's cache folder by default.
  void setCacheFolder(const std::wstring& folder);
  // The cached file of `url`; empty when it is not cached.
  std::wstring getCachedFile(const std::wstring& url) const;
  // Stores the bytes fetched from `url`; the cached file's path, or empty.
  std::wstring cacheFile(const std::wstring& url, const std::string& bytes);
  void removeCachedFile(const std::wstring& url);

  void setAuthenticator(IAuthenticator* authenticator);
  IAuthenticator* getAuthenticator() const;
  void exitInstance();

 private:
  std::string pathFor(const std::wstring& url) const;

  mutable std::mutex mutex_;
  std::wstring folder_;
  IAuthenticator* authenticator_ = nullptr;
};

}  // namespace Data
}  // namespace VRQ
