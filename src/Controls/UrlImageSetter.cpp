#include "Controls/UrlImageSetter.h"

#include <ace/Guard_T.h>
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Controls/SkinUrlImage.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

namespace {

typedef ACE_Guard<ACE_Thread_Mutex> Guard;

const int kHandOverPriority = 5;

std::atomic<unsigned int> s_fileCounter{0};

// A downloaded file that nobody will load any more.
void removeDownload(const std::wstring& localPath) {
  if (localPath.empty()) return;
  const std::string path = toCurrentCodePage(localPath);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    VRQ_TRACE_ERROR("Could not remove temporary file: " << localPath << " errno=" << errno);
}

// The process's download folder, gone with the process: by then the
// downloads loaded have been removed, and one still being transferred is
// of no use to anybody.
struct DownloadFolder {
  std::string path;
  ~DownloadFolder() {
    if (path.empty()) return;
    if (DIR* dir = ::opendir(path.c_str())) {
      while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, "sui", 3) == 0) ::unlink((path + "/" + entry->d_name).c_str());
      ::closedir(dir);
    }
    ::rmdir(path.c_str());
  }
};

}  // namespace

std::string UrlImageSetter::temporaryFolder() {
  // Other users share TMP: downloads go to a folder only we can enter, so
  // nobody can plant or read the file between the transfer and the load.
  static std::once_flag once;
  static DownloadFolder folder;
  std::call_once(once, [] {
    const char* tmp = std::getenv("TMP");
    if (tmp == nullptr || *tmp == '\0') tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quenby-sui-XXXXXX";
    if (::mkdtemp(&pattern[0]) != nullptr)
      folder.path = pattern;
    else
      VRQ_TRACE_ERROR("Could not create the download folder " << pattern << " errno=" << errno);
  });
  return folder.path;
}

std::wstring UrlImageSetter::makeTemporaryFile() {
  const std::string folder = temporaryFolder();
  if (folder.empty()) return std::wstring();
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "sui%08X", ++s_fileCounter);
  std::string name = folder + "/" + prefix + "XXXXXX";
  const int fd = ::mkstemp(&name[0]);
  if (fd < 0) return std::wstring();
  ::close(fd);
  return fromCurrentCodePage(name);
}

UrlImageSetter::UrlImageSetter(const std::wstring& url, SkinUrlImage* owner, ActionQueue* actionQueue,
                               IAuthenticator* authenticator)
    : owner_(owner), actionQueue_(actionQueue), transferId_(nullptr), cancelled_(false), authenticator_(authenticator) {
  VRQ_TRACE_FUNCTION();
  // The transfer's reference, given back here unless a transfer takes it.
  addRef();
  ScopedFunctor transferReference(makeFunctor(this, &UrlImageSetter::releaseTransferReference));

  const std::wstring localPath = makeTemporaryFile();
  if (localPath.empty()) {
    VRQ_TRACE_ERROR("Could not generate temporary name");
    return;
  }
  Data::FileTransferID* id = nullptr;
  {
    // Held while the id is stored, so that a transfer that ends at once
    // cannot report before it is known. Only the local copy is looked at
    // after: the transfer clears transferId_ as it reports, and an ended
    // transfer has already taken its reference.
    Guard guard(mutex_);
    id = transferId_ = Data::UrlFileTransfer::create(std::wstring(), url, localPath, 0, true, this);
  }
  if (id == nullptr) {
    VRQ_TRACE_ERROR("Could not create UrlFileTransfer");
    removeDownload(localPath);
    return;
  }
  transferReference.reset();
}

UrlImageSetter::~UrlImageSetter() { VRQ_TRACE_FUNCTION(); }

void UrlImageSetter::releaseTransferReference() { release(); }

void UrlImageSetter::cancel() {
  VRQ_TRACE_FUNCTION();
  owner_ = nullptr;
  Guard guard(mutex_);
  if (cancelled_) return;
  cancelled_ = true;
  Data::UrlFileTransfer::stopTransfer(transferId_);
}

bool UrlImageSetter::isShuttingDown() {
  Guard guard(mutex_);
  return cancelled_;
}

IAuthenticator* UrlImageSetter::getAuthenticator() { return authenticator_; }

void UrlImageSetter::onFileTransferComplete(const std::wstring& key, const std::wstring& fileURL,
                                            const std::wstring& localPath, int status, Data::FileTransferID* id) {
  VRQ_TRACE_FUNCTION_ARGS("key=" << key << " url=" << urlWithoutCredentials(fileURL) << " path=" << localPath
                                 << " status=" << status << " id=" << static_cast<const void*>(id));
  {
    Guard guard(mutex_);
    VRQ_ASSERT(id == transferId_);
    transferId_ = nullptr;
  }
  const bool success = status == Data::UrlFileTransfer::StatusDone;
  if (actionQueue_ == nullptr) {
    // Nowhere to hand the file over: nothing will load it.
    removeDownload(localPath);
    release();
    return;
  }
  actionQueue_->push_back(makeFunctor(this, &UrlImageSetter::completeSetImage, success, fileURL, localPath),
                          kHandOverPriority);
}

void UrlImageSetter::completeSetImage(bool success, std::wstring url, std::wstring localPath) {
  VRQ_TRACE_FUNCTION_ARGS("success=" << success << " url=" << urlWithoutCredentials(url)
                                     << " localPath=" << localPath);
  ScopedFunctor transferReference(makeFunctor(this, &UrlImageSetter::releaseTransferReference));
  if (!success) VRQ_TRACE(DbgMsg::AdvUserLogId, "URL file transfer failed: " << urlWithoutCredentials(url));
  if (!success || owner_ == nullptr) {
    // A failed, stopped or cancelled download leaves nothing behind.
    removeDownload(localPath);
    return;
  }
  VRQ_ASSERT(fileExists(localPath));
  try {
    owner_->setDownloadedImage(localPath);
  } catch (const UnableToLoadImageException&) {
    VRQ_TRACE_ERROR("Unable to complete setting of image, path:" << localPath);
    removeDownload(localPath);
  }
}

}  // namespace UI
}  // namespace VRQ
