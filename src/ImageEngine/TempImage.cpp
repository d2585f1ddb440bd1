#include "ImageEngine/TempImage.h"

#include <afxwin.h>

#include "ImageEngine/ImageEngine.h"
#include "ImageEngine/ImageInfo.h"
#include "ImageEngine/UnableToLoadImageException.h"

namespace VRQ {
namespace UI {

TempImage::TempImage() : imageInfo_(NULL) {}

TempImage::~TempImage() { unload(); }

SIZE TempImage::getSize() {
  VRQ_TRACE_FUNCTION();
  return isLoaded() ? imageInfo_->getSize() : SIZE{0, 0};
}

bool TempImage::isLoaded() {
  VRQ_TRACE_FUNCTION();
  return !filename_.empty() && imageInfo_ != NULL;
}

void TempImage::draw(CDC* dc, const RECT* rect, COLORREF background, int drawingStyle, AlignmentPair align) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(isLoaded());
  if (!isLoaded()) {
    VRQ_TRACE_ERROR("Image is not loaded");
    return;
  }
  ImageEngine::draw(imageInfo_, dc, rect, background, drawingStyle, align);
}

void TempImage::load(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(filename.size() > 0);
  if (isLoaded()) unload();
  filename_ = filename;
  imageInfo_ = ImageEngine::loadImageInfoFromFile(filename_);
  if (imageInfo_ == NULL) {
    VRQ_TRACE_ERROR("Unable to load image with filename=" << filename_);
    filename_.clear();
    VRQ_THROW(UnableToLoadImageException());
  }
}

void TempImage::unload() {
  VRQ_TRACE_FUNCTION();
  ImageEngine::ImageInfo::destroy(imageInfo_);
  imageInfo_ = NULL;
  filename_.clear();
}

std::wstring TempImage::getFilename() { return filename_; }

}  // namespace UI
}  // namespace VRQ
