#pragma once
// A light handle on an image of the process-wide image cache: it names the
// cached image by its full path and owns nothing. The paths are kept once
// for the process and shared: a list of thousands of rows, each with a
// score of pictures, holds a pointer per picture, not a copy of its path.

#include "ImageEngine/IFileImage.h"

namespace VRQ {
namespace UI {

class ManagedImage : public IFileImage {
 public:
  // Turns an image name from a skin into the full path of its file; the skin
  // manager installs one that searches the theme folders. The default makes
  // the name a full path as it stands.
  typedef std::wstring (*PathResolver)(const std::wstring& name);
  static void setPathResolver(PathResolver resolver);

  ManagedImage();
  // Loads at once; an UnableToLoadImageException leaves the constructor.
  explicit ManagedImage(const std::wstring& filename);
  // Copies name the same cached image; nothing is decoded.
  ManagedImage(const ManagedImage& other);
  ManagedImage& operator=(const ManagedImage& other);
  ~ManagedImage() override;

  SIZE getSize() override;
  bool isLoaded() override;
  void draw(CDC* dc, const RECT* rect, COLORREF background, int drawingStyle, AlignmentPair align) override;
  void load(const std::wstring& filename) override;
  // Forgets the name; the cached image stays in the cache.
  void unload() override;
  std::wstring getFilename() override;

  bool operator!=(const ManagedImage& other) const;

 private:
  // Null for none.
  const std::wstring* filename_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
