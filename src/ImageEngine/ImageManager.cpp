#include "ImageEngine/ImageManager.h"
#include "Misc/Runtime.h"

#include "ImageEngine/ImageEngine.h"
#include "ImageEngine/ImageInfo.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/FileUtils.h"

namespace VRQ {
namespace UI {

ImageManager& ImageManager::instance() {
  return VRQ::Misc::Runtime::current().object<ImageManager>([] { return new ImageManager; });
}

ImageManager::ImageManager() = default;

ImageManager::~ImageManager() { reset(); }

void ImageManager::load(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  if (images_.count(filename) != 0) return;
  const std::wstring full = getFullPath(filename);
  if (full.empty()) {
    VRQ_THROW_INFO(UnableToLoadImageException("Could not load file"), "file=" << full);
  }
  if (images_.count(full) != 0) return;
  ImageEngine::ImageInfo* info = ImageEngine::loadImageInfoFromFile(full);
  if (info == NULL) {
    VRQ_THROW_INFO(UnableToLoadImageException("Error loading file"), "filename=" << full);
  }
  images_[full] = info;
}

bool ImageManager::isLoaded(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  return find(filename) != images_.end();
}

SIZE ImageManager::getSize(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  if (filename.empty()) return SIZE{0, 0};
  const auto it = find(filename);
  if (it == images_.end()) {
    VRQ_TRACE_ERROR("Image file \"" << filename << "\" not found, return 0 as the image size");
    return SIZE{0, 0};
  }
  return it->second->getSize();
}

void ImageManager::draw(const std::wstring& filename, CDC* dc, const RECT* rect, COLORREF background,
                        int drawingStyle, AlignmentPair align) {
  VRQ_TRACE_FUNCTION();
  const auto it = find(filename);
  if (it == images_.end() || !it->second->isValid()) return;
  ImageEngine::draw(it->second, dc, rect, background, drawingStyle, align);
}

std::map<std::wstring, ImageEngine::ImageInfo*>::iterator ImageManager::find(const std::wstring& filename) {
  const auto direct = images_.find(filename);
  return direct != images_.end() ? direct : images_.find(getFullPath(filename));
}

void ImageManager::reset() {
  VRQ_TRACE_FUNCTION();
  for (auto& entry : images_) ImageEngine::ImageInfo::destroy(entry.second);
  images_.clear();
}

}  // namespace UI
}  // namespace VRQ
