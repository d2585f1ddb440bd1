#include "ImageEngine/ManagedImage.h"

#include "ImageEngine/ImageManager.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/FileUtils.h"

namespace VRQ {
namespace UI {

namespace {

std::wstring asFullPath(const std::wstring& name) { return getFullPath(name); }

ManagedImage::PathResolver s_resolver = asFullPath;

}  // namespace

void ManagedImage::setPathResolver(PathResolver resolver) { s_resolver = resolver ? resolver : asFullPath; }

ManagedImage::ManagedImage() = default;

ManagedImage::ManagedImage(const std::wstring& filename) { load(filename); }

ManagedImage::ManagedImage(const ManagedImage& other) : IFileImage(), filename_(other.filename_) {}

ManagedImage& ManagedImage::operator=(const ManagedImage& other) {
  filename_ = other.filename_;
  return *this;
}

ManagedImage::~ManagedImage() { unload(); }

SIZE ManagedImage::getSize() {
  VRQ_TRACE_FUNCTION();
  return ImageManager::instance().getSize(filename_);
}

bool ManagedImage::isLoaded() {
  VRQ_TRACE_FUNCTION();
  return !filename_.empty() && ImageManager::instance().isLoaded(filename_);
}

void ManagedImage::draw(CDC* dc, const RECT* rect, COLORREF background, int drawingStyle, AlignmentPair align) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(isLoaded());
  ImageManager::instance().draw(filename_, dc, rect, background, drawingStyle, align);
}

void ManagedImage::load(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(filename.size() > 0);
  unload();
  filename_ = s_resolver(filename);
  try {
    ImageManager::instance().load(filename_);
  } catch (const UnableToLoadImageException&) {
    VRQ_TRACE_ERROR("Unable to load image file: " << filename_);
    filename_.clear();
    throw;
  }
}

void ManagedImage::unload() { filename_.clear(); }

std::wstring ManagedImage::getFilename() { return filename_; }

bool ManagedImage::operator!=(const ManagedImage& other) const { return filename_ != other.filename_; }

}  // namespace UI
}  // namespace VRQ
