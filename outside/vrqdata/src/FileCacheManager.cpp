/*
 * Keeps files on disk under hashed names and fetches missing ones over http or https. loadFile
 * takes the bytes from the served source or starts a download; either way they go to a ".part"
 * file, and fetched renames it into place and queues deliver on the main action queue. One mutex
 * guards the folder, the two maps, the source, the authenticator and the exit flag. The served
 * source, the transfers and the update handlers are called without it.
 */
#include "vrqdata/FileCacheManager.h"
#include "Misc/Runtime.h"

#include <openssl/sha.h>

#include <cstdio>
#include <cwctype>
#include <filesystem>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/UrlFileTransfer.h"
#include "WholeFile.h"
#include "vrqmisc/ProfilesManager.h"

namespace fs = std::filesystem;

namespace VRQ {
namespace Data {
namespace {

bool isFetchedScheme(const std::wstring& url) {
  // Eight characters are enough for the longer prefix. A shorter address just compares unequal.
  std::wstring lower = url.substr(0, 8);
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  return lower.compare(0, 7, L"http://") == 0 || lower.compare(0, 8, L"https://") == 0;
}

}  // namespace

// The transfers' manager: their ends come on their own threads.
class FileCacheManager::Transfers : public IUrlFileTransferManager {
 public:
  void onFileTransferComplete(const std::wstring& key, const std::wstring& url, const std::wstring& localPath,
                              int status, FileTransferID*) override {
    FileCacheManager::instance().fetched(key, url, localPath, status == UrlFileTransfer::StatusDone);
  }
  // This and getAuthenticator take the cache's mutex, so they must not be reached from code that
  // already holds it.
  bool isShuttingDown() override {
    FileCacheManager& cache = FileCacheManager::instance();
    std::lock_guard<std::mutex> lock(cache.mutex_);
    return cache.exiting_;
  }
  IAuthenticator* getAuthenticator() override { return FileCacheManager::instance().getAuthenticator(); }
};

FileCacheManager& FileCacheManager::instance() {
  return VRQ::Misc::Runtime::current().object<FileCacheManager>([] { return new FileCacheManager; });
}

void FileCacheManager::setCacheFolder(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  folder_ = folder;
  // The record of fetched files belongs to the old folder; without it, the next loadFile for a key
  // fetches into the new one.
  fetched_.clear();
}

// Reads folder_ without locking, so the caller holds mutex_. An empty result means there is no
// place to cache, and pathFor passes that on as an empty path.
std::string FileCacheManager::folderPath() const {
  const std::wstring folder = folder_.empty() ? ProfilesManager::instance().getCurrentProfileCachePath() : folder_;
  if (folder.empty()) return std::string();
  return toCurrentCodePage(folder) + "/FileCache";
}

// The name never becomes part of a path: its hash names the file.
std::string FileCacheManager::pathFor(const std::wstring& name, const std::wstring& address) const {
  const std::string folder = folderPath();
  if (folder.empty()) return std::string();
  // Hashing the UTF-8 form keeps the file name independent of the current code page.
  const std::string utf8 = toCodePage(name, 65001);
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), digest);
  std::string file;
  for (unsigned char byte : digest) file += toHexString(static_cast<unsigned int>(byte), 2);
  const std::string where = toCodePage(address, 65001);
  // The query and fragment are cut off first: an address ending in "a.png?v=1.2" gives ".png" and
  // not ".2".
  std::string extension = fs::path(where.substr(0, where.find_first_of("?#"))).extension().string();
  // The limit counts the dot, so ".jpeg" passes. An extension with capitals, such as ".PNG", is
  // dropped and the file is stored without one.
  if (extension.size() > 8 ||
      extension.find_first_not_of(".abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos) {
    extension.clear();
  }
  return folder + "/" + file + extension;
}

// The address serves as the name here, while loadFile names its file by the key. A loaded file is
// found this way only if its key was the address itself.
std::wstring FileCacheManager::getCachedFile(const std::wstring& url) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string path = pathFor(url, url);
  return !path.empty() && fs::exists(path) ? fromCurrentCodePage(path) : std::wstring();
}

std::wstring FileCacheManager::cacheFile(const std::wstring& url, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string path = pathFor(url, url);
  if (path.empty() || bytes.size() > static_cast<std::size_t>(kMaxFileBytes)) return std::wstring();
  std::error_code error;
  // The error is not looked at because a missing folder makes the write below fail, which gives
  // the empty result.
  fs::create_directories(fs::path(path).parent_path(), error);
  return writeFileWhole(path, bytes) ? fromCurrentCodePage(path) : std::wstring();
}

void FileCacheManager::removeCachedFile(const std::wstring& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string path = pathFor(url, url);
  if (!path.empty()) std::remove(path.c_str());
}

