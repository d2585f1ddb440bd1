#include "UI/Contacts/ContactImage.h"

#include "ImageEngine/ImageManager.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

ContactImage::ContactImage(ActionQueue* uiThreadActionQueue, IAuthenticator* authenticator)
    : SkinPhotoUrl(uiThreadActionQueue, authenticator) {
  Data::FileCacheManager::instance().fileCacheUpdatedHandlers_.add(this);
}

ContactImage::~ContactImage() { Data::FileCacheManager::instance().fileCacheUpdatedHandlers_.remove(this); }

void ContactImage::setUrlImage(const std::wstring& url) {
  VRQ_TRACE_FUNCTION_ARGS("url=" << url << " contactKey=" << contactKey_);
  if (!contactKey_.empty() && !url.empty()) {
    Data::FileCacheManager::instance().loadFile(cacheKey(contactKey_), url);
    return;
  }
  setImage(std::wstring());
  localPath_.clear();
}

void ContactImage::onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) {
  if (contactKey_.empty() || key != cacheKey(contactKey_)) return;
  try {
    // The cache rewrites a changed picture under the same name: decode it
    // anew, or the first picture of that name would stay for good. A file
    // that cannot be decoded leaves the picture shown as it is.
    ImageManager::instance().reload(localPath);
    SkinFileImage::setImage(localPath);
  } catch (const UnableToLoadImageException&) {
    VRQ_TRACE_ERROR("Could not load image:" << localPath);
    return;
  }
  localPath_ = localPath;
  const SIZE size = getImageSize();
  imageUpdatedHandlers_.callHandlers(&IImageUpdatedHandler::onImageUpdated, static_cast<int>(size.cx),
                                     static_cast<int>(size.cy));
}

}  // namespace UI
}  // namespace VRQ
