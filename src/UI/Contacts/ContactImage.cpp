#include "UI/Contacts/ContactImage.h"
#include "Misc/StringUtils.h"

#include "ImageEngine/TempImage.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "UI/Contacts/ContactPhotoRule.h"

namespace VRQ {
namespace UI {

ContactImage::ContactImage(ActionQueue* uiThreadActionQueue, IAuthenticator* authenticator)
    : SkinPhotoUrl(uiThreadActionQueue, authenticator) {
  Data::FileCacheManager::instance().fileCacheUpdatedHandlers_.add(this);
}

ContactImage::~ContactImage() { Data::FileCacheManager::instance().fileCacheUpdatedHandlers_.remove(this); }

void ContactImage::setUrlImage(const std::wstring& url) {
  VRQ_TRACE_FUNCTION_ARGS("url=" << urlWithoutCredentials(url) << " contactKey=" << contactKey_);
  if (!contactKey_.empty() && !url.empty()) {
    Data::FileCacheManager::instance().loadFile(cacheKey(contactKey_), url);
    return;
  }
  setImage(std::wstring());
  localPath_.clear();
}

void ContactImage::showPhotoOf(const Data::Directory::Contact& contact) {
  setText(contact.nickname);
  const std::wstring file = contactPhotoFile(contact, ContactOrigin::Personal);
  if (!file.empty()) {
    // A file URL is never fetched by the cache: the file the rule allows
    // is shown as it is.
    setImage(file);
    localPath_ = file;
    return;
  }
  setUrlImage(isFileUrl(contact.photoURL) ? std::wstring() : contact.photoURL);
}

void ContactImage::onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) {
  if (contactKey_.empty() || key != cacheKey(contactKey_)) return;
  try {
    // Loading into the control drops the picture it shows first: a file
    // that cannot be decoded must leave that picture, so it is tried aside.
    TempImage probe;
    probe.load(localPath);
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