void FileCacheManager::loadFile(const std::wstring& key, const std::wstring& url) {
  if (!isFetchedScheme(url)) {
    VRQ_TRACE_ERROR("File cache: refused to fetch " << urlWithoutCredentials(url) << " for " << key << ": only http and https are fetched");
    return;
  }
  std::string path;
  ServedFiles served;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (exiting_) return;
    path = pathFor(key, url);
    if (path.empty()) {
      VRQ_TRACE_ERROR("File cache: no cache folder for " << key);
      return;
    }
    auto running = fetching_.find(key);
    // A repeated request joins the fetch that is already running. The same key with another
    // address goes on and takes over the entry in fetching_.
    if (running != fetching_.end() && running->second == url) return;
    auto done = fetched_.find(key);
    // The file must still exist, since it may have been removed after it was fetched. The answer
    // goes through the queue, so handlers are not called from inside loadFile.
    if (done != fetched_.end() && done->second == url && fs::exists(path)) {
      const std::wstring localPath = fromCurrentCodePage(path);
      ActionQueue* queue = getMainActionQueue();
      if (queue != nullptr) queue->push_back(makeFunctor([key, localPath] { deliver(key, localPath); }));
      return;
    }
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    fetching_[key] = url;
    // A copy is taken so that the source can be called after the lock is released and may itself
    // use the cache.
    served = served_;
  }
  const std::wstring part = fromCurrentCodePage(path + ".part");
  std::string bytes;
  // A source that returns false does not know the address, and the request falls through to a
  // download.
  if (served && served(url, bytes)) {
    const bool whole = bytes.size() <= static_cast<std::size_t>(kMaxFileBytes) &&
                       writeFileWhole(toCurrentCodePage(part), bytes);
    if (!whole) VRQ_TRACE_ERROR("File cache: " << urlWithoutCredentials(url) << " of the service is too large or cannot be stored");
    // Failure is reported through fetched as well, because that clears the entry in fetching_; if
    // it stayed, later requests for this key and address would be taken as still running.
    fetched(key, url, part, whole);
    return;
  }
  // Created once and never destroyed, so a transfer that ends late still has its manager.
  static Transfers* const transfers = new Transfers;
  // The download goes to a file of its own; the cached file is replaced only
  // by a whole one.
  if (UrlFileTransfer::create(key, url, part, kFetchTimeoutMs, false, transfers, false, kMaxFileBytes) == nullptr) {
    // No transfer exists to report an end, so the request is closed here.
    fetched(key, url, part, false);
  }
}

void FileCacheManager::fetched(const std::wstring& key, const std::wstring& url, const std::wstring& partPath,
                               bool done) {
  const std::string part = toCurrentCodePage(partPath);
  std::string path;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto running = fetching_.find(key);
    // If the key was meanwhile asked for with another address, the entry belongs to that newer
    // fetch and stays.
    if (running != fetching_.end() && running->second == url) fetching_.erase(running);
    path = pathFor(key, url);
    // The path is worked out again, so a part file from before a change of folder no longer
    // matches and is discarded. The rename comes last, so a failed check leaves the cached file as
    // it was.
    if (done && !exiting_ && !path.empty() && part == path + ".part" && std::rename(part.c_str(), path.c_str()) == 0) {
      fetched_[key] = url;
    } else {
      done = false;
    }
  }
  if (!done) {
    std::remove(part.c_str());
    VRQ_TRACE_ERROR("File cache: could not fetch " << urlWithoutCredentials(url) << " for " << key);
    return;
  }
  ActionQueue* queue = getMainActionQueue();
  if (queue == nullptr) {
    // The file is already in place and recorded; only the report is lost, and a later loadFile can
    // deliver it.
    VRQ_TRACE_ERROR("File cache: no main queue to report " << key);
    return;
  }
  const std::wstring localPath = fromCurrentCodePage(path);
  queue->push_back(makeFunctor([key, localPath] { deliver(key, localPath); }));
}

void FileCacheManager::deliver(const std::wstring& key, const std::wstring& localPath) {
  instance().fileCacheUpdatedHandlers_.callHandlers(&IFileCacheUpdatedHandler::onCachedFileUpdated, key, localPath);
}

bool FileCacheManager::deleteCachedFile(const std::wstring& localPath) {
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    folder = folderPath();
  }
  std::error_code error;
  // Both paths are resolved before they are compared, so ".." parts and links cannot make an
  // outside file look like one of the folder.
  const fs::path file = fs::weakly_canonical(toCurrentCodePage(localPath), error);
  // Without a folder, or when the file's path cannot be resolved, this stays empty and the
  // deletion is refused.
  const fs::path inside = error || folder.empty() ? fs::path() : fs::weakly_canonical(folder, error);
  // Only a plain file directly in the cache folder: the cache makes no others.
  if (error || inside.empty() || file.parent_path() != inside || !fs::is_regular_file(fs::symlink_status(file))) {
    VRQ_TRACE_ERROR("File cache: refused to delete " << localPath << ": not a file of the cache");
    return false;
  }
  // Also false when the file disappeared after the check.
  return fs::remove(file, error) && !error;
}

void FileCacheManager::setServedFiles(ServedFiles source) {
  std::lock_guard<std::mutex> lock(mutex_);
  served_ = std::move(source);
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
  // From now on loadFile returns before it starts anything, and a download that still ends has its
  // part file deleted and is not reported.
  exiting_ = true;
}

}  // namespace Data
}  // namespace VRQ
