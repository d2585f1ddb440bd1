#include "ImageEngine/ImageInfo.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace ImageEngine {

ImageInfo::ImageInfo() : bitmap_(), hasAlpha_(false) {}

ImageInfo::~ImageInfo() = default;

bool ImageInfo::isValid() const { return !pixels_.empty(); }

SIZE ImageInfo::getSize() const {
  if (!isValid()) return SIZE{0, 0};
  return SIZE{bitmap_.bmWidth, bitmap_.bmHeight};
}

void ImageInfo::destroy(ImageInfo* imageInfo) { delete imageInfo; }

}  // namespace ImageEngine
}  // namespace VRQ
