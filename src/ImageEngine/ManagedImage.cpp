#include "ImageEngine/ManagedImage.h"

#include "ImageEngine/ImageManager.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/FileUtils.h"

#include <mutex>
#include <unordered_set>

namespace VRQ {
namespace UI {

namespace {

std::wstring asFullPath(const std::wstring& name) { return getFullPath(name); }

ManagedImage::PathResolver s_resolver = asFullPath;

// The one copy of a path; null for the empty one. The paths are those of a
// skin's pictures, a bounded set, so they stay for the process (and outlive
// the handles that static objects may still hold at exit).
const std::wstring* interned(const std::wstring& path) {
  if (path.empty()) return nullptr;
  static std::mutex mutex;
  static auto* paths = new std::unordered_set<std::wstring>();
  std::lock_guard<std::mutex> lock(mutex);
  return &*paths->insert(path).first;
}

const std::wstring& nameOf(const std::wstring* path) {
  static const std::wstring none;
  return path != nullptr ? *path : none;
}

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
  return ImageManager::instance().getSize(nameOf(filename_));
}

bool ManagedImage::isLoaded() {
  VRQ_TRACE_FUNCTION();
  return filename_ != nullptr && ImageManager::instance().isLoaded(*filename_);
}

void ManagedImage::draw(CDC* dc, const RECT* rect, COLORREF background, int drawingStyle, AlignmentPair align) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(isLoaded());
  ImageManager::instance().draw(nameOf(filename_), dc, rect, background, drawingStyle, align);
}

void ManagedImage::load(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(filename.size() > 0);
  unload();
  const std::wstring resolved = s_resolver(filename);
  try {
    ImageManager::instance().load(resolved);
  } catch (const UnableToLoadImageException&) {
    VRQ_TRACE_ERROR("Unable to load image file: " << resolved);
    throw;
  }
  filename_ = interned(resolved);
}

void ManagedImage::unload() { filename_ = nullptr; }

std::wstring ManagedImage::getFilename() { return nameOf(filename_); }

// One copy per path: equal paths are the same pointer.
bool ManagedImage::operator!=(const ManagedImage& other) const { return filename_ != other.filename_; }

}  // namespace UI
}  // namespace VRQ
