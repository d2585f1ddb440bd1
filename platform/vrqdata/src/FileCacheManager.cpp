#include "vrqdata/FileCacheManager.h"

#include <openssl/sha.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Misc/StringUtils.h"
#include "vrqmisc/ProfilesManager.h"

namespace fs = std::filesystem;

namespace VRQ {
namespace Data {

FileCacheManager& FileCacheManager::instance() {
  static FileCacheManager* const manager = new FileCacheManager;
  return *manager;
}

void FileCacheManager::setCacheFolder(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  folder_ = folder;
}

// The address never becomes part of a path: its hash names the file.
std::string FileCacheManager::pathFor(const std::wstring& url) const {
  const std::wstring folder = folder_.empty() ? ProfilesManager::instance().getCurrentProfileCachePath() : folder_;
  if (folder.empty()) return std::string();
  const std::string utf8 = toCodePage(url, 65001);
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), digest);
  std::string name;
  for (unsigned char byte : digest) name += toHexString(static_cast<unsigned int>(byte), 2);
  std::string extension = fs::path(utf8.substr(0, utf8.find_first_of("?#"))).extension().string();
  if (extension.size() > 8 ||
      extension.find_first_not_of(".abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos) {
    extension.clear();
  }
  return toCurrentCodePage(folder) + "/FileCache/" + name + extension;
}

std::wstring FileCacheManager::getCachedFile(const std::wstring& url) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string path = pathFor(url);
  return !path.empty() && fs::exists(path) ? fromCurrentCodePage(path) : std::wstring();
}

std::wstring FileCacheManager::cacheFile(const std::wstring& url, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string path = pathFor(url);
  if (path.empty()) return std::wstring();
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return std::wstring();
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return std::wstring();
  return fromCurrentCodePage(path);
}

void FileCacheManager::removeCachedFile(const std::wstring& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string path = pathFor(url);
  if (!path.empty()) std::remove(path.c_str());
}

void FileCacheManager::setAuthenticator(IAuthenticator* authenticator) {
  std::lock_guard<std::mutex> lock(mutex_);
  authenticator_ = authenticator;
}

IAuthenticator* FileCacheManager::getAuthenticator() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return authenticator_;
}

void FileCacheManager::exitInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  authenticator_ = nullptr;
}

}  // namespace Data
}  // namespace VRQ
