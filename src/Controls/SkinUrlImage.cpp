#include "Controls/SkinUrlImage.h"

#include <windows.h>

#include <cstdio>

#include "ImageEngine/TempImage.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/UrlImageSetter.h"

namespace VRQ {
namespace UI {

SkinUrlImage::SkinUrlImage(ActionQueue* uiThreadActionQueue, IAuthenticator* authenticator)
    : SkinFileImage(new TempImage()),
      defaultStyle_(0),
      uiThreadActionQueue_(uiThreadActionQueue),
      setter_(nullptr),
      authenticator_(authenticator) {
  VRQ_ASSERT(uiThreadActionQueue != NULL);
}

SkinUrlImage::~SkinUrlImage() {
  if (setter_ != nullptr) {
    setter_->cancel();
    setter_->release();
    setter_ = nullptr;
  }
}

void SkinUrlImage::setUrlImage(const std::wstring& url) {
  VRQ_TRACE_FUNCTION_ARGS("url=" << urlWithoutCredentials(url));
  if (url.empty()) {
    try {
      setImage(std::wstring());
    } catch (const UnableToLoadImageException&) {
      VRQ_TRACE_ERROR("Unable to unload image");
    }
    return;
  }
  if (!PathIsURLW(url.c_str())) VRQ_THROW_INFO(InvalidURLPathException("Invalid url"), " url=" << urlWithoutCredentials(url));
  if (setter_ != nullptr) {
    setter_->cancel();
    setter_->release();
  }
  setter_ = new UrlImageSetter(url, this, uiThreadActionQueue_, authenticator_);
}

void SkinUrlImage::setDefaultImage(const std::wstring& filename) {
  defaultImage_.load(filename);
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

void SkinUrlImage::setDefaultStyle(int style) {
  defaultStyle_ = style;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

int SkinUrlImage::getDefaultStyle() { return defaultStyle_; }

void SkinUrlImage::setImage(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION_ARGS("filename=" << filename);
  try {
    SkinFileImage::setImage(filename);
  } catch (const UnableToLoadImageException&) {
    VRQ_TRACE_ERROR("Could not load image:" << filename);
  }
  if (!downloadedFile_.empty() && filename == downloadedFile_) {
    // The picture was decoded into memory; the file has served its purpose.
    if (std::remove(toCurrentCodePage(filename).c_str()) != 0)
      VRQ_TRACE_ERROR("Could not remove temporary file: " << filename);
    downloadedFile_.clear();
  }
}

void SkinUrlImage::setDownloadedImage(const std::wstring& localPath) {
  downloadedFile_ = localPath;
  setImage(localPath);
  downloadedFile_.clear();
}

bool SkinUrlImage::drawImage(CDC* dc) {
  if (SkinFileImage::drawImage(dc)) return true;
  if (defaultImage_.isLoaded()) {
    RECT client{0, 0, 0, 0};
    if (m_hWnd != nullptr) GetClientRect(&client);
    // Over the stored colour even when transparent: the default picture
    // was made for it.
    defaultImage_.draw(dc, &client, getStoredBackgroundColor(), defaultStyle_, getAlignment());
  }
  return false;
}

void SkinUrlImage::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << urlWithoutCredentials(value));
  static const PropertyTable<SkinUrlImage> table{
      {L"urlimage", [](SkinUrlImage& s, PropertyValue, PropertyValue value) { s.setUrlImage(value); }},
      {L"defaultimage", [](SkinUrlImage& s, PropertyValue, PropertyValue value) { s.setDefaultImage(value); }},
      {L"defaultstyle",
       [](SkinUrlImage& s, PropertyValue, PropertyValue value) { s.setDefaultStyle(readDrawingStyles(value)); }},
  };
  try {
    if (!table.dispatch(*this, name, value)) SkinFileImage::setProperty(name, value);
  } catch (const InvalidURLPathException&) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Invalid url."), "url=" << urlWithoutCredentials(value));
  } catch (const UnableToLoadImageException&) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Could not load image file."), "path=" << value);
  }
}

void SkinUrlImage::resetProperties() {
  SkinFileImage::resetProperties();
  defaultImage_.unload();
  defaultStyle_ = 0;
}

}  // namespace UI
}  // namespace VRQ
