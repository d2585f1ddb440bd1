// The background download of a spell-check dictionary: its two files come
// as two transfers; when both have ended the pair is checked and installed.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <hunspell/hunspell.hxx>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/UrlFileTransfer.h"
#include "vrqdata/SpellCheckManager.h"

namespace fs = std::filesystem;

namespace VRQ {
namespace Data {

class SpellCheckManager::Download : public IUrlFileTransferManager {
 public:
  Download(SpellCheckManager& owner, std::wstring name, std::string folder, IAuthenticator* authenticator,
           ServedFiles served)
      : owner_(owner),
        name_(std::move(name)),
        folder_(std::move(folder)),
        authenticator_(authenticator),
        served_(std::move(served)) {}
  ~Download() override = default;

  bool start(const std::wstring& baseUrl) {
    const std::string base = folder_ + "/" + toCurrentCodePage(name_);
    for (int i = 0; i < 2; ++i) {
      const std::wstring extension = i == 0 ? L".dic" : L".aff";
      const std::string part = base + toCurrentCodePage(extension) + ".part";
      std::string bytes;
      if (served_ && served_(baseUrl + extension, bytes)) {
        // The service's own file: no transfer.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        onFileTransferComplete(extension, baseUrl + extension, fromCurrentCodePage(part),
                               out ? UrlFileTransfer::StatusDone : UrlFileTransfer::StatusNotDone, nullptr);
        continue;
      }
      FileTransferID* id =
          UrlFileTransfer::create(extension, baseUrl + extension, fromCurrentCodePage(part), 120000, false, this);
      if (id == nullptr) {
        // The first transfer may already run: count this one as failed.
        onFileTransferComplete(extension, baseUrl + extension, fromCurrentCodePage(part),
                               UrlFileTransfer::StatusNotDone, nullptr);
        if (i == 0) return false;
      }
    }
    return true;
  }

  void onFileTransferComplete(const std::wstring& key, const std::wstring&, const std::wstring& localPath, int status,
                              FileTransferID*) override {
    (key == L".dic" ? dicDone_ : affDone_) = status == UrlFileTransfer::StatusDone;
    if (key == L".dic") dicPart_ = toCurrentCodePage(localPath);
    if (key != L".dic") affPart_ = toCurrentCodePage(localPath);
    if (++ended_ == 2) owner_.downloadFinished(this, install());
  }

  bool isShuttingDown() override { return false; }
  IAuthenticator* getAuthenticator() override { return authenticator_; }

 private:
  DictionaryErrorCode install() {
    DictionaryErrorCode code = Success;
    const std::string base = folder_ + "/" + toCurrentCodePage(name_);
    std::error_code error;
    if (!dicDone_ && !affDone_) {
      code = DownloadFailure;
    } else if (!dicDone_ || !affDone_) {
      code = DownloadIncomplete;
    } else if (fs::exists(base + ".dic")) {
      code = DuplicateFile;
    } else {
      std::ifstream in(dicPart_);
      std::string first;
      long count = -1;
      if (!std::getline(in, first) || !stringToLong(trim(fromUtf8(first)), &count) || count < 0) code = InvalidFile;
    }
    if (code == Success) {
      fs::rename(affPart_, base + ".aff", error);
      if (!error) fs::rename(dicPart_, base + ".dic", error);
      if (error) code = GeneralFailure;
    }
    for (const std::string& part : {dicPart_, affPart_}) {
      if (!part.empty()) fs::remove(part, error);
    }
    return code;
  }

  SpellCheckManager& owner_;
  std::wstring name_;
  std::string folder_;
  IAuthenticator* authenticator_;
  ServedFiles served_;
  std::atomic<int> ended_{0};
  bool dicDone_ = false;
  bool affDone_ = false;
  std::string dicPart_;
  std::string affPart_;
};

SpellCheckManager::SpellCheckManager() = default;

SpellCheckManager::~SpellCheckManager() {
  // Transfers still running call their download back: wait for them (each
  // is bounded by its time-out).
  std::unique_lock<std::mutex> lock(mutex_);
  downloadsEnded_.wait(lock, [this] { return pendingDownloads_ == 0; });
}

bool SpellCheckManager::downloadDictionary(const std::wstring& name, const std::wstring& baseUrl) {
  std::string folder;
  Download* download = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos || name.find(L"..") != std::wstring::npos) {
      return false;
    }
    // Only the web: a dictionary URL comes from outside.
    if (findIgnoreCase(baseUrl, L"http://") != 0 && findIgnoreCase(baseUrl, L"https://") != 0) return false;
    folder = toCurrentCodePage(folders().front());
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;
    downloads_.push_back(std::make_unique<Download>(*this, name, folder, authenticator_, served_));
    download = downloads_.back().get();
    ++pendingDownloads_;
  }
  if (!download->start(baseUrl)) {
    VRQ_TRACE_ERROR("Cannot start the download of dictionary " << name);
    return false;
  }
  return true;
}

void SpellCheckManager::downloadFinished(Download* /*download*/, DictionaryErrorCode code) {
  // The download object stays until the manager goes: its transfers may
  // still be returning from this call.
  reportDownload(code);
  // Notified under the lock: the destructor may run the moment it sees no
  // download pending, and it must not destroy the condition while this
  // thread still uses it.
  std::lock_guard<std::mutex> lock(mutex_);
  --pendingDownloads_;
  downloadsEnded_.notify_all();
}

int SpellCheckManager::getPendingDownloads() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pendingDownloads_;
}

void SpellCheckManager::setServedFiles(ServedFiles source) {
  std::lock_guard<std::mutex> lock(mutex_);
  served_ = std::move(source);
}

void SpellCheckManager::setAuthenticator(IAuthenticator* authenticator) {
  std::lock_guard<std::mutex> lock(mutex_);
  authenticator_ = authenticator;
}

}  // namespace Data
}  // namespace VRQ
