#pragma once
// A contact's photo in the session, call-dock and contact windows: a photo
// control whose picture comes through the file cache under the contact's
// key ("Directory" followed by the key). The owner sets the key, then the
// photo URL; the picture changes, and the image-updated handlers hear its
// size, each time the cache reports the file of that key.

#include <string>

#include "Misc/HandlerList.h"
#include "Controls/SkinPhotoUrl.h"
#include "vrqdata/Directory.h"
#include "vrqdata/FileCacheManager.h"

namespace VRQ {
namespace UI {

class ContactImage : public SkinPhotoUrl, public Data::FileCacheManager::IFileCacheUpdatedHandler {
 public:
  class IImageUpdatedHandler {
   public:
    virtual ~IImageUpdatedHandler() = default;
    virtual void onImageUpdated(int width, int height) = 0;
  };

  ContactImage(ActionQueue* uiThreadActionQueue, IAuthenticator* authenticator);
  ~ContactImage() override;

  // Before setUrlImage: without a key the cache is not asked.
  void setContactKey(const std::wstring& key) { contactKey_ = key; }
  const std::wstring& getContactKey() const { return contactKey_; }
  // With a key and a URL the cache is asked for the picture, and the one
  // shown stays until it answers; otherwise the picture is cleared.
  void setUrlImage(const std::wstring& url) override;
  void onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) override;
  const std::wstring& getLocalPath() const { return localPath_; }
  // A personal contact's photo in the contact windows, named by its
  // nickname: the local file the contact widgets' rule allows at once, else
  // the photo URL through the cache (with the contact key set before).
  void showPhotoOf(const Data::Directory::Contact& contact);

  // The cache key of a contact's picture.
  static std::wstring cacheKey(const std::wstring& contactKey) { return L"Directory" + contactKey; }

  HandlerList<IImageUpdatedHandler> imageUpdatedHandlers_;

 private:
  std::wstring contactKey_;
  std::wstring localPath_;
};

}  // namespace UI
}  // namespace VRQ
